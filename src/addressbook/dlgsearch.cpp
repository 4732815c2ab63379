/*
 * Builds a search form with two last-name bounds and an editable type combo. criteria() reads the
 * three texts, trimmed, into an AddressSearch in from, to, type order. setCriteria puts the values
 * back untrimmed.
 */
#include "addressbook/dlgsearch.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "layoutdialogs/dialogframe.h"

namespace addressbook {

using namespace layoutdialogs;

DLGSEARCH::DLGSEARCH(QWidget* owner, const QStringList& codes) : DIALOGWINDOW(owner) {
  setObjectName(QStringLiteral("DLGSEARCH"));
  const gui::DialogUnits du;
  makeFrame(*this, du, 321, 178, QStringLiteral("Search "));
  FIXEDTEXT1 = fixedText(*this, du, "FIXEDTEXT1", QStringLiteral("Last name from:"), 16, 46, 54, 12);
  SINGLELINEEDIT1 = singleLineEdit(*this, du, "SINGLELINEEDIT1", 72, 42, 87, 12);
  FIXEDTEXT2 = fixedText(*this, du, "FIXEDTEXT2", QStringLiteral("to:"), 172, 46, 12, 12);
  SINGLELINEEDIT2 = singleLineEdit(*this, du, "SINGLELINEEDIT2", 187, 43, 87, 12);
  FIXEDTEXT3 = fixedText(*this, du, "FIXEDTEXT3", QStringLiteral("Type ="), 40, 67, 28, 12);
  COMBOBOXEX1 = gui::control<QComboBox>(this, "COMBOBOXEX1", du, 72, 63, 50, 13);
  COMBOBOXEX1->setEditable(true);
  // The empty first entry lets the type be cleared from the list.
  COMBOBOXEX1->addItem(QString());
  COMBOBOXEX1->addItems(codes);
}

int DLGSEARCH::SHOW() { return showModal(*this); }

merge::AddressSearch DLGSEARCH::criteria() const {
  // Typed text that matches no list entry is still taken, through currentText.
  return {SINGLELINEEDIT1->text().trimmed(), SINGLELINEEDIT2->text().trimmed(), COMBOBOXEX1->currentText().trimmed()};
}

void DLGSEARCH::setCriteria(const merge::AddressSearch& c) {
  SINGLELINEEDIT1->setText(c.lastFrom);
  SINGLELINEEDIT2->setText(c.lastTo);
  // On an editable combo, this sets the edit's text even for a code not in the list.
  COMBOBOXEX1->setCurrentText(c.type);
}

}  // namespace addressbook
