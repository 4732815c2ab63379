#pragma once
// The address record: the twelve fields every address file holds, in file order, and the
// checks the address editor makes on the state and phone values.

#include <QString>
#include <array>

#include "db/table.h"

namespace merge {

struct AddressField {
  const char* name;     // the field's name in the table
  const char* caption;  // its label in the field specification
  char type;            // 'C' or 'L'
  int width;
};

// TYPE, FIRSTNAME, LASTNAME, COMPANY, ADDRESS1, ADDRESS2, CITY, STATE, ZIP, PHONE, EMAIL, LIST.
const std::array<AddressField, 12>& ADDRESSFIELDS();

// The structure of a new address file.
db::Structure ADDRESSSTRUCTURE();

// The address file test: exactly twelve fields, the first named "TYPE" and the twelfth
// "LIST" (exact, after trimming blanks). Fields 2 to 11 are not examined.
bool ISADDRESSSTRUCTURE(const db::Structure& structure);

// The 59 state codes the State edit accepts, in the order of the editor's list.
const std::array<const char*, 59>& STATECODES();
// TRUE for one of the codes, and for a blank state (nothing typed).
bool STATEVALID(const QString& state);

// A phone as the Phone edit shows it: digits at the picture's positions, blanks where
// nothing was typed, "-" at positions 4 and 8. TRUE for a full number and for an edit
// left empty (blanks and the two separators only).
bool PHONEVALID(const QString& shown);
// What a phone edit's text stores: empty when no digit was typed, else the text trimmed.
QString STOREDPHONE(const QString& shown);
// What the Phone edit shows for a stored phone: "-   -" written by older versions for an
// empty phone shows empty.
QString SHOWNPHONE(const QString& stored);

}  // namespace merge
