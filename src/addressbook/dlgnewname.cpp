/*
 * Shows the current file name for editing and renames the file with RENAMEADDRESSFILE, passing
 * only the name part of path_. Success closes the dialog with 1 and leaves the new name in
 * CNEWNAME. Any failure shows a message and keeps the dialog open for another try.
 */
#include "addressbook/dlgnewname.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "gui/ask.h"
#include "layoutdialogs/dialogframe.h"
#include "merge/addressfiles.h"

namespace addressbook {

using namespace layoutdialogs;

DLGNEWNAME::DLGNEWNAME(QWidget* owner, const QString& path) : DIALOGWINDOW(owner), path_(path) {
  setObjectName(QStringLiteral("DLGNEWNAME"));
  const gui::DialogUnits du;
  makeFrame(*this, du, 210, 54, QStringLiteral("Rename File"));
  FIXEDTEXT1 = fixedText(*this, du, "FIXEDTEXT1", QStringLiteral("New name"), 8, 10, 60, 10);
  SINGLELINEEDIT1 = singleLineEdit(*this, du, "SINGLELINEEDIT1", 70, 8, 132, 12);
  PUSHBUTTON1 = pushButton(*this, du, "PUSHBUTTON1", QStringLiteral("&Rename"), 46, 32, 50, 14);
  PUSHBUTTON2 = pushButton(*this, du, "PUSHBUTTON2", QStringLiteral("&Cancel"), 114, 32, 50, 14);
  dispatchClicks({PUSHBUTTON1, PUSHBUTTON2});
  // The edit starts with the old name, without its folder.
  SINGLELINEEDIT1->setText(QFileInfo(path).fileName());
}

int DLGNEWNAME::SHOW() { return showModal(*this); }

void DLGNEWNAME::BUTTONCLICK(QAbstractButton* button) {
  const QString name = nameOf(button);
  if (name == QLatin1String("PUSHBUTTON1")) renameFile();
  else if (name == QLatin1String("PUSHBUTTON2")) done(0);
}

void DLGNEWNAME::renameFile() {
  const QString typed = SINGLELINEEDIT1->text().trimmed();
  // An empty name would leave a file called ".dbf" that the list never shows again.
  CNEWNAME = typed.isEmpty() ? QString() : merge::NEWFILENAME(typed);
  QString error;
  // Starts true so an empty name, which skips the rename, gets the invalid-name message. Otherwise
  // the value RENAMEADDRESSFILE leaves here picks the message.
  bool badName = true;
  // The check for emptiness comes first, so no rename is tried without a name.
  if (!CNEWNAME.isEmpty() && merge::RENAMEADDRESSFILE(QFileInfo(path_).fileName(), CNEWNAME, &error, &badName)) {
    done(1);
    return;
  }
  // A name the user can change is asked for again; any other refusal says why.
  gui::messageBox(this, QStringLiteral("Error renaming file"),
                  badName ? QStringLiteral("Invalid or duplicate file name.")
                          : QStringLiteral("The file cannot be renamed: %1.").arg(error),
                  gui::Icon::Warning, gui::Buttons::Ok);
}

}  // namespace addressbook
