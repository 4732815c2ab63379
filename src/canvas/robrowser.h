#pragma once

#include <QTableView>

#include "gui/commands.h"

namespace canvas {

// A record grid whose cells are never edited in place: a double click asks the
// owner of its owner window to open its record editor (OPENEDIT) when that one
// answers it.
class ROBROWSER : public QTableView {
  Q_OBJECT
 public:
  explicit ROBROWSER(QWidget* owner);

  // The grid's request to edit a cell in place: always refused.
  bool BEGINEDITFIELD_() { return false; }
  void CELLDOUBLECLICK();

 protected:
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
};

}  // namespace canvas
