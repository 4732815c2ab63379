/*
 * Draws push-button backgrounds, text and content rectangles through a QStyle held in shared file
 * state. ZELINITXPTHEMES takes the application style, or ZELUSETHEMESTYLE sets one. OPENTHEMEDATA
 * then wraps that style and a window in a shared handle, which the draw calls check before use.
 * Each call first turns the button state number into a QStyleOptionButton, then asks the style to
 * paint or measure. Without a style, or for another part, calls return E_FAIL_.
 */
#include "utilities/gui/zelxpthemes.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionButton>

namespace utilities {

// QPointer members become null if the style or window is deleted, which the draw calls check.
struct ThemeData {
  QPointer<QStyle> style;
  QPointer<QWidget> window;
};

namespace {

// Shared by every open theme, and replaced by ZELUSETHEMESTYLE.
QPointer<QStyle> themeStyle;
bool themeTaken = false;

// For example, PBS_PRESSED gives Enabled and Sunken with Raised cleared, while PBS_DISABLED clears
// Enabled.
QStyleOptionButton buttonOption(const ThemeData& t, int state, const QRect& rect) {
  QStyleOptionButton o;
  if (t.window) o.initFrom(t.window);
  o.rect = rect;
  o.state = QStyle::State_Raised;
  if (state == PBS_DISABLED) o.state &= ~QStyle::State_Enabled;
  else o.state |= QStyle::State_Enabled;
  if (state == PBS_PRESSED) o.state = (o.state & ~QStyle::State_Raised) | QStyle::State_Sunken;
  if (state == PBS_HOT) o.state |= QStyle::State_MouseOver;
  if (state == PBS_DEFAULTED) o.features |= QStyleOptionButton::DefaultButton;
  return o;
}

}  // namespace

// TRUE only for a widget application, not a bare QCoreApplication.
bool ZELISWINDOWSXP_() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

void ZELINITXPTHEMES() {
  // The early return happens only while the taken style still exists, so if it was deleted the
  // style is taken again.
  if (themeTaken && themeStyle) return;
  if (!ZELISWINDOWSXP_()) return;
  themeStyle = QApplication::style();
  themeTaken = themeStyle != nullptr;
}

bool ZELXPTHEMESLOADED() { return themeStyle != nullptr; }

void ZELUSETHEMESTYLE(QStyle* style) {
  themeStyle = style;
  themeTaken = style != nullptr;
}

HTHEME OPENTHEMEDATA(QWidget* window, const QString& classList) {
  // Class names compare without regard to case, and any class other than BUTTON gets no theme.
  if (!themeStyle || classList.compare(QLatin1String("BUTTON"), Qt::CaseInsensitive) != 0) return nullptr;
  auto t = std::make_shared<ThemeData>();
  t->style = themeStyle;
  t->window = window;
  return t;
}

long DRAWTHEMEBACKGROUND(const HTHEME& theme, QPainter& dc, int part, int state, const QRect& rect, const QRect* clip) {
  if (!theme || !theme->style || part != BP_PUSHBUTTON) return E_FAIL_;
  // Saving and restoring keeps the clip from outliving this call.
  dc.save();
  if (clip) dc.setClipRect(*clip, Qt::IntersectClip);
  const QStyleOptionButton o = buttonOption(*theme, state, rect);
  theme->style->drawControl(QStyle::CE_PushButtonBevel, &o, &dc, theme->window);
  dc.restore();
  return S_OK_;
}

long CLOSETHEMEDATA(HTHEME& theme) {
  if (!theme) return E_FAIL_;
  // Drops only this handle's reference, and other copies keep the data alive.
  theme.reset();
  return S_OK_;
}

long DRAWTHEMETEXT(const HTHEME& theme, QPainter& dc, int part, int state, const QString& text, int count, unsigned,
                   unsigned, const QRect& rect) {
  if (!theme || !theme->style || part != BP_PUSHBUTTON) return E_FAIL_;
  // A count of 3 on "Cancel" draws "Can".
  const QString shown = count < 0 ? text : text.left(count);
  const QStyleOptionButton o = buttonOption(*theme, state, rect);
  theme->style->drawItemText(&dc, rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic, o.palette,
                             state != PBS_DISABLED, shown, QPalette::ButtonText);
  return S_OK_;
}

long GETTHEMEBACKGROUNDCONTENTRECT(const HTHEME& theme, QPainter&, int part, int state, const QRect& bounds,
                                   QRect* content) {
  if (!theme || !theme->style || part != BP_PUSHBUTTON || !content) return E_FAIL_;
  const QStyleOptionButton o = buttonOption(*theme, state, bounds);
  *content = theme->style->subElementRect(QStyle::SE_PushButtonContents, &o, theme->window);
  return S_OK_;
}

}  // namespace utilities
