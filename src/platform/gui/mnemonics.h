#pragma once
// Mnemonics: the underlined letter Alt (or, in a menu, the letter alone) reaches a control by.

#include <QChar>
#include <QString>

class QWidget;

namespace gui {

// The character a text's mark ('&') underlines, lower case; null without one. "&&" is a
// plain ampersand, no mark.
QChar mnemonicOf(const QString& text);

// Every push button, check box and radio button of `window` that has a text but no mark
// takes one on the first character no other control of the window underlines: a word's
// first letter before any other. Marks already given stay where they are.
void giveMnemonics(QWidget& window);

}  // namespace gui
