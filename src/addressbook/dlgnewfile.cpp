/*
 * Asks for a name and turns it into a file name with NEWFILENAME. An invalid or existing name gets
 * a message and the dialog stays open. The file is then made from the template or, in copy mode,
 * from the file chosen in the owning selection. done(1) runs only once MAKEADDRESSFILE has
 * succeeded, so CFILENAME then names a file that exists.
 */
#include "addressbook/dlgnewfile.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "addressbook/dlgfileselect.h"
#include "files/datafolder.h"
#include "gui/ask.h"
#include "layoutdialogs/dialogframe.h"
#include "merge/addressfiles.h"

namespace addressbook {

using namespace layoutdialogs;

DLGNEWFILE::DLGNEWFILE(QWidget* owner, bool copy) : DIALOGWINDOW(owner), LCOPY(copy) {
  setObjectName(QStringLiteral("DLGNEWFILE"));
  const gui::DialogUnits du;
  // The copy flag picks only the title here; make() reads LCOPY for the source.
  makeFrame(*this, du, 210, 54, copy ? QStringLiteral("Copy to new file") : QStringLiteral("Open new file"));
  FIXEDTEXT1 = fixedText(*this, du, "FIXEDTEXT1", QStringLiteral("Enter new file name:"), 8, 10, 72, 10);
  SINGLELINEEDIT1 = singleLineEdit(*this, du, "SINGLELINEEDIT1", 82, 8, 120, 12);
  PUSHBUTTON1 = pushButton(*this, du, "PUSHBUTTON1", QStringLiteral("&OK"), 46, 32, 50, 14);
  PUSHBUTTON2 = pushButton(*this, du, "PUSHBUTTON2", QStringLiteral("&Cancel"), 114, 32, 50, 14);
  dispatchClicks({PUSHBUTTON1, PUSHBUTTON2});
}

int DLGNEWFILE::SHOW() { return showModal(*this); }

void DLGNEWFILE::BUTTONCLICK(QAbstractButton* button) {
  const QString name = nameOf(button);
  if (name == QLatin1String("PUSHBUTTON1")) make();
  else if (name == QLatin1String("PUSHBUTTON2")) done(0);
}

void DLGNEWFILE::make() {
  CFILENAME = SINGLELINEEDIT1->text().trimmed();
  // An empty name does nothing: no message, and the dialog stays open.
  if (CFILENAME.isEmpty()) return;
  // The checks below test this converted name, not the text as typed.
  CFILENAME = merge::NEWFILENAME(CFILENAME);
  if (!merge::VALIDFILENAME(CFILENAME)) {
    // A name with a folder in it would make the file outside the data folder.
    gui::messageBox(this, QStringLiteral("Invalid file name"), QStringLiteral("Select a different file name"),
                    gui::Icon::Warning, gui::Buttons::Ok);
    return;
  }
  if (merge::ADDRESSFILEEXISTS(CFILENAME)) {
    gui::messageBox(this, QStringLiteral("File already exists"), QStringLiteral("Select a different file name"),
                    gui::Icon::Warning, gui::Buttons::Ok);
    return;
  }
  // The template stays the source when the owner is not a file selection or its chosen file is no
  // longer there.
  QString source = merge::TEMPLATEPATH();
  if (LCOPY)
    if (auto* selection = qobject_cast<DLGFILESELECT*>(parentWidget()))
      if (merge::ADDRESSFILEEXISTS(selection->LISTBOX1())) source = files::inDataFolder(selection->LISTBOX1());
  QString error;
  if (!merge::MAKEADDRESSFILE(CFILENAME, source, &error)) {
    // The dialog stays open, so no name of a file that is not there is handed back.
    gui::messageBox(this, QStringLiteral("File not made"),
                    QStringLiteral("%1 could not be made: %2").arg(CFILENAME, error), gui::Icon::Warning,
                    gui::Buttons::Ok);
    return;
  }
  // Closing with 1 tells the file selection to take CFILENAME.
  done(1);
}

}  // namespace addressbook
