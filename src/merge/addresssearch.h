#pragma once
// What the address search dialog finds: a range of last names and an address code.

#include <QString>

namespace merge {

struct AddressSearch {
  QString lastFrom;  // empty: from the first name on
  QString lastTo;    // empty: to the last; a name that begins with it is still inside
  QString type;      // empty: any code

  bool isEmpty() const;
  // Letter case is ignored; values are compared trimmed.
  bool matches(const QString& lastName, const QString& code) const;
};

}  // namespace merge
