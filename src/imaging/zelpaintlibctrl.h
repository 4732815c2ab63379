#pragma once
// ZELPAINTLIBCTRL: the image viewer control. It owns one image object and
// shows its picture either stretched over the whole control or fitted into it
// (proportions kept, from the top-left corner, never enlarged), over the
// button-face colour, or the button-shadow colour while it holds no picture.
// With scroll bars wished and fit off, a picture larger than the control gets
// scroll ranges; the positions move by the scroll bars and by dragging with the
// left button, but do not move the drawing.

#include "imaging/zelpaintlib.h"

#include <QColor>
#include <QFrame>
#include <memory>
#include <optional>

class QScrollBar;

namespace imaging {

// Window styles the canvas controls are created with.
enum : quint32 {
  WS_CHILD = 0x40000000u,
  WS_VISIBLE = 0x10000000u,
  WS_DISABLED = 0x08000000u,
  WS_BORDER = 0x00800000u,
};

class ZELPAINTLIBCTRL;

// An owner window that answers the control's notifications. An owner that
// does not derive from it is simply not told.
class ZelPaintLibCtrlOwner {
 public:
  virtual ~ZelPaintLibCtrlOwner() = default;
  // Every change of the picture, with the image object's event name.
  virtual void ONZELPAINTLIB(ZELPAINTLIBCTRL& control, const QString& event) { (void)control, (void)event; }
  // A shift + left-button press while TRACKSELECTION is on.
  virtual void ONTRACKSELECTION() {}
};

class ZELPAINTLIBCTRL : public QFrame, public ZelPaintLibOwner {
  Q_OBJECT
 public:
  // `geometry` in the owner's coordinates (top-left origin); `style` of the
  // WS_ values (WS_BORDER gives the one-pixel border, WS_DISABLED a disabled
  // control; a child is shown unless the owner hides it).
  ZELPAINTLIBCTRL(QWidget* owner, int id, const QRect& geometry, quint32 style = WS_CHILD);
  ~ZELPAINTLIBCTRL() override;

  int id() const { return id_; }

  // The held image object; never null.
  ZELPAINTLIB& IMAGE() const { return *image_; }
  // Takes `image` when it holds a picture (the old image object is destroyed);
  // otherwise leaves it with the caller and changes nothing.
  ZELPAINTLIB& IMAGE(std::unique_ptr<ZELPAINTLIB>&& image);

  bool IMAGEFIT() const { return fit_; }
  bool IMAGEFIT(bool fit);
  // A preview shows the whole picture as large as its box allows, centred, small pictures
  // enlarged too; it overrides the fit.
  void setPreview(bool preview);
  bool ISVALID() const { return image_ && image_->ISVALID(); }

  double ZOOM() const { return zoom_; }
  double ZOOM(double zoom);
  // The picture's size times the effective zoom, truncated.
  int IMAGEWIDTH() const;
  int IMAGEHEIGHT() const;
  // 0 counts as 1; -n as 1/n.
  double REALZOOM_() const;

  bool TRACKSELECTION() const { return trackSelection_; }
  bool TRACKSELECTION(bool on) { return trackSelection_ = on; }
  bool WANTSCROLLBAR() const { return wantScrollBar_; }
  bool WANTSCROLLBAR(bool on);

  std::optional<QColor> BACKGROUNDCOLOR() const;
  std::optional<QColor> BACKGROUNDCOLOR(const QColor& colour);

  ZELPAINTLIBCTRL& INVALIDATE();
  ZELPAINTLIBCTRL& FORCEDRAWBACKGROUND() { return *this; }  // every paint fills the background

  // Scroll requests: 0 line back (-4), 1 line on (+4), 2 page back (-20),
  // 3 page on (+20), 5 thumb tracked to `thumb`; other codes leave the position.
  void VERTICALSCROLL(int code, int thumb = 0);
  void HORIZONTALSCROLL(int code, int thumb = 0);
  void VALIDATESCROLLBARS_();
  void VALIDATESCROLLING_(bool horizontal);

  // Scroll state, read by the tests and the owner.
  int horizontalPosition() const { return hPos_; }
  int verticalPosition() const { return vPos_; }
  int horizontalMaximum() const { return hMax_; }
  int verticalMaximum() const { return vMax_; }
  bool scrollsHorizontally() const { return hScroll_; }
  bool scrollsVertically() const { return vScroll_; }
  QScrollBar* horizontalBar() const { return hBar_; }
  QScrollBar* verticalBar() const { return vBar_; }
  // The system's edge and scroll-bar sizes that the ranges include.
  static int edgeMetric() { return 2; }
  int scrollBarMetric() const;

  // Paints the control's client area into `dc` (origin at the client's top-left).
  void DRAWCONTROL_(QPainter& dc);
  void DRAWBACKGROUNDDC_(QPainter& dc);
  QColor backgroundColour() const;  // button face with a picture, button shadow without

  // Forwards the image object's notifications to the owner window.
  void ONZELPAINTLIB(ZELPAINTLIB& image, const QString& event) override;

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void keyPressEvent(QKeyEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  ZelPaintLibCtrlOwner* notifyOwner() const;

 private:
  void scroll_(bool horizontal, int code, int thumb);
  void placeBars_();

  int id_ = 0;
  QWidget* owner_ = nullptr;
  std::unique_ptr<ZELPAINTLIB> image_;
  bool fit_ = false;
  bool preview_ = false;
  double zoom_ = 1.0;
  bool trackSelection_ = false;
  bool wantScrollBar_ = false;
  bool hScroll_ = false, vScroll_ = false;
  int hPos_ = 0, vPos_ = 0, hMax_ = 0, vMax_ = 0;
  int lastDragX_ = 0, lastDragY_ = 0;
  bool dragging_ = false;
  QScrollBar* hBar_ = nullptr;
  QScrollBar* vBar_ = nullptr;
};

}  // namespace imaging
