#pragma once
// Edits whose text is stored in a Windows-1252 table: a character the code page cannot
// hold is refused as it is typed or pasted, and a message names the field and the
// character, so no text is ever stored with "?" in its place.

#include <QString>

class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace gui {

// `field` is the name the user knows the edit by ("Last name", "Layout name").
void keepToCodePage(QLineEdit* edit, const QString& field);
void keepToCodePage(QPlainTextEdit* edit, const QString& field);

// Asks the refusal of the first character of `text` the code page cannot hold; TRUE
// when there is none.
bool codePageHolds(QWidget* owner, const QString& text, const QString& field);

}  // namespace gui
