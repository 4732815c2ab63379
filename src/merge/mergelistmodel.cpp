/*
 * Shows a MergeList to a Qt view without copying it: row r is list item r+1, and each column reads
 * the one key given at construction. Only a reference to the list is held, so listChanged must
 * follow any refill or sort of the list.
 */
#include "merge/mergelistmodel.h"

#include "merge/mergelist.h"

namespace merge {

MergeListModel::MergeListModel(const MergeList& list, QList<Column> columns, QObject* parent)
    : QAbstractTableModel(parent), list_(list), columns_(std::move(columns)) {}

void MergeListModel::listChanged() {
  beginResetModel();
  endResetModel();
}

// A valid parent is a cell, and a flat table gives cells no children.
int MergeListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : list_.count(); }

int MergeListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(columns_.size());
}

QVariant MergeListModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid() || index.row() >= list_.count() ||
      index.column() >= columns_.size())
    return {};
  return list_.text(index.row() + 1, columns_[index.column()].key);
}

QVariant MergeListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columns_.size())
    return {};
  return columns_[section].caption;
}

}  // namespace merge
