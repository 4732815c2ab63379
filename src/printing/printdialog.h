#pragma once
// PrintDialog: what every four-button print dialog does over its own form: it prints for
// an owner on a device (the shell's, or one of its own), and of its buttons "&Setup"
// (PUSHBUTTON2) opens the printer setup, "&Cancel" (PUSHBUTTON3) ends it with 0 and
// "&Adjustments" (PUSHBUTTON4) runs the print adjustment. A dialog gives print_() for
// "&Print" (PUSHBUTTON1) and may answer its other controls in otherControl().

#include <QAbstractButton>
#include <QString>
#include <utility>

#include "print/printingdevice.h"
#include "printrun/printowner.h"
#include "printing/request.h"
#include "printing/ownerwindow.h"

namespace printing {

template <class Form, class Request = PrintRequest>
class PrintDialog : public Form, public Request {
 public:
  // Over `owner`'s window; copies and setup go to `device`, or to a device of the dialog's
  // own when none is given. `formArgs` follow the parent to the form.
  template <class... FormArgs>
  PrintDialog(PrintOwner& owner, print::PRINTINGDEVICE* device, FormArgs&&... formArgs)
      : Form(ownerWindow(owner), std::forward<FormArgs>(formArgs)...), owner_(owner) {
    device_.use(device);
  }

  PrintOwner& owner() { return owner_; }
  print::PRINTINGDEVICE& device() { return *device_; }

 protected:
  void BUTTONCLICK(QAbstractButton* control) override {
    const QString name = control ? control->objectName().toUpper() : QString();
    if (name == QLatin1String("PUSHBUTTON1")) print_();
    else if (name == QLatin1String("PUSHBUTTON2")) device_->SETUP(this);
    else if (name == QLatin1String("PUSHBUTTON3")) this->ENDDIALOG(0);
    else if (name == QLatin1String("PUSHBUTTON4")) RUNADJUSTMENTS(this, *this, owner_);
    else otherControl(name);
  }
  // "&Print": the request checked and taken and the dialog ended with 1, or a message and
  // the dialog stays.
  virtual void print_() = 0;
  // A control of the dialog's own, by its name in upper case.
  virtual void otherControl(const QString& /*name*/) {}

  PrintOwner& owner_;
  DialogDevice device_;
};

}  // namespace printing
