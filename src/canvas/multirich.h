#pragma once
// The rich-text block of a design canvas: a rich-edit control in which the user
// types and formats text in Text Mode. It keeps the program's mirrored text format
// (the tool bar) in step with the format at the caret, carries its own context menu
// (BBTMENU, prepared before it opens) and lets its designer redraw its selection
// marks when it is clicked.

#include <QColor>
#include <QPointer>

#include "gui/commands.h"
#include "richedit/richedit20.h"

namespace canvas {

class ContextMenu;

class MULTIRICH : public richedit::RICHEDIT20, public gui::CommandTarget {
  Q_OBJECT
 public:
  // Item ids of BBTMENU that the block looks after.
  enum MenuItem { UndoItem = 24604, CutItem = 24614, CopyItem = 24615, DeleteItem = 24617, MergeItem = 24620 };

  // The property of an owner (a designer's canvas) whose blocks take merge fields.
  static constexpr const char* OffersMergeFields = "offersMergeFields";

  // A multi-line block at `origin` with `size` in `owner` (the designer's canvas), with a
  // sunken edge, no scroll bars and no link detection. Its menu keeps "Insert &merge
  // field" only for an owner that offers merge fields (its OffersMergeFields property
  // is true).
  MULTIRICH(QWidget* owner, int id, const QPoint& origin, const QSize& size);

  // Copies the format at the caret (or of the selection's first character) into the
  // mirrored text format and has it shown: size, face, effects and colour, then the
  // paragraph alignment. Does nothing while there is no text format.
  void FORMATNOTIFY();

  // The block's look from its descriptor: no (invalid) colour makes it transparent
  // over the canvas; a colour becomes its background and it is drawn opaque.
  void showBackground(const QColor& colour);

  ContextMenu* CONTEXTMENU() const;

  // The menu's edit commands, which the block answers itself (the others go to its owner).
  void CUT();
  void COPY();
  void CLEAR();  // deletes the selected text

  bool answers(const QString& name) const override;
  bool perform(const QString& name) override;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;

 private:
  void undoCommand() { UNDO(); }
  void pasteCommand() { PASTE(); }
  void prepareMenu();
  static const gui::CommandTable<MULTIRICH>& editCommands();

  QPointer<ContextMenu> menu_;
};

// Aligns the paragraphs of the selected rich-text block: "R" right, "L" left, anything
// else (also nothing) centre. Only when `selected` is a MULTIRICH: LCHANGE := TRUE and
// the block takes the focus; otherwise nothing happens.
void CHANGEFORM(QWidget* selected, bool& LCHANGE, const QString& alignment = QString());

}  // namespace canvas
