#pragma once
// The graphics manager: keeps the image library folder ("assets" in the data
// folder). It lists the folder's pictures by type, previews the chosen one,
// renames and deletes files, saves scans into the folder and hands the
// previewed file to designer pictures by dragging it out.
//
// It runs modeless (the shell shows it and returns), so the designer windows
// stay usable and take the drops; the shell keeps one instance, which is
// destroyed when it ends.

#include <QDialog>

#include "gui/dialogwindow.h"
#include <QPoint>
#include <QStringList>
#include <QVariant>
#include <array>
#include <memory>
#include <optional>

#include "files/filespec.h"
#include "imaging/zeltwain.h"

class QAbstractButton;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMimeData;
class QPushButton;

namespace imaging {

class ACONTROL;

// The image library folder, resolved in the data folder.
QString imageLibraryFolder();

// The bare names of the image library's pictures of the types ticked in `types` (BMP, JPG,
// PCX, TIF, in that order), sorted as a list box sorts them: letter case ignored.
QStringList imageLibraryFiles(const std::array<bool, 4>& types);

// What a file drag hands over: the files as local file URLs.
QMimeData* fileDragData(const QStringList& files);

// Renames the file `from` within its folder to `newName`. FALSE, touching
// nothing, for an empty name, a name with characters file names may not hold,
// a name that another file or folder already has (letter case ignored), or a
// file system refusal.
bool renameInFolder(const QString& from, const QString& newName);

// "Rename file": asks for the new name of one file and renames it in place.
class DLGRENAME : public gui::DIALOGWINDOW {
  Q_OBJECT
 public:
  // `file` null: no file is kept, and every rename fails.
  DLGRENAME(QWidget* owner, const files::FILESPEC* file);

  // The name typed, without surrounding blanks, after "&Rename" was pressed.
  QString CNEWNAME;
  // 1 after a successful rename.
  int RESULT() const { return result(); }

  QLineEdit* SINGLELINEEDIT1 = nullptr;
  QLabel* FIXEDTEXT1 = nullptr;
  QPushButton* PUSHBUTTON1 = nullptr;  // "&Rename"
  QPushButton* PUSHBUTTON2 = nullptr;  // "&Cancel"

  void BUTTONCLICK(QAbstractButton* button);

 private:
  std::optional<files::FILESPEC> file_;
};

class DLGIMAGES : public gui::DIALOGWINDOW, public ZelTwainOwner {
  Q_OBJECT
 public:
  // `preselect`: the file name to make current. `library` makes the scanner's
  // source manager; empty: the program's.
  explicit DLGIMAGES(QWidget* owner = nullptr, const QString& preselect = {}, ZELTWAIN::Library library = {});
  ~DLGIMAGES() override;

  // The shell's factory: `args` = (name to preselect, ...), further ones ignored.
  static QWidget* create(QWidget* owner, const QVariantList& args);

  QListWidget* LISTBOX1 = nullptr;
  QLabel* FIXEDTEXT1 = nullptr;
  QPushButton* PUSHBUTTON1 = nullptr;  // "&Rename"
  QPushButton* PUSHBUTTON2 = nullptr;  // "&Delete"
  QLabel* FIXEDTEXT2 = nullptr;
  QCheckBox* CHECKBOX1 = nullptr;      // BMP
  QCheckBox* CHECKBOX2 = nullptr;      // JPG
  QCheckBox* CHECKBOX3 = nullptr;      // PCX
  QCheckBox* CHECKBOX4 = nullptr;      // TIF
  QPushButton* PUSHBUTTON3 = nullptr;  // "&Cancel"
  QPushButton* PUSHBUTTON4 = nullptr;  // "Scan &new image"
  ACONTROL* TWAINIMG = nullptr;        // the preview

  // The bare name of the file last previewed or saved by a scan.
  QString CFILE;

  ZELTWAIN& SCANNER() const { return *scanner_; }

  // Rebuilds the list from the ticked types and makes `select` (or item 1) current.
  void GETFILES(const QString& select = {});
  // The 1-based position of the item named `name` (letter case ignored); 0 for none.
  int FINDITEM(const QString& name) const;
  // The current item's text without surrounding blanks; empty without one.
  QString currentName() const;
  // The current item's 1-based position; 0 without one.
  int currentItem() const;
  // The path of `name` in the image library folder.
  static QString pathOf(const QString& name);

  void LISTBOXSELECT();
  void BUTTONCLICK(QAbstractButton* button);
  // Saves one scanned DIB into the image library folder under a name the user chooses.
  void SCANSAVE(twain::HGLOBAL hDib);
  // TRUE disables "&Rename"; anything but a logical counts as FALSE.
  void SETNOSEL(const QVariant& on);
  // Ends the graphics manager; shown modeless, it is destroyed.
  void ENDDIALOG();
  void reject() override;

  // The scanner's owner.
  QWidget* HANDLE() const override { return const_cast<DLGIMAGES*>(this); }
  void ONTWAINDIBACQUIRE(twain::HGLOBAL hDib) override;
  void ONTWAINERROR(int code) override;

  // The files the next drag out of the preview hands over.
  const QStringList& dragList() const { return dragList_; }

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  // Runs the file drag of `files` (blocks until it is dropped or given up).
  virtual void STARTDRAG(const QStringList& files);

 private:
  void POSTINIT(const QString& preselect);
  void RENAME_();
  void DELETE_();
  void showCurrent_();
  void setCurrent_(int item);
  bool pressOnPreview_(const QPoint& p) const;

  std::unique_ptr<ZELTWAIN> scanner_;
  QPoint pressPoint_;
  QStringList dragList_;
  bool noSelection_ = false;
  bool pressed_ = false;  // left button held since a press that may start a drag
  bool selecting_ = false;  // the program moves the current item: no selection event
};

}  // namespace imaging
