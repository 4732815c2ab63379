/*
 * Implements the image viewer control: a frame that owns one image object, paints it through an
 * off-screen buffer and keeps optional scroll ranges for pictures larger than the control. The
 * setters for image, fit and zoom store the value, rebuild the scroll ranges when scroll bars are
 * wished, and schedule a repaint. Scroll requests come from the bars, from
 * VERTICALSCROLL/HORIZONTALSCROLL and from left-button dragging. Each of them changes hPos_/vPos_
 * and then goes through VALIDATESCROLLING_, which clamps the position and moves the thumb with
 * signals blocked. Image notifications and shift-clicks reach the owner only when it derives from
 * ZelPaintLibCtrlOwner.
 */
#include "imaging/zelpaintlibctrl.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>

namespace imaging {

// The style bits are read only for the border and the disabled state. The image object is created
// with this control as its owner, then the two scroll bars are created hidden. The closing
// WANTSCROLLBAR(false) leaves zoom at 1 and builds no scroll ranges.
ZELPAINTLIBCTRL::ZELPAINTLIBCTRL(QWidget* owner, int id, const QRect& geometry, quint32 style)
    : QFrame(owner), id_(id), owner_(owner) {
  if (style & WS_BORDER) {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
  }
  // Every paint fills the whole client area, so nothing is erased beforehand.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setGeometry(geometry);
  if (style & WS_DISABLED) setEnabled(false);
  image_ = std::make_unique<ZELPAINTLIB>(this);

  hBar_ = new QScrollBar(Qt::Horizontal, this);
  vBar_ = new QScrollBar(Qt::Vertical, this);
  for (QScrollBar* bar : {hBar_, vBar_}) {
    bar->hide();
    const bool horizontal = bar == hBar_;
    // Each bar action is turned into the scroll codes that VERTICALSCROLL/HORIZONTALSCROLL take.
    // Any other action maps to -1, which moves nothing but is still clamped and repainted by
    // scroll_.
    connect(bar, &QAbstractSlider::actionTriggered, this, [this, bar, horizontal](int action) {
      int code = -1;
      switch (action) {
        case QAbstractSlider::SliderSingleStepSub: code = 0; break;
        case QAbstractSlider::SliderSingleStepAdd: code = 1; break;
        case QAbstractSlider::SliderPageStepSub: code = 2; break;
        case QAbstractSlider::SliderPageStepAdd: code = 3; break;
        case QAbstractSlider::SliderMove: code = 5; break;
        default: break;
      }
      scroll_(horizontal, code, bar->sliderPosition());
    });
  }
  zoom_ = 1.0;
  WANTSCROLLBAR(false);
}

ZELPAINTLIBCTRL::~ZELPAINTLIBCTRL() = default;

// Null when there is no owner or the owner does not derive from ZelPaintLibCtrlOwner; callers then
// drop the notification.
ZelPaintLibCtrlOwner* ZELPAINTLIBCTRL::notifyOwner() const { return dynamic_cast<ZelPaintLibCtrlOwner*>(owner_); }

// An empty or invalid image leaves the held object unchanged. The return is always the held
// object, whether new or old.
ZELPAINTLIB& ZELPAINTLIBCTRL::IMAGE(std::unique_ptr<ZELPAINTLIB>&& image) {
  if (image && image->ISVALID()) {
    image_ = std::move(image);
    FORCEDRAWBACKGROUND();
    if (wantScrollBar_) VALIDATESCROLLBARS_();
    INVALIDATE();
  }
  return *image_;
}

bool ZELPAINTLIBCTRL::IMAGEFIT(bool fit) {
  fit_ = fit;
  FORCEDRAWBACKGROUND();
  if (wantScrollBar_) VALIDATESCROLLBARS_();
  INVALIDATE();
  return fit_;
}

void ZELPAINTLIBCTRL::setPreview(bool preview) {
  preview_ = preview;
  INVALIDATE();
}

double ZELPAINTLIBCTRL::ZOOM(double zoom) {
  zoom_ = zoom;
  // A zoom of 0 does not rebuild the scroll ranges, even though REALZOOM_ treats it as 1.
  if (zoom != 0 && wantScrollBar_) VALIDATESCROLLBARS_();
  INVALIDATE();
  return zoom_;
}

double ZELPAINTLIBCTRL::REALZOOM_() const {
  // Examples: zoom_ -4 gives 0.25, 2 gives 2, and 0 gives 1.
  if (zoom_ == 0) return 1.0;
  if (zoom_ < 0) return 1.0 / -zoom_;
  return zoom_;
}

// Example: a 301-pixel-wide picture at zoom -2 gives int(150.5) = 150.
int ZELPAINTLIBCTRL::IMAGEWIDTH() const { return int(double(image_->WIDTH()) * REALZOOM_()); }
int ZELPAINTLIBCTRL::IMAGEHEIGHT() const { return int(double(image_->HEIGHT()) * REALZOOM_()); }

// Turning scroll bars on resets zoom to 0 (effective 1) before the ranges are built. Turning them
// off only clears the wish and leaves the bars and ranges as they were.
bool ZELPAINTLIBCTRL::WANTSCROLLBAR(bool on) {
  wantScrollBar_ = on;
  if (on) {
    zoom_ = 0;
    VALIDATESCROLLBARS_();
  }
  return on;
}

std::optional<QColor> ZELPAINTLIBCTRL::BACKGROUNDCOLOR() const {
  uchar bgr0[4] = {0, 0, 0, 0};
  // The image object uses blue-green-red-zero byte order. A false return from it becomes an empty
  // optional.
  if (!image_->GETBACKGROUNDCOLOR(bgr0)) return std::nullopt;
  return QColor(bgr0[2], bgr0[1], bgr0[0]);
}

std::optional<QColor> ZELPAINTLIBCTRL::BACKGROUNDCOLOR(const QColor& colour) {
  const uchar bgr0[4] = {uchar(colour.blue()), uchar(colour.green()), uchar(colour.red()), 0};
  if (!image_->SETBACKGROUNDCOLOR(bgr0)) return std::nullopt;
  return colour;
}

ZELPAINTLIBCTRL& ZELPAINTLIBCTRL::INVALIDATE() {
  update();
  return *this;
}

int ZELPAINTLIBCTRL::scrollBarMetric() const { return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this); }

