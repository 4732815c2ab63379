#pragma once
// MergeListModel: a table over the items of a MergeList, one row an item and one column a
// key, as the merge selection shows them. It keeps no texts of its own: a row is read from
// the list when it is shown.

#include <QAbstractTableModel>
#include <QList>
#include <QString>

namespace merge {

class MergeList;

class MergeListModel : public QAbstractTableModel {
 public:
  struct Column {
    QString key;      // the list key shown
    QString caption;  // the heading
  };
  MergeListModel(const MergeList& list, QList<Column> columns, QObject* parent = nullptr);

  // The list was filled or ordered afresh: every row is read again.
  void listChanged();

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  const MergeList& list_;
  QList<Column> columns_;
};

}  // namespace merge
