#pragma once
// ZELMULTIPAGE: one multi-page image file held open through the image library. Pages
// are counted, added, inserted, deleted and copied, and lent out for editing as image
// objects that come back through UNLOCKPAGE, with or without their changes.

#include <QList>
#include <QString>
#include <memory>

#include "imaging/pagelender.h"
#include "imaging/zelpaintlib.h"
#include "utilities/gui/multipagelibrary.h"

namespace utilities {

class ZELMULTIPAGE;

// An owner told of opens and closes; an owner without it is passed as none.
class ZelMultiPageOwner {
 public:
  virtual ~ZelMultiPageOwner() = default;
  // `event`: "INITPTR", "CREATEFROMFILE" or "DESTROY".
  virtual void ONZELPAINTLIBMULTI(ZELMULTIPAGE& document, const QString& event) = 0;
};

class ZELMULTIPAGE : public imaging::PageLender {
 public:
  // Opens nothing.
  explicit ZELMULTIPAGE(ZelMultiPageOwner* owner = nullptr, MultiPageLibrary* library = nullptr);
  // Opens the file (CREATEFROMFILE).
  ZELMULTIPAGE(const QString& fileName, ZelMultiPageOwner* owner = nullptr, MultiPageLibrary* library = nullptr);
  // Adopts a handle the library opened, a null one included, and tells the owner "INITPTR".
  ZELMULTIPAGE(MultiHandle handle, ZelMultiPageOwner* owner = nullptr, MultiPageLibrary* library = nullptr);
  // Closes what is still open (DESTROY): lent pages go back without their changes.
  ~ZELMULTIPAGE() override;
  ZELMULTIPAGE(const ZELMULTIPAGE&) = delete;
  ZELMULTIPAGE& operator=(const ZELMULTIPAGE&) = delete;

  MultiHandle PMULTIOBJECT() const { return PMULTIOBJECT_; }
  bool ISVALID() const { return PMULTIOBJECT_ != 0; }
  int PAGECOUNT() const;
  bool CREATEFROMFILE(const QString& fileName);
  bool CREATE(const QString& fileName);
  void ADDPAGE(const imaging::ZELPAINTLIB& image);
  void INSERTPAGE(const imaging::ZELPAINTLIB& image, int position);
  void DELETEPAGE(int page);
  // An independent copy the caller owns; none when not valid.
  std::unique_ptr<imaging::ZELPAINTLIB> CLONEIMAGE(int page);
  // A page lent out until it is unlocked (or its image is destroyed); none when not
  // valid. A page the library cannot copy gives an empty image that is not lent.
  imaging::ZELPAINTLIB* LOCKPAGE(int page) override;
  std::unique_ptr<imaging::ZELPAINTLIB> LOCKPAGEOWNED(int page) {
    return std::unique_ptr<imaging::ZELPAINTLIB>(LOCKPAGE(page));
  }
  void UNLOCKPAGE(imaging::ZELPAINTLIB* image, bool changed) override;
  void DESTROY();

  // The pages lent and not yet unlocked, in the order they were locked.
  const QList<imaging::ZELPAINTLIB*>& lockedPages() const { return locked_; }

 private:
  void NOTIFYOWNER_(const QString& event);
  MultiHandle PMULTIOBJECT_ = 0;
  ZelMultiPageOwner* owner_ = nullptr;
  MultiPageLibrary* library_;
  QList<imaging::ZELPAINTLIB*> locked_;
};

}  // namespace utilities
