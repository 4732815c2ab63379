#pragma once
// The image library's multi-page calls, behind an interface so that tests can log
// them. Page numbers count from 0; a document handle of 0 means "none".

#include <QString>
#include <QtGlobal>

#include "imagelib/imagelib.h"

namespace utilities {

using MultiHandle = quintptr;

class MultiPageLibrary {
 public:
  virtual ~MultiPageLibrary() = default;
  // Opens a multi-page file (create 0) or starts a new one to be written there (create 1).
  virtual MultiHandle ZelMultiCreateFromFile(const QString& fileName, int create, int reserved) = 0;
  virtual int ZelMultiPageCount(MultiHandle file) = 0;
  virtual void ZelMultiAddPage(MultiHandle file, imagelib::Handle bitmap) = 0;
  virtual void ZelMultiInsPage(MultiHandle file, imagelib::Handle bitmap, int position) = 0;
  virtual void ZelMultiDelPage(MultiHandle file, int page) = 0;
  // A new picture holding a copy of the page; 0 when there is no such page.
  virtual imagelib::Handle ZelMultiClonePage(MultiHandle file, int page) = 0;
  // Takes back a copy made by ZelMultiClonePage; with `changed` it replaces its page.
  virtual void ZelMultiUnlockPage(MultiHandle file, imagelib::Handle bitmap, bool changed) = 0;
  // Writes a changed document back to its file.
  virtual void ZelMultiClose(MultiHandle file) = 0;
  virtual void ZelMultiDelete(MultiHandle file) = 0;

  // The library the program uses (QtMultiPageLibrary).
  static MultiPageLibrary& standard();
};

}  // namespace utilities
