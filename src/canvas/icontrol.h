#pragma once

#include "imaging/zelpaintlibctrl.h"

#include <QFrame>

namespace canvas {

// An owner-painted picture control no window of the program creates: it stretches a
// picture it does not own over the whole control.
class ICONTROL : public QFrame {
  Q_OBJECT
 public:
  ICONTROL(QWidget* owner, int id, const QRect& geometry, quint32 style, imagelib::Handle image);
  int id() const { return id_; }
  QWidget* OWN() const { return owner_; }
  imagelib::Handle PBITMAP() const { return bitmap_; }
  // Draws the picture at the control's full width and height from the client's corner.
  void DRAW(QPainter& dc);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  int id_ = 0;
  QWidget* owner_ = nullptr;
  imagelib::Handle bitmap_ = 0;
};

}  // namespace canvas
