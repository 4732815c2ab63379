#pragma once
// ZELSTANDARDFILEDIALOG: the common base of the Open and Save As dialogs, over Qt's
// own file dialog so that its controls can be relabelled. It keeps the filters, the
// style flags, the initial name and folder, and reads back exactly the chosen names.
// Subclasses receive the dialog's set-up and events through INITDLG, ENDINITDLG,
// DISPATCH and DESTROY.

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include "utilities/value.h"

class QFileDialog;

namespace utilities {

enum : quint32 {
  OFN_READONLY = 0x1, OFN_OVERWRITEPROMPT = 0x2, OFN_HIDEREADONLY = 0x4, OFN_NOCHANGEDIR = 0x8,
  OFN_SHOWHELP = 0x10, OFN_ENABLEHOOK = 0x20, OFN_ENABLETEMPLATE = 0x40, OFN_ALLOWMULTISELECT = 0x200,
  OFN_PATHMUSTEXIST = 0x800, OFN_FILEMUSTEXIST = 0x1000, OFN_EXPLORER = 0x80000,
};

class ZELSTANDARDFILEDIALOG : public QObject {
  Q_OBJECT
 public:
  explicit ZELSTANDARDFILEDIALOG(QWidget* owner = nullptr, const QString& fileName = QStringLiteral("*.*"));

  virtual bool SHOW() { return false; }
  // Two texts, or two lists of equal, non-zero length; anything else keeps the
  // filters. The index (from 1) is taken in every case.
  ZELSTANDARDFILEDIALOG& SETFILTER(const Value& patterns, const Value& descriptions, int index = 1);
  ZELSTANDARDFILEDIALOG& SETSTYLE(quint32 style, bool add = true);
  quint32 flags() const { return flags_; }
  // None when nothing was chosen; one path as a text; several as a list (the folder
  // first, then the names).
  Value FILENAME() const;
  void FILENAME(const QString& initial) { initialName_ = initial; }
  QString INITIALDIRECTORY() const { return initialDir_; }
  QString INITIALDIRECTORY(const Value& dir);
  QStringList filterList() const { return filters_; }
  int filterIndex() const { return filterIndex_; }

  QString CAPTION;
  QString DEFEXT;

 protected:
  // Runs Qt's dialog in the given mode; TRUE when the user chose.
  bool run_(bool save);
  // Called with the dialog before it shows, once it is shown, for each of its events
  // (TRUE: handled), and when it closes.
  virtual void INITDLG(QFileDialog* dialog);
  virtual void ENDINITDLG(QFileDialog*) {}
  virtual bool DISPATCH(QFileDialog*, QEvent*) { return false; }
  virtual void DESTROY(QFileDialog*) {}
  bool eventFilter(QObject* watched, QEvent* event) override;

  QPointer<QWidget> owner_;

 private:
  QStringList chosen_;
  QStringList filters_;  // description, pattern, description, pattern...
  int filterIndex_ = 1;
  quint32 flags_ = OFN_EXPLORER | OFN_ENABLEHOOK | OFN_SHOWHELP;
  QString initialDir_;
  QString initialName_;
  QPointer<QFileDialog> dialog_;
};

}  // namespace utilities
