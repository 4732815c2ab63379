#pragma once
// "Search ": asks for a range of last names and an address code. It has no buttons: it is
// closed through its frame, and its owner reads what was typed.

#include <QStringList>

#include "gui/dialogwindow.h"
#include "merge/addresssearch.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace addressbook {

class DLGSEARCH : public gui::DIALOGWINDOW {
  Q_OBJECT
 public:
  // `codes`: the codes offered in the drop-down list (the edit takes any other, too).
  DLGSEARCH(QWidget* owner, const QStringList& codes = {});

  int SHOW();
  // What is typed now.
  merge::AddressSearch criteria() const;
  void setCriteria(const merge::AddressSearch& c);

  QLabel* FIXEDTEXT1 = nullptr;        // "Last name from:"
  QLineEdit* SINGLELINEEDIT1 = nullptr;
  QLabel* FIXEDTEXT2 = nullptr;        // "to:"
  QLineEdit* SINGLELINEEDIT2 = nullptr;
  QLabel* FIXEDTEXT3 = nullptr;        // "Type ="
  QComboBox* COMBOBOXEX1 = nullptr;
};

}  // namespace addressbook
