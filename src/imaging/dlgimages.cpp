/*
 * Implements the image library dialog and its helpers. GETFILES rebuilds the list from the ticked
 * type boxes. A user's pick goes through LISTBOXSELECT to CFILE and the preview control, while
 * selecting_ keeps row changes the program makes from doing the same. Rename and Delete act on the
 * current item, then rebuild the list and restore a position. A scan is copied out of its global
 * block, saved into the library folder and selected. A left press on the preview arms a drag of
 * the shown file, which starts once the mouse has moved far enough.
 */
#include "imaging/dlgimages.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDrag>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>
#include <algorithm>

#include "files/datafolder.h"
#include "gui/ask.h"
#include "gui/dialogunits.h"
#include "imaging/acontrol.h"
#include "imaging/bmpwriter.h"
#include "render/picturefiles.h"
#include "imaging/twaintexts.h"
#include "twain/globalmem.h"

namespace imaging {

namespace {

using gui::control;

// Auto-default is turned off so that Enter in the dialog does not press whichever button last had
// focus.
QPushButton* button(QWidget* parent, const char* name, const QString& text, const gui::DialogUnits& du, int x,
                    int y, int w, int h) {
  auto* b = control<QPushButton>(parent, name, text, du, x, y, w, h);
  b->setAutoDefault(false);
  return b;
}

void frame(QDialog* d, const gui::DialogUnits& du, int w, int h, const QString& caption) {
  d->setWindowTitle(caption);
  d->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  d->setFont(du.font());
  d->setFixedSize(du.size(w, h));
}

const QString kScanCaption = QStringLiteral("Save scanned image as .BMP file");

// The types the check boxes stand for, in the order they are listed.
const char* const kPatterns[] = {"*.bmp", "*.jpg", "*.pcx", "*.tif"};

}  // namespace

QString imageLibraryFolder() { return files::inDataFolder(QStringLiteral("assets")); }

QStringList imageLibraryFiles(const std::array<bool, 4>& types) {
  QStringList names;
  const QString folder = imageLibraryFolder();
  for (int i = 0; i < 4; ++i) {
    if (!types[size_t(i)]) continue;
    for (const QString& path : files::glob(folder, QString::fromLatin1(kPatterns[i])))
      names << QFileInfo(path).fileName();
  }
  // Names equal under case-insensitive order fall back to exact comparison, so "A.bmp" comes
  // before "a.bmp".
  std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
    const int c = a.compare(b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
  });
  return names;
}

QMimeData* fileDragData(const QStringList& files) {
  // Returned unowned; QDrag::setMimeData in STARTDRAG takes ownership of it.
  auto* data = new QMimeData;
  QList<QUrl> urls;
  for (const QString& f : files) urls << QUrl::fromLocalFile(QFileInfo(f).absoluteFilePath());
  data->setUrls(urls);
  return data;
}

bool renameInFolder(const QString& from, const QString& newName) {
  if (newName.isEmpty() || newName == QLatin1String(".") || newName == QLatin1String("..")) return false;
  // Names stay usable on the platform the stored layouts come from, and a
  // backslash would read as a folder there.
  for (const QChar c : newName)
    if (c.unicode() < 32 || QStringLiteral("\\/:*?\"<>|").contains(c)) return false;
  const QFileInfo source(from);
  if (!source.exists() || !source.isFile()) return false;
  const QString target = source.absolutePath() + QLatin1Char('/') + newName;
  // Renaming to the very same name succeeds without touching the disk.
  if (target == source.absoluteFilePath()) return true;
  // Names ignore letter case: another file of the same name in other letters is
  // a duplicate, the file itself in other letters is not.
  const QFileInfo existing(files::resolve(target));
  // Comparing canonical paths lets "pic.bmp" become "PIC.bmp": the existing match is the source
  // itself.
  if (existing.exists() && existing.canonicalFilePath() != source.canonicalFilePath()) return false;
  return QFile::rename(source.absoluteFilePath(), target);
}

// --- DLGRENAME ----------------------------------------------------------------------------------

