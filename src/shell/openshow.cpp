/*
 * The constructor loads the picture and sizes the window to it; paintEvent draws the picture at
 * the top left over the filled background.
 */
#include "shell/openshow.h"

#include <QPainter>

#include "shell/kindpreview.h"

namespace shell {

OPENSHOW::OPENSHOW(QWidget* owner) : gui::DIALOGWINDOW(owner, Qt::Dialog | Qt::FramelessWindowHint) {
  setModal(false);
  picture_ = previewPicture(QStringLiteral("IDT_VENTREL"));
  setAutoFillBackground(true);
  if (!picture_.isNull()) resize(picture_.size());
}

void OPENSHOW::paintEvent(QPaintEvent* e) {
  QDialog::paintEvent(e);
  if (picture_.isNull()) return;
  QPainter p(this);
  p.drawPixmap(0, 0, picture_);
}

}  // namespace shell
