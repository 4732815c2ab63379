/*
 * Builds the four criteria fields and fills them from the owner's criteria in POSTINIT. On
 * "&Select" it writes all four back without their trailing blanks; "&Cancel" leaves the criteria
 * untouched.
 */
#include "addressbook/mergelimitdlg.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "layoutdialogs/dialogframe.h"

namespace addressbook {

using namespace layoutdialogs;

namespace {

// Cuts only trailing spaces, so a field left blank becomes empty while leading spaces stay; "AB
// " gives "AB", and "   " gives an empty string.
QString withoutTrailingBlanks(QString s) {
  qsizetype n = s.size();
  while (n > 0 && s.at(n - 1) == QLatin1Char(' ')) --n;
  s.truncate(n);
  return s;
}

}  // namespace

MERGELIMITDLG::MERGELIMITDLG(QWidget* owner, merge::AddressCriteria& criteria)
    : DIALOGWINDOW(owner), criteria_(criteria) {
  setObjectName(QStringLiteral("MERGELIMITDLG"));
  const gui::DialogUnits du;
  makeFrame(*this, du, 202, 115, QStringLiteral("Select Addressee(s)"));
  fixedText(*this, du, "FIXEDTEXT6", QStringLiteral("Select for: (Leave all items blank to select entire list)"), 10, 4,
            165, 16)
      ->setWordWrap(true);
  fixedText(*this, du, "FIXEDTEXT1", QStringLiteral("Code equals"), 14, 24, 54, 12);
  SINGLELINEEDIT1 = singleLineEdit(*this, du, "SINGLELINEEDIT1", 100, 20, 53, 12);
  fixedText(*this, du, "FIXEDTEXT2", QStringLiteral("Last name equals"), 14, 36, 83, 12);
  SINGLELINEEDIT2 = singleLineEdit(*this, du, "SINGLELINEEDIT2", 100, 33, 92, 13);
  fixedText(*this, du, "FIXEDTEXT4", QStringLiteral("Company equals"), 14, 49, 54, 12);
  SINGLELINEEDIT4 = singleLineEdit(*this, du, "SINGLELINEEDIT4", 100, 46, 92, 13);
  fixedText(*this, du, "FIXEDTEXT10", QStringLiteral("ZIP Code equals"), 14, 63, 77, 12);
  SINGLELINEEDIT3 = singleLineEdit(*this, du, "SINGLELINEEDIT3", 100, 60, 53, 12);
  PUSHBUTTON1 = pushButton(*this, du, "PUSHBUTTON1", QStringLiteral("&Select"), 27, 90, 53, 12);
  PUSHBUTTON2 = pushButton(*this, du, "PUSHBUTTON2", QStringLiteral("&Cancel"), 121, 90, 53, 12);
  dispatchClicks({PUSHBUTTON1, PUSHBUTTON2});
  // Runs once every field exists, since it sets limits, a mask and texts on them.
  POSTINIT();
}

void MERGELIMITDLG::POSTINIT() {
  // Caps the code at 5 characters and the last name at 18; a stored criterion longer than that is
  // cut when it is shown.
  SINGLELINEEDIT1->setMaxLength(5);
  SINGLELINEEDIT2->setMaxLength(18);
  // Five digits, any one character (a hyphen) and four digits, each position optional.
  SINGLELINEEDIT3->setInputMask(QStringLiteral("99999x9999; "));
  SINGLELINEEDIT1->setText(criteria_.CSLIM);
  SINGLELINEEDIT2->setText(criteria_.CLLIM);
  SINGLELINEEDIT3->setText(criteria_.CZLIM);
  SINGLELINEEDIT4->setText(criteria_.CCLIM);
  SINGLELINEEDIT1->setFocus();
}

int MERGELIMITDLG::SHOW() { return showModal(*this); }

void MERGELIMITDLG::BUTTONCLICK(QAbstractButton* button) {
  const QString name = nameOf(button);
  if (name == QLatin1String("PUSHBUTTON1")) {
    // All four are replaced together before the dialog closes with 1, so the owner sees either the
    // old criteria or the whole new set.
    criteria_.CSLIM = withoutTrailingBlanks(SINGLELINEEDIT1->text());
    criteria_.CLLIM = withoutTrailingBlanks(SINGLELINEEDIT2->text());
    criteria_.CZLIM = withoutTrailingBlanks(SINGLELINEEDIT3->text());
    criteria_.CCLIM = withoutTrailingBlanks(SINGLELINEEDIT4->text());
    done(1);
  } else if (name == QLatin1String("PUSHBUTTON2")) {
    // Closes with 0 without touching the criteria.
    done(0);
  }
}

}  // namespace addressbook