DLGRENAME::DLGRENAME(QWidget* owner, const files::FILESPEC* file) : gui::DIALOGWINDOW(owner) {
  setObjectName(QStringLiteral("DLGRENAME"));
  const gui::DialogUnits du(QStringLiteral("MS Shell Dlg"), 8);
  frame(this, du, 263, 55, QStringLiteral("Rename file"));
  SINGLELINEEDIT1 = new QLineEdit(this);
  SINGLELINEEDIT1->setObjectName(QStringLiteral("SINGLELINEEDIT1"));
  du.place(SINGLELINEEDIT1, 56, 12, 191, 12);
  FIXEDTEXT1 = control<QLabel>(this, "FIXEDTEXT1", QStringLiteral("New name"), du, 10, 14, 42, 13);
  PUSHBUTTON1 = button(this, "PUSHBUTTON1", QStringLiteral("&Rename"), du, 58, 35, 53, 12);
  PUSHBUTTON2 = button(this, "PUSHBUTTON2", QStringLiteral("&Cancel"), du, 151, 35, 53, 12);
  for (QPushButton* b : {PUSHBUTTON1, PUSHBUTTON2})
    connect(b, &QPushButton::clicked, this, [this, b] { BUTTONCLICK(b); });

  if (file) {
    file_ = *file;
    // The field starts with the full current name, extension included, so the user edits it rather
    // than retypes it.
    SINGLELINEEDIT1->setText(file->FILENAME() + file->EXTENSION());
  }
  SINGLELINEEDIT1->setFocus();
}

void DLGRENAME::BUTTONCLICK(QAbstractButton* b) {
  if (b == PUSHBUTTON1) {
    CNEWNAME = SINGLELINEEDIT1->text().trimmed();
    // The new name is used exactly as typed: no extension is added or kept.
    if (file_ && renameInFolder(file_->FULLPATH(), CNEWNAME)) {
      // Result 1 tells the caller the rename happened and CNEWNAME holds the new name.
      done(1);
      return;
    }
    gui::messageBox(this, QStringLiteral("Error renaming file"), QStringLiteral("Invalid or duplicate file name."),
                    gui::Icon::Warning, gui::Buttons::Ok);
  } else if (b == PUSHBUTTON2) {
    done(0);
  }
}

// --- DLGIMAGES ----------------------------------------------------------------------------------

DLGIMAGES::DLGIMAGES(QWidget* owner, const QString& preselect, ZELTWAIN::Library library) : gui::DIALOGWINDOW(owner) {
  setObjectName(QStringLiteral("DLGIMAGES"));
  const gui::DialogUnits du(QStringLiteral("MS Shell Dlg"), 8);
  frame(this, du, 279, 234, QStringLiteral("Select an image"));

  LISTBOX1 = new QListWidget(this);
  LISTBOX1->setObjectName(QStringLiteral("LISTBOX1"));
  LISTBOX1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  LISTBOX1->setSelectionMode(QAbstractItemView::SingleSelection);
  du.place(LISTBOX1, 143, 14, 132, 212);
  FIXEDTEXT1 = control<QLabel>(this, "FIXEDTEXT1", QStringLiteral("Image selection list"), du, 144, 2, 88, 12);
  PUSHBUTTON1 = button(this, "PUSHBUTTON1", QStringLiteral("&Rename"), du, 7, 192, 33, 12);
  PUSHBUTTON2 = button(this, "PUSHBUTTON2", QStringLiteral("&Delete"), du, 55, 192, 33, 12);
  FIXEDTEXT2 = control<QLabel>(this, "FIXEDTEXT2", QStringLiteral("List files of type:"), du, 6, 155, 54, 13);
  CHECKBOX1 = control<QCheckBox>(this, "CHECKBOX1", QStringLiteral("BMP"), du, 7, 170, 30, 11);
  CHECKBOX2 = control<QCheckBox>(this, "CHECKBOX2", QStringLiteral("JPG"), du, 40, 170, 29, 11);
  CHECKBOX3 = control<QCheckBox>(this, "CHECKBOX3", QStringLiteral("PCX"), du, 74, 170, 30, 11);
  CHECKBOX4 = control<QCheckBox>(this, "CHECKBOX4", QStringLiteral("TIF"), du, 107, 170, 27, 11);
  PUSHBUTTON3 = button(this, "PUSHBUTTON3", QStringLiteral("&Cancel"), du, 102, 192, 34, 12);
  PUSHBUTTON4 = button(this, "PUSHBUTTON4", QStringLiteral("Scan &new image"), du, 34, 214, 74, 12);
  // Disabled, so that presses over the preview reach the dialog, which drags from it.
  TWAINIMG = new ACONTROL(this, 111, du.rect(12, 9, 118, 134), WS_CHILD | WS_VISIBLE | WS_BORDER | WS_DISABLED);
  TWAINIMG->setObjectName(QStringLiteral("TWAINIMG"));
  TWAINIMG->setAccessibleName(QStringLiteral("Scan Image"));

  // The check boxes share the handler with the push buttons; BUTTONCLICK sends them to the list
  // rebuild by object name.
  for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{PUSHBUTTON1, PUSHBUTTON2, CHECKBOX1, CHECKBOX2,
                                                                    CHECKBOX3, CHECKBOX4, PUSHBUTTON3, PUSHBUTTON4})
    connect(b, &QAbstractButton::clicked, this, [this, b] { BUTTONCLICK(b); });
  connect(LISTBOX1, &QListWidget::currentRowChanged, this, [this] {
    // selecting_ is set while GETFILES and setCurrent_ change rows, so only a user's pick reloads
    // the preview and CFILE.
    if (!selecting_) LISTBOXSELECT();
  });

  // The scanner gets no owner yet; POSTINIT hands it the dialog after the list and preview are set
  // up.
  scanner_ = std::make_unique<ZELTWAIN>(nullptr, std::move(library));
  POSTINIT(preselect);
  // Tab follows the dialog as it reads: the picture's side on the left, then the list.
  tabOrder({"CHECKBOX1", "CHECKBOX2", "CHECKBOX3", "CHECKBOX4", "PUSHBUTTON1", "PUSHBUTTON2", "PUSHBUTTON3", "PUSHBUTTON4", "LISTBOX1"});
}

