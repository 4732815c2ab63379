/*
 * Shows a frame picture over the canvas it sits on. The picture is held as a 32-bit copy in
 * bitmap_, taken at construction or by load_ through FILENAME. Each paint has the owner render the
 * whole canvas off-screen through EXPOSEIT. DRAW_ then cuts out the part beneath the client area
 * and draws the picture over it through STRETCHDIBTC, with the stored name and rotation. IMAGEFIT
 * and ROTATION only store their value and repaint.
 */
#include "canvas/tcontrol.h"

#include "render/picturepaint.h"
#include "gui/ask.h"
#include "imaging/acontrol.h"
#include "render/picturefiles.h"
#include "imaging/loadfailure.h"

#include <QMouseEvent>
#include <QPainter>

namespace canvas {

TCONTROL::TCONTROL(QWidget* parent, FrameOwner* owner, int id, const QRect& geometry, quint32 style,
                   const QString& fileName)
    : QFrame(parent), id_(id), owner_(owner) {
  if (style & imaging::WS_BORDER) {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
  }
  setAttribute(Qt::WA_OpaquePaintEvent);
  setGeometry(geometry);
  if (style & imaging::WS_DISABLED) setEnabled(false);
  if (!fileName.isEmpty()) {
    const QString path = imaging::existingFile(fileName);
    // An unresolved name gives a null handle; only the 32-bit copy is kept, and the loaded image
    // is freed.
    const imagelib::Handle loaded = path.isEmpty() ? 0 : imagelib::createFromFile(path);
    bitmap_ = imagelib::createCopy(loaded, 32);
    imagelib::deleteImage(loaded);
  }
}

TCONTROL::~TCONTROL() { imagelib::deleteImage(bitmap_); }

bool TCONTROL::load_(const QString& path, const QString& storedName) {
  const imagelib::Handle loaded = imagelib::createFromFile(path);
  const imagelib::Handle copy = imagelib::createCopy(loaded, 32);
  imagelib::deleteImage(loaded);
  // Only a copy that really came out at 32 bits replaces the held picture, and storedName then
  // becomes the reported FILENAME.
  if (copy && imagelib::bitCount(copy) == 32) {
    fileName_ = storedName;
    imagelib::deleteImage(bitmap_);
    bitmap_ = copy;
    update();
    return true;
  }
  imagelib::deleteImage(copy);
  // When the file did not load at all and explainFailedLoad handles that, the generic warning is
  // skipped.
  if (!loaded && imaging::explainFailedLoad(this)) return false;
  gui::messageBox(this, QStringLiteral("Invalid image file"),
                  QStringLiteral("File chosen is invalid for use as frame image."), gui::Icon::Warning);
  return false;
}

QString TCONTROL::FILENAME(const QString& name) {
  const QString path = imaging::existingFile(name);
  if (!path.isEmpty()) {
    load_(path, name);
  } else {
    const QString candidate = imaging::imageLibraryCandidate(name);
    // The library candidate is stored under its own full path, not under the name asked for.
    if (!imaging::existingFile(candidate).isEmpty()) load_(candidate, candidate);
  }
  // Gives the previous name when nothing loaded.
  return fileName_;
}

bool TCONTROL::IMAGEFIT(bool fit) {
  fit_ = fit;
  update();
  return fit_;
}

int TCONTROL::ROTATION(int degrees) {
  rotation_ = degrees;
  update();
  return rotation_;
}

int TCONTROL::IMAGEWIDTH() const { return bitmap_ ? imagelib::width(bitmap_) : 0; }
int TCONTROL::IMAGEHEIGHT() const { return bitmap_ ? imagelib::height(bitmap_) : 0; }

void TCONTROL::EXPOSEIT(QPainter& dc) {
  if (owner_) owner_->RENDERBENEATH(dc, this);
}
QImage TCONTROL::DRAW_(const QImage& canvas) const {
  const QSize client = contentsRect().size();
  QImage memory(client, QImage::Format_RGB32);
  if (memory.isNull()) return memory;
  memory.fill(Qt::white);
  QPainter dc(&memory);
  // The part of the canvas beneath the client area.
  const int w = client.width(), h = client.height();
  if (!canvas.isNull()) dc.drawImage(QPoint(0, 0), canvas, QRect(pos() + contentsRect().topLeft(), client));
  if (!bitmap_) return memory;
  if (fit_) {
    const int iw = IMAGEWIDTH(), ih = IMAGEHEIGHT();
    if (iw > 0 && ih > 0) {
      // Fitting only shrinks. A 200x100 client and a 400x400 picture give rh 0.25, rw 0.5 and r
      // 0.25, so the picture is drawn 100x100 at the top-left. A smaller picture keeps its own
      // size.
      const double rh = h < ih ? double(h) / ih : 1.0;
      const double rw = w < iw ? double(w) / iw : 1.0;
      const double r = std::min(rh, rw);
      // At least one pixel each way, so tiny ratios still draw something.
      STRETCHDIBTC(dc, 0, 0, std::max(1, int(iw * r)), std::max(1, int(ih * r)), fileName_, rotation_);
    }
  } else {
    STRETCHDIBTC(dc, 0, 0, w, h, fileName_, rotation_);
  }
  return memory;
}

void TCONTROL::DRAWBACKGROUNDDC_(QPainter& dc) {
  dc.fillRect(QRect(QPoint(0, 0), contentsRect().size()), palette().color(QPalette::Button));
}

void TCONTROL::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  drawFrame(&painter);
  if (contentsRect().isEmpty()) return;
  // The whole canvas, rendered off-screen at every paint: the frame keeps no cache.
  QImage canvas;
  // Without a positive canvas size the canvas image stays null, and DRAW_ shows white under the
  // picture.
  if (owner_ && owner_->NENDX() > 0 && owner_->NTOPY() > 0) {
    canvas = QImage(owner_->NENDX(), owner_->NTOPY(), QImage::Format_RGB32);
    if (!canvas.isNull()) {
      canvas.fill(Qt::white);
      QPainter dc(&canvas);
      EXPOSEIT(dc);
    }
  }
  painter.drawImage(contentsRect().topLeft(), DRAW_(canvas));
}

void TCONTROL::mousePressEvent(QMouseEvent* e) {
  QFrame::mousePressEvent(e);
  // After the base handling, a right click disables the frame, which then gets no further mouse
  // input.
  if (e->button() == Qt::RightButton) setEnabled(false);
}

}  // namespace canvas
