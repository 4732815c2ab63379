#pragma once
// Addressee criteria: which addresses a merge print selects, by code, last name, ZIP code
// and company; an address matching any one non-empty criterion is selected.

#include <QString>
#include <functional>

namespace merge {

struct AddressCriteria {
  QString CSLIM;  // code (TYPE) begins with
  QString CLLIM;  // LASTNAME begins with
  QString CZLIM;  // ZIP begins with
  QString CCLIM;  // COMPANY begins with

  bool isEmpty() const { return CSLIM.isEmpty() && CLLIM.isEmpty() && CZLIM.isEmpty() && CCLIM.isEmpty(); }
};

// TRUE when the address whose field texts `field(name)` gives is selected: always under
// `selectAll` or empty criteria, else when any non-empty criterion begins its field's
// value (trailing blanks removed), letter case included.
bool SELECTIT(const AddressCriteria& criteria, const std::function<QString(const QString& name)>& field,
              bool selectAll);

}  // namespace merge
