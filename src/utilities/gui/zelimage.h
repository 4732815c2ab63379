#pragma once
// ZELIMAGE: the base of the objects that own one image handle and free it with the
// right call. The base owns nothing and measures 0 by 0; every object frees what it
// still holds when it is destroyed.

#include <QSize>
#include <QtGlobal>

namespace utilities {

class ZELIMAGE {
 public:
  explicit ZELIMAGE(quintptr handle = 0) : handle_(handle) {}
  virtual ~ZELIMAGE() = default;
  ZELIMAGE(const ZELIMAGE&) = delete;
  ZELIMAGE& operator=(const ZELIMAGE&) = delete;

  quintptr HANDLE() const { return handle_; }
  // A null handle, or the one already held, changes nothing; otherwise the held
  // handle is released (DESTROY) before the new one is stored.
  virtual ZELIMAGE& SETHANDLE(quintptr handle);
  virtual QSize SIZE() const { return {0, 0}; }
  // Releases the handle and clears it; the base releases nothing.
  virtual ZELIMAGE& DESTROY() { return *this; }

 protected:
  quintptr handle_;
};

}  // namespace utilities
