#pragma once

namespace merge {

// One field of the address record as a new address file declares it.
struct AddressField {
  const char* name;     // the field's name in the table
  const char* caption;  // its label in the field specification
  char type;            // 'C' or 'L'
  int width;
};

}  // namespace merge
