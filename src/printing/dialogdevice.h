#pragma once

#include <memory>

namespace print {
class PRINTINGDEVICE;
}

namespace printing {

// The device a print dialog prints to: the one it was given, else one of its own, so the
// copies and the setup always have somewhere to go.
class DialogDevice {
 public:
  DialogDevice();
  ~DialogDevice();
  void use(print::PRINTINGDEVICE* given);
  print::PRINTINGDEVICE* operator->() const { return device_; }
  print::PRINTINGDEVICE& operator*() const { return *device_; }

 private:
  std::unique_ptr<print::PRINTINGDEVICE> own_;
  print::PRINTINGDEVICE* device_ = nullptr;
};

}  // namespace printing
