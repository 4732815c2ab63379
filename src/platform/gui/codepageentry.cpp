/*
 * Keeps line and plain-text edits to text that the code page can hold. Each edit remembers the
 * last text that fitted and the cursor position with it. An edit that brings in a character the
 * page cannot hold is undone by restoring both, and then a warning names the field and the
 * character.
 */
#include "gui/codepageentry.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>
#include <algorithm>
#include <memory>

#include "files/codepage.h"
#include "gui/ask.h"

namespace gui {

bool codePageHolds(QWidget* owner, const QString& text, const QString& field, files::CodePage page) {
  const QString bad = files::firstUnmappable(text, page);
  // An empty result from firstUnmappable means every character maps.
  if (bad.isEmpty()) return true;
  messageBox(owner, QStringLiteral("Character not allowed"), files::cannotHoldMessage(field, bad, page), Icon::Warning,
             Buttons::Ok);
  return false;
}

void keepToCodePage(QLineEdit* edit, const QString& field, files::CodePage page) {
  // The text as it was before the user's edit: what a refused edit returns to.
  auto kept = std::make_shared<QString>(edit->text());
  auto cursor = std::make_shared<int>(edit->cursorPosition());
  QObject::connect(edit, &QLineEdit::cursorPositionChanged, edit, [edit, cursor, page](int, int now) {
    // Updated only while the text fits, so the position from before a refused edit survives.
    if (files::firstUnmappable(edit->text(), page).isEmpty()) *cursor = now;
  });
  QObject::connect(edit, &QLineEdit::textChanged, edit, [edit, kept, field, cursor, page](const QString& text) {
    if (files::firstUnmappable(text, page).isEmpty()) {
      *kept = text;
      return;
    }
    // Blocking signals keeps the restore from re-entering this handler. The modified flag is saved
    // and put back because setText clears it.
    const QSignalBlocker quiet(edit);
    const bool modified = edit->isModified();
    edit->setText(*kept);
    edit->setModified(modified);
    edit->setCursorPosition(std::min<int>(*cursor, int(kept->size())));
    // The question may run a modal loop during which the edit can be destroyed, so focus is given
    // back only if it still exists.
    QPointer<QLineEdit> alive(edit);
    codePageHolds(edit->window(), text, field, page);
    if (alive) alive->setFocus(Qt::OtherFocusReason);
  });
}

void keepToCodePage(QPlainTextEdit* edit, const QString& field, files::CodePage page) {
  auto kept = std::make_shared<QString>(edit->toPlainText());
  auto cursor = std::make_shared<int>(edit->textCursor().position());
  QObject::connect(edit, &QPlainTextEdit::cursorPositionChanged, edit, [edit, cursor, page] {
    if (files::firstUnmappable(edit->toPlainText(), page).isEmpty()) *cursor = edit->textCursor().position();
  });
  QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [edit, kept, field, cursor, page] {
    const QString text = edit->toPlainText();
    if (files::firstUnmappable(text, page).isEmpty()) {
      *kept = text;
      return;
    }
    {
      const QSignalBlocker quiet(edit);
      edit->setPlainText(*kept);
      QTextCursor c = edit->textCursor();
      c.setPosition(std::min<int>(*cursor, int(kept->size())));
      edit->setTextCursor(c);
    }
    QPointer<QPlainTextEdit> alive(edit);
    codePageHolds(edit->window(), text, field, page);
    if (alive) alive->setFocus(Qt::OtherFocusReason);
  });
}

}  // namespace gui
