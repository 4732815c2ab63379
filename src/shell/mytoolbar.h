#pragma once
// MYTOOLBAR: the shell's one tool bar, which every designer window uses.
//
// It is a row of bands: the main tool bar (MAINTOOLBAR), bands that hold a control with a label
// (the font-name box "FNAME" and the font-size box "FSIZE") and bands that hold a further tool bar
// (SUBTOOLBAR). Buttons carry command ids; pressing one runs the main menu's command of that id in
// the active designer. Items are addressed by command id, optionally within a named tool bar.
//
// A button's pressed look changes only through CLICKITEM and UNCLICKITEM: a press runs the
// command first, and the command decides ("if pressed, release") from the state it finds.

#include <QHash>
#include <QIcon>
#include <QKeySequence>
#include <QList>
#include <QPointer>
#include <QToolBar>
#include <QToolButton>
#include <optional>
#include <utility>

class QComboBox;
class QLabel;

namespace shell {

class STANDARDSHELLWINDOW;

// A tool-bar button whose checked look is set only by the program, never by a click.
class ToolButton : public QToolButton {
  Q_OBJECT
 public:
  ToolButton(int id, QWidget* parent);
  int commandId() const { return id_; }

 protected:
  void nextCheckState() override {}

 private:
  int id_;
};

// Combo box notifications the tool bar handles, by their Windows codes.
inline constexpr int CBN_DROPDOWN = 7;
inline constexpr int CBN_CLOSEUP = 8;
inline constexpr int CBN_SELENDOK = 9;
inline constexpr int CBN_SELENDCANCEL = 10;

class MYTOOLBAR : public QToolBar {
  Q_OBJECT
 public:
  static inline const QString MAINTOOLBAR = QStringLiteral("MAINTOOLBAR");

  // The main tool bar is the first band.
  explicit MYTOOLBAR(STANDARDSHELLWINDOW* shell);

  // One item of a tool bar: a button, or a separator (id 0).
  struct Item {
    int id = 0;
    QString tip;
    bool operator==(const Item&) const = default;
  };
  // One band: its name, the label before it and the widget it holds.
  struct Band {
    QString name;
    QString text;
    QWidget* child = nullptr;
  };

  // Appends a separator, or a button with `picture` and tool tip `tip`, to the named tool bar.
  // FALSE when there is no tool bar of that name.
  bool APPENDSEPARATOR(const QString& toolBar = MAINTOOLBAR);
  bool APPENDITEM(int id, const QIcon& picture, const QString& tip, const QString& toolBar = MAINTOOLBAR);

  // Inserts a band holding `control`, labelled `text`, before band `position` (-1 or a number
  // past the end: after the last band). The minimum size is set only when both measures are given.
  bool ADDBAND(const QString& name, QWidget* control, int position = -1, std::optional<int> minWidth = {},
               std::optional<int> minHeight = {}, const QString& text = {});
  // Inserts a band holding a new tool bar named `name`, `width` pixels wide, flat or not.
  bool ADDSUBTOOLBARBAND(const QString& name, int position = -1, int width = 100, std::optional<bool> flat = {});

  // Items by command id; `toolBar` empty means any of the tool bars. Ids without a button are ignored.
  void ENABLEITEM(int id, const QString& toolBar = {});
  void DISABLEITEM(int id, const QString& toolBar = {});
  bool ISENABLED(int id, const QString& toolBar = {}) const;
  void CLICKITEM(int id, const QString& toolBar = {});
  void UNCLICKITEM(int id, const QString& toolBar = {});
  bool ISCLICKED(int id, const QString& toolBar = {}) const;
  // The button of `id`; nullptr for none.
  ToolButton* button(int id, const QString& toolBar = {}) const;
  // The buttons a designer answers from the keyboard, by command id, with their keys (shown
  // in the buttons' tool tips).
  static const QList<std::pair<int, QKeySequence>>& buttonKeys();

  // Notification `code` from one of the shell's font boxes.
  void boxNotify(QComboBox* sender, int code);

  // What the tool bar holds, for the designers' status texts and for tests: each button's tip
  // as it was given, without its key.
  QList<Item> items(const QString& toolBar = MAINTOOLBAR) const;
  const QList<Band>& bands() const { return bands_; }
  QToolBar* part(const QString& name) const { return parts_.value(name.toUpper()); }

  bool FLAT() const { return flat_; }
  void FLAT(bool on);

 protected:
  // A new tool bar, child of `parent`, entered as the part `name` (in place of any part of that
  // name). It holds no band.
  QToolBar* makePart(const QString& name, QWidget* parent);
  // A separator (id 0) or a button put into tool bar `t` before its item `before` (0-based; -1
  // or past the end: after the last).
  void placeItem(QToolBar* t, int before, int id, const QIcon& picture = {}, const QString& tip = {});

 private:
  QList<QToolBar*> partsFor(const QString& toolBar) const;
  void insertBand(const Band& band, int position);

  QPointer<STANDARDSHELLWINDOW> shell_;
  QHash<QString, QPointer<QToolBar>> parts_;   // upper-case name -> tool bar
  QList<Band> bands_;
  QList<QAction*> bandActions_;       // the band widgets' places in this tool bar
  bool flat_ = true;
};

}  // namespace shell
