#pragma once
// Edits whose text is stored in a table: a character the table's code page (Windows-1252
// unless the table is marked otherwise) cannot hold is refused as it is typed or pasted,
// and a message names the field and the character, so no text is ever stored with "?" in
// its place.

#include <QString>

#include "files/codepage.h"

class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace gui {

// `field` is the name the user knows the edit by ("Last name", "Layout name").
void keepToCodePage(QLineEdit* edit, const QString& field, files::CodePage page = files::CodePage::Cp1252);
void keepToCodePage(QPlainTextEdit* edit, const QString& field, files::CodePage page = files::CodePage::Cp1252);

// Asks the refusal of the first character of `text` the code page cannot hold; TRUE
// when there is none.
bool codePageHolds(QWidget* owner, const QString& text, const QString& field,
                   files::CodePage page = files::CodePage::Cp1252);

}  // namespace gui
