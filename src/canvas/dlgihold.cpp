/*
 * A one-field form whose value lives in a database server's field of the same name or, when there
 * is no server, in a local copy.
 */
#include "canvas/dlgihold.h"

#include "db/dbserver.h"
#include <QLineEdit>
#include "gui/dialogunits.h"

namespace canvas {

DLGIHOLD::DLGIHOLD(QWidget* owner, int id, db::DBSERVER* server) : gui::DIALOGWINDOW(owner, Qt::Widget), server_(server) {
  setProperty("controlId", id);
  const gui::DialogUnits du;
  setFont(gui::DialogUnits::dialogFont());
  setWindowTitle(QStringLiteral("DataDialog Caption"));
  setFixedSize(du.x(265), du.y(45));
  edit_ = new QLineEdit(this);
  edit_->setObjectName(QStringLiteral("SINGLELINEEDIT1"));
  du.place(edit_, 13, 14, 239, 13);
}

QVariant DLGIHOLD::SINGLELINEEDIT1() const {
  // With a server the server's field is read; otherwise the value last passed to the setter is
  // returned. Text typed into the edit is not read here.
  return server_ ? server_->FIELDGET(QStringLiteral("SINGLELINEEDIT1")) : value_;
}

void DLGIHOLD::SINGLELINEEDIT1(const QVariant& value) {
  if (server_) server_->FIELDPUT(QStringLiteral("SINGLELINEEDIT1"), value);
  // The local copy and the edit's text follow every set, with or without a server.
  value_ = value;
  edit_->setText(value.toString());
}

}  // namespace canvas
