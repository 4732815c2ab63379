#pragma once
// "Select insert field name": lets the user pick one merge token to put into the selected
// rich-text block of the post card designer.

#include <QString>

#include "gui/dialogwindow.h"

class QListWidget;
class QPushButton;

namespace addressbook {

class SELECTINS : public gui::DIALOGWINDOW {
  Q_OBJECT
 public:
  explicit SELECTINS(QWidget* owner);

  int SHOW();  // the dialog's RESULT
  void BUTTONCLICK(QAbstractButton* button) override;

  int RESULT = 0;   // 1 when a token was chosen with "&Insert"
  QString CSELITM;  // the chosen token

  QPushButton* PUSHBUTTON1 = nullptr;  // "&Insert"
  QPushButton* PUSHBUTTON2 = nullptr;  // "&Cancel"
  QListWidget* LISTBOX1 = nullptr;
};

// The designer's "Insert merge field": asks with SELECTINS and, when a token was chosen and
// `selected` is a rich-text block, puts it in place of the block's selection (at the caret
// when nothing is selected). TRUE when the block was changed.
bool MERGEINSERT(QWidget* owner, QWidget* selected);

}  // namespace addressbook