DLGIMAGES::~DLGIMAGES() {
  // The scanner lets go of the dialog before the dialog's parts go.
  if (scanner_) scanner_->DESTROY();
}

QWidget* DLGIMAGES::create(QWidget* owner, const QVariantList& args) {
  const QVariant first = args.value(0);
  // Only a string first argument preselects; anything else opens the list at item 1.
  return new DLGIMAGES(owner, first.typeId() == QMetaType::QString ? first.toString() : QString());
}

void DLGIMAGES::POSTINIT(const QString& preselect) {
  for (QCheckBox* c : {CHECKBOX1, CHECKBOX2, CHECKBOX3, CHECKBOX4}) c->setChecked(true);
  GETFILES(preselect);
  TWAINIMG->IMAGEFIT(true);
  TWAINIMG->setPreview(true);
  const QString current = currentName();
  // The preview and CFILE are set only when the current file exists on disk.
  if (files::exists(pathOf(current))) {
    TWAINIMG->FILENAME(pathOf(current));
    CFILE = current;
  }
  update();
  scanner_->OWNER(this);
  // Looking for scanners may take seconds: the window shows meanwhile, the button dimmed, and
  // follows once they are known.
  PUSHBUTTON4->setEnabled(false);
  // The button comes back only if the scanner reports TWAIN available once it is ready.
  scanner_->WHENREADY(this, [this] { PUSHBUTTON4->setEnabled(scanner_->ISTWAINAVAILABLE()); });
}

QString DLGIMAGES::pathOf(const QString& name) { return imageLibraryCandidate(name); }

void DLGIMAGES::GETFILES(const QString& select) {
  const QStringList names = imageLibraryFiles(
      {CHECKBOX1->isChecked(), CHECKBOX2->isChecked(), CHECKBOX3->isChecked(), CHECKBOX4->isChecked()});
  // Clearing and refilling moves the current row; selecting_ keeps those changes from reaching
  // LISTBOXSELECT.
  selecting_ = true;
  LISTBOX1->clear();
  LISTBOX1->addItems(names);
  selecting_ = false;
  const int found = FINDITEM(select);
  // A missing or empty `select` makes item 1 current; on an empty list setCurrent_ ignores it and
  // no item is current.
  setCurrent_(found == 0 ? 1 : found);
}

int DLGIMAGES::FINDITEM(const QString& name) const {
  if (name.isEmpty()) return 0;
  for (int i = 0; i < LISTBOX1->count(); ++i)
    if (LISTBOX1->item(i)->text().compare(name, Qt::CaseInsensitive) == 0) return i + 1;
  return 0;
}

QString DLGIMAGES::currentName() const {
  const QListWidgetItem* item = LISTBOX1->currentItem();
  return item ? item->text().trimmed() : QString();
}

int DLGIMAGES::currentItem() const { return LISTBOX1->currentRow() + 1; }

