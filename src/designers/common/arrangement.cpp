#include "designers/common/arrangement.h"

#include "canvas/framepicture.h"
#include "designers/common/designer.h"
#include "imaging/acontrol.h"
#include "layouts/slots.h"

namespace designers {

namespace {

// The selected picture and its slot (0 when it is in none).
QWidget* selectedPicture(DESIGNER& d, int* slot) {
  QWidget* c = d.OSELEDIT.data();
  if (!qobject_cast<imaging::ACONTROL*>(c) && !qobject_cast<canvas::TCONTROL*>(c)) return nullptr;
  *slot = d.GETLAYOUTBYOBJECT_(c);
  return *slot > 0 ? c : nullptr;
}

void IMAGESTRETCH(DESIGNER& d) {
  int n = 0;
  QWidget* c = selectedPicture(d, &n);
  if (!c) return;
  d.DOC.EDIT(n, layouts::Edit::ImageStretch);
  const bool fit = d.DOC.ALAYOUT[n].descriptor.at(73) == 'B';
  if (auto* a = qobject_cast<imaging::ACONTROL*>(c)) a->IMAGEFIT(fit);
  else if (auto* t = qobject_cast<canvas::TCONTROL*>(c)) t->IMAGEFIT(fit);
  c->update();
  d.canvasWidget()->update(c->geometry());
}

void IMAGEROTATE(DESIGNER& d) {
  int n = 0;
  QWidget* c = selectedPicture(d, &n);
  if (!c) return;
  d.DOC.EDIT(n, layouts::Edit::ImageRotate);
  const layouts::Descriptor& desc = d.DOC.ALAYOUT[n].descriptor;
  if (auto* t = qobject_cast<canvas::TCONTROL*>(c)) {
    t->ROTATION(desc.rotation());
  } else if (auto* a = qobject_cast<imaging::ACONTROL*>(c); a && a->ISVALID()) {
    // The picture itself stays turned; a reload turns the file by the stored angle.
    a->IMAGE().ROTATEDEG(90, 0);
  }
  c->update();
  d.canvasWidget()->update(c->geometry());
}

}  // namespace

bool isArrangementCommand(const QString& name) {
  const QString n = name.toUpper();
  return n == QLatin1String("IMAGESTRETCH") || n == QLatin1String("IMAGEROTATE");
}

bool performArrangement(DESIGNER& d, const QString& name) {
  const QString n = name.toUpper();
  if (n == QLatin1String("IMAGESTRETCH")) IMAGESTRETCH(d);
  else if (n == QLatin1String("IMAGEROTATE")) IMAGEROTATE(d);
  else return false;
  return true;
}

}  // namespace designers
