/*
 * Shows a named preview picture in a child widget sized exactly to it. POSTINIT loads the picture
 * and fixes the size, and the paint event draws it at the top-left.
 */
#include "shell/tsize.h"

#include <QPainter>

#include "shell/kindpreview.h"

namespace shell {

TSIZE::TSIZE(QWidget* owner, const QString& bitmap) : QWidget(owner) {
  setObjectName(QStringLiteral("TSIZE"));
  setWindowTitle(QStringLiteral("Dialog Caption"));
  POSTINIT(owner, bitmap);
}

void TSIZE::POSTINIT(QWidget* owner, const QString& bitmap) {
  (void)owner;
  bitmap_ = bitmap;
  picture_ = previewPicture(bitmap);
  setFixedSize(picture_.isNull() ? QSize(0, 0) : picture_.size());
}

void TSIZE::paintEvent(QPaintEvent* e) {
  QWidget::paintEvent(e);
  if (picture_.isNull()) return;
  QPainter p(this);
  p.drawPixmap(0, 0, picture_);
}

}  // namespace shell
