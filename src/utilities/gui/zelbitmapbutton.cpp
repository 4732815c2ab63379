/*
 * Mouse, key and focus events set the pressed, hot and focus flags and ask for a repaint.
 * paintEvent draws the whole button off screen through DRAW, which sets the colours and then
 * paints background, frame, image, caption and, when focused, the focus frame, in that order. The
 * image and caption rectangles come from CAPTIONPOS and sit on opposite sides, each 8 pixels in
 * from its edge, and both drop 2 pixels when pressed or disabled. A click reaches the owner
 * through sendToOwner under the button's object name.
 */
#include "utilities/gui/zelbitmapbutton.h"

#include <QApplication>
#include <QBitmap>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <qdrawutil.h>

#include "utilities/gui/zelxpthemes.h"
#include "utilities/ownercall.h"

namespace utilities {

ZELBITMAPBUTTON::ZELBITMAPBUTTON(QWidget* owner, const QString& name, QPoint origin, QSize size)
    : ZELCUSTOMTEXTCNTRL(owner, name, origin, size) {
  // Themes are loaded only on XP-like systems, and the button starts themed only if that loading
  // succeeded.
  if (ZELISWINDOWSXP_()) {
    ZELINITXPTHEMES();
    useTheme_ = ZELXPTHEMESLOADED();
  }
  CAPTIONPOS(QStringLiteral("CENTER"));
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
  show();
  // The own font is cleared first; whatever FONT() then returns, font_ ends up holding the
  // application font, which DRAWTEXT and DRAWFOCUS set on the painter.
  FONT(std::nullopt);
  // A copy of whatever font is in use, refilled from the stock font: the owner's own
  // font object is left as it was.
  QFont font = FONT();
  font = QApplication::font();
  font_ = font;
  setFont(font);
  UPDATE();
}

// Letter case is folded, so "bottom" becomes "BOTTOM"; an unknown word such as "MIDDLE" keeps the
// former position, and the position in force is returned either way.
QString ZELBITMAPBUTTON::CAPTIONPOS(const QString& position) {
  static const QStringList known{"TOP", "LEFT", "BOTTOM", "RIGHT", "CENTER"};
  const QString p = position.toUpper();
  if (known.contains(p)) captionPos_ = p;
  return captionPos_;
}

ImageList* ZELBITMAPBUTTON::IMAGELIST(ImageList* list) {
  imageList_ = list;
  UPDATE();
  return list;
}

bool ZELBITMAPBUTTON::USEXPTHEME(bool on) {
  useTheme_ = on;
  UPDATE();
  return on;
}

// Both must hold, so USEXPTHEME(true) changes nothing when the themes did not load.
bool ZELBITMAPBUTTON::themed() const { return ZELXPTHEMESLOADED() && useTheme_; }

// The first flag set wins: pressed over hot, hot over focused. Only when none is set does the
// enabled state choose between normal and disabled.
int ZELBITMAPBUTTON::themeState() const {
  if (pressed_) return PBS_PRESSED;
  if (hot_) return PBS_HOT;
  if (focus_) return PBS_DEFAULTED;
  return isEnabled() ? PBS_NORMAL : PBS_DISABLED;
}

void ZELBITMAPBUTTON::click() {
  // A nameless button has no owner method to call.
  if (!objectName().isEmpty()) sendToOwner(OWNER(), objectName());
}

void ZELBITMAPBUTTON::paintEvent(QPaintEvent*) {
  // Painted whole off screen and copied in one go, so it does not flicker.
  QPixmap buffer(size());
  buffer.fill(Qt::transparent);
  {
    // The inner scope ends the off-screen painter before the pixmap is copied onto the widget.
    QPainter memory(&buffer);
    DRAW(memory);
  }
  QPainter dc(this);
  dc.drawPixmap(0, 0, buffer);
}

void ZELBITMAPBUTTON::DRAW(QPainter& dc) {
  // Each step paints over the one before, so the caption lies on the image and the focus frame on
  // top of everything. SETCOLORS_ must come first, because it sets the background that
  // DRAWBACKGROUND fills with.
  SETCOLORS_(dc);
  DRAWBACKGROUND(dc);
  DRAWCONTROL(dc);
  DRAWIMAGE(dc);
  DRAWTEXT(dc);
  if (focus_) DRAWFOCUS(dc);
}

void ZELBITMAPBUTTON::DRAWBACKGROUND(QPainter& dc) { dc.fillRect(rect(), dc.background().color()); }

void ZELBITMAPBUTTON::DRAWCONTROL(QPainter& dc) {
  if (themed()) {
    HTHEME theme = OPENTHEMEDATA(this, QStringLiteral("BUTTON"));
    DRAWTHEMEBACKGROUND(theme, dc, BP_PUSHBUTTON, themeState(), rect());
    CLOSETHEMEDATA(theme);
    return;
  }
  QRect rc = rect();
  // In the classic look a focused button is drawn one pixel smaller, leaving room for the border
  // DRAWFOCUS draws around it.
  if (focus_) rc.adjust(1, 1, -1, -1);
  qDrawWinButton(&dc, rc, palette(), pressed_);
}

QRect ZELBITMAPBUTTON::CALCIMAGERECT() {
  // Without an image list the rectangle is 0 by 0 but is still placed.
  const QSize icon = imageList_ ? imageList_->iconSize() : QSize(0, 0);
  const int cx = icon.width(), cy = icon.height();
  const QRect client = GETCLIENTRECT();
  int left = client.left(), top = client.top(), right = client.left() + client.width(),
      bottom = client.top() + client.height();
  // Example: a 100 x 60 client with a 32 x 32 icon and the caption at the bottom gives top 8 and
  // left (100-32)>>1 = 34, so the image sits at (34, 8, 32, 32).
  if (captionPos_ == QLatin1String("BOTTOM")) {
    top += 8;
    left = ((right - left) - cx) >> 1;
    right = left + cx;
    bottom = top + cy;
  } else if (captionPos_ == QLatin1String("TOP")) {
    bottom -= 8;
    left = ((right - left) - cx) >> 1;
    right = left + cx;
    top = bottom - cy;
  } else if (captionPos_ == QLatin1String("RIGHT")) {
    left += 8;
    top = ((bottom - top) - cy) >> 1;
    bottom = top + cy;
    right = left + cx;
  } else if (captionPos_ == QLatin1String("LEFT")) {
    right -= 8;
    top = ((bottom - top) - cy) >> 1;
    bottom = top + cy;
    left = right - cx;
  } else {
    top = ((bottom - top) - cy) >> 1;
    bottom = top + cy;
    left = ((right - left) - cx) >> 1;
    right = left + cx;
  }
  QRect rc(left, top, right - left, bottom - top);
  // A pressed or disabled button shifts its contents 2 pixels down, so they look pushed in.
  if (pressed_ || !isEnabled()) rc.translate(0, 2);
  return rc;
}

QSize ZELBITMAPBUTTON::measureCaption(QPainter& dc, const QString& text) {
  // A zero rectangle without a wrap flag yields the single-line extent, and TextShowMnemonic
  // measures the text the way it is drawn, with '&' markers removed.
  const QRect r = dc.fontMetrics().boundingRect(QRect(0, 0, 0, 0), Qt::TextShowMnemonic, text);
  return {r.width(), r.height()};
}

QRect ZELBITMAPBUTTON::CALCTEXTRECT(QPainter& dc) {
  const QRect client = GETCLIENTRECT();
  const QString text = CAPTION();
  // Without a caption, the rectangle 6 pixels inside the client area is returned; DRAWFOCUS uses
  // it.
  if (text.isEmpty()) return client.adjusted(6, 6, -6, -6);
  const QSize extent = measureCaption(dc, text);
  const int w = extent.width(), h = extent.height();
  int left = client.left(), top = client.top(), right = client.left() + client.width(),
      bottom = client.top() + client.height();
  // This mirrors CALCIMAGERECT: a caption at the TOP sits 8 pixels below the top edge. Example: a
  // 100 x 60 client and 40 x 14 text give (30, 8, 40, 14).
  if (captionPos_ == QLatin1String("TOP")) {
    top += 8;
    left = ((right - left) - w) >> 1;
    right = left + w;
    bottom = top + h;
  } else if (captionPos_ == QLatin1String("BOTTOM")) {
    bottom -= 8;
    left = ((right - left) - w) >> 1;
    right = left + w;
    top = bottom - h;
  } else if (captionPos_ == QLatin1String("LEFT")) {
    left += 8;
    top = ((bottom - top) - h) >> 1;
    bottom = top + h;
    right = left + w;
  } else if (captionPos_ == QLatin1String("RIGHT")) {
    right -= 8;
    top = ((bottom - top) - h) >> 1;
    bottom = top + h;
    left = right - w;
  } else {
    top = ((bottom - top) - h) >> 1;
    bottom = top + h;
    left = ((right - left) - w) >> 1;
    right = left + w;
  }
  QRect rc(left, top, right - left, bottom - top);
  if (pressed_ || !isEnabled()) rc.translate(0, 2);
  return rc;
}

void ZELBITMAPBUTTON::DRAWIMAGE(QPainter& dc) {
  const int n = imageList_ ? imageList_->count() : 0;
  if (n == 0) return;
  // Image 0 is normal, 1 pressed and 2 hot, each clamped to the last image: with 2 images a hot
  // button shows qMin(2, 1) = 1.
  const int index = pressed_ ? qMin(1, n - 1) : hot_ ? qMin(2, n - 1) : 0;
  const QRect rc = CALCIMAGERECT();
  if (isEnabled()) {
    dc.drawPixmap(rc.topLeft(), imageList_->image(index));
  } else if (n >= 4) {
    dc.drawPixmap(rc.topLeft(), imageList_->image(3));
  } else {
    QStyleOption option;
    option.initFrom(this);
    dc.drawPixmap(rc.topLeft(), style()->generatedIconPixmap(QIcon::Disabled, imageList_->image(0), &option));
  }
}

void ZELBITMAPBUTTON::DRAWTEXT(QPainter& dc) {
  dc.save();
  // save and restore keep this font and pen change away from the steps that follow.
  if (font_) dc.setFont(*font_);
  const QRect rc = CALCTEXTRECT(dc);
  const QString text = CAPTION();
  if (themed()) {
    HTHEME theme = OPENTHEMEDATA(this, QStringLiteral("BUTTON"));
    DRAWTHEMETEXT(theme, dc, BP_PUSHBUTTON, themeState(), text, -1, 0, 0, rc);
    CLOSETHEMEDATA(theme);
  } else {
    // Enabled classic captions keep the pen SETCOLORS_ set; disabled ones take the palette's
    // disabled button-text colour.
    if (!isEnabled()) dc.setPen(palette().color(QPalette::Disabled, QPalette::ButtonText));
    dc.drawText(rc, Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic, text);
  }
  dc.restore();
}

void ZELBITMAPBUTTON::DRAWFOCUS(QPainter& dc) {
  QRect rc = GETCLIENTRECT();
  dc.save();
  // Without themes, a one-pixel outline in the pen colour fills the border DRAWCONTROL left free.
  // The rectangle is shrunk by one because a stroked QRect reaches one pixel past its width and
  // height.
  if (!ZELXPTHEMESLOADED()) {
    dc.setPen(dc.pen().color());
    dc.drawRect(rc.adjusted(0, 0, -1, -1));
  }
  // With an image list the focus frame hugs the caption, 2 pixels larger on each side; without one
  // it lies 4 pixels inside the client area.
  if (imageList_) {
    if (font_) dc.setFont(*font_);
    rc = CALCTEXTRECT(dc).adjusted(-2, -2, 2, 2);
  } else {
    rc.adjust(4, 4, -4, -4);
  }
  QStyleOptionFocusRect option;
  option.initFrom(this);
  option.rect = rc;
  style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &dc, this);
  dc.restore();
}

