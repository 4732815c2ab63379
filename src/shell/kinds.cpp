/*
 * Holds the fixed table of stationery kinds and the lookups over it: by open command, by Selection
 * menu id, and by designer class together with format id. The table is a function-local static
 * built on the first call, so the references and pointers the lookups return stay valid for the
 * rest of the program. The row with menu id 0 is skipped by the menu-id and designer lookups but
 * can still be found by its open command.
 */
#include "shell/kinds.h"

namespace shell {

const QList<StationeryKind>& kinds() {
  static const QList<StationeryKind> table{
      {0, 27625, "B&ingo Cards", "OPENBINGO", "BINGO", "BI", "BI", "BI010", "ID_B00", {141, 162}},
      {1, 27626, "&Raffle Tickets", "OPENTICKETS", "TICKETS", "T8", "T88", "T8810", "ID_8UPS", {429, 220}},
      {2, 27627, "&Bookmarks", "OPENBOOKMARKS", "BOOKMARKS", "BK", "BK", "BK010", "ID_BK5", {442, 267}},
      {3, 27628, "&Page numberer", "OPENPAGENUM", "TICKETS", "T0", "T00", "T0010", "ID_PGN", {241, 276}},
      {4, 27629, "&Wallet Calendars", "OPENCALENDARS", "CALENDARS", "CA", "CA", "CA010", "ID_CA9", {388, 269}},
      {5, 27630, "&Envelopes", "OPENENVELOPES", "ENVELOPES", "EN", "EN", "EN010", "ID_ENV", {327, 165}},
      {6, 27631, "P&ost Cards", "OPENPOSTCARDS", "POSTCARDS", "PO", "PO", "PO010", "ID_PCD", {557, 261}},
      {7, 27632, "B&usiness Cards", "OPENCARDS", "CARDS", "BC", "BC", "BC010", "ID_BCD", {324, 231}},
      {8, 27633, "&Door Hangers", "OPENHANGERS", "HANGERS", "HA", "HA", "HA010", "ID_DHG", {223, 240}},
      {9, 27634, "&Address Labels", "OPENLABELS", "LABELS", "LA", "LA", "LA010", "ID_LBL", {336, 240}},
      {-1, 0, {}, "OPENCOUPONS", "TICKETS", "TC", "TC", "TC010", {}, {}},
  };
  return table;
}

const StationeryKind* kindByOpenCommand(const QString& name) {
  for (const StationeryKind& k : kinds())
    if (k.openCommand.compare(name, Qt::CaseInsensitive) == 0) return &k;
  return nullptr;
}

const StationeryKind* kindByMenuId(int menuId) {
  // 0 means no item, so it must not match the coupon row.
  if (menuId == 0) return nullptr;
  for (const StationeryKind& k : kinds())
    if (k.menuId == menuId) return &k;
  return nullptr;
}

const StationeryKind* kindOfDesigner(const QString& designerClass, const QString& format) {
  QList<const StationeryKind*> rows;
  for (const StationeryKind& k : kinds())
    if (k.menuId != 0 && k.designerClass == designerClass) rows.append(&k);
  // A class with one menu row ignores the format. TICKETS has two rows with prefixes "T88" and
  // "T00": format "T0010" gives the page numberer, while a coupon format "TC010" matches neither
  // row and gives nullptr.
  if (rows.size() == 1) return rows.first();
  for (const StationeryKind* k : rows)
    if (format.startsWith(k->formatPrefix)) return k;
  return nullptr;
}

QString openParameterOr(const QVariant& given, const StationeryKind& kind) {
  // Any value that is not a string, an invalid QVariant included, gives the default; non-blank
  // text is returned untrimmed.
  if (given.typeId() != QMetaType::QString) return kind.defaultParameter;
  const QString text = given.toString();
  return text.trimmed().isEmpty() ? kind.defaultParameter : text;
}

}  // namespace shell
