#pragma once
// The older post-card selection's rules: which addresses it lists (every non-empty
// criterion must match), which of them are complete enough to print, and the merge copy
// "merge.dbf" its print writes and the merge run then reads.

#include <QString>
#include <functional>
#include <optional>

#include "merge/addresscriteria.h"
#include "merge/mergesource.h"

namespace db {
class Table;
}

namespace merge {

using FieldText = std::function<QString(const QString& name)>;

// The merge copy table in the data folder.
inline constexpr const char* MERGECOPYFILE = "merge.dbf";

// TRUE when every non-empty criterion begins its field (trailing blanks removed, letter
// case included); all four empty list every address.
bool LISTIT(const AddressCriteria& criteria, const FieldText& field);

// TRUE for a complete address: a company or a last name, an address line, and city,
// state and ZIP all non-blank.
bool VALIDADDRESS(const FieldText& field);

// The listing filter: a record is listed while its mark LIST is TRUE.
bool LISTED(const db::Table& table);

// Writes "merge.dbf" afresh with every listed record of `addresses` that holds a complete
// address, in the table's current order; the table is left filtered by LISTED, at its
// first record. FALSE with `error` when the copy could not be made.
bool WRITEMERGECOPY(db::Table& addresses, QString* error = nullptr);

// The records of "merge.dbf" in file order, their fields trimmed; none when it does not open.
std::optional<MemoryMergeSource> READMERGECOPY();

}  // namespace merge
