/*
 * Keeps one static table of stationery kinds that setKindRows fills and the lookups read. Menu
 * rows stay sorted by row number, with the rows of no menu position after them in the order they
 * were inserted. Each lookup scans the table from the front and returns a pointer into it, so that
 * pointer holds only until setKindRows next changes the table.
 */
#include "shell/stationerykind.h"

#include <algorithm>

namespace shell {

namespace {
QList<StationeryKind>& registered() {
  static QList<StationeryKind> table;
  return table;
}
}  // namespace

const QList<StationeryKind>& kinds() { return registered(); }

void setKindRows(const QString& designerClass, const QList<StationeryKind>& rows) {
  QList<StationeryKind>& table = registered();
  const QString cls = designerClass.toUpper();
  // Drops every row of this class and any row, of whatever class, sharing an open command with a
  // new row, so registering again replaces instead of duplicating.
  table.removeIf([&](const StationeryKind& k) {
    if (k.designerClass == cls) return true;
    for (const StationeryKind& r : rows)
      if (k.openCommand.compare(r.openCommand, Qt::CaseInsensitive) == 0) return true;
    return false;
  });
  // Menu rows by their position, the rows no item opens after them in the order they came.
  // Kinds register at start-up, before anything keeps a row.
  const auto before = [](const StationeryKind& a, const StationeryKind& b) {
    // A row with a position comes before one without, and no row without a position comes before
    // another, so upper_bound appends those. Example: with rows 2, 5, -1, a new row 3 lands
    // between 2 and 5 and a new -1 lands last.
    if ((a.row < 0) != (b.row < 0)) return a.row >= 0;
    return a.row >= 0 && a.row < b.row;
  };
  for (StationeryKind row : rows) {
    row.designerClass = cls;
    table.insert(std::upper_bound(table.begin(), table.end(), row, before), row);
  }
}

const StationeryKind* kindByOpenCommand(const QString& name) {
  for (const StationeryKind& k : kinds())
    if (k.openCommand.compare(name, Qt::CaseInsensitive) == 0) return &k;
  return nullptr;
}

const StationeryKind* kindByMenuId(int menuId) {
  // A menu id of 0 means no item, so it never matches.
  if (menuId == 0) return nullptr;
  for (const StationeryKind& k : kinds())
    if (k.menuId == menuId) return &k;
  return nullptr;
}

const StationeryKind* kindOfDesigner(const QString& designerClass, const QString& format) {
  QList<const StationeryKind*> rows;
  for (const StationeryKind& k : kinds())
    if (k.menuId != 0 && k.designerClass == designerClass) rows.append(&k);
  if (rows.size() == 1) return rows.first();
  for (const StationeryKind* k : rows)
    if (format.startsWith(k->formatPrefix)) return k;
  return nullptr;
}

const StationeryKind* menuKindOfFormat(const QString& format) {
  for (const StationeryKind& k : kinds())
    if (k.row >= 0 && !k.kindCode.isEmpty() && format.startsWith(k.kindCode)) return &k;
  return nullptr;
}

QString openParameterOr(const QVariant& given, const StationeryKind& kind) {
  // Only a string variant counts as text; any other type, or blank text, gives the default, while
  // other text is returned untrimmed.
  if (given.typeId() != QMetaType::QString) return kind.defaultParameter;
  const QString text = given.toString();
  return text.trimmed().isEmpty() ? kind.defaultParameter : text;
}

}  // namespace shell
