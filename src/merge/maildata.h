#pragma once
// MAILDATA: the server of the default address file "maildata.dbf", in the network data
// folder when one is in effect, else in the data folder.

#include <optional>

#include "db/dbserver.h"

namespace merge {

class MAILDATA : public db::DBSERVER {
 public:
  // A file (none: the default address file), shared (default TRUE), read-only (default
  // FALSE) and driver ("DBFNTX"). A table that does not open is not reported here: the
  // caller finds USED() FALSE. With `makeMissing`, a default address file missing from its
  // folder is first made there from the data folder's template.
  explicit MAILDATA(std::optional<QString> file = {}, std::optional<bool> shared = {},
                    std::optional<bool> readOnly = {}, std::optional<QString> driver = {},
                    bool makeMissing = false);

  void PREINIT() override;
  std::vector<db::FieldDescEntry> FIELDDESC() const override;

  // The fields of the current record.
  QString TYPE() const { return FIELDGETRAW(QStringLiteral("TYPE")); }
  QString FIRSTNAME() const { return FIELDGETRAW(QStringLiteral("FIRSTNAME")); }
  QString LASTNAME() const { return FIELDGETRAW(QStringLiteral("LASTNAME")); }
  QString COMPANY() const { return FIELDGETRAW(QStringLiteral("COMPANY")); }
  QString ADDRESS1() const { return FIELDGETRAW(QStringLiteral("ADDRESS1")); }
  QString ADDRESS2() const { return FIELDGETRAW(QStringLiteral("ADDRESS2")); }
  QString CITY() const { return FIELDGETRAW(QStringLiteral("CITY")); }
  QString STATE() const { return FIELDGETRAW(QStringLiteral("STATE")); }
  QString ZIP() const { return FIELDGETRAW(QStringLiteral("ZIP")); }
  QString PHONE() const { return FIELDGETRAW(QStringLiteral("PHONE")); }
  QString EMAIL() const { return FIELDGETRAW(QStringLiteral("EMAIL")); }
  bool LIST() const { return FIELDGET(QStringLiteral("LIST")).toBool(); }
  bool LIST(bool v) { return FIELDPUT(QStringLiteral("LIST"), v); }

  // The default address file's path: "maildata.dbf" in the folder CDBFPATH names.
  QString DEFAULTPATH() const;
  // Why a missing default address file could not be made; empty when nothing failed.
  QString MAKEERROR() const { return makeError_; }

 private:
  bool makeMissing_ = false;
  QString makeError_;
};

// Where the default address file is: "maildata.dbf" in the network data folder when one is
// in effect, else in the data folder.
QString DEFAULTADDRESSPATH();

}  // namespace merge
