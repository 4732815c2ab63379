#include "merge/mergelist.h"

#include <algorithm>
#include <cstring>

namespace merge {

namespace {
constexpr int kRecNoKey = 11;

// The key's place among KEYS(), letter case ignored; -1 for none.
int keyIndex(const QString& key) {
  const QStringList& keys = MergeList::KEYS();
  for (int i = 0; i < keys.size(); ++i)
    if (keys[i].compare(key, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

// Two empty values are equal; without this the answer would be 1 both ways round, which
// is no order at all and lets a sort scramble (or overrun) the list.
int compareEmpties(bool xEmpty, bool yEmpty) {
  if (xEmpty && yEmpty) return 0;
  if (yEmpty) return 1;
  return -1;
}

int compareValues(QStringView x, QStringView y) {
  if (x.isEmpty() || y.isEmpty()) return compareEmpties(x.isEmpty(), y.isEmpty());
  const int c = x.compare(y, Qt::CaseSensitive);
  return c > 0 ? 1 : c < 0 ? -1 : 0;
}

// UTF-8 bytes compare in the order of the characters' codes, as the texts themselves do:
// address tables hold Windows-1252 text, none of it past the 16-bit range.
int compareValues(QUtf8StringView x, QUtf8StringView y) {
  if (x.isEmpty() || y.isEmpty()) return compareEmpties(x.isEmpty(), y.isEmpty());
  const int c = std::memcmp(x.data(), y.data(), size_t(std::min(x.size(), y.size())));
  if (c != 0) return c > 0 ? 1 : -1;
  return x.size() > y.size() ? 1 : x.size() < y.size() ? -1 : 0;
}
}  // namespace

const QStringList& MergeList::KEYS() {
  static const QStringList keys{"TYPE",     "FIRSTNAME", "LASTNAME", "COMPANY", "ADDRESS1", "ADDRESS2", "CITY",
                                "STATE",    "ZIP",       "PHONE",    "EMAIL",   "RECNO"};
  return keys;
}

QString MergeList::Item::value(const QString& key) const {
  const int k = keyIndex(key);
  if (k < 0) return {};
  return k == kRecNoKey ? QString::number(recNo) : field(k).toString();
}

MergeRecord MergeList::Item::record() const {
  MergeRecord r;
  const QStringList& keys = KEYS();
  r.fields.reserve(keys.size());
  for (int i = 0; i < kTextFields; ++i) r.fields.append({keys[i], field(i).toString()});
  r.fields.append({keys[kRecNoKey], QString::number(recNo)});
  return r;
}

void MergeList::clear() { items_.clear(); }

bool MergeList::NEWLVITEM(const QString& type, const QString& firstName, const QString& lastName,
                          const QString& company, const QString& address1, const QString& address2,
                          const QString& phone, const QString& email, const QString& city, const QString& state,
                          const QString& zip, qint64 recNo) {
  if (firstName.trimmed().isEmpty() && lastName.trimmed().isEmpty() && company.trimmed().isEmpty()) return false;
  Item item;
  item.recNo = recNo;
  const QString* values[] = {&type, &firstName, &lastName, &company, &address1, &address2,
                             &city, &state,     &zip,      &phone,   &email};
  for (int i = 0; i < kTextFields; ++i) {
    QByteArray v = values[i]->trimmed().toUtf8();
    // Fields past what an item can hold are left out; no address comes near it.
    if (item.values.size() + v.size() > 0xFFFF) v.clear();
    item.values += v;
    item.ends[size_t(i)] = quint16(item.values.size());
  }
  item.values.squeeze();
  items_.append(std::move(item));
  return true;
}

MergeRecord MergeList::item(int index) const { return items_.at(index - 1).record(); }

QString MergeList::text(int index, const QString& key) const { return items_.at(index - 1).value(key); }

int MergeList::SELECTEDCOUNT() const {
  return int(std::count_if(items_.begin(), items_.end(), [](const Item& i) { return i.selected; }));
}

std::optional<int> MergeList::GETNEXTITEM(int after) const {
  for (int i = std::max(after, 0); i < count(); ++i)
    if (items_[i].selected) return i + 1;
  return std::nullopt;
}

void MergeList::SETSELECTS(const AddressCriteria& criteria, bool selectAll) {
  for (Item& item : items_)
    item.selected = SELECTIT(criteria, [&](const QString& name) { return item.value(name); }, selectAll);
}

int MergeList::COMPARE(const MergeRecord& a, const MergeRecord& b, const QString& key) {
  return compareValues(QStringView(a.value(key)).trimmed(), QStringView(b.value(key)).trimmed());
}

bool MergeList::SORTABLE(const QString& key) {
  static const QStringList sortable{"TYPE", "LASTNAME", "COMPANY", "ZIP", "CITY", "STATE"};
  return sortable.contains(key);
}

QString MergeList::COLUMNCLICK(const QString& key) {
  if (SORTABLE(key)) sortKey_ = key;
  const int k = keyIndex(sortKey_);
  // Every sortable key is a text field, held trimmed.
  if (k >= 0 && k < kTextFields) {
    std::stable_sort(items_.begin(), items_.end(),
                     [k](const Item& a, const Item& b) { return compareValues(a.field(k), b.field(k)) < 0; });
  }
  return sortKey_;
}

MergeListSource MergeList::SELECTEDADDRESSES() const {
  MergeListSource chosen;
  chosen.items_ = items_;
  for (int i = 0; i < items_.size(); ++i)
    if (items_[i].selected) chosen.rows_.append(i);
  return chosen;
}

const MergeRecord& MergeListSource::record(int i) const {
  auto& slot = made_[size_t(i % kKept)];
  // Slots hold the copy number plus one, so that an unused slot (0) matches none.
  if (slot.first != i + 1) slot = {i + 1, items_.at(rows_.at(i)).record()};
  return slot.second;
}

}  // namespace merge
