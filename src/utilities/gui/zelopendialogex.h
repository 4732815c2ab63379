#pragma once
// ZELOPENDIALOGEX: the plain Open dialog whose controls take the caller's texts as the
// dialog opens. It relabels from its event handler, not from its set-up, so a
// subclass that handles the dialog's events itself decides whether the texts go on.

#include "utilities/gui/zelstandardfiledialog.h"

namespace utilities {

class ZELOPENDIALOGEX : public ZELSTANDARDFILEDIALOG {
  Q_OBJECT
 public:
  using ZELSTANDARDFILEDIALOG::ZELSTANDARDFILEDIALOG;
  bool SHOW() override { return run_(false); }

  QString LISTBOXTEXT, OKTEXT, CANCELTEXT, HELPTEXT, COMBODRIVETEXT, EDITTEXT, COMBOFILTERSTEXT, CHECKTEXT;

 protected:
  // When the dialog is about to show, puts the non-empty texts on its controls; never
  // claims an event.
  bool DISPATCH(QFileDialog* dialog, QEvent* event) override;
};

}  // namespace utilities
