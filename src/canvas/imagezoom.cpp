/*
 * Works out the fitted picture size of an image object or frame picture by reading its picture
 * dimensions and passing them, with the widget's own size, to zoomSize.
 */
#include "canvas/imagezoom.h"

#include <QWidget>
#include <optional>

#include "canvas/tcontrol.h"
#include "imaging/acontrol.h"
#include "render/picturepaint.h"

namespace canvas {

namespace {
// ACONTROL is tried before TCONTROL; nullopt marks any other widget, which the callers turn into
// 100.
std::optional<QSize> pictureSizeOf(const QWidget* object) {
  if (const auto* a = dynamic_cast<const imaging::ACONTROL*>(object)) return QSize(a->IMAGEWIDTH(), a->IMAGEHEIGHT());
  if (const auto* t = dynamic_cast<const TCONTROL*>(object)) return QSize(t->IMAGEWIDTH(), t->IMAGEHEIGHT());
  return std::nullopt;
}
}  // namespace

int GETZOOMWIDTH(const QWidget* object) {
  const auto picture = pictureSizeOf(object);
  return picture ? zoomSize(object->size(), *picture).width() : 100;
}

int GETZOOMHEIGHT(const QWidget* object) {
  const auto picture = pictureSizeOf(object);
  return picture ? zoomSize(object->size(), *picture).height() : 100;
}

}  // namespace canvas
