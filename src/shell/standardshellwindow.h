#pragma once
// STANDARDSHELLWINDOW: the program's MDI main window.

#include <QList>
#include <QPoint>
#include <QPointer>
#include <QVariant>
#include <memory>

#include "canvas/textformatsink.h"
#include "gui/commands.h"
#include "gui/shellwindow.h"

class QToolBar;
class QDropEvent;

namespace print {
class PRINTINGDEVICE;
}
namespace richedit {
class RICHEDIT20;
}
namespace canvas {
class FONTSAMPLE;
}

namespace shell {

class APP;
class STANDARDSHELLMENU;
class MYTOOLBAR;
class CBSPECIAL;
class CBSPECIALSIZE;
struct StationeryKind;

class STANDARDSHELLWINDOW : public gui::SHELLWINDOW, public canvas::TextFormatSink {
  Q_OBJECT
 public:
  explicit STANDARDSHELLWINDOW(APP* owner);
  ~STANDARDSHELLWINDOW() override;

  // The start-up data upgrade; FALSE when the user chose to end the program.
  virtual bool POSTINIT();
  // Makes the window large enough to show the largest canvas of the forms table beside
  // the tool bar, menu and status bar without scroll bars, as far as the screen allows.
  void fitLargestCanvas();

  void FILEEXIT();
  // What "Abort" in a table error report does: Exit, once the failing job has unwound.
  void endFromErrorReport();
  // Utilities > Preferences: the Preferences dialog.
  void SYSTEMSET();
  // Utilities > Backup and Restore (backup.cpp).
  void SAVEDATAFILES();
  void GETDATAFILES();
  void REMOVECHILD(QWidget* window);
  // Registers a shown designer window (the open commands call this).
  void addChildWindow(QWidget* window);
  // Recent selections and tool bar (recentslot.cpp, mytoolbar.cpp).
  // Rebuilds the recent selections, the main menu and the tool bar (left hidden). TRUE disables
  // the five recent items; missing or not a logical counts as FALSE.
  void GETLAST5(const QVariant& disableRecent);
  void GETLAST5();  // the menu command: nothing disabled
  // Enables the recent-selection items by the kinds still open.
  void SETRECENT();
  bool ISCHILDOPEN(const QString& kind) const;
  bool CHILDFOUND(const QString& designerClass, const QString& prefix = {}) const;
  void OPENITEM1();
  void OPENITEM2();
  void OPENITEM3();
  void OPENITEM4();
  void OPENITEM5();
  void openRecent(int n);

  // The mirrored text format of the current rich-text selection (SFACE ... NALIGN, from
  // canvas::TextFormatSink; font change codes: 1 face, 2 size, 3 colour, 4 bold, 5 italic,
  // 6 underline). The shell registers itself as the program's text format while it lives.
  // Applies the property of font change `code` to the active designer's selected rich text.
  void CHECKFONT(int code);
  // Applies the mirrored property of font change `code` to `edit`'s selection.
  void applyFontChange(richedit::RICHEDIT20& edit, int code) const;
  // Shows size, face, bold, italic and underline in the tool bar.
  void SETFONTINFO() override;
  // Presses the alignment button of NALIGN and releases the others.
  void SETALIGNMENT() override;
  // Shows the font sample with its top-left corner at `point` (this window's coordinates).
  void FONTSHOW(const QPoint& point, const QString& face, int points);
  QPointer<canvas::FONTSAMPLE> OFONTSHOW;
  QPointer<CBSPECIAL> O_FACECB;
  QPointer<CBSPECIALSIZE> O_SIZECB;
  MYTOOLBAR* shellToolBar() const;

  // Commands no menu reaches.
  void CLOSEALL();
  void DOOPENFILE(const QString& name, bool readOnly);
  void DROP(QDropEvent* event);
  void FILEOPEN();
  void FILEPRINTERSETUP();
  void NEWDATAWINDOW(const QString& fileName, bool readOnly);
  void REINDEXFILES();
  void WINDOWCASCADE();
  void WINDOWICON();
  void WINDOWTILE();

  // Help and Online commands.
  void HELPINDEX();
  void WEBFAQS();
  void WEB1();
  void WEB2();
  void WEB3();
  void WEB4();
  void WEB5();
  void WEB6();
  void WEB7();
  void WEB8();
  void WEB9();
  void WEB10();
  void WEB11();
  void HELPUSINGHELP();
  void HELPCONTENTS();
  void OPENQUICKHELP();
  void MAINQUICKHELP();
  void HELPABOUTDIALOG();

  // The program's printer, made when it is first asked for: starting the print system
  // takes a noticeable part of start-up, and many sessions never print.
  print::PRINTINGDEVICE* PRINTER() const;
  APP* owner() const { return owner_; }

  const QList<QWidget*>& ACHILDWINDOWS() const { return childWindows_; }
  bool LQUITING = false;
  QPointer<QWidget> OACTIVE;  // the designer window activated last
  QString CVER;
  bool hasHelpDisplay() const { return helpDisplay_; }
  // The designers' tool bar, made when first asked for: it shows only with a designer, and
  // its font list asks the font system for every installed family.
  QToolBar* TOOLBAR() const;

  bool answers(const QString& name) const override;
  bool perform(const QString& name) override;

  // Main menu and designer opening (opening.cpp).
  STANDARDSHELLMENU* MENU() const;
  // The open command `name` of a registered kind ("OPENLABELS", letter case ignored) with its
  // parameter; a parameter that is missing, blank or not text opens the kind's default. FALSE
  // when no kind has that command.
  bool openByCommand(const QString& name, const QVariant& openParameter = {});
  // What every open command does for its kind; the recent selections open through it too.
  void openKind(const StationeryKind& kind, const QVariant& openParameter = {});
  // Creates the designer of `designerClass` with `openParameter`; shows and lists it unless it gave up.
  void openDesigner(const QString& designerClass, const QString& openParameter);
  // The highlight in the menu moved to the item of command `name` (empty: none).
  void MENUSELECT(const QString& name);
  void OPENIMAGES();
  void VIEWIMAGES();
  void EDITMERGE(const QVariant& file = {});
  void OPENREFCAL();
  // TRUE when command `name` can run now: the method exists and the window it opens is provided.
  bool commandReady(const QString& name) const;
  // The commands of the Selection and Utilities menus (opening.cpp), part of the window's one table.
  static const gui::CommandTable<STANDARDSHELLWINDOW>& openingCommands();
  QPointer<QWidget> OMSHOW;  // the kind preview shown
  QPointer<QWidget> OIMGR;   // the graphics manager

 protected:
  void CLOSE(QCloseEvent* e) override;
  void RESIZE(QResizeEvent* e) override;

 private:
  APP* owner_ = nullptr;
  QList<QWidget*> childWindows_;
  mutable std::unique_ptr<print::PRINTINGDEVICE> printer_;
  bool helpDisplay_ = false;
  QToolBar* toolBar_ = nullptr;
  bool destroying_ = false;
  void buildToolBar();
  MYTOOLBAR* ensureToolBar() const;
  void registerDesignerCommands(STANDARDSHELLMENU* menu);

  // Opening (opening.cpp).
  void removePreview();
  bool inEditMerge_ = false;
  bool editAgain_ = false;
  QString editAgainFile_;
};

// The program's application icon (icon group 101), drawn by the program.
QIcon programIcon();

}  // namespace shell