QBrush ZELBITMAPBUTTON::GETHALFTONEBRUSH() {
  static const uchar rows[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
  return QBrush(QBitmap::fromData(QSize(8, 8), rows));
}

void ZELBITMAPBUTTON::mousePressEvent(QMouseEvent* e) {
  ZELCUSTOMTEXTCNTRL::mousePressEvent(e);
  // The grab keeps move and release events coming while the pointer is outside, which the
  // slide-off handling in mouseMoveEvent needs.
  grabMouse();
  pressed_ = true;
  setFocus(Qt::MouseFocusReason);
  UPDATE();
}

void ZELBITMAPBUTTON::mouseMoveEvent(QMouseEvent* e) {
  ZELCUSTOMTEXTCNTRL::mouseMoveEvent(e);
  const bool inside = rect().contains(e->position().toPoint());
  // With a button held, the pointer's position decides pressed; with none held, it decides hover.
  if (e->buttons() != Qt::NoButton) {
    pressed_ = inside;  // sliding off un-presses, sliding back presses again
  } else {
    hot_ = inside;
  }
  UPDATE();
}

void ZELBITMAPBUTTON::mouseReleaseEvent(QMouseEvent* e) {
  // A click needs a left release while still pressed, that is, inside the button, and an owner
  // that ownerAnswers confirms for this name. Sliding off before release cancels it.
  if (e->button() == Qt::LeftButton && pressed_ && !objectName().isEmpty() &&
      ownerAnswers(OWNER(), objectName())) {
    click();
    setFocus(Qt::MouseFocusReason);
  }
  ZELCUSTOMTEXTCNTRL::mouseReleaseEvent(e);
  releaseMouse();
  // Cleared only after click, so the pressed look holds until the owner's call returns.
  pressed_ = false;
  UPDATE();
}

void ZELBITMAPBUTTON::leaveEvent(QEvent* e) {
  hot_ = false;
  UPDATE();
  ZELCUSTOMTEXTCNTRL::leaveEvent(e);
}

void ZELBITMAPBUTTON::keyPressEvent(QKeyEvent* e) {
  // Return, Enter and Space click at once, without showing the pressed look; other keys go to the
  // base.
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space) {
    click();
    return;
  }
  ZELCUSTOMTEXTCNTRL::keyPressEvent(e);
}

void ZELBITMAPBUTTON::focusInEvent(QFocusEvent* e) {
  focus_ = true;
  UPDATE();
  ZELCUSTOMTEXTCNTRL::focusInEvent(e);
}

void ZELBITMAPBUTTON::focusOutEvent(QFocusEvent* e) {
  focus_ = false;
  UPDATE();
  ZELCUSTOMTEXTCNTRL::focusOutEvent(e);
}

void ZELBITMAPBUTTON::changeEvent(QEvent* e) {
  // The image choice, caption colour and 2-pixel offset all depend on isEnabled, so an enable
  // change repaints.
  if (e->type() == QEvent::EnabledChange) UPDATE();
  ZELCUSTOMTEXTCNTRL::changeEvent(e);
}

}  // namespace utilities
