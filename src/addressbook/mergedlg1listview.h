#pragma once
// MERGEDLG1LISTVIEW: the address list of the merge selection: report view, several rows
// selectable, whole rows selected, columns the user may move. A double click on a row is
// passed to the handler the dialog sets. The rows come from the model the dialog sets.

#include <QTreeView>
#include <functional>

namespace addressbook {

class MERGEDLG1LISTVIEW : public QTreeView {
  Q_OBJECT
 public:
  explicit MERGEDLG1LISTVIEW(QWidget* parent);

  // Called with the double-clicked row (0-based).
  std::function<void(int row)> LISTITEMDOUBLECLICK;

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;
};

}  // namespace addressbook
