/*
 * Asks for a new name for a saved layout of one format. The form class only builds the controls.
 * RENAMELAYOUT fills the edit with the trimmed current name. On OK it normalises the typed text
 * with layouts::layoutName, refuses an empty result, and refuses a name that any undeleted layout
 * of the same format already has, ignoring case, by scanning a freshly opened layouts table. Only
 * CNEWNAME and the dialog's result leave the dialog; the table is only read.
 */
#include "layoutdialogs/renamelayout.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "gui/ask.h"
#include "gui/codepageentry.h"
#include "layoutdialogs/dialogframe.h"
#include "layouts/layouts.h"

namespace layoutdialogs {

DLGRENAMELAYOUT::DLGRENAMELAYOUT(QWidget* owner) : gui::DIALOGWINDOW(owner) {
  setObjectName(QStringLiteral("DLGRENAMELAYOUT"));
  const gui::DialogUnits du(QStringLiteral("MS Sans Serif"), 8);
  makeFrame(*this, du, 225, 61, QStringLiteral("Rename selected layout"));
  SINGLELINEEDIT1 = singleLineEdit(*this, du, "SINGLELINEEDIT1", 10, 19, 205, 13);
  PUSHBUTTON1 = pushButton(*this, du, "PUSHBUTTON1", QStringLiteral("&OK"), 40, 41, 53, 12);
  PUSHBUTTON2 = pushButton(*this, du, "PUSHBUTTON2", QStringLiteral("&Cancel"), 132, 41, 54, 12);
  FIXEDTEXT1 = fixedText(*this, du, "FIXEDTEXT1", QStringLiteral("Enter new name"), 8, 6, 80, 12);
  dispatchClicks({PUSHBUTTON1, PUSHBUTTON2});
}

RENAMELAYOUT::RENAMELAYOUT(QWidget* owner, const QString& currentName, const QString& formatId)
    : DLGRENAMELAYOUT(owner), formatId_(formatId.trimmed()) {
  SINGLELINEEDIT1->setText(currentName.trimmed());
  gui::keepToCodePage(SINGLELINEEDIT1, QStringLiteral("Layout name"));
}

int RENAMELAYOUT::SHOW() { return showModal(*this); }

void RENAMELAYOUT::BUTTONCLICK(QAbstractButton* button) {
  // Upper-casing makes the match independent of the case the object names were given in.
  const QString name = button->objectName().toUpper();
  if (name == QLatin1String("PUSHBUTTON1")) {
    const QString newName = layouts::layoutName(SINGLELINEEDIT1->text());
    // A layout without a name could not be told from a new one when it is opened.
    if (newName.isEmpty()) {
      QApplication::beep();
      SINGLELINEEDIT1->setFocus();
      return;
    }
    CNEWNAME = newName;
    // The layout being renamed is in the table too, so retyping its own name in any letter case
    // counts as taken.
    if (!nameTaken(CNEWNAME)) {
      done(1);
      return;
    }
    // After the message the dialog stays open for another name.
    gui::messageBox(this, QStringLiteral("Name already exists."), QStringLiteral("Please enter a different name."),
                    gui::Icon::Error, gui::Buttons::Ok);
  } else if (name == QLatin1String("PUSHBUTTON2")) {
    done(0);
  }
}

bool RENAMELAYOUT::nameTaken(const QString& newName) const {
  layouts::LAYOUTS table;
  // A table that is not open reports no clash, so the name is accepted.
  if (!table.USED()) return false;
  const QString wanted = newName.toUpper();
  // Starts the search from the first record, so every record is tested.
  table.GOTOP();
  const bool found = table.LOCATE([&] {
    return !table.DELETED() && table.FOID() == formatId_ && layouts::layoutName(table.LODE()).toUpper() == wanted;
  });
  table.CLOSE();
  return found;
}

}  // namespace layoutdialogs