void DLGIMAGES::setCurrent_(int item) {
  if (item < 1 || item > LISTBOX1->count()) return;
  selecting_ = true;
  LISTBOX1->setCurrentRow(item - 1);
  selecting_ = false;
}

void DLGIMAGES::showCurrent_() {
  const QString path = pathOf(currentName());
  if (!files::exists(path)) return;
  TWAINIMG->FILENAME(path);
  update();
  TWAINIMG->update();
}

void DLGIMAGES::LISTBOXSELECT() {
  const QString current = currentName();
  // Picking a name whose file has gone changes neither CFILE nor the preview.
  if (!files::exists(pathOf(current))) return;
  CFILE = current;
  showCurrent_();
}

void DLGIMAGES::BUTTONCLICK(QAbstractButton* b) {
  if (b == PUSHBUTTON1) {
    RENAME_();
  } else if (b == PUSHBUTTON2) {
    DELETE_();
  } else if (b == PUSHBUTTON3) {
    ENDDIALOG();
  } else if (b == PUSHBUTTON4) {
    scanner_->MODALACQUIRE();
  } else if (b && b->objectName().startsWith(QLatin1String("CHECKBOX"))) {
    // The list follows the new choice of types; the preview stays.
    GETFILES();
  }
}

void DLGIMAGES::RENAME_() {
  // Both the previewed file and the file to rename must still be there.
  if (!files::exists(pathOf(CFILE)) || !files::exists(pathOf(currentName()))) {
    // After the beep CFILE follows the list again, so the next Rename checks the current item.
    QApplication::beep();
    CFILE = currentName();
    return;
  }
  // The position is noted before the dialog so it can be restored when nothing was renamed.
  int noted = currentItem();
  const files::FILESPEC file(pathOf(currentName()));
  {
    // The rename dialog lives only in this block and is gone before the list is selected again.
    DLGRENAME rename(this, &file);
    gui::asker().dialog(rename);
    if (rename.RESULT() == 1) {
      GETFILES();
      // After a rename the new name is looked up; the result is 0 if its type is not ticked.
      noted = FINDITEM(rename.CNEWNAME);
    }
  }
  // Any position no longer in the list falls back to item 1.
  setCurrent_(noted >= 1 && noted <= LISTBOX1->count() ? noted : 1);
  showCurrent_();
  CFILE = currentName();
}

void DLGIMAGES::DELETE_() {
  const QString path = pathOf(currentName());
  if (!files::exists(path)) return;
  const int count = LISTBOX1->count();
  // When the last of 5 items is deleted the noted position is 4, the new last item; deleting item
  // 2 keeps 2, the file that followed it.
  const int noted = currentItem() == count ? count - 1 : currentItem();
  const int answer = gui::messageBox(this, QStringLiteral("Delete selected image file?"),
                                     QStringLiteral("The selected image file will be permanently deleted."),
                                     gui::Icon::Question, gui::Buttons::OkCancel);
  // The list is rebuilt and the noted position selected even when the user cancels.
  if (answer == gui::Ok) QFile::remove(files::resolve(path));
  GETFILES();
  setCurrent_(noted);
  // The file now shown is the one Rename works on.
  const QString current = currentName();
  if (files::exists(pathOf(current))) {
    CFILE = current;
    showCurrent_();
  }
}

void DLGIMAGES::SCANSAVE(twain::HGLOBAL hDib) {
  QByteArray dib;
  // If the block cannot be locked the DIB stays empty, and writing it later fails and shows the
  // error message.
  if (const void* p = twain::GlobalLock(hDib)) {
    dib = QByteArray(static_cast<const char*>(p), qsizetype(twain::GlobalSize(hDib)));
    twain::GlobalUnlock(hDib);
  }
  // The loop repeats only when the user declines to replace an existing file, asking for a name
  // again.
  for (;;) {
    gui::FileQuestion q;
    q.owner = this;
    q.caption = kScanCaption;
    q.folder = imageLibraryFolder();
    q.filter = QStringLiteral("Bitmap files (*.bmp *.BMP)");
    q.save = true;
    // The scan goes into the image library folder whatever folder the dialog
    // shows, so the question about replacing is asked below, about that file.
    q.confirmOverwrite = false;
    const gui::FileAnswer a = gui::asker().file(q);
    if (a.path.isEmpty()) break;
    // Only the bare name is kept, so a name chosen as other/scan1.bmp is saved as scan1.bmp in the
    // library.
    const QString name = QFileInfo(a.path).fileName().trimmed();
    if (name.isEmpty()) break;
    const QString target = files::resolve(pathOf(name));
    const QFileInfo existing(target);
    if (existing.exists()) {
      const int answer = gui::messageBox(
          this, kScanCaption,
          QStringLiteral("%1 already exists in the image library.\nDo you want to replace it?").arg(existing.fileName()),
          gui::Icon::Warning, gui::Buttons::YesNo);
      if (answer != gui::Yes) continue;  // back to the name
    }
    QDir().mkpath(imageLibraryFolder());
    if (!WRITEDIBBMP(dib, target)) {
      gui::messageBox(this, QStringLiteral("Error"), twainErrorText(102), gui::Icon::Error, gui::Buttons::Ok);
      break;
    }
    // CFILE changes only after a successful write, so the list below selects the new file, or else
    // the file previewed before.
    CFILE = QFileInfo(target).fileName();
    break;
  }
  // The file is made current without reloading the preview, since setCurrent_ keeps LISTBOXSELECT
  // out.
  GETFILES(CFILE);
}

