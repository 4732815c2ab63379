/*
 * Sets up a tree view as a flat report of whole rows, where several rows can be selected at once
 * and the columns can be moved. The dialog sets the model and the row order. A double click is
 * passed on as a 0-based row to the LISTITEMDOUBLECLICK handler, if one is set.
 */
#include "addressbook/mergedlg1listview.h"

#include <QHeaderView>
#include <QMouseEvent>

namespace addressbook {

MERGEDLG1LISTVIEW::MERGEDLG1LISTVIEW(QWidget* parent) : QTreeView(parent) {
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setUniformRowHeights(true);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setAllColumnsShowFocus(true);
  // Header clicks still emit sectionClicked for the dialog, but the view never sorts the rows.
  setSortingEnabled(false);  // the dialog orders the rows itself
  header()->setSectionsMovable(true);
  header()->setSectionsClickable(true);
  header()->setStretchLastSection(false);
  // The selection stays visible while another control has the focus.
  QPalette p = palette();
  // Copying the active highlight brushes to the inactive group keeps selected rows coloured when
  // the view loses focus.
  p.setBrush(QPalette::Inactive, QPalette::Highlight, p.brush(QPalette::Active, QPalette::Highlight));
  p.setBrush(QPalette::Inactive, QPalette::HighlightedText, p.brush(QPalette::Active, QPalette::HighlightedText));
  setPalette(p);
}

void MERGEDLG1LISTVIEW::mouseDoubleClickEvent(QMouseEvent* event) {
  // The base handling runs first, so the clicked row's selection is already in place.
  QTreeView::mouseDoubleClickEvent(event);
  const QModelIndex at = indexAt(event->position().toPoint());
  // Clicks below the last row give an invalid index and are not passed on.
  if (at.isValid() && LISTITEMDOUBLECLICK) LISTITEMDOUBLECLICK(at.row());
}

}  // namespace addressbook
