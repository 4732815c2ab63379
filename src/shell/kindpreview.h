#pragma once
// The picture of a stationery kind shown beside the Selection menu, and the picture window that
// nothing creates.

#include <QDialog>

#include "gui/dialogwindow.h"
#include <QPixmap>
#include <QWidget>

namespace shell {

// The preview picture `name` ("ID_BK5", ...); a null pixmap when the program has none of that name.
QPixmap previewPicture(const QString& name);

// A caption-less child window exactly as large as its picture.
class TSIZE : public QWidget {
  Q_OBJECT
 public:
  TSIZE(QWidget* owner, const QString& bitmap);
  void POSTINIT(QWidget* owner, const QString& bitmap);
  const QString& bitmapName() const { return bitmap_; }
  const QPixmap& picture() const { return picture_; }

 protected:
  void paintEvent(QPaintEvent* e) override;  // EXPOSE

 private:
  QString bitmap_;
  QPixmap picture_;
};

// A modeless caption-less window showing the picture "IDT_VENTREL" on a solid background. Nothing
// creates it and the program has no picture of that name: it shows the background alone.
class OPENSHOW : public gui::DIALOGWINDOW {
  Q_OBJECT
 public:
  explicit OPENSHOW(QWidget* owner);
  const QPixmap& picture() const { return picture_; }

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  QPixmap picture_;
};

}  // namespace shell