void DLGIMAGES::ONTWAINDIBACQUIRE(twain::HGLOBAL hDib) {
  SCANSAVE(hDib);
  // The block is freed after SCANSAVE has copied it, whether or not the save went through.
  twain::GlobalFree(hDib);
}

void DLGIMAGES::ONTWAINERROR(int code) {
  gui::messageBox(this, QStringLiteral("Error"), twainErrorText(code), gui::Icon::Error, gui::Buttons::Ok);
}

void DLGIMAGES::SETNOSEL(const QVariant& on) {
  // Only a Bool variant can switch it on; an int 1 or the string "true" counts as false.
  noSelection_ = on.typeId() == QMetaType::Bool && on.toBool();
  PUSHBUTTON1->setEnabled(!noSelection_);
}

void DLGIMAGES::ENDDIALOG() {
  // Modality is read first; for a modeless dialog, deleteLater defers deletion to the event loop,
  // so the object outlives this call.
  const bool modal = isModal();
  done(0);
  // Shown modeless, the dialog ends for good: the shell builds a new one next time.
  if (!modal) deleteLater();
}

// Escape and the close button end the dialog through ENDDIALOG, so a modeless one is deleted too.
void DLGIMAGES::reject() { ENDDIALOG(); }

bool DLGIMAGES::pressOnPreview_(const QPoint& p) const { return TWAINIMG->geometry().contains(p); }

void DLGIMAGES::mousePressEvent(QMouseEvent* e) {
  QDialog::mousePressEvent(e);
  pressPoint_ = e->position().toPoint();
  // Every press disarms first, so a right press or a press outside the preview never starts a
  // drag.
  pressed_ = false;
  if (e->button() != Qt::LeftButton || !pressOnPreview_(pressPoint_)) return;
  const QString shown = TWAINIMG->FILENAME();
  // Only a stored name that still resolves to a file arms the drag.
  const QString path = shown.isEmpty() ? QString() : existingFile(shown);
  if (path.isEmpty()) return;
  dragList_ = QStringList{QFileInfo(path).absoluteFilePath()};
  pressed_ = true;
}

void DLGIMAGES::mouseMoveEvent(QMouseEvent* e) {
  QDialog::mouseMoveEvent(e);
  if (!pressed_ || !(e->buttons() & Qt::LeftButton)) return;
  // A move under the drag distance is ignored: with a 10-pixel distance, a move of (6, 3) sums to
  // 9 and waits.
  if ((e->position().toPoint() - pressPoint_).manhattanLength() < QApplication::startDragDistance()) return;
  if (dragList_.isEmpty() || !pressOnPreview_(pressPoint_)) return;
  pressed_ = false;  // one drag per press
  STARTDRAG(dragList_);
}

void DLGIMAGES::mouseReleaseEvent(QMouseEvent* e) {
  QDialog::mouseReleaseEvent(e);
  pressed_ = false;
}

void DLGIMAGES::STARTDRAG(const QStringList& files) {
  auto* drag = new QDrag(this);
  drag->setMimeData(fileDragData(files));
  // Copy and link are offered, with copy as the default; QDrag owns the mime data and is parented
  // to the dialog.
  drag->exec(Qt::CopyAction | Qt::LinkAction, Qt::CopyAction);
}

}  // namespace imaging
