#pragma once
// The forms table "Formats.dbf": the fixed geometry of every form of every kind.
//
// One record per form, keyed by the four-character format id. Every user opens the
// table, works on one record (or lists one kind's forms) and closes it again; the only
// values ever written are the form's print adjustment XDEV, YDEV and SDEV.
//
// A table that is missing or cannot be opened is reported by the run time's error
// report; on "go on" every operation here behaves as for a form that is not found.

#include <QSize>
#include <QString>
#include <optional>
#include <vector>

#include "db/dbserver.h"
#include "layouts/formchoice.h"
#include "layouts/formrecord.h"

namespace layouts {

// The field classes: caption "Foid", help context "Formats_FOID", nothing else set.
#define STN_FORMATS_FIELD(NAME, TYPE, LEN, DEC)                                              \
  class FORMATS_##NAME : public db::FIELDSPEC {                                               \
   public:                                                                                    \
    FORMATS_##NAME();                                                                         \
  };
#define STN_FORMATS_FIELDS(X)                                                                 \
  X(FOID, 'C', 4, 0) X(FODE, 'C', 40, 0) X(FORI, 'C', 1, 0) X(FSID, 'C', 1, 0)                \
  X(FHIG, 'N', 6, 3) X(FWID, 'N', 6, 3) X(SUBH, 'N', 6, 3) X(SUBW, 'N', 6, 3)                 \
  X(NSUB, 'N', 2, 0) X(SCAL, 'N', 5, 2) X(XDEV, 'N', 4, 0) X(YDEV, 'N', 4, 0)                 \
  X(SDEV, 'N', 4, 0)                                                                          \
  X(X1UP, 'N', 6, 3) X(Y1UP, 'N', 6, 3) X(X2UP, 'N', 6, 3) X(Y2UP, 'N', 6, 3)                 \
  X(X3UP, 'N', 6, 3) X(Y3UP, 'N', 6, 3) X(X4UP, 'N', 6, 3) X(Y4UP, 'N', 6, 3)                 \
  X(X5UP, 'N', 6, 3) X(Y5UP, 'N', 6, 3) X(X6UP, 'N', 6, 3) X(Y6UP, 'N', 6, 3)                 \
  X(X7UP, 'N', 6, 3) X(Y7UP, 'N', 6, 3) X(X8UP, 'N', 6, 3) X(Y8UP, 'N', 6, 3)                 \
  X(X9UP, 'N', 6, 3) X(Y9UP, 'N', 6, 3) X(X10UP, 'N', 6, 3) X(Y10UP, 'N', 6, 3)               \
  X(SHIG, 'N', 5, 0) X(SWID, 'N', 5, 0)
STN_FORMATS_FIELDS(STN_FORMATS_FIELD)
#undef STN_FORMATS_FIELD

// The server of the forms table. Opens the table and goes to its first record.
class FORMATS : public db::DBSERVER {
 public:
  // Each argument is taken only when given: a file name (used unchanged, without
  // CDBFPATH), a sharing flag, a read-only flag and a driver. No caller gives any.
  explicit FORMATS(std::optional<QString> file = {}, std::optional<bool> shared = {},
                   std::optional<bool> readOnly = {}, std::optional<QString> driver = {});

  std::vector<db::FieldDescEntry> FIELDDESC() const override;
  QStringList INDEXLIST() const override { return {}; }

  // The structure the server declares, in its order (for the tables the program writes).
  static db::Structure STRUCTURE();

  // Goes to the first record and locates forward the first one whose trimmed FOID equals
  // the trimmed `formatId`; TRUE when found (the server then stands on it).
  bool FINDFORM(const QString& formatId);
  // The same for the first record whose trimmed FOID begins with `prefix`.
  bool FINDPREFIX(const QString& prefix);

  // Field access on the current record: reading gives the field, assigning stores it.
#define STN_FORMATS_ACCESS_C(NAME) \
  QString NAME() const;            \
  void NAME(const QString& v);
#define STN_FORMATS_ACCESS_N(NAME) \
  double NAME() const;             \
  void NAME(double v);
  STN_FORMATS_ACCESS_C(FOID) STN_FORMATS_ACCESS_C(FODE) STN_FORMATS_ACCESS_C(FORI) STN_FORMATS_ACCESS_C(FSID)
  STN_FORMATS_ACCESS_N(FHIG) STN_FORMATS_ACCESS_N(FWID) STN_FORMATS_ACCESS_N(SUBH) STN_FORMATS_ACCESS_N(SUBW)
  STN_FORMATS_ACCESS_N(NSUB) STN_FORMATS_ACCESS_N(SCAL) STN_FORMATS_ACCESS_N(XDEV) STN_FORMATS_ACCESS_N(YDEV)
  STN_FORMATS_ACCESS_N(SDEV)
  STN_FORMATS_ACCESS_N(X1UP) STN_FORMATS_ACCESS_N(Y1UP) STN_FORMATS_ACCESS_N(X2UP) STN_FORMATS_ACCESS_N(Y2UP)
  STN_FORMATS_ACCESS_N(X3UP) STN_FORMATS_ACCESS_N(Y3UP) STN_FORMATS_ACCESS_N(X4UP) STN_FORMATS_ACCESS_N(Y4UP)
  STN_FORMATS_ACCESS_N(X5UP) STN_FORMATS_ACCESS_N(Y5UP) STN_FORMATS_ACCESS_N(X6UP) STN_FORMATS_ACCESS_N(Y6UP)
  STN_FORMATS_ACCESS_N(X7UP) STN_FORMATS_ACCESS_N(Y7UP) STN_FORMATS_ACCESS_N(X8UP) STN_FORMATS_ACCESS_N(Y8UP)
  STN_FORMATS_ACCESS_N(X9UP) STN_FORMATS_ACCESS_N(Y9UP) STN_FORMATS_ACCESS_N(X10UP) STN_FORMATS_ACCESS_N(Y10UP)
  STN_FORMATS_ACCESS_N(SHIG) STN_FORMATS_ACCESS_N(SWID)
#undef STN_FORMATS_ACCESS_C
#undef STN_FORMATS_ACCESS_N

  // Copy position i (1 to 10) of the current record: XiUP and YiUP.
  double XUP(int i) const;
  double YUP(int i) const;
};

// Opens the table, finds the form by its id and gives its record; none when the form
// is not there or the table cannot be opened.
std::optional<FormRecord> READFORM(const QString& formatId);

// The canvas size of a designer: SWID x SHIG of the form; none when the form is not
// found, and the designer then keeps its window's own size.
std::optional<QSize> CANVASSIZE(const QString& formatId);

// The forms whose FOID begins with the two-character `kindCode`, in record order.
// `read` (when given) tells whether the forms table could be read at all: without it no
// form can be said to be missing.
std::vector<FormChoice> FORMSOFKIND(const QString& kindCode, bool* read = nullptr);

// Stores a form's print adjustment: SDEV, XDEV and YDEV (format-array entries 30, 28
// and 29) into the first record whose trimmed FOID equals the trimmed `formatId`.
// Writes nothing, silently, when the form is not there or its record cannot be had.
void UPDATEADJ(const QString& formatId, double xdev, double ydev, double sdev);

}  // namespace layouts
