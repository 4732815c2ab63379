#pragma once
// A multi-page picture document lends its pages as image objects and takes them back.

namespace imaging {

class ZELPAINTLIB;

class ZELMULTIPAGE {
 public:
  virtual ~ZELMULTIPAGE() = default;
  // Wraps the page in a new image object (created with this document) and records it as lent.
  virtual ZELPAINTLIB* LOCKPAGE(int page) = 0;
  // Takes back a page it lent, with whether it was changed; anything else is ignored.
  // It neither frees nor changes the image object.
  virtual void UNLOCKPAGE(ZELPAINTLIB* image, bool changed) = 0;
};

}  // namespace imaging
