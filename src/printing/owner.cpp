/*
 * Reads the owner's numbered entries as numbers, non-numeric text giving 0, and passes entries 28
 * to 30 to the layout adjustment update.
 */
#include "printing/owner.h"

#include <cmath>

#include "layouts/formats.h"

namespace printing {

void PRINTOWNER::UPFORMAT() {
  layouts::UPDATEADJ(CFORMAT(), entryNumber(*this, 28), entryNumber(*this, 29), entryNumber(*this, 30));
}

double entryNumber(const PRINTOWNER& owner, int entry) {
  const QVariant v = owner.APRINTS(entry);
  bool ok = false;
  const double d = v.toString().trimmed().toDouble(&ok);
  return ok ? d : 0.0;
}

// Truncates toward zero: "-2.7" gives -2.
int entryWhole(const PRINTOWNER& owner, int entry) { return int(std::trunc(entryNumber(owner, entry))); }

}  // namespace printing
