#pragma once
// ACONTROL: the ordinary picture of a design canvas and the graphics manager's
// preview. An image viewer control with a file name through which its picture
// is loaded (falling back to the image library folder), and which disables
// itself on a right-button press so that the mouse belongs to the designer
// window again.

#include "imaging/zelpaintlibctrl.h"

#include <optional>

namespace imaging {

class ACONTROL : public ZELPAINTLIBCTRL {
  Q_OBJECT
 public:
  ACONTROL(QWidget* owner, int id, const QRect& geometry, quint32 style = WS_CHILD)
      : ZELPAINTLIBCTRL(owner, id, geometry, style) {}

  bool LPOINTIN = false;

  // The name of the picture file last loaded through FILENAME; empty before.
  QString FILENAME() const { return fileName_; }
  // Loads the file `name` names (a name without a folder counts from the data
  // folder); when there is none, the file of the same name and extension in the
  // image library folder. Returns the name used (the full image library path
  // for the fallback), or none when neither exists, leaving the picture and the
  // stored name as they were. The picture is loaded with nearest-pixel drawing
  // (USEGDI); the caller repaints. A file too large to load is named to the
  // user with its size.
  std::optional<QString> FILENAME(const QString& name);

 protected:
  void mousePressEvent(QMouseEvent*) override;

 private:
  QString fileName_;
};

}  // namespace imaging
