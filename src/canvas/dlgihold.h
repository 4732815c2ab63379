#pragma once

#include "gui/dialogwindow.h"
#include <QVariant>

class QLineEdit;

namespace db {
class DBSERVER;
}

namespace canvas {

// A title-less child form with one edit field holding one value.
class DLGIHOLD : public gui::DIALOGWINDOW {
  Q_OBJECT
 public:
  // With a server, the edit's value is the server's field of the same name.
  explicit DLGIHOLD(QWidget* owner, int id = 0, db::DBSERVER* server = nullptr);

  QVariant SINGLELINEEDIT1() const;
  void SINGLELINEEDIT1(const QVariant& value);

  QLineEdit* edit() const { return edit_; }

 private:
  QLineEdit* edit_ = nullptr;
  QVariant value_;
  db::DBSERVER* server_ = nullptr;
};

}  // namespace canvas
