#pragma once
// Small editing aids: fields that walk the focus, the exact list search, the
// read-only browser and the multi-line edits with text context menus.

#include <QLineEdit>
#include <QList>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTableView>

#include "gui/commands.h"

class QListWidget;

namespace canvas {

class ContextMenu;

// The controls of `window` in the order they were made (children before their
// own children), as a field finds its neighbours.
QList<QWidget*> ACONTROLS(QWidget* window);

// A single-line edit that walks the focus through the SMARTSLE fields of its window
// when a key is released: Enter to the next (wrapping to the first), Down to the
// next (staying on the last), Up to the previous (staying on the first). The field
// that gets the focus has its whole text selected.
class SMARTSLE : public QLineEdit {
  Q_OBJECT
 public:
  explicit SMARTSLE(QWidget* owner = nullptr);

  void NEXTSLE(SMARTSLE* field);
  void SLEDOWN(SMARTSLE* field);
  void SLEUP(SMARTSLE* field);

 protected:
  void keyReleaseEvent(QKeyEvent* event) override;
};

// A single-line edit on which releasing Enter presses Tab.
class SLESPECIAL : public QLineEdit {
  Q_OBJECT
 public:
  explicit SLESPECIAL(QWidget* owner = nullptr);

 protected:
  void keyReleaseEvent(QKeyEvent* event) override;
};

// The 1-based number of the first item of `list` whose text, trimmed of blanks, is
// exactly `text` trimmed of blanks (case and every character compared); that item
// becomes current. 0, and no current item, when none matches.
int FINDITEMCS(QListWidget& list, const QString& text);

// A record grid whose cells are never edited in place: a double click asks the
// owner of its owner window to open its record editor (OPENEDIT) when that one
// answers it.
class ROBROWSER : public QTableView {
  Q_OBJECT
 public:
  explicit ROBROWSER(QWidget* owner);

  // The grid's request to edit a cell in place: always refused.
  bool BEGINEDITFIELD_() { return false; }
  void CELLDOUBLECLICK();

 protected:
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
};

// A multi-line plain-text edit with a text context menu. A right press takes the
// focus and enables the menu's cut, copy and delete items only when text is
// selected, and undo only when there is something to undo. The edit answers the
// menu's edit commands itself; the others go to its window.
class MenuMultiLine : public QPlainTextEdit, public gui::CommandTarget {
  Q_OBJECT
 public:
  ContextMenu* menu() const { return menu_; }
  bool CANUNDO() const;

  void UNDO();
  void CUT();
  void COPY();
  void PASTE();
  void CLEAR();

  bool answers(const QString& name) const override;
  bool perform(const QString& name) override;

 protected:
  struct ItemIds {
    int undo, cut, copy, del;
  };
  MenuMultiLine(QWidget* owner, const QString& menuClass, ItemIds ids);
  void mousePressEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  QPointer<ContextMenu> menu_;
  ItemIds ids_;
};

// With the rich-text block's menu (BBTMENU).
class BBMULTILINE : public MenuMultiLine {
  Q_OBJECT
 public:
  explicit BBMULTILINE(QWidget* owner);
};

// With the plain text menu (TMENU).
class MULTILINE : public MenuMultiLine {
  Q_OBJECT
 public:
  explicit MULTILINE(QWidget* owner);
};

}  // namespace canvas
