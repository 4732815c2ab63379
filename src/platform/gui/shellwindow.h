#pragma once
// SHELLWINDOW: the MDI frame window the program's shell builds on.

#include <QMainWindow>

#include "gui/commands.h"

class QMdiArea;
class QMdiSubWindow;

namespace gui {

class STATUSBAR;

class SHELLWINDOW : public QMainWindow, public CommandTarget {
  Q_OBJECT
 public:
  explicit SHELLWINDOW(QWidget* parent = nullptr);
  ~SHELLWINDOW() override;

  STATUSBAR* ENABLESTATUSBAR();
  STATUSBAR* STATUSBAR_() const { return status_; }
  QMdiArea* mdiArea() const { return mdi_; }

  // Adds `w` to the MDI area as a child window.
  QMdiSubWindow* addChild(QWidget* w);
  // Closes every MDI child through its own close handling. TRUE when all closed.
  bool CLOSEALLCHILDREN();
  // Closes and destroys the window; the message loop ends with it.
  void ENDWINDOW();
  bool ended() const { return ending_; }

  // Arrangement codes of the original library: 0 arrange icons, 1 cascade, 2 tile.
  void ARRANGECHILDREN(int how);

 protected:
  // Overridable handlers in place of the library's events.
  virtual void CLOSE(QCloseEvent* e);
  virtual void RESIZE(QResizeEvent* e);

  void closeEvent(QCloseEvent* e) final;
  void resizeEvent(QResizeEvent* e) final;

 private:
  QMdiArea* mdi_ = nullptr;
  STATUSBAR* status_ = nullptr;
  bool ending_ = false;
};

}  // namespace gui
