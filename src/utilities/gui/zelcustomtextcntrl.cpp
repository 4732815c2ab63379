/*
 * The caption is read from the stored window text on first use and written through SETTEXT_, which
 * also sets the accessible name and repaints. FONT and SETFONT store an optional font and give the
 * widget that font or a stock one. SETCOLORS_ prepares a painter from the optional text colour and
 * background. paintEvent only opens a painter and calls DRAW, which subclasses fill in.
 */
#include "utilities/gui/zelcustomtextcntrl.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPainter>
#include <stdexcept>

namespace utilities {

ZELCUSTOMTEXTCNTRL::ZELCUSTOMTEXTCNTRL(QWidget* owner, const QString& name, QPoint origin, QSize size)
    : QWidget(owner) {
  setObjectName(name);
  setGeometry(QRect(origin, size));
}

QString ZELCUSTOMTEXTCNTRL::SETTEXT_(const QString& text) {
  windowText_ = text;
  setAccessibleName(text);
  update();
  return text;
}

QString ZELCUSTOMTEXTCNTRL::CAPTION() {
  // Cached after the first read; CAPTION(text) updates the cache and the window text together.
  if (!caption_) caption_ = GETTEXT_();
  return *caption_;
}

QString ZELCUSTOMTEXTCNTRL::CAPTION(const QString& text) {
  caption_ = text;
  return SETTEXT_(text);
}

void ZELCUSTOMTEXTCNTRL::applyFont_(const QFont& font) {
  setFont(font);
  update();
}

std::optional<QFont> ZELCUSTOMTEXTCNTRL::FONT(const std::optional<QFont>& font) {
  const std::optional<QFont> former = font_;
  font_ = font;
  // No font means the application font here, but the system GUI font in SETFONT. FONT returns the
  // former font, SETFONT the new one.
  applyFont_(font ? *font : QApplication::font());
  return former;
}

std::optional<QFont> ZELCUSTOMTEXTCNTRL::SETFONT(const std::optional<QFont>& font) {
  font_ = font;
  applyFont_(font ? *font : QFontDatabase::systemFont(QFontDatabase::GeneralFont));
  return font_;
}

QFont ZELCUSTOMTEXTCNTRL::FONT() {
  if (font_) return *font_;
  // A copy: whoever changes it changes neither the owner nor its other controls.
  if (OWNER() && OWNER()->testAttribute(Qt::WA_SetFont)) return OWNER()->font();
  font_ = font();
  return *font_;
}

QColor ZELCUSTOMTEXTCNTRL::TEXTCOLOR(const QColor& colour) {
  // Thrown before anything changes, so the former colour stays.
  if (!colour.isValid()) throw std::invalid_argument("Invalid argument type.");
  textColor_ = colour;
  repaint();
  return colour;
}

void ZELCUSTOMTEXTCNTRL::DRAW(QPainter&) {}

// Only forgets the control's own font; the widget keeps whatever font was last applied to it.
void ZELCUSTOMTEXTCNTRL::DESTROY() { font_.reset(); }

QBrush ZELCUSTOMTEXTCNTRL::SETCOLORS_(QPainter& dc) {
  dc.setPen(textColor_ ? *textColor_ : palette().color(QPalette::WindowText));
  QBrush brush = background_ ? *background_ : palette().button();
  if (background_ && parentWidget()) {
    // A patterned background lines up with the parent's.
    dc.setBrushOrigin(-pos());
  }
  dc.setBackground(brush);
  return brush;
}

void ZELCUSTOMTEXTCNTRL::paintEvent(QPaintEvent*) {
  QPainter dc(this);
  DRAW(dc);
}

}  // namespace utilities
