#include "merge/mergelist.h"

#include <algorithm>

namespace merge {

const QStringList& MERGELIST::KEYS() {
  static const QStringList keys{"TYPE",     "FIRSTNAME", "LASTNAME", "COMPANY", "ADDRESS1", "ADDRESS2", "CITY",
                                "STATE",    "ZIP",       "PHONE",    "EMAIL",   "RECNO"};
  return keys;
}

void MERGELIST::clear() { items_.clear(); }

bool MERGELIST::NEWLVITEM(const QString& type, const QString& firstName, const QString& lastName,
                          const QString& company, const QString& address1, const QString& address2,
                          const QString& phone, const QString& email, const QString& city, const QString& state,
                          const QString& zip, qint64 recNo) {
  if (firstName.trimmed().isEmpty() && lastName.trimmed().isEmpty() && company.trimmed().isEmpty()) return false;
  Item item;
  item.recNo = recNo;
  const QString values[] = {type, firstName, lastName, company, address1, address2,
                            city, state,     zip,      phone,   email};
  const QStringList& keys = KEYS();
  for (int i = 0; i < 11; ++i) item.record.fields.append({keys[i], values[i].trimmed()});
  item.record.fields.append({keys[11], QString::number(recNo)});
  items_.append(std::move(item));
  return true;
}

int MERGELIST::SELECTEDCOUNT() const {
  return int(std::count_if(items_.begin(), items_.end(), [](const Item& i) { return i.selected; }));
}

std::optional<int> MERGELIST::GETNEXTITEM(int after) const {
  for (int i = std::max(after, 0); i < count(); ++i)
    if (items_[i].selected) return i + 1;
  return std::nullopt;
}

void MERGELIST::SETSELECTS(const ADDRESSCRITERIA& criteria, bool selectAll) {
  for (Item& item : items_)
    item.selected = SELECTIT(criteria, [&](const QString& name) { return item.record.value(name); }, selectAll);
}

int MERGELIST::COMPARE(const MergeRecord& a, const MergeRecord& b, const QString& key) {
  const QString x = a.value(key).trimmed();
  const QString y = b.value(key).trimmed();
  // Two empty values are equal; without this the answer would be 1 both ways round, which
  // is no order at all and lets a sort scramble (or overrun) the list.
  if (x.isEmpty() && y.isEmpty()) return 0;
  if (y.isEmpty()) return 1;
  if (x.isEmpty()) return -1;
  const int c = QString::compare(x, y, Qt::CaseSensitive);
  return c > 0 ? 1 : c < 0 ? -1 : 0;
}

bool MERGELIST::SORTABLE(const QString& key) {
  static const QStringList sortable{"TYPE", "LASTNAME", "COMPANY", "ZIP", "CITY", "STATE"};
  return sortable.contains(key);
}

QString MERGELIST::COLUMNCLICK(const QString& key) {
  if (SORTABLE(key)) sortKey_ = key;
  if (!sortKey_.isEmpty()) {
    const QString k = sortKey_;
    std::stable_sort(items_.begin(), items_.end(),
                     [&k](const Item& a, const Item& b) { return COMPARE(a.record, b.record, k) < 0; });
  }
  return sortKey_;
}

MemoryMergeSource MERGELIST::SELECTEDADDRESSES() const {
  QList<MergeRecord> chosen;
  for (const Item& item : items_)
    if (item.selected) chosen.append(item.record);
  return MemoryMergeSource(std::move(chosen));
}

}  // namespace merge
