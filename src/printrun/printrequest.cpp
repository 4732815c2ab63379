/*
 * Copies the owner's quantity and the form's kept scale and shift into a fresh print request.
 */
#include "printrun/printrequest.h"

#include "printrun/printowner.h"

namespace printing {

void PrintRequest::takeFrom(const PrintOwner& owner) {
  NCARDS = owner.NCARDS;
  NSADJ = entryWhole(owner, 30);
  NHADJ = entryWhole(owner, 28);
  NVADJ = entryWhole(owner, 29);
}

}  // namespace printing
