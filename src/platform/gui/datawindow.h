#pragma once
// DATAWINDOW: a child window that shows one data server's table, as a browse
// grid or as a form of the current record, and writes edits back under a record lock.

#include <QWidget>
#include <memory>

#include "db/dbserver.h"
#include "gui/commands.h"

class QTableView;
class QStackedWidget;
class QLineEdit;
class QLabel;

namespace gui {

class DataModel;

// How the browse shows one field: its heading, its width in characters (0: as wide as
// the field) and its edit picture ("!" shows that position in upper case).
struct BrowseColumn {
  QString caption;
  int width = 0;
  QString picture;
};

// What a data window is told by its server.
enum class NOTIFYKIND { FIELDCHANGE };

class DATAWINDOW : public QWidget, public CommandTarget {
  Q_OBJECT
 public:
  // Shows `server`, which the window owns; an unopened server shows an empty window.
  DATAWINDOW(QWidget* owner, std::unique_ptr<db::DBSERVER> server);
  ~DATAWINDOW() override;

  db::DBSERVER* SERVER() const { return server_.get(); }
  void VIEWFORM();
  void VIEWTABLE();
  bool isFormView() const;

  // Form navigation.
  void GOTOP();
  void GOBOTTOM();
  void SKIPNEXT();
  void SKIPPREVIOUS();

  bool answers(const QString& name) const override;
  bool perform(const QString& name) override;

  // The browse: the grid view, or the browser set in its place (the window owns it).
  QTableView* BROWSER() const { return grid_; }
  void SETBROWSER(QTableView* browser);
  // Column settings of the browse, by field name; a removed field has no column.
  void SETCOLUMN(const QString& field, const BrowseColumn& column);
  void REMOVECOLUMN(const QString& field);
  // Reads the records again (a changed order, added or deleted records) and shows the
  // server's current record as the browse's current row.
  void REFRESH();
  // The server's report of a change; a field change shows the record's new values.
  virtual void NOTIFY(NOTIFYKIND kind, const QString& description);

  // Writes `value` into field `field` (0-based) of record `recNo`; FALSE, with the
  // reason told to the user, when the table is read-only or the record is in use.
  bool writeField(qint64 recNo, int field, const QString& value);

 private:
  void showRecord();
  void followCurrentRow();
  void sizeColumns();
  std::unique_ptr<db::DBSERVER> server_;
  DataModel* model_ = nullptr;
  QStackedWidget* views_ = nullptr;
  QTableView* grid_ = nullptr;
  QWidget* form_ = nullptr;
  QLabel* position_ = nullptr;
  std::vector<QLineEdit*> edits_;
};

}  // namespace gui
