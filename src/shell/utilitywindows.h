#pragma once
// The windows of the Utilities menu that their own modules provide, set before the shell is built.

#include <QString>
#include <QVariantList>
#include <functional>

class QWidget;

namespace shell {

// What the address-file selection answers: the file, and whether the editor is to open on it.
struct AddressFileChoice {
  QString CDATAFILE;
  bool LSELECT = false;
};

// The windows of the Utilities menu that their own modules provide; a command whose window is not
// set here is not offered.
struct UtilityWindows {
  // The graphics manager; its arguments as the caller gives them (none from the Graphics Manager
  // command). The shell keeps the window it got until the window is destroyed.
  std::function<QWidget*(QWidget* owner, const QVariantList& args)> DLGIMAGES;
  // The address-file selection, run modally with `preselect` chosen in its list.
  std::function<AddressFileChoice(QWidget* owner, const QString& preselect)> DLGFILESELECT;
  // The address editor on `file`, run modally. Its "&Return" calls the shell's EDITMERGE with the file.
  std::function<void(QWidget* owner, const QString& file)> MERGEEDIT;
  // A reference calendar; modeless, it destroys itself when closed.
  std::function<QWidget*(QWidget* owner)> REFCAL;
};
UtilityWindows& utilityWindows();

}  // namespace shell
