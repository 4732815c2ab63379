#pragma once
// ZELMOUSETRACKSELECTION: while the left button is held over a window, the user drags
// out a rectangle (or, in line mode, a line) from where the drag began. The outline
// is drawn by inverting what lies under it, with an optional "WxH" size label in the
// middle; TRACKSTART returns when the left button is released.

#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

class QEventLoop;

namespace utilities {

class ZELMOUSETRACKSELECTION : public QObject {
  Q_OBJECT
 public:
  explicit ZELMOUSETRACKSELECTION(QWidget* window);
  ~ZELMOUSETRACKSELECTION() override;

  // Runs the modal tracking loop. Only mouse input is taken meanwhile: keys do not
  // end it, and no other widget sees the mouse.
  ZELMOUSETRACKSELECTION& TRACKSTART();
  // The selection in screen coordinates: width right - left, height bottom - top.
  QRect TRACKRECT() const;
  // Start and end point (line mode keeps them as dragged).
  // Line mode: the start point is left, top and the end point right, bottom.
  bool SHOWCOORDS() const { return showCoords_; }
  bool SHOWCOORDS(bool on) { return showCoords_ = on; }
  bool LINEMODE() const { return lineMode_; }
  bool LINEMODE(bool on) { return lineMode_ = on; }
  // The size label of the current outline ("%dx%d"); empty while it is a point.
  QString sizeLabel() const;
  bool tracking() const { return tracking_; }
  void DESTROY();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class Overlay;
  void NORMALIZERECT_();
  void move_(const QPoint& global);
  void paint_(QPainter& p) const;

  QPointer<QWidget> window_;
  Overlay* overlay_ = nullptr;
  int left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;
  int startX_ = 0, startY_ = 0;
  bool showCoords_ = false;
  bool lineMode_ = false;
  bool tracking_ = false;
  QEventLoop* loop_ = nullptr;
};

}  // namespace utilities
