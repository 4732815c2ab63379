#pragma once
// The data server: the base of every table class of the program.
//
// A table class derives from DBSERVER, sets its instance defaults in its constructor
// and then calls INIT there (virtual calls do not reach a derived class from the base
// constructor, so INIT is never called by DBSERVER itself):
//
//   class FORMATS_FOID : public db::FIELDSPEC {
//    public:
//     FORMATS_FOID() : FIELDSPEC({"FOID", "Foid", "", "Formats_FOID"}, 'C', 4, 0) {}
//   };
//
//   class FORMATS : public db::DBSERVER {
//    public:
//     FORMATS(std::optional<QString> file = {}, std::optional<bool> shared = {},
//             std::optional<bool> readOnly = {}, std::optional<QString> driver = {}) {
//       CNAME = "Formats.dbf";               // CDBFPATH, XDRIVER, LREADONLYMODE,
//       LSHAREDMODE = std::nullopt;          // LSHAREDMODE, NORDER: defaults here
//       INIT(file, shared, readOnly, driver);
//     }
//     std::vector<db::FieldDescEntry> FIELDDESC() const override {
//       return {{"FOID", "FOID", std::make_shared<FORMATS_FOID>()}, ...};
//     }
//     QString FOID() const { return FIELDGET("FOID").toString(); }
//     void FOID(const QString& v) { FIELDPUT("FOID", v); }
//   };
//
// INIT opens the table (PREINIT first, POSTINIT last); a table that can only be read opens
// read-only, with WRITEREFUSAL() saying why; when it cannot be opened the
// run time's error report asks retry / go on / end, and on "go on" STATUS() holds the
// failure, USED() is false and no field is bound. Fields are read and written by name
// with FIELDGET / FIELDPUT (QString for C and M, double or qint64 for N, bool for L,
// QDate for D); FIELDGETRAW keeps a C field's padding. TABLE() gives the underlying
// db::Table for anything the server does not wrap.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "db/fielddescentry.h"
#include "db/fieldspec.h"
#include "db/hyperlabel.h"
#include "db/statusinfo.h"
#include "db/table.h"

namespace db {

class DBSERVER {
 public:
  DBSERVER();
  virtual ~DBSERVER();  // closes the table
  DBSERVER(const DBSERVER&) = delete;
  DBSERVER& operator=(const DBSERVER&) = delete;

  // ---- instance defaults of the derived class ------------------------------------
  QString CDBFPATH;                   // folder of the table, ending in a separator; empty = data folder
  QString CNAME;                      // table file name
  QString XDRIVER = "DBFNTX";         // only "DBFNTX" is offered
  bool LREADONLYMODE = false;
  std::optional<bool> LSHAREDMODE;    // none: the engine's global exclusive setting decides
  int NORDER = 0;                     // order selected after opening INDEXLIST; 0 = none
  // A table that does not open goes through the run time's error report; a class that
  // leaves the failure to its caller (USED() FALSE) turns this off.
  bool reportOpenFailure = true;

  // ---- opening -------------------------------------------------------------------
  // Sharing, read-only flag and driver from the arguments when given; PREINIT; the file
  // is `file` unchanged when given, else CDBFPATH + CNAME (looked up in the data folder
  // when CDBFPATH is empty); open (with the error report on failure); when open: bind
  // FIELDDESC by name, open INDEXLIST, select NORDER when above 0, go top; POSTINIT.
  bool INIT(std::optional<QString> file = {}, std::optional<bool> shared = {},
            std::optional<bool> readOnly = {}, std::optional<QString> driver = {});
  virtual void PREINIT() {}
  virtual void POSTINIT() {}
  virtual std::vector<FieldDescEntry> FIELDDESC() const { return {}; }
  virtual QStringList INDEXLIST() const { return {}; }

  HYPERLABEL& LABEL() { return label_; }  // the server's own label
  const HYPERLABEL& LABEL() const { return label_; }