void ZELPAINTLIBCTRL::VALIDATESCROLLBARS_() {
  const int w = IMAGEWIDTH(), h = IMAGEHEIGHT();
  // Ranges are rebuilt from scratch: both positions and maxima go back to 0. A direction scrolls
  // only when the zoomed picture exceeds the control in that direction and fit is off.
  hPos_ = vPos_ = hMax_ = vMax_ = 0;
  hScroll_ = width() < w && !fit_;
  vScroll_ = height() < h && !fit_;
  if (hScroll_) {
    // Example: a 1000-pixel picture in a 600-wide control, with the vertical bar shown and a
    // scroll-bar extent of 16, gives hMax_ = 1000 - 600 + 4 + 16 = 420. vScroll_ is already
    // decided above, so its bar can be counted here.
    hMax_ = w - width() + 2 * edgeMetric() + (vScroll_ ? scrollBarMetric() : 0);
    // Signals are blocked while the range and the thumb are set from code.
    const QSignalBlocker quiet(hBar_);
    hBar_->setRange(1, hMax_);
    hBar_->setSliderPosition(1);
    hBar_->show();
  } else {
    hBar_->hide();
  }
  if (vScroll_) {
    vMax_ = h - height() + 2 * edgeMetric() + (hScroll_ ? scrollBarMetric() : 0);
    const QSignalBlocker quiet(vBar_);
    vBar_->setRange(1, vMax_);
    vBar_->setSliderPosition(1);
    vBar_->show();
  } else {
    vBar_->hide();
  }
  placeBars_();
  INVALIDATE();
}

