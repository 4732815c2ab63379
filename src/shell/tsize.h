#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

namespace shell {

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

}  // namespace shell
