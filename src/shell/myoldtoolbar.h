#pragma once
// MYOLDTOOLBAR: the earlier form of the shell's tool bar, kept with its own two operations.
//
// It has the tool bar's bands and font-box handling but no bands that hold further tool bars.
// Buttons can be inserted at a place rather than only appended, and insertions made before the
// tool bar is created wait and are made, in the order they were asked for, when it is. Nothing in
// the program creates one.

#include <QString>
#include <vector>

#include "shell/mytoolbar.h"

namespace shell {

class MYOLDTOOLBAR : public MYTOOLBAR {
  Q_OBJECT
 public:
  // Button states and styles by their Windows values.
  static constexpr int TBSTATE_CHECKED = 1, TBSTATE_ENABLED = 4, TBSTATE_HIDDEN = 8;
  static constexpr int TBSTYLE_SEP = 1;
  static constexpr int kWidth = 700, kHeight = 30;

  explicit MYOLDTOOLBAR(STANDARDSHELLWINDOW* shell);

  // Makes the tool bar on the first call (700 x 30 pixels at the least) and inserts the items waiting for it;
  // later calls return it unchanged.
  QWidget* CREATE();
  bool created() const { return created_; }

  // Inserts into tool bar `toolBar` before its 1-based item `position` (-1 or past the end: after
  // the last) a separator when `button` is 0 or `style` is TBSTYLE_SEP, else a button with
  // picture `button` of the mode strip. `state` and `style` default to an enabled button (a
  // separator: 0 and TBSTYLE_SEP). Before creation the call waits. FALSE when there is no tool
  // bar of that name.
  bool INSERTITEM(int button, int commandId, int position = -1, int state = -1, int style = -1,
                  const QString& toolBar = MAINTOOLBAR);

 protected:
  // A further tool bar named `name` inside `parent`, with command id `controlId`, flat when
  // `style` has TBSTYLE_FLAT, with this tool bar's button size; it takes the place of any part of
  // that name. Nothing in the program calls it.
  QToolBar* CREATESUBTOOLBAR_(const QString& name, QWidget* parent, int controlId, int style);

 private:
  // This tool bar holds no bands with further tool bars.
  using MYTOOLBAR::ADDSUBTOOLBARBAND;

  struct Insertion {
    int button, commandId, position, state, style;
    QString toolBar;
  };
  bool insert(const Insertion& item);

  bool created_ = false;
  std::vector<Insertion> queue_;
};

}  // namespace shell
