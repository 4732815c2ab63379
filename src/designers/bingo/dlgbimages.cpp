/*
 * Runs the free-spot picture chooser: a list of image-library files filtered by four type check
 * boxes, a preview of the current file, and a drag source on that preview. GETFILES and
 * setCurrent_ change the list under the selecting_ guard, so only the user's own change of row
 * reaches LISTBOXSELECT. previewCurrent_ sets CFILE only when the preview actually loads. Select
 * ends with 1 and CFILE, which is cleared if its file has gone, and Cancel ends with 0. Delete
 * asks first, removes the file, and reselects a row near the old one.
 */
#include "designers/bingo/dlgbimages.h"

#include <QApplication>
#include <QCheckBox>
#include <QDrag>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>

#include "files/datafolder.h"
#include "gui/ask.h"
#include "gui/dialogunits.h"
#include "imaging/acontrol.h"
#include "imaging/dlgimages.h"
#include "render/picturefiles.h"

namespace designers {

namespace {
using gui::control;

// The name's place in the image library. listed() accepts only a non-empty name whose file exists
// there.
QString pathOf(const QString& name) { return imaging::imageLibraryCandidate(name); }
bool listed(const QString& name) { return !name.isEmpty() && files::exists(pathOf(name)); }
}  // namespace

DLGBIMAGES::DLGBIMAGES(QWidget* owner, const QString& current) : gui::DIALOGWINDOW(owner) {
  setObjectName(QStringLiteral("DLGBIMAGES"));
  setWindowTitle(QStringLiteral("Select image for free spot"));
  setModal(true);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  const gui::DialogUnits du(QStringLiteral("MS Shell Dlg"), 8);
  setFont(du.font());
  setFixedSize(du.size(283, 221));

  LISTBOX1 = new QListWidget(this);
  LISTBOX1->setObjectName(QStringLiteral("LISTBOX1"));
  LISTBOX1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  LISTBOX1->setSelectionMode(QAbstractItemView::SingleSelection);
  du.place(LISTBOX1, 144, 13, 132, 202);
  FIXEDTEXT1 = control<QLabel>(this, "FIXEDTEXT1", QStringLiteral("Image list"), du, 144, 2, 88, 11);
  PUSHBUTTON1 = control<QPushButton>(this, "PUSHBUTTON1", QStringLiteral("&Select"), du, 7, 192, 37, 12);
  PUSHBUTTON2 = control<QPushButton>(this, "PUSHBUTTON2", QStringLiteral("&Delete"), du, 54, 192, 37, 12);
  FIXEDTEXT2 = control<QLabel>(this, "FIXEDTEXT2", QStringLiteral("List files of type:"), du, 6, 155, 54, 13);
  CHECKBOX1 = control<QCheckBox>(this, "CHECKBOX1", QStringLiteral("BMP"), du, 7, 170, 30, 11);
  CHECKBOX2 = control<QCheckBox>(this, "CHECKBOX2", QStringLiteral("JPG"), du, 40, 170, 29, 11);
  CHECKBOX3 = control<QCheckBox>(this, "CHECKBOX3", QStringLiteral("PCX"), du, 74, 170, 30, 11);
  CHECKBOX4 = control<QCheckBox>(this, "CHECKBOX4", QStringLiteral("TIF"), du, 107, 170, 27, 11);
  PUSHBUTTON3 = control<QPushButton>(this, "PUSHBUTTON3", QStringLiteral("&Cancel"), du, 99, 192, 37, 12);
  // Disabled, so that presses over the preview reach the dialog, which drags from it.
  ISC = new imaging::ACONTROL(this, 110, du.rect(12, 11, 118, 132),
                              imaging::WS_CHILD | imaging::WS_VISIBLE | imaging::WS_BORDER | imaging::WS_DISABLED);
  ISC->setObjectName(QStringLiteral("ISC"));
  ISC->setAccessibleName(QStringLiteral("Scan Image"));
  for (QPushButton* b : {PUSHBUTTON1, PUSHBUTTON2, PUSHBUTTON3}) b->setAutoDefault(false);
  dispatchClicks({PUSHBUTTON1, PUSHBUTTON2, PUSHBUTTON3, CHECKBOX1, CHECKBOX2, CHECKBOX3, CHECKBOX4});
  tabOrder({"CHECKBOX1", "CHECKBOX2", "CHECKBOX3", "CHECKBOX4", "PUSHBUTTON1", "PUSHBUTTON2", "PUSHBUTTON3", "LISTBOX1"});
  // Row changes made by GETFILES or setCurrent_ raise selecting_ and are ignored here.
  connect(LISTBOX1, &QListWidget::currentRowChanged, this, [this] {
    if (!selecting_) LISTBOXSELECT();
  });

  // All four types start checked, and the list opens on `current` when it is found.
  for (QCheckBox* c : {CHECKBOX1, CHECKBOX2, CHECKBOX3, CHECKBOX4}) c->setChecked(true);
  GETFILES(current);
  ISC->IMAGEFIT(true);
  ISC->setPreview(true);
  // The preview loads once here; refilling the list later never changes it by itself.
  previewCurrent_();
}

void DLGBIMAGES::GETFILES(const QString& select) {
  const QStringList names = imaging::imageLibraryFiles(
      {CHECKBOX1->isChecked(), CHECKBOX2->isChecked(), CHECKBOX3->isChecked(), CHECKBOX4->isChecked()});
  selecting_ = true;
  LISTBOX1->clear();
  LISTBOX1->addItems(names);
  selecting_ = false;
  int found = 0;
  // Matching ignores case and surrounding spaces, so "Star.BMP " matches a row "star.bmp". found
  // holds a 1-based row, so 0 means not found, and the first row is then chosen.
  for (int i = 0; i < LISTBOX1->count() && !select.trimmed().isEmpty() && !found; ++i)
    if (LISTBOX1->item(i)->text().compare(select.trimmed(), Qt::CaseInsensitive) == 0) found = i + 1;
  setCurrent_(found == 0 ? 1 : found);
}

QString DLGBIMAGES::currentName() const {
  const QListWidgetItem* item = LISTBOX1->currentItem();
  return item ? item->text().trimmed() : QString();
}

void DLGBIMAGES::setCurrent_(int item) {
  // Rows are 1-based here. Anything outside 1..count, including every row of an empty list, is
  // ignored.
  if (item < 1 || item > LISTBOX1->count()) return;
  selecting_ = true;
  LISTBOX1->setCurrentRow(item - 1);
  selecting_ = false;
}

void DLGBIMAGES::previewCurrent_() {
  const QString current = currentName();
  // CFILE changes only when the name is listed and the preview loads it. A failed load keeps the
  // previous picture both shown and chosen.
  if (!listed(current) || !ISC->FILENAME(pathOf(current))) return;
  CFILE = current;
  ISC->update();
}

void DLGBIMAGES::LISTBOXSELECT() { previewCurrent_(); }

void DLGBIMAGES::BUTTONCLICK(QAbstractButton* b) {
  const QString name = nameOf(b);
  if (name == QLatin1String("PUSHBUTTON1")) {
    // What the preview shows is what the card gets, whatever the list was refilled with
    // since; a picture deleted meanwhile is no choice.
    if (!listed(CFILE)) CFILE.clear();
    ENDDIALOG(1);
  } else if (name == QLatin1String("PUSHBUTTON2")) {
    DELETE_();
  } else if (name == QLatin1String("PUSHBUTTON3")) {
    ENDDIALOG(0);
  } else if (name.startsWith(QLatin1String("CHECKBOX"))) {
    // The list follows the new choice of types; the preview stays.
    GETFILES();
  }
}

void DLGBIMAGES::DELETE_() {
  const QString current = currentName();
  if (!listed(current)) return;
  const int count = LISTBOX1->count();
  const int row = LISTBOX1->currentRow() + 1;
  // The 1-based row to reselect: the same row, which the next file then fills, or the row before
  // when the last row was deleted. Deleting row 5 of 5 reselects row 4.
  const int noted = row == count ? count - 1 : row;
  const int answer = gui::messageBox(this, QStringLiteral("Delete selected image file?"),
                                     QStringLiteral("The selected image file will be permanently deleted."),
                                     gui::Icon::Question, gui::Buttons::OkCancel);
  // The list is refilled whatever the answer.
  if (answer == gui::Ok) QFile::remove(files::resolve(pathOf(current)));
  GETFILES();
  // setCurrent_ keeps this row change quiet, so it is the explicit previewCurrent_ below that
  // updates the preview.
  if (noted >= 1 && noted <= LISTBOX1->count()) setCurrent_(noted);
  previewCurrent_();
}

void DLGBIMAGES::mousePressEvent(QMouseEvent* e) {
  gui::DIALOGWINDOW::mousePressEvent(e);
  pressPoint_ = e->position().toPoint();
  pressed_ = false;
  // Only a left press inside the preview, on a shown file that still exists, arms a drag.
  if (e->button() != Qt::LeftButton || !ISC->geometry().contains(pressPoint_)) return;
  const QString shown = ISC->FILENAME();
  const QString path = shown.isEmpty() ? QString() : imaging::existingFile(shown);
  if (path.isEmpty()) return;
  dragList_ = QStringList{QFileInfo(path).absoluteFilePath()};
  pressed_ = true;
}

void DLGBIMAGES::mouseMoveEvent(QMouseEvent* e) {
  gui::DIALOGWINDOW::mouseMoveEvent(e);
  if (!pressed_ || !(e->buttons() & Qt::LeftButton)) return;
  // Moves shorter than the platform's drag distance do not start a drag.
  if ((e->position().toPoint() - pressPoint_).manhattanLength() < QApplication::startDragDistance()) return;
  if (dragList_.isEmpty()) return;
  pressed_ = false;  // one drag per press
  STARTDRAG(dragList_);
}

void DLGBIMAGES::STARTDRAG(const QStringList& files) {
  auto* drag = new QDrag(this);
  drag->setMimeData(imaging::fileDragData(files));
  // The drop target may copy or link, with copy as the default; exec runs until the drop ends.
  drag->exec(Qt::CopyAction | Qt::LinkAction, Qt::CopyAction);
}

}  // namespace designers
