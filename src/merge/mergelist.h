#pragma once
// MergeList: the addresses the merge selection lists, in list order, each selected or not.
//
// An item holds the eleven text fields of its address record, trimmed, and its record
// number, under the field names and "RECNO". Items are numbered from 1 in list order; a
// position of 0 stands before the first item.
//
// An address file may hold tens of thousands of addresses, so an item keeps its fields in
// one UTF-8 string and hands out records only when asked.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUtf8StringView>
#include <array>
#include <optional>

#include "merge/addresscriteria.h"
#include "merge/mergesource.h"

namespace merge {

class MergeListSource;

class MergeList {
 public:
  // The keys an item holds its values under, in order.
  static const QStringList& KEYS();

  void clear();
  // Adds an item at the end, unless first name, last name and company are all empty.
  // TRUE when it was added.
  bool NEWLVITEM(const QString& type, const QString& firstName, const QString& lastName, const QString& company,
                 const QString& address1, const QString& address2, const QString& phone, const QString& email,
                 const QString& city, const QString& state, const QString& zip, qint64 recNo);

  int count() const { return int(items_.size()); }
  // Item `index` (1 to count()) as a record of the twelve keys.
  MergeRecord item(int index) const;
  QString text(int index, const QString& key) const;
  qint64 recNo(int index) const { return items_.at(index - 1).recNo; }

  bool isSelected(int index) const { return items_.at(index - 1).selected; }
  void setSelected(int index, bool selected) { items_[index - 1].selected = selected; }
  int SELECTEDCOUNT() const;
  // The first selected item after position `after` (0: from the first item); none when
  // no selected item follows.
  std::optional<int> GETNEXTITEM(int after) const;

  // Selects every item the addressee rule selects and deselects the others.
  void SETSELECTS(const AddressCriteria& criteria, bool selectAll = false);

  // The column-sort comparison on `key`: 1 when a's value is greater than b's or b's is
  // empty, -1 when a's is less or a's is empty, 0 otherwise (so two empty values are
  // equal). Values are trimmed and compared by their characters' codes.
  static int COMPARE(const MergeRecord& a, const MergeRecord& b, const QString& key);
  // TRUE for the keys a header click sorts by: TYPE, LASTNAME, COMPANY, ZIP, CITY, STATE.
  static bool SORTABLE(const QString& key);
  // A header click on `key`: a sortable key becomes the list's comparison; then the list
  // is sorted (stably, each item keeping its selection) by the comparison chosen last, if
  // any. The key whose comparison is in effect, empty for none.
  QString COLUMNCLICK(const QString& key);
  QString sortKey() const { return sortKey_; }

  // The selected items in list order: the addresses a merge print runs over. The source
  // stands on its own: later changes of the list do not reach it.
  MergeListSource SELECTEDADDRESSES() const;

 private:
  friend class MergeListSource;
  static constexpr int kTextFields = 11;
  struct Item {
    QByteArray values;                      // the eleven fields in UTF-8, one after another
    std::array<quint16, kTextFields> ends;  // where each field ends in `values`
    qint64 recNo = 0;
    bool selected = false;
    QUtf8StringView field(int n) const {
      const int from = n == 0 ? 0 : ends[size_t(n - 1)];
      return QUtf8StringView(values.constData() + from, ends[size_t(n)] - from);
    }
    QString value(const QString& key) const;
    MergeRecord record() const;
  };
  QList<Item> items_;
  QString sortKey_;
};

// The selected items of a list as a merge source. It shares the list's items until the list
// changes and makes each record when asked; a record stays valid while the next 63 are
// asked for, which covers a print run that takes them one after another.
class MergeListSource : public MergeSource {
 public:
  int count() const override { return int(rows_.size()); }
  const MergeRecord& record(int i) const override;

 private:
  friend class MergeList;
  QList<MergeList::Item> items_;  // the list's items as they were
  QList<int> rows_;               // the selected ones among them, in list order
  static constexpr int kKept = 64;
  mutable std::array<std::pair<int, MergeRecord>, kKept> made_{};
};

}  // namespace merge
