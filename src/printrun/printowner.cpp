#include "printrun/printowner.h"

#include <cmath>

#include "layouts/formats.h"

namespace printing {

void PrintOwner::UPFORMAT() {
  layouts::UPDATEADJ(formatId(), entryNumber(*this, 28), entryNumber(*this, 29), entryNumber(*this, 30));
}

int PrintOwner::copiesPerPrintedSheet() const { return copiesPerSheet(entryNumber(*this, 26)); }

double entryNumber(const PrintOwner& owner, int entry) {
  const QVariant v = owner.formatEntry(entry);
  bool ok = false;
  const double d = v.toString().trimmed().toDouble(&ok);
  return ok ? d : 0.0;
}

SlotForm slotFormOf(const PrintOwner& owner) {
  SlotForm f;
  for (int i = 0; i < 10; ++i) {
    f.X[size_t(i)] = entryNumber(owner, 2 * i + 1);
    f.Y[size_t(i)] = entryNumber(owner, 2 * i + 2);
  }
  f.SUBH = entryNumber(owner, 24);
  f.SUBW = entryNumber(owner, 25);
  f.NSUB = entryNumber(owner, 26);
  return f;
}

int entryWhole(const PrintOwner& owner, int entry) { return int(std::trunc(entryNumber(owner, entry))); }

}  // namespace printing