void ZELPAINTLIBCTRL::VALIDATESCROLLING_(bool horizontal) {
  int& pos = horizontal ? hPos_ : vPos_;
  const int max = horizontal ? hMax_ : vMax_;
  // Clamps to 0..max for that direction. The maximum is 0 when the direction does not scroll, so
  // any position then becomes 0.
  if (pos < 0) pos = 0;
  else if (pos > max) pos = max;
  QScrollBar* bar = horizontal ? hBar_ : vBar_;
  const QSignalBlocker quiet(bar);  // moving the thumb here is no user's request
  bar->setSliderPosition(pos);
  INVALIDATE();
}

void ZELPAINTLIBCTRL::scroll_(bool horizontal, int code, int thumb) {
  // Without a picture nothing moves. With one, every code, even an unknown one, ends in clamping
  // and a repaint.
  if (!ISVALID()) return;
  int& pos = horizontal ? hPos_ : vPos_;
  switch (code) {
    case 0: pos -= 4; break;
    case 1: pos += 4; break;
    case 2: pos -= 20; break;
    case 3: pos += 20; break;
    case 5: pos = thumb; break;
    default: break;
  }
  VALIDATESCROLLING_(horizontal);
}

void ZELPAINTLIBCTRL::VERTICALSCROLL(int code, int thumb) { scroll_(false, code, thumb); }
void ZELPAINTLIBCTRL::HORIZONTALSCROLL(int code, int thumb) { scroll_(true, code, thumb); }

void ZELPAINTLIBCTRL::placeBars_() {
  // Guards the time before both bars exist, because the constructor sets the geometry before
  // creating them.
  if (!hBar_ || !vBar_) return;
  const QRect cr = contentsRect();
  const int s = scrollBarMetric();
  // Each bar is shortened by the other's thickness when the other is shown, so the bars do not
  // overlap in the corner. isVisibleTo checks the bar's own shown state even while the control is
  // hidden.
  const int hw = cr.width() - (vBar_->isVisibleTo(this) ? s : 0);
  const int vh = cr.height() - (hBar_->isVisibleTo(this) ? s : 0);
  hBar_->setGeometry(cr.left(), cr.bottom() + 1 - s, std::max(hw, 0), s);
  vBar_->setGeometry(cr.right() + 1 - s, cr.top(), s, std::max(vh, 0));
}

void ZELPAINTLIBCTRL::resizeEvent(QResizeEvent* e) {
  QFrame::resizeEvent(e);
  placeBars_();
}

QColor ZELPAINTLIBCTRL::backgroundColour() const {
  return palette().color(ISVALID() ? QPalette::Button : QPalette::Dark);
}

// Fills from the painter's origin with the client size, because this painter draws into the
// client-sized buffer.
void ZELPAINTLIBCTRL::DRAWBACKGROUNDDC_(QPainter& dc) { dc.fillRect(QRect(QPoint(0, 0), contentsRect().size()), backgroundColour()); }

