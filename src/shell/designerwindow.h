#pragma once
// What every designer window is to the shell, and where designer classes make themselves known.
//
// A designer class derives from DesignerWindow and registers itself once, before the shell is
// built: the kind's one registration gives its factory under its class name (registerDesigner) and
// the rows it serves (setKindRows: menu item, open command, recent-selection word, preview); the
// Selection items of its kinds are enabled from then on. The shell's open command calls the factory with itself and the open
// parameter; the designer runs its layout selection inside its constructor and, when the user
// cancels it, calls giveUp() instead of showing itself: the shell then neither shows nor lists it
// and ends it. Once its layout is chosen it calls layoutChosen() (its menu item is disabled, the
// tool bar shown) and, at the end of its opening, finishOpening(). Closing it re-enables the item
// and brings the user back to the layout selection of its kind; destroying it removes it from the
// shell's list.

#include <QHash>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QWidget>
#include <functional>
#include <optional>

#include "gui/commands.h"
#include "shell/stationerykind.h"

namespace shell {

class STANDARDSHELLWINDOW;

class DesignerWindow : public QWidget, public gui::CommandTarget {
  Q_OBJECT
 public:
  // `designerClass` is the class name of the kind table ("BOOKMARKS", "TICKETS", ...).
  DesignerWindow(STANDARDSHELLWINDOW* owner, const QString& designerClass, const QString& openParameter);
  // Removes the window from the shell's list of open designers (REMOVECHILD).
  ~DesignerWindow() override;

  STANDARDSHELLWINDOW* owner() const;
  const QString& designerClass() const { return class_; }
  const QString& openParameter() const { return parameter_; }
  bool givenUp() const { return givenUp_; }
  // The Selection row the window belongs to by its class and format id; nullptr for none.
  const StationeryKind* kind() const;

  // The four-character format id of the layout in the window; empty when given up.
  QString CFORMAT;
  // The recent slot the window was opened from: -1 when the open parameter has no fifth
  // character, else that character's value (0 for a character that is no digit).
  int NKEY = -1;

  // The format id and layout name with which a window of `designerClass` last finished opening
  // during this run; closing a window reopens its kind with that format id.
  struct Last {
    QString CLASTFORMAT;
    QString CLASTLAYOUT;
  };
  static Last& last(const QString& designerClass);

  // NKEY of an open parameter.
  static int keyOf(const QString& openParameter);

  // The control of the selected object (a rich-text block while editing text); the shell's
  // CHECKFONT reads it. None by default.
  virtual QWidget* selectedControl() const { return nullptr; }
  // Applies the one character property of font change `code` (1 face, 2 size, 3 colour, 4 bold,
  // 5 italic, 6 underline), taken from the shell's mirrored text format, to the selection of
  // `control` when it is a rich-edit control, keeping its text before the change in CTEXT. The
  // shell calls it only when the window answers "RTFSETFONT".
  virtual void RTFSETFONT(QWidget* control, int code);
  // Takes the keyboard back where the user works in the window, as the tool bar's boxes hand it
  // back once their list has closed. The window itself by default.
  virtual void takeKeys() { setFocus(Qt::OtherFocusReason); }

 protected:
  // The layout selection was cancelled: the format id is forgotten and the shell ends the window
  // without showing or listing it. Call it from the constructor.
  void giveUp();
  // The layout is chosen: the kind's Selection item is disabled and the shell's tool bar shown.
  void layoutChosen();
  // The opening is complete with `layoutName` (empty for a new layout).
  void finishOpening(const QString& layoutName);

  // TRUE when the window may close (asked when the user closes it, and at exit).
  virtual bool QUERYCLOSE() { return true; }
  // The window closes: its item is enabled again, the status text cleared, the window destroyed
  // and, unless the shell is quitting or the window came from the recent selections, its kind
  // opened again at its layout selection. An override calls this one.
  virtual void CLOSE();

  void closeEvent(QCloseEvent* e) final;

 private:
  QPointer<STANDARDSHELLWINDOW> owner_;
  QString class_;
  QString parameter_;
  bool givenUp_ = false;
  bool closed_ = false;
  int disabledItem_ = 0;  // the Selection item layoutChosen() disabled
};

// Makes a designer window for an open parameter; the owner is the shell.
using DesignerFactory = std::function<DesignerWindow*(STANDARDSHELLWINDOW* owner, const QString& openParameter)>;

// Registers (or, with an empty factory, withdraws) the designer class `designerClass`.
void registerDesigner(const QString& designerClass, DesignerFactory factory);
bool hasDesigner(const QString& designerClass);
DesignerFactory designerFactory(const QString& designerClass);

}  // namespace shell
