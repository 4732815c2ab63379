#pragma once
// STANDARDSHELLWINDOW: the program's MDI main window.

#include <QList>
#include <QPointer>
#include <memory>

#include "gui/shellwindow.h"

class QToolBar;
class QDropEvent;

namespace print {
class PRINTINGDEVICE;
}

namespace shell {

class APP;

class STANDARDSHELLWINDOW : public gui::SHELLWINDOW {
  Q_OBJECT
 public:
  explicit STANDARDSHELLWINDOW(APP* owner);
  ~STANDARDSHELLWINDOW() override;

  // The start-up data upgrade; FALSE when the user chose to end the program.
  virtual bool POSTINIT();

  void FILEEXIT();
  // Utilities > Preferences: the Preferences dialog.
  void SYSTEMSET();
  void REMOVECHILD(QWidget* window);
  // Registers a shown designer window (the open commands call this).
  void addChildWindow(QWidget* window);
  // Enables the recent-selection items by the kinds still open.
  void SETRECENT();

  // Commands no menu reaches.
  void CLOSEALL();
  void DOOPENFILE(const QString& name, bool readOnly);
  void DROP(QDropEvent* event);
  void FILEOPEN();
  void FILEPRINTERSETUP();
  void WINDOWCASCADE();
  void WINDOWICON();
  void WINDOWTILE();

  print::PRINTINGDEVICE* PRINTER() const { return printer_.get(); }
  APP* owner() const { return owner_; }

  const QList<QWidget*>& ACHILDWINDOWS() const { return childWindows_; }
  bool LQUITING = false;
  QString CVER;
  bool hasHelpDisplay() const { return helpDisplay_; }
  QToolBar* TOOLBAR() const { return toolBar_; }

  bool answers(const QString& name) const override;
  bool perform(const QString& name) override;

 protected:
  void CLOSE(QCloseEvent* e) override;
  void RESIZE(QResizeEvent* e) override;

 private:
  APP* owner_ = nullptr;
  QList<QWidget*> childWindows_;
  std::unique_ptr<print::PRINTINGDEVICE> printer_;
  bool helpDisplay_ = false;
  QToolBar* toolBar_ = nullptr;
};

// The program's application icon (icon group 101), drawn by the program.
QIcon programIcon();

}  // namespace shell
