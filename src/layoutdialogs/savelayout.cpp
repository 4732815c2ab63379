/*
 * Asks for the name under which a designer saves its layout. The form class only builds the
 * controls. SAVELAYOUT proposes the designer's current name unless it is a "<CM>" placeholder. On
 * Save it refuses a blank entry, stores the normalised name in CLAY, and looks it up under CFOR in
 * the designer's own open table rather than a fresh one. A name that is not found closes the
 * dialog with 1; a found one closes it with 1 only after the user confirms the overwrite.
 */
#include "layoutdialogs/savelayout.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "gui/ask.h"
#include "gui/codepageentry.h"
#include "layoutdialogs/dialogframe.h"
#include "layouts/layouts.h"

namespace layoutdialogs {

DLGSAVELAYOUT::DLGSAVELAYOUT(QWidget* owner) : gui::DIALOGWINDOW(owner) {
  setObjectName(QStringLiteral("DLGSAVELAYOUT"));
  const gui::DialogUnits du(QStringLiteral("MS Sans Serif"), 8);
  makeFrame(*this, du, 274, 81, QStringLiteral("Save this layout"));
  SINGLELINEEDIT1 = singleLineEdit(*this, du, "SINGLELINEEDIT1", 17, 27, 159, 13);
  FIXEDTEXT1 = fixedText(*this, du, "FIXEDTEXT1", QStringLiteral("Enter name of layout"), 18, 10, 76, 12);
  PUSHBUTTON1 = pushButton(*this, du, "PUSHBUTTON1", QStringLiteral("&Save"), 200, 17, 54, 12);
  PUSHBUTTON2 = pushButton(*this, du, "PUSHBUTTON2", QStringLiteral("&Cancel"), 200, 47, 54, 12);
  dispatchClicks({PUSHBUTTON1, PUSHBUTTON2});
}

SAVELAYOUT::SAVELAYOUT(QWidget* owner, layouts::LAYOUTS& olsv, const QString& title, const QString& layoutName,
                       const QString& formatId)
    : DLGSAVELAYOUT(owner), CLAY(layoutName), CFOR(formatId), olsv_(olsv) {
  // A name in "<CM>" is a placeholder, never a name to save under.
  if (!layoutName.trimmed().startsWith(QLatin1String("<CM>"))) SINGLELINEEDIT1->setText(layoutName);
  gui::keepToCodePage(SINGLELINEEDIT1, QStringLiteral("Layout name"));
  SINGLELINEEDIT1->setFocus();
  // An empty title keeps the form's own caption, "Save this layout".
  if (!title.isEmpty()) setWindowTitle(title);
}

int SAVELAYOUT::SHOW() { return showModal(*this); }

void SAVELAYOUT::BUTTONCLICK(QAbstractButton* button) {
  const QString name = button->objectName().toUpper();
  if (name == QLatin1String("PUSHBUTTON1")) {
    // Only blanks count as empty here; the text is normalised only after this test.
    if (SINGLELINEEDIT1->text().trimmed().isEmpty()) {
      QApplication::beep();
      SINGLELINEEDIT1->setFocus();
      return;
    }
    // CLAY is set before the lookup, so it still holds the typed name when the user declines the
    // overwrite.
    CLAY = layouts::layoutName(SINGLELINEEDIT1->text());
    // The same name in the same letter case under the same format is that layout.
    if (!olsv_.FINDLAYOUT(CFOR, CLAY)) {
      done(1);
      return;
    }
    // Cancel on this question leaves the dialog open for another name.
    if (gui::messageBox(this, QStringLiteral("Name already exists."),
                        QStringLiteral("Existing layout will be overwritten."), gui::Icon::Question,
                        gui::Buttons::OkCancel) == gui::Ok)
      done(1);
  } else if (name == QLatin1String("PUSHBUTTON2")) {
    // CLAY keeps the designer's name, or the last name saved under a Save press.
    done(0);
  }
}

}  // namespace layoutdialogs
