#pragma once
// ZELTREEVIEW: a tree view whose items are found by name and can be marked as having
// children before any is added, so that they show an expand button.

#include <QTreeWidget>

namespace utilities {

class ZELTREEVIEW : public QTreeWidget {
  Q_OBJECT
 public:
  using QTreeWidget::QTreeWidget;
  // Under `parentName` (empty: at the top), at the end.
  bool ADDITEM(const QString& parentName, const QString& name, const QString& text, bool hasChildren = false);
  // `position`: "FIRST", "LAST" or the name of the item to insert after. FALSE when the
  // parent or that item is not found, or the name is taken.
  bool INSERTITEM(const QString& parentName, const QString& position, const QString& name, const QString& text,
                  bool hasChildren = false);
  QTreeWidgetItem* item(const QString& name) const;
};

}  // namespace utilities
