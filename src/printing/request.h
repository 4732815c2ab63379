#pragma once
// The print request every print dialog hands back to its designer, and the small rules
// all print dialogs share.

#include <QString>
#include <memory>

class QWidget;

namespace print {
class PRINTINGDEVICE;
}

namespace printing {

class PrintOwner;

struct PrintRequest {
  int NFORM = 0;   // side or format choice
  int NCARDS = 0;  // quantity asked for
  int NSADJ = 0;   // scale adjustment, percent
  int NHADJ = 0;   // horizontal shift, 1/32 inch, positive right
  int NVADJ = 0;   // vertical shift, 1/32 inch, positive up

  // Every print dialog starts from the owner's count and the form's kept adjustment
  // (format-array entries 30, 28 and 29).
  void takeFrom(const PrintOwner& owner);
};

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

// The whole-number part of the number a text begins with (leading blanks skipped); 0 when
// it begins with none. "7.9" gives 7, "7abc" 7, "-3" -3.
int leadingWhole(const QString& text);
// `n` right-aligned and blank-padded in `width` characters (the pictures "999", "9999").
QString picture(int n, int width);

// "&Adjustments" of every print dialog: shows the print adjustment dialog starting from
// the request's values; on "&OK" the request takes the new values, and when the user
// asked to keep them the owner's format array takes them too and the owner stores them
// with the form.
void RUNADJUSTMENTS(QWidget* parent, PrintRequest& request, PrintOwner& owner);

// Counts below 1 are refused with this message and the dialog stays open.
bool refuseCountBelowOne(QWidget* parent, int count);
// TRUE, after telling the user, when `device` has no printer (or no PDF file) to print to:
// the print dialog then stays open with what was typed, and its setup can choose one.
bool refuseWithoutPrinter(QWidget* parent, const DialogDevice& device);
inline constexpr const char* kCountCaption = "Number required";
inline constexpr const char* kCountText = "Please enter a number of 1 or more.";

}  // namespace printing
