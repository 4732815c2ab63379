/*
 * Turns the canvas's raw input into designer edits. An event filter on the canvas widget converts
 * each mouse position to a canvas point once and routes it by mode: to the mouse editor in Select
 * and Background Mode, to the Text Mode handler, or to the preview menu. Filters on text-block
 * viewports only watch for presses on links. The editor's frame and the designer's selection
 * (OSELEDIT) are brought into step before and after each event or key. Context menus are built
 * here, prepared for their class and bound to the object they were opened on, and menu_ holds at
 * most one of them at a time.
 */
#include "designers/common/canvasmouse.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollArea>
#include <QUrl>

#include "canvas/contextmenu.h"
#include "canvas/tcontrol.h"
#include "canvas/multirich.h"
#include "canvas/turnedtextcontrol.h"
#include "designers/common/designer.h"
#include "designers/common/textfields.h"
#include "gui/desktopopen.h"
#include "gui/statusbar.h"
#include "imaging/acontrol.h"
#include "richedit/richedit20.h"
#include "shell/mytoolbar.h"
#include "shell/standardshellwindow.h"

namespace designers {

namespace {
// Canvas menu items.
constexpr int kAddImage = 24580, kAddText = 24581, kTurnedRight = 24583, kTurnedLeft = 24584;
// Image menu items.
constexpr int kStretch = 24475, kBack = 24479, kFront = 24480, kOnTop = 24481, kBeneath = 24482;

// These are the editor's bounds: the designer's right end, top and margin, read afresh each time
// they are handed to the editor.
canvas::CanvasBounds boundsOf(const Designer& d) {
  return canvas::CanvasBounds{d.NENDX(), d.NTOPY(), d.NMARGIN};
}
}  // namespace

// Only absolute http, https and mailto addresses pass, and web addresses also need a host. So
// "http:page" is refused at the host test. StrictMode makes a malformed address invalid instead of
// repaired.
bool openClickedLink(const QString& href) {
  const QUrl url(href.trimmed(), QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  if (!url.isValid() || url.isRelative()) return false;
  if (scheme != QLatin1String("http") && scheme != QLatin1String("https") && scheme != QLatin1String("mailto"))
    return false;
  if (scheme != QLatin1String("mailto") && url.host().isEmpty()) return false;
  return gui::openDocument(url);
}

// The editor starts with empty bounds; frameObject and takeWindowSelection set them before it is
// used. Mouse tracking lets button-less moves reach the filter, which resets the cursor and lets
// the editor hover.
CanvasMouse::CanvasMouse(Designer* designer)
    : QObject(designer), designer_(designer), editor_(*this, canvas::CanvasBounds{}) {
  designer->canvasWidget()->installEventFilter(this);
  designer->canvasWidget()->setMouseTracking(true);
}

// menu_ is a QPointer, so data() is null once the menu has closed and deleted itself, and deleting
// null does nothing.
CanvasMouse::~CanvasMouse() { delete menu_.data(); }

QWidget* CanvasMouse::canvasWidget() { return designer_->canvasWidget(); }

QWidget* CanvasMouse::objectAt(const QPoint& p) { return designer_->GETOBJECTBYPOINT_(p); }

void CanvasMouse::aboutToSelect(QWidget* object) {
  // A frame picture comes to the front when it is taken hold of.
  const int n = designer_->GETLAYOUTBYOBJECT_(object);
  // Slot 0 means the widget belongs to no slot. Anything other than a frame picture in a picture
  // slot stays where it is.
  if (n == 0 || !designer_->isPictureSlot(n) || !designer_->DOC.ALAYOUT[n].descriptor.isFramePicture()) return;
  // The object is made the window's selection before MOVETOFRONT is called.
  designer_->OSELEDIT = object;
  designer_->MOVETOFRONT();
}

// Writes the editor's final place back into the document slot. Widgets outside any slot are
// ignored.
void CanvasMouse::objectPlaced(QWidget* object, const QRect& place) {
  if (const int n = designer_->GETLAYOUTBYOBJECT_(object))
    designer_->DOC.SETPLACE(n, place.x(), place.y(), place.width(), place.height());
}

// Where slotObject gives null, handles are shown. Otherwise the control decides.
bool CanvasMouse::hasHandles(QWidget* object) {
  const SlotControl* o = designer_->slotObject(designer_->GETLAYOUTBYOBJECT_(object));
  return !o || o->hasHandles();
}

// The text is dropped when there is no owner shell or it has no status bar.
void CanvasMouse::showStatus(const QString& text) {
  if (auto* shell = designer_->owner(); shell && shell->STATUSBAR_()) shell->STATUSBAR_()->setControlText(text);
}

QString CanvasMouse::framePosition(const QRect& frame) { return designer_->positionText(frame); }

QCursor CanvasMouse::handleCursor(canvas::Grip grip) { return designer_->handleCursor(grip); }

void CanvasMouse::redrawCanvas() { designer_->canvasWidget()->repaintWithSelection(); }

void CanvasMouse::repaintArea(const QRect& widgetArea) { designer_->canvasWidget()->repaintWithSelection(widgetArea); }

void CanvasMouse::markChanged() { designer_->DOC.MARKCHANGED(); }

// The remove-then-install pair leaves exactly one filter from this object on the viewport, however
// often the same block is passed in.
void CanvasMouse::watchLinks(richedit::RICHEDIT20* block) {
  block->viewport()->removeEventFilter(this);
  block->viewport()->installEventFilter(this);
}

// The bounds are refreshed before select, so the frame is made against the current canvas extent.
void CanvasMouse::frameObject(QWidget* control) {
  editor_.setBounds(boundsOf(*designer_));
  editor_.select(control);
}

void CanvasMouse::dropFrame() {
  if (editor_.frame()) editor_.clearSelection();
}

// A frame is reported only when this very control is the editor's selection and a frame exists.
std::optional<QRect> CanvasMouse::frameOf(const QWidget* control) const {
  if (!control || editor_.selected() != control || !editor_.frame()) return std::nullopt;
  return editor_.widgetArea(*editor_.frame());
}

// Runs before every mouse event and key. A frame is cleared when ORECT() is false, that is, when
// the window has let go of its selection.
void CanvasMouse::takeWindowSelection() {
  editor_.setBounds(boundsOf(*designer_));
  if (editor_.frame() && !designer_->ORECT()) editor_.clearSelection();
}

// Only while a frame exists; with none, OSELEDIT keeps what it held.
void CanvasMouse::giveWindowSelection() {
  if (editor_.frame()) designer_->OSELEDIT = editor_.selected();
}

// Only a left press on an anchor of the block under this viewport opens a link. A viewport whose
// parent is no known block is passed over.
bool CanvasMouse::linkPress(QObject* viewport, QEvent* e) {
  if (e->type() != QEvent::MouseButtonPress) return false;
  auto* m = static_cast<QMouseEvent*>(e);
  if (m->button() != Qt::LeftButton) return false;
  canvas::MULTIRICH* edit = designer_->textBlockOf(viewport->parent());
  if (!edit) return false;
  const QString href = edit->viewportAnchorAt(m->position().toPoint());
  if (href.isEmpty()) return false;
  openClickedLink(href);
  return false;  // the block still takes the press (caret, focus)
}

// Anything other than the canvas is a watched block viewport. For the canvas, a selection key is
// claimed in two steps: accepting ShortcutOverride keeps window shortcuts off it, and the KeyPress
// that follows does the work.
bool CanvasMouse::eventFilter(QObject* watched, QEvent* e) {
  if (watched != designer_->canvasWidget()) return linkPress(watched, e);
  const QEvent::Type t = e->type();
  if (t == QEvent::ShortcutOverride || t == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (!selectionKey(*k)) return false;
    // The window's shortcuts leave the key to the canvas, whose key it is while it edits.
    if (t == QEvent::ShortcutOverride) k->accept();
    else keyPress(*k);
    return true;
  }
  // Other canvas events pass on unhandled. The three mouse events are always consumed below.
  if (t != QEvent::MouseButtonPress && t != QEvent::MouseMove && t != QEvent::MouseButtonRelease) return false;
  auto* m = static_cast<QMouseEvent*>(e);
  // Every branch below uses the canvas point p, except the preview menu, which takes the widget
  // point.
  const QPoint p = designer_->frame().toCanvas(m->position().toPoint());
  // LEDLAY is read once, before the selection sync, and decides the branches for the whole event.
  const bool editing = designer_->LEDLAY;
  takeWindowSelection();
  switch (t) {
    case QEvent::MouseButtonPress:
      if (editing) {
        editor_.press(p, m->button());
        if (m->button() == Qt::RightButton) rightPress(p);
      } else if (designer_->LTEDIT) {
        textModePress(p, m->button());
      } else if (m->button() == Qt::RightButton) {
        openPreviewMenu(m->position().toPoint());
      }
      // After any press while editing, the point for new objects follows the editor's insertion
      // point, a right press included.
      if (editing) designer_->OADPOINT = editor_.insertionPoint();
      break;
    case QEvent::MouseMove:
      // A move with a button down is a drag and reaches the editor only while editing. Without a
      // button, the cursor is reset before hover.
      if (m->buttons() != Qt::NoButton) {
        if (editing) editor_.drag(p, m->buttons());
      } else {
        designer_->canvasWidget()->unsetCursor();
        if (editing) editor_.hover(p);
      }
      break;
    // Releases reach the editor in every mode, not only while editing.
    default:
      editor_.release(p, m->button());
      break;
  }
  // After each event while editing, the window's selection is taken from the editor's frame.
  if (editing) giveWindowSelection();
  return true;
}

bool CanvasMouse::selectionKey(const QKeyEvent& k) const {
  // Select and Background Mode only: a text block takes its own keys, Text Mode's Tab types.
  if (!designer_->LEDLAY) return false;
  // Keypad arrows count as plain arrows because the keypad flag is masked off. Shift is allowed
  // only where it changes the meaning: the Tab direction and a tenfold move.
  const Qt::KeyboardModifiers mods = k.modifiers() & ~Qt::KeypadModifier;
  switch (k.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return (mods & ~Qt::ShiftModifier) == Qt::NoModifier;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    // Arrows, Delete and Escape are claimed only while a frame exists, so without one they stay
    // with the window.
    case Qt::Key_Down: return (mods & ~Qt::ShiftModifier) == Qt::NoModifier && editor_.frame();
    case Qt::Key_Delete:
    case Qt::Key_Escape: return mods == Qt::NoModifier && editor_.frame();
    default: return false;
  }
}

void CanvasMouse::keyPress(const QKeyEvent& k) {
  takeWindowSelection();
  // Shift+Left, for example, nudges by (-10, 0); a plain Left nudges by (-1, 0).
  const int step = k.modifiers() & Qt::ShiftModifier ? 10 : 1;
  switch (k.key()) {
    case Qt::Key_Tab:
    // Backtab is what Shift+Tab arrives as, so forward needs a plain Tab.
    case Qt::Key_Backtab: selectNext(k.key() == Qt::Key_Tab && !(k.modifiers() & Qt::ShiftModifier)); break;
    case Qt::Key_Left: moveSelected({-step, 0}); break;
    case Qt::Key_Right: moveSelected({step, 0}); break;
    case Qt::Key_Up: moveSelected({0, step}); break;  // the canvas counts upward
    case Qt::Key_Down: moveSelected({0, -step}); break;
    case Qt::Key_Delete: deleteSelected(); break;
    // Clears both the editor's frame and the window's selection, and blanks the status text.
    case Qt::Key_Escape:
      dropFrame();
      designer_->OSELEDIT = nullptr;
      showStatus(QString());
      break;
    default: break;
  }
}

void CanvasMouse::moveSelected(const QPoint& delta) {
  editor_.nudge(delta);
  showFrame();
}

void CanvasMouse::showFrame() {
  // A user without a mouse cannot scroll to an object out of sight: the view goes to it, its
  // frame and the handles that reach two pixels past it.
  if (editor_.frame()) designer_->bringIntoView(editor_.widgetArea(*editor_.frame()).adjusted(-3, -3, 3, 3));
}

void CanvasMouse::selectNext(bool forward) {
  // In slot order, round to the first again; from nothing selected, the first or the last.
  constexpr int count = layouts::LayoutSlots::Count;
  // With no frame, from is 0.
  const int from = editor_.frame() ? designer_->GETLAYOUTBYOBJECT_(editor_.selected()) : 0;
  // Backward from nothing starts past the last slot, so the first slot tried is Count itself.
  const int start = forward || from > 0 ? from : count + 1;
  for (int k = 1; k <= count; ++k) {
    // Forward from slot 3 tries 4 first, and forward from Count wraps to 1. Backward from 1 gives
    // ((−1) % Count + Count) % Count + 1 = Count. Adding Count keeps C++'s negative remainder from
    // yielding slot 0 or less.
    const int n = forward ? (start + k - 1) % count + 1 : ((start - 1 - k) % count + count) % count + 1;
    QWidget* c = designer_->slotControl(n);
    // Slots without a control, or with a hidden one, are skipped. If all Count tries fail, the
    // function beeps.
    if (!c || c->isHidden()) continue;
    designer_->SETRECT(c);
    editor_.showStatus();
    showFrame();
    return;
  }
  QApplication::beep();
}

void CanvasMouse::deleteSelected() {
  // The object's own menu's Delete, as choosing it there sends it.
  QWidget* selected = editor_.frame() ? editor_.selected() : nullptr;
  const SlotControl* o = designer_->slotObject(designer_->GETLAYOUTBYOBJECT_(selected));
  if (o && !o->menuClass().isEmpty()) {
    std::unique_ptr<canvas::ContextMenu> menu(makeMenu(o->menuClass(), selected));
    for (int id : menu->ids())
      if (menu->nameOf(id) == QLatin1String("DELETEOBJECT") && menu->choose(id)) return;
  }
  // Beeps when nothing is framed, the object names no menu, or no DELETEOBJECT item was chosen.
  QApplication::beep();
}

void CanvasMouse::keepKeysAfter(const QMenu& menu) {
  // Once its command has run: the command may have taken the focus's holder away.
  connect(&menu, &QMenu::aboutToHide, designer_, &Designer::keepKeysOnCanvas, Qt::QueuedConnection);
}

void CanvasMouse::openPreviewMenu(const QPoint& widgetPoint) {
  // Any earlier menu is deleted first, so only one stays open. The preview menu is taken out of
  // its unique_ptr and deletes itself when closed.
  delete menu_.data();
  auto menu = designer_->previewMenu();
  menu_ = static_cast<canvas::ContextMenu*>(menu.release());
  menu_->setAttribute(Qt::WA_DeleteOnClose);
  keepKeysAfter(*menu_);
  // The canvas widget point is mapped into the designer's coordinates, where the popup is placed.
  menu_->SHOWASPOPUP(designer_, designer_->canvasWidget()->mapTo(designer_, widgetPoint));
}

void CanvasMouse::keyboardMenu() {
  QWidget* canvas = designer_->canvasWidget();
  const canvas::CanvasFrame& frame = designer_->frame();
  const auto middle = [&](const QRect& widgetRect) { return frame.toCanvas(widgetRect.center()); };
  // The menu point is the middle of the visible part of the canvas, in canvas coordinates. With
  // nothing visible, it is the middle of the whole canvas.
  const QRect inView = canvas->visibleRegion().boundingRect();
  const QPoint centre = middle(inView.isEmpty() ? canvas->rect() : inView);
  // A block takes its own presses: from the keyboard, the one typed into (or selected in Text Mode).
  canvas::MULTIRICH* block = designer_->textBlockOf(QApplication::focusWidget());
  if (!block && designer_->LTEDIT) block = designer_->selectedBlock();
  // A hidden or disabled block falls through to the window's menus.
  if (block && block->isVisible() && block->isEnabled()) {
    block->setFocus(Qt::OtherFocusReason);
    designer_->bringCaretIntoView(*block);
    // A synthesized keyboard context-menu event at the caret's middle makes the block open its own
    // menu, as the menu key there would.
    const QPoint at = block->viewport()->mapTo(block, block->viewportCursorRect().center());
    QContextMenuEvent e(QContextMenuEvent::Keyboard, at, block->mapToGlobal(at));
    QApplication::sendEvent(block, &e);
    return;
  }
  // From here on, any new menu replaces the open one.
  delete menu_.data();
  if (designer_->LEDLAY) {
    takeWindowSelection();
    QWidget* selected = editor_.frame() ? editor_.selected() : nullptr;
    if (selected) {
      SlotControl* o = designer_->slotObject(designer_->GETLAYOUTBYOBJECT_(selected));
      if (o && !o->menuClass().isEmpty()) {
        // For a picture, OSELIMAGE is set as well, as a right press does.
        if (o->isPicture()) designer_->OSELIMAGE = selected;
        openMenu(o->menuClass(), selected, editor_.frame()->center());
        return;
      }
      // SingleShotConnection drops the link after the first hide, so reopening the control's own
      // menu does not pile up connections.
      if (canvas::ContextMenu* own = o ? o->ownMenu() : nullptr) {
        // The control's own menu serves the control already, wherever the focus goes.
        connect(own, &QMenu::aboutToHide, designer_, &Designer::keepKeysOnCanvas,
                Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
        own->SHOWASPOPUP(selected, selected->rect().center());
        return;
      }
    } else if (designer_->NMODE == SelectMode) {
      // New objects go where the menu opened, as after a right press there.
      designer_->OADPOINT = centre;
      openMenu(designer_->canvasMenuClass(), nullptr, centre);
      return;
    }
  } else if (designer_->LTEDIT) {
    // In Text Mode the window's selection decides, not the editor's frame. An empty menu name
    // means the object has no Text Mode menu.
    QWidget* selected = designer_->OSELEDIT.data();
    SlotControl* o = designer_->slotObject(designer_->GETLAYOUTBYOBJECT_(selected));
    const QString menu = o ? designer_->textModeMenu(*o) : QString();
    if (!menu.isEmpty()) {
      if (o->isPicture()) designer_->OSELIMAGE = selected;
      openMenu(menu, selected, middle(selected->geometry()));
      return;
    }
  } else {
    // Preview Mode: the canvas-in-view middle is converted back to widget coordinates.
    openPreviewMenu(frame.toWidget(centre));
    return;
  }
  // Reached when the chosen branch found nothing to open.
  QApplication::beep();
}

void CanvasMouse::bindCommands(canvas::ContextMenu& menu, QWidget* control) {
  // Closing the menu gives the focus back to what held it (in Text Mode a text block, which then
  // becomes the selection): each command is sent for the object the menu was opened on, and
  // for none once that object is gone.
  const bool picture = designer_->isPictureSlot(designer_->GETLAYOUTBYOBJECT_(control));
  connect(&menu, &canvas::ContextMenu::aboutToSend, designer_,
          [designer = designer_, object = QPointer<QWidget>(control), picture] {
            designer->OSELEDIT = object.data();
            if (picture) designer->OSELIMAGE = object.data();
          });
}

// p is a canvas point. It passes through the canvas widget's coordinates into the designer's,
// where the menu is shown.
void CanvasMouse::openMenu(const QString& className, QWidget* control, const QPoint& p) {
  delete menu_.data();
  menu_ = makeMenu(className, control);
  menu_->setAttribute(Qt::WA_DeleteOnClose);
  keepKeysAfter(*menu_);
  menu_->SHOWASPOPUP(designer_, designer_->canvasWidget()->mapTo(designer_, designer_->frame().toWidget(p)));
}

canvas::ContextMenu* CanvasMouse::makeMenu(const QString& className, QWidget* control) {
  auto* menu = new canvas::ContextMenu(className, designer_);
  // The window takes the commands the control does not answer.
  menu->setTargets(control, designer_);
  if (control) bindCommands(*menu, control);
  if (className == QLatin1String("DAMENU")) {
    // The four add items are all disabled when OUTOFOBJECTS() reports no free slot, and all
    // enabled otherwise.
    const bool full = designer_->DOC.ALAYOUT.OUTOFOBJECTS();
    for (int id : {kAddImage, kAddText, kTurnedRight, kTurnedLeft}) {
      if (full) menu->DISABLEITEM(id);
      else menu->ENABLEITEM(id);
    }
    // The kind's own items; the other kinds' stay disabled.
    const QList<int> own = designer_->canvasMenuItems();
    for (int id : canvas::ContextMenu::addedItems(className)) {
      if (own.contains(id)) menu->ENABLEITEM(id);
      else menu->DISABLEITEM(id);
    }
  } else if (className == QLatin1String("IDMENU")) {
    // Set up only for a control in a real slot. Position 73 holding 'B' clears the stretch check,
    // and any other value sets it.
    if (const int n = designer_->GETLAYOUTBYOBJECT_(control); n > 0) {
      const layouts::Descriptor& d = designer_->DOC.ALAYOUT[n].descriptor;
      if (d.at(73) == 'B') menu->UNCHECKITEM(kStretch);
      else menu->CHECKITEM(kStretch);
      const bool background = designer_->ISBACKGROUND_();
      // Position 72 with the background shown: 'U' or 'O' checks one stack item and clears the
      // other, and 'B' removes four items. Any other value, or no background, removes the two
      // stack items.
      if (d.at(72) == 'U' && background) {
        menu->CHECKITEM(kBeneath);
        menu->UNCHECKITEM(kOnTop);
      } else if (d.at(72) == 'O' && background) {
        menu->CHECKITEM(kOnTop);
        menu->UNCHECKITEM(kBeneath);
      } else if (d.at(72) == 'B' && background) {
        for (int id : {kBack, kFront, kOnTop, kBeneath}) menu->DELETEITEM(id);
      } else {
        for (int id : {kOnTop, kBeneath}) menu->DELETEITEM(id);
      }
    }
  }
  // The designer's canvas hook runs only for an object-less canvas menu. The slot control's
  // prepareMenu runs last, so its settings win over the earlier ones.
  if (!control && className == designer_->canvasMenuClass()) designer_->prepareCanvasMenu(*menu);
  const int n = designer_->GETLAYOUTBYOBJECT_(control);
  if (SlotControl* o = n > 0 ? designer_->slotObject(n) : nullptr) o->prepareMenu(*menu, designer_->DOC.ALAYOUT[n].descriptor);
  return menu;
}

void CanvasMouse::textModePress(const QPoint& p, Qt::MouseButton button) {
  // The blocks take their own presses; the other objects are disabled and answer here.
  QWidget* under = objectAt(p);
  const int slot = designer_->GETLAYOUTBYOBJECT_(under);
  // field holds only for a slot whose kind letter is 'D'. A left press there makes it the
  // selection and calls DESCEDIT.
  const bool field = slot && designer_->DOC.ALAYOUT[slot].descriptor.kindLetter() == 'D';
  if (button == Qt::RightButton) {
    delete menu_.data();
    SlotControl* o = designer_->slotObject(slot);
    const QString menu = o ? designer_->textModeMenu(*o) : QString();
    // An object without a Text Mode menu ignores the right press, and the selection stays as it
    // was.
    if (menu.isEmpty()) return;
    designer_->OSELEDIT = under;
    if (o->isPicture()) designer_->OSELIMAGE = under;
    openMenu(menu, under, p);
  } else if (button == Qt::LeftButton && field) {
    designer_->OSELEDIT = under;
    DESCEDIT(*designer_);
  }
}

void CanvasMouse::rightPress(const QPoint& p) {
  delete menu_.data();
  // Free canvas: no picture and no other object under the point.
  QWidget* under = objectAt(p);
  // Outside Select Mode, a press on free canvas goes on to the frame test below.
  if (!under && designer_->NMODE == SelectMode) {
    openMenu(designer_->canvasMenuClass(), nullptr, p);
    return;
  }
  QWidget* selected = editor_.selected();
  // editor_.press ran just before this call, so the frame tested is the one this press left. The
  // menu opens only when the press lands inside it.
  if (!selected || !editor_.frame() || !canvas::pointInside(*editor_.frame(), p)) return;
  // Every object names its own menu.
  SlotControl* o = designer_->slotObject(designer_->GETLAYOUTBYOBJECT_(selected));
  if (!o || o->menuClass().isEmpty()) return;
  if (o->isPicture()) designer_->OSELIMAGE = selected;
  openMenu(o->menuClass(), selected, p);
}
}  // namespace designers
