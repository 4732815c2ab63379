/*
 * Implements the plain-text edit with a context menu. The constructor creates the menu with the
 * edit and its owner as targets, a right press refreshes which items are enabled, and
 * contextMenuEvent pops the menu up. The menu's edit commands reach the edit through answers and
 * perform, which look names up in one static table built on first use.
 */
#include "canvas/menumultiline.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include "canvas/contextmenu.h"

namespace canvas {

namespace {
const gui::CommandTable<MenuMultiLine>& editCommands() {
  static const gui::CommandTable<MenuMultiLine> table{{"UNDO", &MenuMultiLine::UNDO},
                                                      {"CUT", &MenuMultiLine::CUT},
                                                      {"COPY", &MenuMultiLine::COPY},
                                                      {"PASTE", &MenuMultiLine::PASTE},
                                                      {"CLEAR", &MenuMultiLine::CLEAR}};
  return table;
}
}  // namespace

MenuMultiLine::MenuMultiLine(QWidget* owner, const QString& menuClass, ItemIds ids)
    : QPlainTextEdit(owner), ids_(ids) {
  menu_ = new ContextMenu(menuClass, this);
  menu_->setTargets(this, owner);
}

void MenuMultiLine::contextMenuEvent(QContextMenuEvent* event) {
  // menu_ is a QPointer, so this check also covers a menu that has already been deleted.
  if (menu_) menu_->popup(event->globalPos());
}

bool MenuMultiLine::CANUNDO() const { return document()->isUndoAvailable(); }

void MenuMultiLine::UNDO() { undo(); }

void MenuMultiLine::CUT() { cut(); }

void MenuMultiLine::COPY() { copy(); }

void MenuMultiLine::PASTE() { paste(); }

void MenuMultiLine::CLEAR() { textCursor().removeSelectedText(); }

bool MenuMultiLine::answers(const QString& name) const { return editCommands().has(name); }

bool MenuMultiLine::perform(const QString& name) { return editCommands().call(*this, name); }

void MenuMultiLine::mousePressEvent(QMouseEvent* event) {
  // The base handler runs first, so the selection it leaves is what the item states below reflect.
  QPlainTextEdit::mousePressEvent(event);
  setFocus(Qt::MouseFocusReason);
  if (event->button() != Qt::RightButton || !menu_) return;
  // Item states are set at the press, before the context menu event that shows the menu.
  const bool selected = textCursor().hasSelection();
  for (int id : {ids_.cut, ids_.copy, ids_.del}) selected ? menu_->ENABLEITEM(id) : menu_->DISABLEITEM(id);
  CANUNDO() ? menu_->ENABLEITEM(ids_.undo) : menu_->DISABLEITEM(ids_.undo);
}

}  // namespace canvas
