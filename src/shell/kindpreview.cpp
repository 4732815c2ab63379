#include "shell/kindpreview.h"

#include <QPainter>

namespace shell {

QPixmap previewPicture(const QString& name) {
  if (name.isEmpty()) return {};
  return QPixmap(QStringLiteral(":/previews/") + name + QStringLiteral(".png"));
}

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
