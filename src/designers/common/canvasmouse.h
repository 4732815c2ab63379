#pragma once
// Mouse editing on a designer's canvas: selection, moving and sizing in Select
// and Background Mode, the context menus of a right press. The canvas's mouse
// events arrive here through an event filter (the objects are disabled in
// Select Mode, so their presses reach the canvas) and are turned into canvas
// points once. The canvas's keys select, move and delete the same way, for a
// user without a mouse.

#include <QObject>
#include <QPointer>
#include <memory>
#include <optional>

#include "canvas/contextmenu.h"
#include "canvas/mouseedit.h"
#include "canvas/mouseedithost.h"
#include "canvas/mouseeditor.h"

class QKeyEvent;

namespace richedit {
class RICHEDIT20;
}

namespace designers {

class Designer;

// Opens the link a user clicked in a rich-text block as Help opens its pages
// (gui::openDocument, which names an address nothing opens): only web and mail
// addresses; anything else (a program, a file) is left alone. True when it was
// handed on.
bool openClickedLink(const QString& href);

class CanvasMouse : public QObject, public canvas::MouseEditHost {
  Q_OBJECT
 public:
  explicit CanvasMouse(Designer* designer);
  ~CanvasMouse() override;

  canvas::MouseEditor& editor() { return editor_; }
  // The menu a right press opened last (null once closed or replaced).
  canvas::ContextMenu* menu() const { return menu_; }
  // The selection frame around `control` (SETRECT); none. The frame `control` shows, widget
  // coordinates; none while another or no object is framed.
  void frameObject(QWidget* control);
  // Blocks are made and remade with every rebuild: each one's text area is watched for
  // presses on links.
  void watchLinks(richedit::RICHEDIT20* block);
  void dropFrame();
  std::optional<QRect> frameOf(const QWidget* control) const;
  // The menu a right press opens, asked from the keyboard: the selected object's (or the one its
  // control keeps and opens itself, where it names none), at its middle;
  // with none, the canvas's (Select Mode) or the preview's, at the middle of the canvas in view.
  // A text block being typed into opens its own. A beep where a press would open nothing.
  void keyboardMenu();

  // canvas::MouseEditHost
  QWidget* canvasWidget() override;
  QWidget* objectAt(const QPoint& p) override;
  void aboutToSelect(QWidget* object) override;
  void objectPlaced(QWidget* object, const QRect& place) override;
  bool hasHandles(QWidget* object) override;
  void showStatus(const QString& text) override;
  void redrawCanvas() override;
  void repaintArea(const QRect& widgetArea) override;
  void markChanged() override;
  QString framePosition(const QRect& frame) override;
  QCursor handleCursor(canvas::Grip grip) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  // The window's selection follows what the editor took hold of; a frame around an object
  // the window no longer selects is dropped.
  void takeWindowSelection();
  void giveWindowSelection();
  void rightPress(const QPoint& p);
  void textModePress(const QPoint& p, Qt::MouseButton button);
  // A left press on linked text of a block opens just that link.
  bool linkPress(QObject* viewport, QEvent* e);
  void openMenu(const QString& className, QWidget* control, const QPoint& p);
  // The menu `className` serving `control` (none: the canvas), its items set up as it opens.
  canvas::ContextMenu* makeMenu(const QString& className, QWidget* control);
  // The keys of Select and Background Mode: Tab and Shift+Tab select the next and previous
  // object in slot order, the arrows move it (with Shift ten pixels), Delete deletes it as its
  // menu's Delete does, Escape drops the selection. Whether `k` is one of them now.
  bool selectionKey(const QKeyEvent& k) const;
  void keyPress(const QKeyEvent& k);
  // An arrow's move of the selected object by `delta` (canvas pixels, Y up); the view follows it.
  void moveSelected(const QPoint& delta);
  // Scrolls the view to the selected object's frame and handles.
  void showFrame();
  // The next or the previous object in slot order, selected and scrolled to.
  void selectNext(bool forward);
  void deleteSelected();
  // The commands of `menu` act on `control`, whatever holds the focus when they run.
  void bindCommands(canvas::ContextMenu& menu, QWidget* control);
  // The Preview Mode menu at `widgetPoint` of the canvas.
  void openPreviewMenu(const QPoint& widgetPoint);
  // The canvas takes the keys again after `menu` where nothing else holds them.
  void keepKeysAfter(const QMenu& menu);

  Designer* designer_;
  canvas::MouseEditor editor_;
  QPointer<canvas::ContextMenu> menu_;
};

}  // namespace designers
