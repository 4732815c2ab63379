#pragma once
// The printing-in-progress dialog: the form PRINTABORTDLG ("Printing . . .") and its
// behaviour PRINTABORT, whose Cancel aborts the running job; and PRINTJOB, which runs a
// job with the dialog on screen.

#include "gui/dialogwindow.h"
#include "printrun/printowner.h"

class QAbstractButton;
class QLabel;
class QPushButton;

namespace print {
class PRINTER;
}

namespace printing {

class PrintOwner;

class PRINTABORTDLG : public gui::DIALOGWINDOW {
  Q_OBJECT
 public:
  explicit PRINTABORTDLG(QWidget* parent);

  QLabel* FIXEDTEXT1 = nullptr;
  QPushButton* PUSHBUTTON1 = nullptr;


 protected:
};

class PRINTABORT : public PRINTABORTDLG {
  Q_OBJECT
 public:
  // Modeless, over `owner`'s window, for the job `printer`.
  PRINTABORT(PrintOwner& owner, print::PRINTER& printer);

 protected:
  void BUTTONCLICK(QAbstractButton* control) override;

 private:
  PrintOwner& owner_;
  print::PRINTER& printer_;
};

// Runs `printer`'s job for `owner`: keeps it in the owner's OPRNTR, shows "Printing . . ."
// while it runs and removes it afterwards. A printer that cannot take the job ends the run
// with a message instead. TRUE when the job printed to its end.
bool PRINTJOB(PrintOwner& owner, print::PRINTER& printer);

}  // namespace printing
