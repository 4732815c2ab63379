#pragma once

#include "imaging/zelpaintlibctrl.h"

#include <QFrame>

namespace canvas {

// An owner-painted picture control no window of the program creates: it draws a picture it
// does not own scaled to the client area by the ratio that fits, proportions kept.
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
