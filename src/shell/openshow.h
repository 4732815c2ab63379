#pragma once

#include <QPixmap>

#include "gui/dialogwindow.h"

namespace shell {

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
