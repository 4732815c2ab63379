#pragma once
// The bingo sets table "bsets.dbf" (with its memo file "bsets.dbt"): the bingo display sets.
//
// A set is five records with the same name in SETN, one per card column ("1".."5" in
// SETC). A record holds the column's header entry (THD, TTH, IHD, ITH) and fifteen number
// entries (TOn text descriptor, TTn text, IMn image descriptor, ITn image file). The
// program only reads the table; the build makes the installed one.

#include <QString>
#include <optional>
#include <vector>

#include "db/dbserver.h"

namespace bingo {

// X(name, type, length, decimals) for every field, in the table's order.
#define STN_BSETS_NUMBERED(X, PREFIX, TYPE, LEN)                                               \
  X(PREFIX##1, TYPE, LEN, 0) X(PREFIX##2, TYPE, LEN, 0) X(PREFIX##3, TYPE, LEN, 0)              \
  X(PREFIX##4, TYPE, LEN, 0) X(PREFIX##5, TYPE, LEN, 0) X(PREFIX##6, TYPE, LEN, 0)              \
  X(PREFIX##7, TYPE, LEN, 0) X(PREFIX##8, TYPE, LEN, 0) X(PREFIX##9, TYPE, LEN, 0)              \
  X(PREFIX##10, TYPE, LEN, 0) X(PREFIX##11, TYPE, LEN, 0) X(PREFIX##12, TYPE, LEN, 0)           \
  X(PREFIX##13, TYPE, LEN, 0) X(PREFIX##14, TYPE, LEN, 0) X(PREFIX##15, TYPE, LEN, 0)
#define STN_BSETS_FIELDS(X)                                                                     \
  X(SETN, 'C', 25, 0) X(SETC, 'C', 1, 0) X(SETX, 'C', 1, 0)                                     \
  X(THD, 'C', 72, 0) STN_BSETS_NUMBERED(X, TO, 'C', 72)                                         \
  X(IHD, 'C', 72, 0) STN_BSETS_NUMBERED(X, IM, 'C', 72)                                         \
  X(TTH, 'M', 10, 0) STN_BSETS_NUMBERED(X, TT, 'M', 10)                                         \
  X(ITH, 'M', 10, 0) STN_BSETS_NUMBERED(X, IT, 'M', 10)                                         \
  X(XSIZ, 'N', 5, 0) X(YSIZ, 'N', 5, 0)

// The field classes: caption "Setn", "To1", ...; help context "bsets_SETN", ...
#define STN_BSETS_FIELD(NAME, TYPE, LEN, DEC) \
  class BSETS_##NAME : public db::FIELDSPEC { \
   public:                                    \
    BSETS_##NAME();                           \
  };
STN_BSETS_FIELDS(STN_BSETS_FIELD)
#undef STN_BSETS_FIELD

// The table's file name. Lower case, as other readers on Linux look for the memo beside it; a
// pair of another letter case (as installed before) is found all the same.
inline const QString SetsTableName = QStringLiteral("bsets.dbf");

// The server of the bingo sets table; opens "bsets.dbf" of the data folder shared and
// goes to its first record.
class BSETS : public db::DBSERVER {
 public:
  // Each argument is taken only when given: a file name, a sharing flag, a read-only
  // flag and a driver. The program gives none.
  explicit BSETS(std::optional<QString> file = {}, std::optional<bool> shared = {},
                 std::optional<bool> readOnly = {}, std::optional<QString> driver = {});

  std::vector<db::FieldDescEntry> FIELDDESC() const override;
  QStringList INDEXLIST() const override { return {}; }

  // The structure the server declares, in its order (for the tables the build writes).
  static db::Structure STRUCTURE();

  // Reading a field gives its value (C with its padding, M as text, N as a number);
  // assigning stores it.
#define STN_BSETS_ACCESS(NAME, TYPE, LEN, DEC) \
  QVariant NAME() const;                       \
  bool NAME(const QVariant& v);
  STN_BSETS_FIELDS(STN_BSETS_ACCESS)
#undef STN_BSETS_ACCESS
};

}  // namespace bingo
