/*
 * Lays out the Preferences dialog at fixed dialog-unit positions, fills its controls from the
 * shared current preferences, and writes them back. SYSSETDLG only builds the form, pairs the
 * radio buttons and routes every click to BUTTONCLICK. SYSSET seeds the controls from
 * CURRENTPREFERENCES. On Update it copies the controls into that same record and stores it,
 * restoring the record if the store fails. Cancel and a failed store end the dialog with 0, and a
 * successful store ends it with 1. Reset Defaults changes only the controls.
 */
#include "shell/sysset.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "gui/ask.h"
#include "gui/dialogunits.h"
#include "layouts/preferences.h"

namespace shell {

namespace {
using gui::control;
}  // namespace

SYSSETDLG::SYSSETDLG(QWidget* owner) : gui::DIALOGWINDOW(owner) {
  setObjectName(QStringLiteral("SYSSETDLG"));
  setWindowTitle(QStringLiteral("Preferences"));
  setModal(true);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  // Every position and size below is in dialog units, which du converts using this font and size,
  // so the form follows the font rather than fixed pixels.
  const gui::DialogUnits du(QStringLiteral("MS Shell Dlg"), 8);
  setFont(du.font());
  setFixedSize(du.size(262, 107));

  // Created in resource order; each group box is made before the radio buttons it frames,
  // so the buttons lie on top of it.
  GROUPBOX1 = control<QGroupBox>(this, "GROUPBOX1", QStringLiteral("Type of printer manual feed"), du, 10, 5, 102, 43);
  RADIOBUTTON1 = control<QRadioButton>(this, "RADIOBUTTON1", QStringLiteral("Edge justified"), du, 20, 18, 80, 11);
  RADIOBUTTON2 = control<QRadioButton>(this, "RADIOBUTTON2", QStringLiteral("Centered"), du, 20, 29, 80, 11);
  PUSHBUTTON1 = control<QPushButton>(this, "PUSHBUTTON1", QStringLiteral("&Update"), du, 16, 79, 54, 12);
  PUSHBUTTON2 = control<QPushButton>(this, "PUSHBUTTON2", QStringLiteral("&Cancel"), du, 96, 79, 53, 12);
  GROUPBOX2 = control<QGroupBox>(this, "GROUPBOX2", QStringLiteral("When printing landscape"), du, 147, 5, 102, 43);
  RADIOBUTTON3 =
      control<QRadioButton>(this, "RADIOBUTTON3", QStringLiteral("Right edge exits first"), du, 157, 18, 82, 11);
  RADIOBUTTON4 =
      control<QRadioButton>(this, "RADIOBUTTON4", QStringLiteral("Left edge exits first"), du, 157, 29, 83, 11);
  CHECKBOX1 =
      control<QCheckBox>(this, "CHECKBOX1", QStringLiteral("Set printer paper size parameters"), du, 10, 55, 121, 11);
  PUSHBUTTON3 = control<QPushButton>(this, "PUSHBUTTON3", QStringLiteral("Reset &Defaults"), du, 199, 80, 53, 12);
  CHECKBOX2 =
      control<QCheckBox>(this, "CHECKBOX2", QStringLiteral("Allow print jobs to be spooled"), du, 147, 55, 107, 11);

  // Each group box starts a control group: its two radio buttons exclude each other.
  feedGroup_ = new QButtonGroup(this);
  // All four radio buttons share this dialog as parent, so without these groups Qt's
  // auto-exclusivity would treat them as one set of four. The groups split them into two
  // independent pairs.
  feedGroup_->addButton(RADIOBUTTON1);
  feedGroup_->addButton(RADIOBUTTON2);
  landscapeGroup_ = new QButtonGroup(this);
  landscapeGroup_->addButton(RADIOBUTTON3);
  landscapeGroup_->addButton(RADIOBUTTON4);

  // No button is the default button.
  for (QPushButton* b : {PUSHBUTTON1, PUSHBUTTON2, PUSHBUTTON3}) {
    // Qt makes dialog push buttons auto-default, so Enter would press one of them. Clearing both
    // flags on all three keeps Enter from triggering Update, Cancel or Reset.
    b->setAutoDefault(false);
    b->setDefault(false);
  }
  // The radio buttons and check boxes are routed here too. SYSSET passes their clicks to the base
  // handler and does nothing else with them.
  dispatchClicks({RADIOBUTTON1, RADIOBUTTON2, PUSHBUTTON1, PUSHBUTTON2, RADIOBUTTON3, RADIOBUTTON4, CHECKBOX1,
                  PUSHBUTTON3, CHECKBOX2});
  // Tab follows the dialog as it reads, row by row.
  tabOrder({"RADIOBUTTON1", "RADIOBUTTON2", "RADIOBUTTON3", "RADIOBUTTON4", "CHECKBOX1", "CHECKBOX2", "PUSHBUTTON1", "PUSHBUTTON2", "PUSHBUTTON3"});
}

SYSSET::SYSSET(QWidget* owner) : SYSSETDLG(owner) {
  const layouts::Preferences& p = layouts::CURRENTPREFERENCES();
  // Each pair is set from one logical, so exactly one button of each pair starts checked. For
  // example, LPMFEDGE true checks Edge justified.
  RADIOBUTTON1->setChecked(p.LPMFEDGE);
  RADIOBUTTON2->setChecked(!p.LPMFEDGE);
  RADIOBUTTON3->setChecked(p.LRITEDGE);
  RADIOBUTTON4->setChecked(!p.LRITEDGE);
  CHECKBOX1->setChecked(p.LPSETSIZ);
  CHECKBOX2->setChecked(p.LPJSPOOL);
}

void SYSSET::BUTTONCLICK(QAbstractButton* control) {
  // The base handler sees every click first. Names are compared upper-cased, and a null control
  // gives an empty name that matches no button.
  SYSSETDLG::BUTTONCLICK(control);
  const QString name = control ? control->objectName().toUpper() : QString();
  if (name == QLatin1String("PUSHBUTTON1")) {
    update_();
  } else if (name == QLatin1String("PUSHBUTTON3")) {
    resetDefaults_();
  } else if (name == QLatin1String("PUSHBUTTON2")) {
    ENDDIALOG(0);
  }
}

void SYSSET::update_() {
  layouts::Preferences& p = layouts::CURRENTPREFERENCES();
  // A copy of the whole shared record, taken before any change, so a failed store can put every
  // field back at once.
  const layouts::Preferences stored = p;
  // If neither button of a pair is checked, the field keeps its value. The check boxes below are
  // copied unconditionally.
  if (RADIOBUTTON1->isChecked()) p.LPMFEDGE = true;
  else if (RADIOBUTTON2->isChecked()) p.LPMFEDGE = false;
  if (RADIOBUTTON3->isChecked()) p.LRITEDGE = true;
  else if (RADIOBUTTON4->isChecked()) p.LRITEDGE = false;
  p.LPSETSIZ = CHECKBOX1->isChecked();
  p.LPJSPOOL = CHECKBOX2->isChecked();
  QString why;
  // On failure, why receives the reason, which the warning shows.
  if (!layouts::STOREPREFERENCES(&why)) {
    // What the program works with is what the table holds: a value that was not stored
    // would come back changed at the next start, behind the user's back.
    p = stored;
    gui::messageBox(this, QStringLiteral("Preferences not saved"),
                    QStringLiteral("The preferences could not be saved: %1. The settings stay as they were.")
                        .arg(why),
                    gui::Icon::Warning);
    // After the record is restored and the user is warned, the dialog ends with 0, as Cancel does.
    ENDDIALOG(0);
    return;
  }
  ENDDIALOG(1);
}

void SYSSET::resetDefaults_() {
  // Only the controls change. CURRENTPREFERENCES and the stored table stay as they were until
  // Update is pressed.
  RADIOBUTTON1->setChecked(true);
  RADIOBUTTON2->setChecked(false);
  RADIOBUTTON3->setChecked(true);
  RADIOBUTTON4->setChecked(false);
  CHECKBOX1->setChecked(false);
  CHECKBOX2->setChecked(false);
  gui::messageBox(this, QStringLiteral("Settings returned to original values"),
                  QStringLiteral("To permanently save these default settings, press 'Update'"), gui::Icon::Warning);
}

}  // namespace shell
