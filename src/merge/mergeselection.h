#pragma once
// MergeSelection: the addressees of a merge print, without any window. It holds one address
// file (exclusively, or shared and read-only while the file is in use elsewhere), lists its
// addresses in the chosen order and selects them by the addressee criteria.

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "files/codepage.h"
#include "merge/addresscriteria.h"
#include "merge/mergelist.h"

namespace merge {

class MAILDATA;

class MergeSelection {
 public:
  // The sort choices, numbered from 1: "<none>", "CITY", "CODE", "COMPANY", "LASTNAME",
  // "STATE", "ZIP".
  static const QStringList& SORTCHOICES();
  static constexpr int kLastNameSort = 5;

  // Opens `file` (a name in the data folder), or the default address file when `file` is
  // empty or names no existing file; the default file is first made from the template
  // when it is missing. The marks are cleared in a table held writable; the list is built
  // in last-name order with every address selected.
  explicit MergeSelection(const QString& file);
  ~MergeSelection();
  MergeSelection(const MergeSelection&) = delete;
  MergeSelection& operator=(const MergeSelection&) = delete;

  // FALSE when no table could be opened (the default file missing and not makeable).
  bool hasTable() const;
  // TRUE when the file could only be opened shared and read-only: nothing is written then.
  bool READONLY() const { return readOnly_; }
  // Why the selection turned read-only because its marks could not be cleared; empty otherwise.
  QString WRITEERROR() const { return writeError_; }
  // The table's file name without folder and extension; empty without a table.
  QString FILENAME() const;
  // "<file> - <n> item(s) selected".
  QString COUNTCAPTION(int selected) const;
  int RECSCOUNT() const;

  // Orders the table by sort choice `n` (1 record order, 2-7 a fresh index "psort.ntx" in
  // the data folder on that field), builds the list again in that order and selects it by
  // the criteria. Any other number changes nothing.
  void SETSORT(int n);
  int sortChoice() const { return sort_; }
  // Empties the list and fills it from the table in its current order, selected by the criteria.
  void BUILDLISTVIEWITEMS();
  // Selects by the criteria (every item under `selectAll`).
  void SETSELECTS(bool selectAll = false);

  // The eleven stored text fields of record `recNo` (LASTNAME, FIRSTNAME, COMPANY, ADDRESS1,
  // ADDRESS2, CITY, STATE, ZIP, PHONE, TYPE, EMAIL); none past the table's end.
  static const QStringList& EDITFIELDS();
  std::optional<QStringList> READADDRESS(qint64 recNo);
  // Writes the eleven values back into record `recNo` and commits, all of them or none;
  // FALSE (nothing written) for a read-only table, a record past the end, or a value or
  // write the table refuses (`error`, when given, says why).
  bool WRITEADDRESS(qint64 recNo, const QStringList& values, QString* error = nullptr);
  // The code page of the table's texts (Windows-1252 without a table).
  files::CodePage CODEPAGE() const;

  // Closes the table; the list stays as it is.
  void CLOSE();

  AddressCriteria CRITERIA;
  MergeList LIST;

 private:
  void open(const QString& file);
  void clearMarks();
  std::unique_ptr<MAILDATA> table_;
  bool readOnly_ = false;
  QString writeError_;
  int sort_ = 0;
};

}  // namespace merge
