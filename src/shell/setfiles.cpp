/*
 * Builds a fixed-size modal question, laid out in dialog units of an 8-point font, that asks
 * whether unique records from older data files should be included. The constructor creates four
 * labels and two buttons and hands both buttons to dispatchClicks, which routes their clicks to
 * BUTTONCLICK, where each button ends the dialog with its own result code.
 */
#include "shell/setfiles.h"

#include <QLabel>
#include <QPushButton>

#include "gui/dialogunits.h"

namespace shell {

using gui::control;

// The extra argument is accepted so the dialog can be opened like the others, but nothing here
// reads it.
SETFILES::SETFILES(QWidget* owner, const QVariant& extra) : gui::DIALOGWINDOW(owner) {
  (void)extra;
  setObjectName(QStringLiteral("SETFILES"));
  setWindowTitle(QStringLiteral("WARNING!!!"));
  setModal(true);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  // Every position and size below is given in dialog units and converted through du, so the layout
  // follows this font; the fixed size keeps the user from resizing it.
  const gui::DialogUnits du(QStringLiteral("MS Shell Dlg"), 8);
  setFont(du.font());
  setFixedSize(du.size(332, 100));

  FIXEDTEXT1 = control<QLabel>(this, "FIXEDTEXT1",
                               QStringLiteral("Data files from a previous version of Stationcraft have been detected."),
                               du, 4, 6, 326, 13);
  FIXEDTEXT1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  FIXEDTEXT2 =
      control<QLabel>(this, "FIXEDTEXT2", QStringLiteral("INCLUDE ANY UNIQUE RECORDS FROM THESE FILES?"), du, 14, 27, 300, 12);
  FIXEDTEXT2->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  FIXEDTEXT3 =
      control<QLabel>(this, "FIXEDTEXT3", QStringLiteral("Select 'YES' to include old data records.."), du, 86, 48, 140, 12);
  FIXEDTEXT4 =
      control<QLabel>(this, "FIXEDTEXT4", QStringLiteral("Select 'NO' to discard old data records.."), du, 86, 63, 130, 12);
  PUSHBUTTON1 = control<QPushButton>(this, "PUSHBUTTON1", QStringLiteral("&Yes"), du, 83, 80, 53, 12);
  PUSHBUTTON2 = control<QPushButton>(this, "PUSHBUTTON2", QStringLiteral("&No"), du, 196, 80, 54, 12);
  // A focused button does not become the default, so Enter alone never answers the question.
  for (QPushButton* b : {PUSHBUTTON1, PUSHBUTTON2}) b->setAutoDefault(false);
  dispatchClicks({PUSHBUTTON1, PUSHBUTTON2});
}

void SETFILES::BUTTONCLICK(QAbstractButton* control) {
  // Buttons are matched by upper-cased object name; a null control gives an empty name, and any
  // other button leaves the dialog open.
  const QString name = control ? control->objectName().toUpper() : QString();
  if (name == QLatin1String("PUSHBUTTON1")) done(2);
  else if (name == QLatin1String("PUSHBUTTON2")) done(1);
}

}  // namespace shell
