#pragma once

#include <QPlainTextEdit>
#include <QPointer>

#include "canvas/contextmenu.h"
#include "gui/commands.h"

namespace canvas {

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

}  // namespace canvas
