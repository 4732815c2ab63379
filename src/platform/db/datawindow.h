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

namespace db {

class DataModel;

class DATAWINDOW : public QWidget, public gui::CommandTarget {
  Q_OBJECT
 public:
  // Shows `server`, which the window owns; an unopened server shows an empty window.
  DATAWINDOW(QWidget* owner, std::unique_ptr<DBSERVER> server);
  ~DATAWINDOW() override;

  DBSERVER* SERVER() const { return server_.get(); }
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

  // Writes `value` into field `field` (0-based) of record `recNo`; FALSE, with the
  // reason told to the user, when the table is read-only or the record is in use.
  bool writeField(qint64 recNo, int field, const QString& value);

 private:
  void showRecord();
  std::unique_ptr<DBSERVER> server_;
  DataModel* model_ = nullptr;
  QStackedWidget* views_ = nullptr;
  QTableView* grid_ = nullptr;
  QWidget* form_ = nullptr;
  QLabel* position_ = nullptr;
  std::vector<QLineEdit*> edits_;
};

}  // namespace db
