/*
 * Extends a tree widget so that items are found and placed by a hidden name instead of their shown
 * text. Lookup walks the whole tree, so names must be unique across all levels, not only among
 * siblings.
 */
#include "utilities/gui/zeltreeview.h"

namespace utilities {

namespace {
// The name is kept under its own role in column 0, apart from the display text.
constexpr int NameRole = Qt::UserRole + 1;
}

QTreeWidgetItem* ZELTREEVIEW::item(const QString& name) const {
  if (name.isEmpty()) return nullptr;
  // Depth-first over every item, comparing without regard to case, and the first match wins.
  for (QTreeWidgetItemIterator it(const_cast<ZELTREEVIEW*>(this)); *it; ++it)
    if ((*it)->data(0, NameRole).toString().compare(name, Qt::CaseInsensitive) == 0) return *it;
  return nullptr;
}

bool ZELTREEVIEW::ADDITEM(const QString& parentName, const QString& name, const QString& text, bool hasChildren) {
  return INSERTITEM(parentName, QStringLiteral("LAST"), name, text, hasChildren);
}

bool ZELTREEVIEW::INSERTITEM(const QString& parentName, const QString& position, const QString& name,
                             const QString& text, bool hasChildren) {
  // Duplicate names are refused anywhere in the tree.
  if (name.isEmpty() || item(name)) return false;
  QTreeWidgetItem* parent = item(parentName);
  // An empty parent name means the top level, but a named parent that is missing fails.
  if (!parentName.isEmpty() && !parent) return false;
  const int count = parent ? parent->childCount() : topLevelItemCount();
  int at = count;
  if (position.compare(QLatin1String("FIRST"), Qt::CaseInsensitive) == 0) {
    at = 0;
  } else if (position.compare(QLatin1String("LAST"), Qt::CaseInsensitive) != 0) {
    QTreeWidgetItem* after = item(position);
    // The anchor must be a sibling under the same parent, and if it sits at index 2 the new item
    // goes to 3.
    if (!after || after->parent() != parent) return false;
    at = (parent ? parent->indexOfChild(after) : indexOfTopLevelItem(after)) + 1;
  }
  auto* node = new QTreeWidgetItem(QStringList{text});
  node->setData(0, NameRole, name);
  if (parent) parent->insertChild(at, node);
  else insertTopLevelItem(at, node);
  // The expand button shows even before any child exists.
  if (hasChildren) node->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
  return true;
}

}  // namespace utilities
