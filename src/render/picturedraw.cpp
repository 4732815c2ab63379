#include "render/picturedraw.h"

#include <QPainter>

#include "render/picturepaint.h"
#include "render/picturefiles.h"
#include "draw/picturerun.h"

namespace designers {

void drawPictureSlot(QPainter& dc, const layouts::Slot& slot, const QRect& box, const CopyContext&) {
  const layouts::Descriptor& d = slot.descriptor;
  // A name not found as it stands is looked for in the image library, as loading does.
  const QString file = draw::PictureRun::text(QStringLiteral("found|") + slot.text,
                                              [&] { return imaging::findPictureFile(slot.text); });
  if (file.isEmpty()) return;
  const bool fit = d.at(73) == 'B';
  // Inside the object's one-pixel border.
  const int x = box.x() + 1, y = box.y() + 1;
  const QSize stretched(box.width() - 2, box.height() - 2);
  if (d.isFramePicture()) {
    // A frame takes only a file that gives a 32-bit picture; it fits by its unturned size.
    const QSize picture = canvas::framePictureSize(file);
    if (picture.isEmpty()) return;
    const QSize size = fit ? canvas::zoomSize(box.size(), picture) : stretched;
    if (size.width() <= 0 || size.height() <= 0) return;
    canvas::STRETCHDIBT(dc, x, y, size.width(), size.height(), file, d.rotation());
    return;
  }
  // A stretched background picture needs nothing of the held one: it is not read for it.
  const bool background = d.layer() == layouts::Layer::Background;
  const QImage held = background && !fit ? QImage() : canvas::heldPicture(file, d.rotation());
  const QSize size = fit ? canvas::zoomSize(box.size(), held.size()) : stretched;
  if (size.width() <= 0 || size.height() <= 0) return;
  if (background)
    canvas::STRETCHDIBA(dc, x, y, size.width(), size.height(), file, d.rotation());
  else
    canvas::drawHeldPicture(dc, x, y, size.width(), size.height(), held);
}

}  // namespace designers
