#pragma once
// POMERGDAT: the older post-card selection's data window: the address file opened shared
// for reading and writing, shown as a browse of every field but the mark LIST.

#include "gui/datawindow.h"

namespace addressbook {

class POMERGDAT : public gui::DATAWINDOW {
  Q_OBJECT
 public:
  // `file`: a name in the data folder; when it names no file, the default address file
  // if it exists. Without either the window shows nothing (SERVER()->USED() FALSE).
  POMERGDAT(QWidget* owner, const QString& file);
};

}  // namespace addressbook
