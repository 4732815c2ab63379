/*
 * Shows a modeless "Printing . . ." box while a job runs and lets its Cancel stop the job.
 * PRINTJOB gives runJob a step that, when the owner shows progress, opens a PRINTABORT and returns
 * a closer that deletes it; Cancel aborts the printer, clears the owner's OPRNTR and ends the box.
 */
#include "printing/printabort.h"

#include "printing/ownerwindow.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "gui/ask.h"
#include "gui/dialogunits.h"
#include "printrun/printer.h"
#include "printrun/printowner.h"

namespace printing {

PRINTABORTDLG::PRINTABORTDLG(QWidget* parent) : gui::DIALOGWINDOW(parent) {
  setObjectName(QStringLiteral("PRINTABORTDLG"));
  setWindowTitle(QStringLiteral("Printing . . ."));
  setModal(false);
  // Caption without a system menu: the dialog goes away with its job or by Cancel.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  const gui::DialogUnits du(QStringLiteral("MS Sans Serif"), 8);
  setFont(du.font());
  setFixedSize(du.size(166, 36));
  FIXEDTEXT1 = new QLabel(QStringLiteral("Print job in progress . ."), this);
  FIXEDTEXT1->setObjectName(QStringLiteral("FIXEDTEXT1"));
  du.place(FIXEDTEXT1, 10, 12, 77, 12);
  PUSHBUTTON1 = new QPushButton(QStringLiteral("&Cancel"), this);
  PUSHBUTTON1->setObjectName(QStringLiteral("PUSHBUTTON1"));
  PUSHBUTTON1->setAutoDefault(false);
  du.place(PUSHBUTTON1, 99, 11, 53, 13);
  dispatchClicks({PUSHBUTTON1});
}

PRINTABORT::PRINTABORT(PrintOwner& owner, print::PRINTER& printer)
    : PRINTABORTDLG(ownerWindow(owner)), owner_(owner), printer_(printer) {}

void PRINTABORT::BUTTONCLICK(QAbstractButton* control) {
  if (control && control->objectName().toUpper() == QLatin1String("PUSHBUTTON1")) {
    printer_.ABORT();
    owner_.OPRNTR = nullptr;
    ENDDIALOG();
  }
}

bool PRINTJOB(PrintOwner& owner, print::PRINTER& printer) {
  return runJob(owner, printer, [&owner, &printer]() -> std::function<void()> {
    // An empty closer: no box is shown.
    if (!owner.showsProgress()) return {};
    QPointer<PRINTABORT> progress = new PRINTABORT(owner, printer);
    // Ending or closing the box must not delete it, since the returned closer does; the QPointer
    // turns that delete into a no-op if the widget is already gone.
    progress->setAttribute(Qt::WA_DeleteOnClose, false);
    progress->show();
    return [progress] { delete progress.data(); };
  });
}

}  // namespace printing