  bool USED() const;          // the table is open
  const StatusInfo& STATUS() const { return status_; }
  QString FILESPEC() const;   // the path INIT opened (or tried)
  bool SHARED() const;
  bool READONLY() const;
  // Why a table that was to be written opened read-only: its folder or file can only be
  // read (the engine's words, naming it and the reason). Empty when it opened as asked.
  QString WRITEREFUSAL() const { return writeRefusal_; }

  // ---- navigation ------------------------------------------------------------------
  bool GOTOP();
  bool GOBOTTOM();
  bool SKIP(qint64 n = 1);
  bool GOTO(qint64 recNo);
  bool EOF_() const;  // end of file (EOF is a C macro)
  bool BOF() const;
  qint64 RECNO() const;
  qint64 RECCOUNT() const;
  qint64 LASTREC() const { return RECCOUNT(); }
  bool LOCATE(std::function<bool()> condition);
  bool CONTINUE();
  bool SETFILTER(std::function<bool()> condition);
  bool CLEARFILTER();
  bool DELETED() const;

  // ---- fields (by field name, or by the symbol a FIELDDESC entry binds to it) -------
  QVariant FIELDGET(const QString& name) const;     // the usual xBase value (C padded)
  QString FIELDGETRAW(const QString& name) const;   // stored text, padding kept
  QString FIELDTEXT(const QString& name) const;     // C / M with trailing blanks removed
  bool FIELDPUT(const QString& name, const QVariant& value);
  int FIELDPOS(const QString& name) const;          // 1-based; 0 when absent
  QString FIELDNAME(int pos) const;                 // 1-based
  int FCOUNT() const;
  // The FIELDSPEC bound to `name` by INIT (from FIELDDESC); null when not bound.
  std::shared_ptr<FIELDSPEC> FIELDSPECOF(const QString& name) const;
  Structure DBSTRUCT() const;

  // ---- records and locks -----------------------------------------------------------
  bool APPEND();   // blank record, current, locked in place of the lock held
  bool RLOCK();    // the current record, in place of the lock held
  bool UNLOCK();
  bool FLOCK();
  bool COMMIT();
  // Puts the current record back as it was stored, undoing a write that failed part-way;
  // an appended record not yet committed leaves the table (Table::rollback).
  bool ROLLBACK();
  bool DELETE();
  bool RECALL();
  bool PACK();
  bool ZAP();
  bool CLOSE();

  // ---- indexes ---------------------------------------------------------------------
  bool CREATEINDEX(const QString& file, const QString& keyExpression, bool unique = false);
  bool SETINDEX(const QString& file);
  bool SETORDER(int order);
  bool CLEARINDEX();
  bool SEEK(const QString& key, bool softSeek = false);
  bool FOUND() const;

  // ---- whole-table jobs -----------------------------------------------------------
  bool COPYTO(const QString& file);
  bool APPENDFROM(const QString& file);

  // ---- clients ----------------------------------------------------------------------
  // Told the field's name after FIELDPUT has stored a value into the current record (one
  // client, a data window showing the server; none: nobody is told).
  using FieldChanged = std::function<void(const QString& field)>;
  void SETFIELDCLIENT(FieldChanged client) { fieldClient_ = std::move(client); }

  Table& TABLE() { return table_; }
  const Table& TABLE() const { return table_; }

 protected:
  // Records a failure of `operation` in STATUS (and returns false); a success clears it.
  bool fail(const QString& operation, const QString& message);
  bool done(bool ok, const QString& operation);
  // The table's field for `name`: a bound entry's symbol stands for its field name.
  QString fieldOf(const QString& name) const;

 private:
  Table table_;
  HYPERLABEL label_;
  StatusInfo status_;
  QString filespec_;
  QString writeRefusal_;
  std::vector<FieldDescEntry> bound_;
  QHash<QString, int> boundBySymbol_;  // case-folded symbol -> its first entry in bound_
  FieldChanged fieldClient_;
};

}  // namespace db
