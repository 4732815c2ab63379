#pragma once
// Two owner-painted picture controls of the canvas family that no window of the
// program creates: ICONTROL stretches a picture over the whole control;
// ISCONTROL draws it scaled to the control's client area by the ratio that
// fits, proportions kept. Neither owns its picture.

#include "imaging/zelpaintlibctrl.h"

#include <QFrame>

namespace canvas {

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

class ISCONTROL : public QFrame {
  Q_OBJECT
 public:
  ISCONTROL(QWidget* owner, int id, const QRect& geometry, quint32 style);
  int id() const { return id_; }
  imagelib::Handle PBITMAP() const { return bitmap_; }
  imagelib::Handle PBITMAP(imagelib::Handle image);
  // Window size less client size, measured at creation.
  int CX() const { return cx_; }
  int CY() const { return cy_; }
  // The size the picture is drawn at (empty without a picture).
  QSize drawSize() const;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  int id_ = 0;
  imagelib::Handle bitmap_ = 0;
  int cx_ = 0, cy_ = 0;
};

}  // namespace canvas
