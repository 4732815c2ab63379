/*
 * Records filters, style flags, a folder and an initial name, then applies them all to a Qt file
 * dialog in one pass of run_. run_ calls INITDLG before showing, routes events to DISPATCH, queues
 * ENDINITDLG and calls DESTROY on close. It keeps the names the user chose for FILENAME. dialog_
 * points at the dialog only while run_ is executing.
 */
#include "utilities/gui/zelstandardfiledialog.h"

#include <QFileDialog>
#include <QTimer>

namespace utilities {

ZELSTANDARDFILEDIALOG::ZELSTANDARDFILEDIALOG(QWidget* owner, const QString& fileName)
    : owner_(owner), initialName_(fileName) {}

ZELSTANDARDFILEDIALOG& ZELSTANDARDFILEDIALOG::SETFILTER(const Value& patterns, const Value& descriptions, int index) {
  QStringList p, d;
  bool ok = false;
  if (patterns.isText() && descriptions.isText()) {
    p = {patterns.text()};
    d = {descriptions.text()};
    ok = true;
  } else if (patterns.isArray() && descriptions.isArray()) {
    for (const Value& v : *patterns.toArray()) p.append(v.toText());
    for (const Value& v : *descriptions.toArray()) d.append(v.toText());
    ok = true;
  }
  // Filters are stored in pairs, description first: pattern "*.txt" with description "Text" gives
  // filters_ = ["Text", "*.txt"].
  if (ok && !p.isEmpty() && p.size() == d.size()) {
    filters_.clear();
    for (qsizetype i = 0; i < p.size(); ++i) filters_ << d[i] << p[i];
  }
  filterIndex_ = index;
  return *this;
}

ZELSTANDARDFILEDIALOG& ZELSTANDARDFILEDIALOG::SETSTYLE(quint32 style, bool add) {
  // Example: the default 0x80030 with SETSTYLE(OFN_SHOWHELP, false) becomes 0x80020.
  flags_ = add ? (flags_ | style) : (flags_ & ~style);
  return *this;
}

Value ZELSTANDARDFILEDIALOG::FILENAME() const {
  if (chosen_.isEmpty()) return {};
  if (chosen_.size() == 1) return Value(chosen_.first());
  ValueArray list;
  for (const QString& s : chosen_) list.append(Value(s));
  return Value::array(list);
}

QString ZELSTANDARDFILEDIALOG::INITIALDIRECTORY(const Value& dir) {
  if (dir.isText()) initialDir_ = dir.text();
  return initialDir_;
}

void ZELSTANDARDFILEDIALOG::INITDLG(QFileDialog*) {}

bool ZELSTANDARDFILEDIALOG::eventFilter(QObject* watched, QEvent* event) {
  // Only events of the dialog that run_ is showing reach DISPATCH; a TRUE answer swallows the
  // event.
  if (watched == dialog_ && DISPATCH(dialog_, event)) return true;
  return QObject::eventFilter(watched, event);
}

bool ZELSTANDARDFILEDIALOG::run_(bool save) {
  // Cleared first, so a cancelled run leaves FILENAME with none.
  chosen_.clear();
  QFileDialog dialog(owner_);
  dialog_ = &dialog;
  // Qt's non-native dialog, whose labels setLabelText can change.
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  if (save) {
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !(flags_ & OFN_OVERWRITEPROMPT));
  } else {
    dialog.setFileMode((flags_ & OFN_ALLOWMULTISELECT) ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
  }
  if (!CAPTION.isEmpty()) dialog.setWindowTitle(CAPTION);
  if (!DEFEXT.isEmpty()) dialog.setDefaultSuffix(DEFEXT);
  if (!initialDir_.isEmpty()) dialog.setDirectory(initialDir_);
  QStringList nameFilters;
  for (qsizetype i = 0; i + 1 < filters_.size(); i += 2) {
    QString pattern = filters_[i + 1];
    // A pattern "*.txt;*.text" with description "Text" becomes the filter "Text (*.txt *.text)".
    nameFilters << QStringLiteral("%1 (%2)").arg(filters_[i], pattern.replace(QLatin1Char(';'), QLatin1Char(' ')));
  }
  if (!nameFilters.isEmpty()) {
    dialog.setNameFilters(nameFilters);
    // filterIndex_ counts from 1; an index outside the list leaves Qt's own choice.
    if (filterIndex_ >= 1 && filterIndex_ <= nameFilters.size()) dialog.selectNameFilter(nameFilters[filterIndex_ - 1]);
  }
  // An initial name with wildcards is a pattern, not a name to preselect.
  const QString initial = initialName_.left(260);
  if (!initial.isEmpty() && !initial.contains(QLatin1Char('*')) && !initial.contains(QLatin1Char('?')))
    dialog.selectFile(initial);
  INITDLG(&dialog);
  dialog.installEventFilter(this);
  // Queued with zero delay, so ENDINITDLG runs once exec has started its loop; with the dialog as
  // context, the call is dropped if the dialog is gone.
  QTimer::singleShot(0, &dialog, [this, &dialog] { ENDINITDLG(&dialog); });
  const bool chose = dialog.exec() == QDialog::Accepted;
  // DESTROY gets the dialog while it still exists, before dialog_ is cleared.
  DESTROY(&dialog);
  dialog_ = nullptr;
  if (!chose) return false;
  // Exactly what was chosen: several names as the folder followed by the bare names.
  const QStringList files = dialog.selectedFiles();
  if (files.size() == 1) {
    chosen_ = files;
  } else if (files.size() > 1) {
    // For example, /a/x.png and /a/y.png give ["/a", "x.png", "y.png"]; the folder comes from the
    // first name.
    chosen_ << QFileInfo(files.first()).absolutePath();
    for (const QString& f : files) chosen_ << QFileInfo(f).fileName();
  }
  return !chosen_.isEmpty();
}

}  // namespace utilities
