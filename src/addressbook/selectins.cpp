/*
 * Shows the merge tokens in a list and, on "&Insert", returns 1 with the chosen token in CSELITM;
 * MERGEINSERT writes that token into a rich-text block.
 */
#include "addressbook/selectins.h"

#include <QListWidget>
#include <QPushButton>
#include <QTextCursor>

#include "canvas/multirich.h"
#include "layoutdialogs/dialogframe.h"
#include "merge/mergetokens.h"

namespace addressbook {

using namespace layoutdialogs;

SELECTINS::SELECTINS(QWidget* owner) : DIALOGWINDOW(owner) {
  setObjectName(QStringLiteral("SELECTINS"));
  const gui::DialogUnits du;
  makeFrame(*this, du, 223, 115, QStringLiteral("Select insert field name"));
  PUSHBUTTON1 = pushButton(*this, du, "PUSHBUTTON1", QStringLiteral("&Insert"), 138, 31, 53, 12);
  PUSHBUTTON2 = pushButton(*this, du, "PUSHBUTTON2", QStringLiteral("&Cancel"), 138, 64, 53, 12);
  LISTBOX1 = listBox(*this, du, "LISTBOX1", 6, 3, 105, 109);
  LISTBOX1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Shown in token order, the order of the address on an envelope.
  for (const auto& t : merge::MERGETOKENS()) LISTBOX1->addItem(QString::fromLatin1(t.token));
  dispatchClicks({PUSHBUTTON1, PUSHBUTTON2});
}

int SELECTINS::SHOW() {
  showModal(*this);
  // The answer is RESULT, not the modal return value; it stays 0 when the close box ends the
  // dialog.
  return RESULT;
}

void SELECTINS::BUTTONCLICK(QAbstractButton* button) {
  const QString name = nameOf(button);
  if (name == QLatin1String("PUSHBUTTON1")) {
    const QListWidgetItem* item = LISTBOX1->currentItem();
    // "&Insert" with nothing selected closes as a cancel, with RESULT 0.
    if (item && item->isSelected()) {
      CSELITM = item->text().trimmed();
      RESULT = 1;
    } else {
      RESULT = 0;
    }
    done(RESULT);
  } else if (name == QLatin1String("PUSHBUTTON2")) {
    RESULT = 0;
    done(0);
  }
}

bool MERGEINSERT(QWidget* owner, QWidget* selected) {
  SELECTINS dialog(owner);
  // A cancelled dialog, an empty token or a widget that is not a MULTIRICH leaves everything
  // unchanged and returns false.
  if (dialog.SHOW() != 1 || dialog.CSELITM.isEmpty()) return false;
  auto* block = qobject_cast<canvas::MULTIRICH*>(selected);
  if (!block) return false;
  QTextCursor cursor = block->textCursor();
  cursor.insertText(dialog.CSELITM);  // replaces the selection, if any
  // Setting the cursor back places the block's caret after the inserted token.
  block->setTextCursor(cursor);
  return true;
}

}  // namespace addressbook
