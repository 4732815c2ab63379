/*
 * Holds one multi-page document handle from a MultiPageLibrary and passes page operations to it.
 * Each create path, and DESTROY, reports to the owner through ONZELPAINTLIBMULTI with an event
 * name. Pages can be cloned outright or locked. LOCKPAGE lends a copy that is recorded in locked_
 * until UNLOCKPAGE writes it back and detaches it, and DESTROY unlocks every page still lent,
 * without changes, before it closes and deletes the handle.
 */
#include "utilities/gui/zelmultipage.h"

namespace utilities {

ZELMULTIPAGE::ZELMULTIPAGE(ZelMultiPageOwner* owner, MultiPageLibrary* library)
    : owner_(owner), library_(library ? library : &MultiPageLibrary::standard()) {}

ZELMULTIPAGE::ZELMULTIPAGE(const QString& fileName, ZelMultiPageOwner* owner, MultiPageLibrary* library)
    : ZELMULTIPAGE(owner, library) {
  CREATEFROMFILE(fileName);
}

ZELMULTIPAGE::ZELMULTIPAGE(MultiHandle handle, ZelMultiPageOwner* owner, MultiPageLibrary* library)
    : ZELMULTIPAGE(owner, library) {
  PMULTIOBJECT_ = handle;
  // A handle taken over this way is reported as INITPTR whether or not it is valid.
  NOTIFYOWNER_(QStringLiteral("INITPTR"));
}

ZELMULTIPAGE::~ZELMULTIPAGE() {
  // Since the owner is nulled first, the DESTROY notice is never sent from the destructor.
  owner_ = nullptr;  // an owner being torn down must not be called
  DESTROY();
}

void ZELMULTIPAGE::NOTIFYOWNER_(const QString& event) {
  if (owner_) owner_->ONZELPAINTLIBMULTI(*this, event);
}

int ZELMULTIPAGE::PAGECOUNT() const { return ISVALID() ? library_->ZelMultiPageCount(PMULTIOBJECT_) : 0; }

bool ZELMULTIPAGE::CREATEFROMFILE(const QString& fileName) {
  DESTROY();
  PMULTIOBJECT_ = library_->ZelMultiCreateFromFile(fileName, 0, 0);
  // The owner hears of the attempt even when it fails, and the return value tells which happened.
  NOTIFYOWNER_(QStringLiteral("CREATEFROMFILE"));
  return ISVALID();
}

bool ZELMULTIPAGE::CREATE(const QString& fileName) {
  DESTROY();
  // Differs from CREATEFROMFILE only in the second argument, and is reported under the same event
  // name.
  PMULTIOBJECT_ = library_->ZelMultiCreateFromFile(fileName, 1, 0);
  NOTIFYOWNER_(QStringLiteral("CREATEFROMFILE"));
  return ISVALID();
}

void ZELMULTIPAGE::ADDPAGE(const imaging::ZELPAINTLIB& image) {
  if (ISVALID()) library_->ZelMultiAddPage(PMULTIOBJECT_, image.PDIBOBJECT());
}

void ZELMULTIPAGE::INSERTPAGE(const imaging::ZELPAINTLIB& image, int position) {
  if (ISVALID()) library_->ZelMultiInsPage(PMULTIOBJECT_, image.PDIBOBJECT(), position);
}

void ZELMULTIPAGE::DELETEPAGE(int page) {
  if (ISVALID()) library_->ZelMultiDelPage(PMULTIOBJECT_, page);
}

std::unique_ptr<imaging::ZELPAINTLIB> ZELMULTIPAGE::CLONEIMAGE(int page) {
  if (!ISVALID()) return nullptr;
  // The clone belongs to the caller and is not recorded in locked_.
  return std::make_unique<imaging::ZELPAINTLIB>(library_->ZelMultiClonePage(PMULTIOBJECT_, page));
}

imaging::ZELPAINTLIB* ZELMULTIPAGE::LOCKPAGE(int page) {
  if (!ISVALID()) return nullptr;
  const imagelib::Handle copy = library_->ZelMultiClonePage(PMULTIOBJECT_, page);
  // A failed copy is not lent: an entry without a picture could never be unlocked.
  if (!imagelib::isValid(copy)) return new imaging::ZELPAINTLIB(imagelib::Handle(0));
  auto* image = new imaging::ZELPAINTLIB(copy, nullptr, this);
  locked_.append(image);
  return image;
}

void ZELMULTIPAGE::UNLOCKPAGE(imaging::ZELPAINTLIB* image, bool changed) {
  if (!ISVALID() || !image || !image->ISVALID()) return;
  const qsizetype at = locked_.indexOf(image);
  // Images this document did not lend are ignored.
  if (at < 0) return;
  library_->ZelMultiUnlockPage(PMULTIOBJECT_, image->PDIBOBJECT(), changed);
  locked_.removeAt(at);
  // The image keeps its picture, but no longer points here: this document may end first.
  image->DETACHMULTIPAGE();
}

void ZELMULTIPAGE::DESTROY() {
  // Without a valid handle, no DESTROY notice is sent.
  if (!ISVALID()) return;
  while (!locked_.isEmpty()) {
    imaging::ZELPAINTLIB* first = locked_.first();
    // Pages still lent are written back as unchanged.
    UNLOCKPAGE(first, false);
    if (!locked_.isEmpty() && locked_.first() == first) locked_.removeFirst();  // never loop on an entry
  }
  library_->ZelMultiClose(PMULTIOBJECT_);
  library_->ZelMultiDelete(PMULTIOBJECT_);
  PMULTIOBJECT_ = 0;
  NOTIFYOWNER_(QStringLiteral("DESTROY"));
}

}  // namespace utilities
