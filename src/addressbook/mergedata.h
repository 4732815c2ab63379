#pragma once
// MERGEDATA: the address list manager's data window, a read-only browse of one address
// file opened shared.

#include "gui/datawindow.h"

namespace addressbook {

class MERGEDATA : public gui::DATAWINDOW {
  Q_OBJECT
 public:
  // `file`: a name in the data folder; the default address file opens where MAILDATA
  // opens it (made from the template when it is missing there).
  MERGEDATA(QWidget* owner, const QString& file);

  // Writing a last or first name commits at once and shows the new order, except while
  // an address is written whole.
  void NOTIFY(gui::NOTIFYKIND kind, const QString& description) override;

  // Set while the manager writes an address field by field: it commits the address once,
  // whole, so a stop part-way leaves no half-written address behind.
  bool writingAddress = false;
};

}  // namespace addressbook
