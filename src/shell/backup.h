#pragma once
// Backup and restore of the data files: the forms table, the layouts table with its
// memo file and every other table and memo file, copied between the data folder and
// a folder the user chooses.

#include "gui/dialogwindow.h"
#include <QStringList>
#include <QVariant>

class QAbstractButton;
class QLabel;
class QPushButton;

namespace shell {

class STANDARDSHELLWINDOW;

// The confirmation: mode 1 backup, mode 2 restore. RESULT 1 for "&Yes", 0 otherwise;
// "&Help" shows the quick help and leaves the dialog open.
class DLGBACKUP : public gui::DIALOGWINDOW {
  Q_OBJECT
 public:
  DLGBACKUP(QWidget* owner, int mode);

  QLabel* FIXEDTEXT1 = nullptr;
  QPushButton* PUSHBUTTON1 = nullptr;
  QPushButton* PUSHBUTTON2 = nullptr;
  QPushButton* PUSHBUTTON3 = nullptr;

  void QUICKHELP();

 protected:
  void BUTTONCLICK(QAbstractButton* control) override;

 private:
  void POSTINIT(int mode);
};

// The warning before a restore overwrites newer files: RESULT 1 for "&Yes, continue".
class DLGNEWER : public gui::DIALOGWINDOW {
  Q_OBJECT
 public:
  explicit DLGNEWER(QWidget* owner, const QVariant& extra = {});

  QPushButton* PUSHBUTTON1 = nullptr;
  QPushButton* PUSHBUTTON2 = nullptr;
  QLabel* FIXEDTEXT1 = nullptr;

 protected:
  void BUTTONCLICK(QAbstractButton* control) override;
};

// The table and memo files of `folder` (the data folder when empty) other than the
// three main files: every "*.dbf", then every "*.dbt", names without folder.
QStringList GETFILES(const QString& folder = {});

// TRUE when the data-folder file was changed later than its backup copy (date, then
// time to the second); FALSE when either is missing.
bool ISFILENEWER(const QString& dataFile, const QString& backupFile);

// TRUE when `folder` is the data folder itself, by canonical paths.
bool ISDATAFOLDER(const QString& folder);

// The commands "&Backup" and "&Restore". A backup replaces the set in its folder whole or
// not at all, and carries a list of its files (backupset.txt) with their sizes and
// checksums; a restore takes only a whole set (one whose files are as listed, or, for a
// backup made before sets were listed, whose layouts' texts lie inside their memo file),
// exactly the files its list names, and replaces the data folder's files whole or not at all.
// The chosen folder is input: a list or journal found there that names anything but the
// program's own files in it is refused before any file is touched.
void SAVEDATAFILES(STANDARDSHELLWINDOW& shell);
void GETDATAFILES(STANDARDSHELLWINDOW& shell);

}  // namespace shell
