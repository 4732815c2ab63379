#pragma once
// TCONTROL: the frame picture of a design canvas. A border picture whose
// pixels of the key colour are see-through: at every paint it has its owner
// render the canvas off-screen (everything but this frame, through the owner's
// one rendering function), copies the part beneath itself and draws its
// picture over that with the key colour left out.
//
// The frame, like every canvas control, is a child of the canvas widget placed
// in canvas pixels from the canvas's top-left corner; its owner (the designer)
// answers FrameOwner for the slots it reads.

#include "imaging/zelpaintlibctrl.h"

#include <QFrame>

#include "canvas/frameowner.h"

namespace canvas {

class TCONTROL : public QFrame {
  Q_OBJECT
 public:
  // `geometry` in canvas pixels (top-left origin). A non-empty `fileName` is
  // loaded as the held picture, but FILENAME stays empty until it is written.
  TCONTROL(QWidget* parent, FrameOwner* owner, int id, const QRect& geometry,
           quint32 style = imaging::WS_CHILD | imaging::WS_BORDER, const QString& fileName = QString());
  ~TCONTROL() override;

  int id() const { return id_; }
  FrameOwner* OWN() const { return owner_; }
  imagelib::Handle PBITMAP() const { return bitmap_; }

  QString FILENAME() const { return fileName_; }
  // Loads the file `name` names, else the file of the same name and extension
  // in the image library folder (stored then under that full path). A file that
  // exists but does not load as a 32-bit picture gets the warning "Invalid
  // image file" / "File chosen is invalid for use as frame image." and changes
  // nothing; a name found nowhere changes nothing silently.
  QString FILENAME(const QString& name);

  bool IMAGEFIT() const { return fit_; }
  bool IMAGEFIT(bool fit);
  int ROTATION() const { return rotation_; }
  int ROTATION(int degrees);
  // Size of the held picture; 0 without one.
  int IMAGEWIDTH() const;
  int IMAGEHEIGHT() const;

  // Renders the owner's canvas content but this frame into `dc` (canvas pixels).
  void EXPOSEIT(QPainter& dc);
  // The control's client area as it is shown, drawn from the rendered canvas.
  QImage DRAW_(const QImage& canvas) const;
  void DRAWBACKGROUNDDC_(QPainter& dc);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;

 private:
  bool load_(const QString& path, const QString& storedName);

  int id_ = 0;
  FrameOwner* owner_ = nullptr;
  imagelib::Handle bitmap_ = 0;
  QString fileName_;
  bool fit_ = false;
  int rotation_ = 0;
};

}  // namespace canvas
