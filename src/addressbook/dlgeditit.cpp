/*
 * Builds the eleven-field address editor from tables of positions, limits and pictures, and loads
 * the caller's values into the edits through UPDATER. On Save it writes back only the edited
 * values, then calls STORE. The enum indexes kEdits, kFieldNames, SINGLELINEEDIT and values()
 * alike, so all four must keep the same order. State and phone are checked when their edit is
 * left, through the event filter, and again on Save. If STORE fails, every value returns to what
 * it was before Save.
 */
#include "addressbook/dlgeditit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "canvas/contextmenu.h"
#include "canvas/smartsle.h"
#include "gui/codepageentry.h"
#include "layoutdialogs/dialogframe.h"
#include "merge/addressrecord.h"

namespace addressbook {

using namespace layoutdialogs;

namespace {
// kEmail is 10, so the eleven entries match every array of size 11 here.
enum { kLast, kFirst, kCompany, kAddress1, kAddress2, kCity, kState, kZip, kPhone, kCode, kEmail };

struct EditPlace {
  const char* name;
  int x, y, width, height;
  // Used as the maximum length when there is no mask, and again when UPDATER drops a mask.
  int limit;         // the field's width
  const char* mask;  // the picture as an input mask (as long as the field); none: any character
};
// Positions in dialog units; pictures: "!!" upper case, "99999X9999", "999-999-9999".
const EditPlace kEdits[11] = {
    {"SINGLELINEEDIT1", 66, 29, 132, 12, 20, nullptr},   {"SINGLELINEEDIT2", 224, 29, 80, 12, 20, nullptr},
    {"SINGLELINEEDIT3", 65, 54, 240, 12, 35, nullptr},   {"SINGLELINEEDIT4", 65, 78, 240, 13, 35, nullptr},
    {"SINGLELINEEDIT5", 65, 103, 239, 12, 35, nullptr},  {"SINGLELINEEDIT6", 65, 128, 106, 12, 20, nullptr},
    {"SINGLELINEEDIT7", 200, 128, 17, 12, 2, ">xx"},     {"SINGLELINEEDIT8", 243, 128, 54, 12, 10, "00000x0000"},
    {"SINGLELINEEDIT9", 65, 152, 61, 12, 12, "000-000-0000"}, {"SINGLELINEEDIT10", 208, 152, 41, 12, 5, nullptr},
    {"SINGLELINEEDIT11", 64, 173, 185, 12, 42, nullptr},
};
// The names the refusal of a character gives the edits.
const char* const kFieldNames[11] = {"Last name", "First name", "Company", "Address #1", "Address #2", "City",
                                     "State",     "Zip",        "Phone",   "Code",       "e-mail"};
struct LabelPlace {
  const char* name;
  const char* text;
  int x, y, width;
};
const LabelPlace kLabels[] = {
    {"FIXEDTEXT1", "Name:     Last", 11, 31, 54}, {"FIXEDTEXT2", "First", 204, 31, 19},
    {"FIXEDTEXT3", "Company", 11, 56, 50},       {"FIXEDTEXT4", "Address #1", 11, 80, 50},
    {"FIXEDTEXT5", "Address #2", 11, 105, 50},   {"FIXEDTEXT6", "City", 11, 130, 50},
    {"FIXEDTEXT7", "State", 177, 130, 22},       {"FIXEDTEXT8", "Zip", 228, 129, 14},
    {"FIXEDTEXT9", "Phone", 11, 154, 50},        {"FIXEDTEXT10", "Code", 180, 155, 26},
    {"FIXEDTEXT11", "e-mail", 10, 175, 50},
};
}  // namespace

DLGEDITIT::DLGEDITIT(QWidget* owner, bool add, files::CodePage page) : DIALOGWINDOW(owner), add_(add), page_(page) {
  setObjectName(QStringLiteral("DLGEDITIT"));
  const gui::DialogUnits du;
  makeFrame(*this, du, 326, 215, QStringLiteral("Edit address"));
  for (const LabelPlace& l : kLabels) fixedText(*this, du, l.name, QString::fromLatin1(l.text), l.x, l.y, l.width, 10);
  for (int i = 0; i < 11; ++i) {
    const EditPlace& p = kEdits[i];
    auto* edit = gui::control<canvas::SMARTSLE>(this, p.name, du, p.x, p.y, p.width, p.height);
    // In a Qt input mask, the character after ';' is the blank, here a space, so unfilled
    // positions show as spaces that trimmed() later removes.
    if (p.mask) edit->setInputMask(QString::fromLatin1(p.mask) + QStringLiteral("; "));
    else edit->setMaxLength(p.limit);
    gui::keepToCodePage(edit, QString::fromLatin1(kFieldNames[i]), page_);
    SINGLELINEEDIT[i] = edit;
  }
  // Only these two edits have checks, so only they are watched.
  SINGLELINEEDIT[kState]->installEventFilter(this);
  SINGLELINEEDIT[kPhone]->installEventFilter(this);
  PUSHBUTTON1 = pushButton(*this, du, "PUSHBUTTON1", QStringLiteral("&Save"), 82, 193, 54, 14);
  PUSHBUTTON2 = pushButton(*this, du, "PUSHBUTTON2", QStringLiteral("&Cancel"), 185, 193, 53, 14);
  dispatchClicks({PUSHBUTTON1, PUSHBUTTON2});
  // Tab follows the form as it reads: the e-mail edit stands above the buttons.
  QWidget* previous = SINGLELINEEDIT[kLast];
  // Each pass links the previous widget to the next one, building one chain from last name to
  // Cancel.
  for (QWidget* w : {static_cast<QWidget*>(SINGLELINEEDIT[kFirst]), static_cast<QWidget*>(SINGLELINEEDIT[kCompany]),
                     static_cast<QWidget*>(SINGLELINEEDIT[kAddress1]), static_cast<QWidget*>(SINGLELINEEDIT[kAddress2]),
                     static_cast<QWidget*>(SINGLELINEEDIT[kCity]), static_cast<QWidget*>(SINGLELINEEDIT[kState]),
                     static_cast<QWidget*>(SINGLELINEEDIT[kZip]), static_cast<QWidget*>(SINGLELINEEDIT[kPhone]),
                     static_cast<QWidget*>(SINGLELINEEDIT[kCode]), static_cast<QWidget*>(SINGLELINEEDIT[kEmail]),
                     static_cast<QWidget*>(PUSHBUTTON1), static_cast<QWidget*>(PUSHBUTTON2)}) {
    setTabOrder(previous, w);
    previous = w;
  }
  centreFrame(*this);
  // Clearing before UPDATER makes every edit start empty, whatever the caller filled in.
  if (add_) {
    setWindowTitle(QStringLiteral("Add an address"));
    for (QString* v : values()) v->clear();
  }
  UPDATER();
}

std::array<QString*, 11> DLGEDITIT::values() {
  return {&CLAST, &CFIRST, &CCOMPANY, &CADDRESS1, &CADDRESS2, &CCITY, &CSTATE, &CZIP, &CPHONE, &CCODE, &EMAIL};
}

void DLGEDITIT::UPDATER() {
  const auto v = values();
  for (int i = 0; i < 11; ++i) {
    canvas::SMARTSLE* edit = SINGLELINEEDIT[i];
    // The phone goes through SHOWNPHONE untrimmed; the other values are only trimmed.
    const QString shown = i == kPhone ? merge::SHOWNPHONE(*v[i]) : v[i]->trimmed();
    // The mask is set again on each call, because an earlier call may have removed it.
    if (kEdits[i].mask) edit->setInputMask(QString::fromLatin1(kEdits[i].mask) + QStringLiteral("; "));
    edit->setText(shown);
    // A stored value the picture cannot show ("K1A 0B1" in the zip) is shown as it is:
    // the picture would change it without the user typing a thing.
    if (kEdits[i].mask && !shown.trimmed().isEmpty() &&
        edit->displayText().trimmed().compare(shown.trimmed(), Qt::CaseInsensitive) != 0) {
      // Without a mask the field limit no longer comes from the picture, so it is set explicitly.
      edit->setInputMask(QString());
      edit->setMaxLength(kEdits[i].limit);
      edit->setText(shown);
    }
    // The setText calls above would otherwise count as changes, and edited() reads isModified.
    edit->setModified(false);
  }
}

// In add mode every edit counts as changed, so every value is checked and stored.
bool DLGEDITIT::edited(int i) const { return add_ || SINGLELINEEDIT[i]->isModified(); }

int DLGEDITIT::SHOW() {
  SINGLELINEEDIT[kLast]->setFocus();
  return showModal(*this);
}

void DLGEDITIT::BUTTONCLICK(QAbstractButton* button) {
  const QString name = nameOf(button);
  if (name == QLatin1String("PUSHBUTTON1")) save();
  else if (name == QLatin1String("PUSHBUTTON2")) done(0);
}

void DLGEDITIT::save() {
  // A click on Save reaches here even when leaving State or Phone failed its check.
  if (!checkState() || !checkPhone()) return;
  const auto v = values();
  // Copies of the values as given, restored if STORE refuses.
  std::array<QString, 11> before;
  for (int i = 0; i < 11; ++i) {
    before[i] = *v[i];
    if (!edited(i)) continue;  // an untouched value goes back byte for byte
    // displayText is what the edit shows, including the picture's literal characters; STOREDPHONE
    // turns the shown phone back into its stored form.
    const QString shown = SINGLELINEEDIT[i]->displayText();
    *v[i] = i == kPhone ? merge::STOREDPHONE(shown) : shown.trimmed();
  }
  // With no STORE set, Save closes the dialog with 1 at once.
  if (STORE && !STORE()) {
    // Only the values are restored; the edits keep what the user typed.
    for (int i = 0; i < 11; ++i) *v[i] = before[i];
    return;
  }
  done(1);
}

bool DLGEDITIT::checkState() {
  // A state the user did not touch passes even if invalid, since it goes back unchanged.
  if (!edited(kState) || merge::STATEVALID(SINGLELINEEDIT[kState]->displayText())) return true;
  QApplication::beep();
  // Focus is set on the next event-loop pass, so the focus move still in progress does not
  // override it. The edit as context drops the call if the edit is gone.
  QTimer::singleShot(0, SINGLELINEEDIT[kState], [e = SINGLELINEEDIT[kState]] { e->setFocus(Qt::OtherFocusReason); });
  return false;
}

bool DLGEDITIT::checkPhone() {
  if (!edited(kPhone) || merge::PHONEVALID(SINGLELINEEDIT[kPhone]->displayText())) return true;
  QApplication::beep();
  // As for the state edit.
  QTimer::singleShot(0, SINGLELINEEDIT[kPhone], [e = SINGLELINEEDIT[kPhone]] { e->setFocus(Qt::OtherFocusReason); });
  return false;
}

bool DLGEDITIT::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut) {
    // Leaving the window (another program, a message) is no move to another edit.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    // Example: when a message box takes focus, the reason is ActiveWindowFocusReason, so no check
    // runs and no beep repeats.
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
      if (watched == SINGLELINEEDIT[kState]) checkState();
      else if (watched == SINGLELINEEDIT[kPhone]) checkPhone();
    }
  }
  // The filter never consumes the event, so the edit still receives its focus-out.
  return QDialog::eventFilter(watched, event);
}

}  // namespace addressbook
