#pragma once
// What an image object needs of the multi-page document it came from: a document lends its
// pages as image objects and takes them back.

namespace imaging {

class ZELPAINTLIB;

class PageLender {
 public:
  virtual ~PageLender() = default;
  // Wraps the page in a new image object (created with this document) and records it as lent.
  virtual ZELPAINTLIB* LOCKPAGE(int page) = 0;
  // Takes back a page it lent, with whether it was changed; anything else is ignored.
  // It neither frees nor changes the image object.
  virtual void UNLOCKPAGE(ZELPAINTLIB* image, bool changed) = 0;
};

}  // namespace imaging