void ZELPAINTLIBCTRL::DRAWCONTROL_(QPainter& dc) {
  DRAWBACKGROUNDDC_(dc);
  if (!ISVALID()) return;
  // Fit mode is left wholly to the image object, and preview takes precedence over fit.
  if (fit_ && !preview_) {
    image_->SHOWFITTOWINDOWINDC(this, dc);
    return;
  }
  // Stretch mode: the whole picture over the whole control; zoom and scroll
  // positions do not move the drawing.
  const QRect source(0, 0, image_->WIDTH(), image_->HEIGHT());
  QRect target(0, 0, width(), height());
  if (preview_) {
    const QSize box = contentsRect().size();
    // Example: a 400x200 picture in a 100x100 box becomes 100x50 with its top at y 25. expandedTo
    // keeps at least one pixel in each direction for extreme proportions.
    target.setSize(source.size().scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    target.moveCenter(QRect(QPoint(0, 0), box).center());
  }
  // A transparent picture is composited over the palette's button colour, passed as blue-green-red
  // bytes.
  if (image_->ISTRANSPARENT()) {
    const QColor face = palette().color(QPalette::Button);
    const uchar bgr[3] = {uchar(face.blue()), uchar(face.green()), uchar(face.red())};
    image_->STRETCHEXDRAWDCBACKGROUND(dc, &target, &source, false, bgr, nullptr);
  } else {
    image_->STRETCHEXDRAWDCBACKGROUND(dc, &target, &source, false, nullptr, nullptr);
  }
}

void ZELPAINTLIBCTRL::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  drawFrame(&painter);
  const QRect client = contentsRect();
  // With no client area there is nothing to draw into, so no buffer is made.
  if (client.isEmpty()) return;
  // Drawn off-screen and copied in one transfer, so the control never flickers.
  QImage buffer(client.size(), QImage::Format_RGB32);
  {
    // The inner painter must finish before the buffer is copied, hence its own scope.
    QPainter memory(&buffer);
    DRAWCONTROL_(memory);
  }
  painter.drawImage(client.topLeft(), buffer);
}

void ZELPAINTLIBCTRL::mousePressEvent(QMouseEvent* e) {
  QFrame::mousePressEvent(e);
  if (!ISVALID() || e->button() != Qt::LeftButton) return;
  // A shift+click with tracking on only notifies the owner and starts no drag.
  if (trackSelection_ && (e->modifiers() & Qt::ShiftModifier)) {
    if (ZelPaintLibCtrlOwner* owner = notifyOwner()) owner->ONTRACKSELECTION();
    return;
  }
  // A drag starts only when at least one direction scrolls.
  if (!hScroll_ && !vScroll_) return;
  dragging_ = true;
  setCursor(Qt::ClosedHandCursor);
  const QPoint p = e->position().toPoint() - contentsRect().topLeft();
  // Coordinates are relative to the client area. A press outside the range keeps the previous
  // anchor for that axis.
  if (p.y() >= 0 && p.y() <= height()) lastDragY_ = p.y();
  if (p.x() >= 0 && p.x() <= width()) lastDragX_ = p.x();
}

void ZELPAINTLIBCTRL::mouseMoveEvent(QMouseEvent* e) {
  QFrame::mouseMoveEvent(e);
  if (!dragging_ || !ISVALID()) return;
  const QPoint p = e->position().toPoint() - contentsRect().topLeft();
  // The picture follows the pointer: moving up or left raises the positions.
  if (p.y() >= 0 && p.y() <= height() && p.y() != lastDragY_) {
    // Example: the pointer moves from y 120 to 100, so vPos_ grows by 20 and is then clamped.
    vPos_ += lastDragY_ - p.y();
    lastDragY_ = p.y();
    VALIDATESCROLLING_(false);
  }
  if (p.x() >= 0 && p.x() <= width() && p.x() != lastDragX_) {
    hPos_ += lastDragX_ - p.x();
    lastDragX_ = p.x();
    VALIDATESCROLLING_(true);
  }
}

void ZELPAINTLIBCTRL::mouseReleaseEvent(QMouseEvent* e) {
  QFrame::mouseReleaseEvent(e);
  // Only the left-button release that ends a drag restores the cursor.
  if (!dragging_ || e->button() != Qt::LeftButton) return;
  dragging_ = false;
  unsetCursor();
}

void ZELPAINTLIBCTRL::keyPressEvent(QKeyEvent* e) {
  if (ISVALID()) {
    e->accept();  // the control keeps the keys it asks for and does nothing with them
    return;
  }
  QFrame::keyPressEvent(e);
}

void ZELPAINTLIBCTRL::ONZELPAINTLIB(ZELPAINTLIB&, const QString& event) {
  // Passes the event on with this control in place of the image object.
  if (ZelPaintLibCtrlOwner* owner = notifyOwner()) owner->ONZELPAINTLIB(*this, event);
}

}  // namespace imaging
