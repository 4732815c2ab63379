#include "designers/common/designer.h"

#include "canvas/mouseedit.h"
#include "designers/common/arrangement.h"
#include "render/blocklayouts.h"
#include "designers/common/canvasmouse.h"
#include "designers/common/formatting.h"
#include "designers/common/kindregistration.h"
#include "designers/common/designerscan.h"
#include "render/picturedraw.h"
#include "designers/common/standardobjects.h"
#include "designers/common/textfields.h"

#include <QAction>
#include <QApplication>
#include <algorithm>
#include <utility>
#include <cmath>
#include <functional>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QFileInfo>
#include <QFont>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QShortcut>
#include <QFontMetrics>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QToolBar>
#include <QVBoxLayout>

#include "canvas/contextmenu.h"
#include "canvas/fonts.h"
#include "render/picturepaint.h"
#include "canvas/modestatus.h"
#include "canvas/multirich.h"
#include "canvas/savequestion.h"
#include "canvas/turnedtextcontrol.h"
#include "render/turnedtext.h"
#include "files/datafolder.h"
#include "gui/ask.h"
#include "gui/commands.h"
#include "gui/statusbar.h"
#include "imaging/acontrol.h"
#include "render/picturefiles.h"
#include "layoutdialogs/savelayout.h"
#include "layoutdialogs/selectlayout.h"
#include "layouts/formats.h"
#include "richedit/richedit20.h"
#include "shell/fontbox.h"
#include "shell/helpcommands.h"
#include "shell/mytoolbar.h"
#include "shell/recentslot.h"
#include "shell/standardshellwindow.h"

namespace designers {

namespace {

using layouts::Descriptor;

// The Preview Mode menu's save item.
constexpr int kSaveThisItem = 30706;

// The width child window `sub` needs for its title bar to show `title` whole, as its style
// draws that bar: the title's label takes what the bar's icon and buttons leave.
int titleBarWidth(const QMdiSubWindow& sub, const QString& title) {
  QStyleOptionTitleBar bar;
  bar.initFrom(&sub);
  bar.subControls = QStyle::SC_All;
  bar.titleBarFlags = sub.windowFlags();
  bar.titleBarState = sub.windowState();
  bar.text = title;
  QStyle* style = sub.style();
  const int frame = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, &sub);
  bar.rect = QRect(0, 0, sub.width(), style->pixelMetric(QStyle::PM_TitleBarHeight, &bar, &sub));
  const int label = style->subControlRect(QStyle::CC_TitleBar, &bar, QStyle::SC_TitleBarLabel, &sub).width();
  // The bar elides by its own face while a style may draw the title bold, a little short of
  // the label's ends: measure both faces and keep that margin.
  QFont face = QApplication::font("QMdiSubWindowTitleBar");
  const int plain = QFontMetrics(face).horizontalAdvance(title);
  face.setBold(true);
  const int text = std::max(plain, QFontMetrics(face).horizontalAdvance(title));
  return sub.width() - label + 2 * frame + text + 16;
}

// The designer's window grows across, as far as the shell's client area goes, until its title
// bar shows the whole caption. Only a new caption or a new window grows it, never a resize,
// so the user can still make it narrower.
void growForCaption(QWidget& designer) {
  auto* sub = qobject_cast<QMdiSubWindow*>(designer.parentWidget());
  if (!sub || sub->isMaximized() || sub->isMinimized() || !sub->mdiArea()) return;
  const int room = sub->mdiArea()->viewport()->width();
  const int want = std::min(titleBarWidth(*sub, designer.windowTitle()), room);
  if (want <= sub->width()) return;
  // It grows about its middle and stays inside the shell's client area.
  QRect g = sub->geometry();
  g.moveLeft(std::clamp(g.left() - (want - g.width()) / 2, 0, room - want));
  g.setWidth(want);
  sub->setGeometry(g);
}

}  // namespace

// ---- Designer: creation and opening ----------------------------------------------------------

Designer::Designer(shell::STANDARDSHELLWINDOW* owner, const QString& openParameter, const KindWords& words)
    : shell::DesignerWindow(owner, words.designerClass.toString(), openParameter), words_(words) {
  setWindowTitle(words_.windowCaption.toString());
  setObjectName(designerClass());
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  scroll_ = new QScrollArea(this);
  column->addWidget(scroll_);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(false);
  scroll_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  canvas_ = new DesignerCanvas(this);
  canvas_->setAcceptDrops(true);
  // The canvas takes the keys (Tab reaches it; a press is the mouse editing's, not a focus change);
  // the scroll area around it takes none of its own.
  canvas_->setFocusPolicy(Qt::TabFocus);
  scroll_->setFocusPolicy(Qt::NoFocus);
  // The objects ask their owner (the canvas) which designer they serve.
  canvas_->setProperty("designerClass", designerClass());
  scroll_->setWidget(canvas_);
  mouse_ = new CanvasMouse(this);
  DOC.APRINTS = layouts::FormatArray();
  DOC.slotChanged = [this](int n) { showChangedSlot(n); };
  DOC.slotsMoved = [this](const std::vector<int>& from) { followSlots(from); };
  modes_ = standardModes();
  registerObjectKind('D', makeTurnedText);
  registerObjectKind('R', makeRichBlock);
  registerObjectKind('I', makePicture);
  if (!opensAsRegistered()) giveUp();
}

void Designer::registerObjectKind(char letter, ObjectFactory factory) { kinds_[letter] = std::move(factory); }

Designer::~Designer() {
  // The canvas goes only after this body, with the children: its mouse editing must not
  // see the canvas's last events through a designer that is already gone.
  delete mouse_;
  mouse_ = nullptr;
  // The editors' controls live on the canvas: let them go first.
  dropEditors();
  if (OLSV_) OLSV_->CLOSE();
}

void Designer::open() {
  if (givenUp()) return;  // refused at its making
  OLSV_ = std::make_unique<layouts::LAYOUTS>();
  dropEditors();
  DOC.ALAYOUT.clear();
  const QString format = openParameter().left(4);
  if (!format.trimmed().isEmpty()) {
    CFORMAT = format;
    if (!CFORMAT.startsWith(words_.kindCode)) CFORMAT = words_.defaultFormat.toString();
  }
  NMARGIN = 0;
  setCaption(words_.captionWord.toString() + QStringLiteral(" - "));
  if (NKEY >= 1 && NKEY <= 5) {
    const shell::RecentSlot slot = shell::recentSlot(NKEY);
    DOC.CLAYOUT = slot.name.trimmed();
    CFORMAT = slot.format.trimmed();
  } else if (NKEY == 0) {
    DOC.CLAYOUT.clear();
  }
  if (!SELECTLAYOUT(true, NKEY > 0)) {
    giveUp();
    return;
  }
  if (const auto size = layouts::CANVASSIZE(CFORMAT.trimmed())) {
    ntopy_ = size->height();
    nendx_ = size->width();
  } else {
    ntopy_ = height();
    nendx_ = width();
  }
  frame_ = canvas::CanvasFrame(ntopy_);
  canvas_->setFixedSize(nendx_, ntopy_);
  LEDLAY = false;
  layoutChosen();
  OIMENU = new canvas::ContextMenu(QStringLiteral("IMENU"), this);
  LOADFORM();
  // Making the scanner only sets up its records: no scanner library is looked for yet,
  // so a machine without a scanner opens as quickly as any other.
  DesignerScan::of(*this).makeScanner();
  finishOpening(DOC.CLAYOUT);
}

bool Designer::opensAsRegistered() const {
  // Under any other words the window would print by no rule of its kind and without its
  // kind's draw functions, and it could not tell.
  const KindWords* registered = registeredWords(designerClass());
  if (registered && *registered == words_) return true;
  gui::messageBox(owner(), QStringLiteral("Designer not registered"),
                  QStringLiteral("No kind is registered with the words of the %1 designer, so it could not show or "
                                 "print its layouts as its kind does. It is not opened.")
                      .arg(designerClass()),
                  gui::Icon::Error);
  return false;
}

const imaging::ZELTWAIN* Designer::OTWAIN() const {
  auto* scan = findChild<DesignerScan*>(QStringLiteral("DesignerScan"), Qt::FindDirectChildrenOnly);
  return scan ? scan->scanner() : nullptr;
}

bool Designer::SELECTLAYOUT(bool noLoad, bool skip) {
  if (skip) return true;
  const QString kindText = CFORMAT.trimmed().isEmpty() ? words_.kindCode.toString() : CFORMAT.left(3);
  layoutdialogs::SELECTLAYOUT dialog(this, CFORMAT.trimmed(), words_.selectTitle.toString(), kindText,
                                     last(designerClass()).CLASTLAYOUT);
  dialog.SHOW();
  if (dialog.LRNMDEL && owner()) owner()->GETLAST5();
  if (dialog.RESULT() != 1) return false;
  CFORMAT = dialog.FID.trimmed();
  DOC.CLAYOUT = dialog.LDE.trimmed();
  if (!noLoad) LOADFORM();
  return true;
}

void Designer::LOADFORM() {
  // The canvas scrolls inside the window, so no scroll bar ever covers it.
  QSize want(nendx_, ntopy_);
  if (owner() && owner()->mdiArea()) {
    const QSize room = owner()->mdiArea()->size() - QSize(16, 40);
    if (room.isValid()) {
      // A canvas that scrolls one way takes the scroll bar's breadth besides the other way,
      // so that the bar hides none of it and needs no second bar.
      const int bar = scroll_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll_);
      if (want.height() > room.height()) want.rwidth() += bar;
      if (want.width() > room.width()) want.rheight() += bar;
      want = want.boundedTo(room);
    }
  }
  want_ = want;
  resize(want);
  // A layout loaded anew starts without a selection.
  DOC.NSELEDIT = DOC.NSELIMAGE = 0;
  mouse_->dropFrame();
  dropEditors();
  CFORMAT = layouts::LOADFORM(*this, CFORMAT, DOC.CLAYOUT);
  if (!CFORMAT.isEmpty())
    if (const auto caption = layoutCaption(false)) setCaption(*caption);
  layoutLoaded();
}

std::optional<QString> Designer::layoutCaption(bool withDescription) const {
  QString c = words_.captionWord.toString();
  if (withDescription) c += QLatin1Char(' ') + DOC.APRINTS[layouts::FormatArray::FODE].toString().trimmed();
  return c + QStringLiteral("  -  ") + DOC.CLAYOUT.trimmed();
}

void Designer::setCaption(const QString& text) {
  setWindowTitle(text);
  growForCaption(*this);
  fitCaption();
}

void Designer::fitCaption() {
  auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
  if (!sub) return;
  const QString text = windowTitle();
  const QString separator = QStringLiteral("  -  ");
  const qsizetype at = text.lastIndexOf(separator);
  if (at < 0 || titleBarWidth(*sub, text) <= sub->width()) {
    sub->setWindowTitle(text);
    sub->setToolTip(QString());
    return;
  }
  // Too narrow even so: the words before the layout name give way, never the name.
  QFont font = QApplication::font("QMdiSubWindowTitleBar");
  font.setBold(true);
  const QFontMetrics fm(font);
  const int room = sub->width() - titleBarWidth(*sub, QString());
  const QString name = text.mid(at);
  const QString words = fm.elidedText(text.left(at), Qt::ElideRight, std::max(0, room - fm.horizontalAdvance(name)));
  sub->setWindowTitle(words.isEmpty() ? text.mid(at + separator.size()) : words + name);
  sub->setToolTip(text);
}

void Designer::resizeEvent(QResizeEvent* e) {
  shell::DesignerWindow::resizeEvent(e);
  fitCaption();
}

void Designer::showEvent(QShowEvent* e) {
  shell::DesignerWindow::showEvent(e);
  if (!keys_) {
    keys_ = true;
    installKeys();
  }
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()); sub && !activationHooked_) {
    activationHooked_ = true;
    fitCaption();
    if (want_.isValid()) {
      sub->adjustSize();
      growForCaption(*this);
      fitCaption();
      // Centred in the shell's client area where it is smaller, at its edge where not.
      if (QMdiArea* area = sub->mdiArea())
        sub->move(std::max(0, (area->viewport()->width() - sub->width()) / 2),
                  std::max(0, (area->viewport()->height() - sub->height()) / 2));
    }
    if (QMdiArea* area = sub->mdiArea()) {
      connect(area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* w) {
        if (w && w->widget() == this) ACTIVATE();
      });
      // A window shown into the area becomes its active child at once.
      QMetaObject::invokeMethod(
          this, [this, sub, area] {
            if (area->activeSubWindow() != sub) area->setActiveSubWindow(sub);
            if (owner() && owner()->OACTIVE != this) ACTIVATE();
            keepKeysOnCanvas();
          },
          Qt::QueuedConnection);
    }
  }
}

QSize Designer::sizeHint() const { return want_.isValid() ? want_ : shell::DesignerWindow::sizeHint(); }

// ---- keys ---------------------------------------------------------------------------------------

void Designer::installKeys() {
  // The keys belong to the window's frame as well, which holds the focus when the canvas does not.
  QWidget* scope = qobject_cast<QMdiSubWindow*>(parentWidget());
  if (!scope) scope = this;
  const auto key = [&](const QKeySequence& sequence, const std::function<void()>& run) {
    auto* shortcut = new QShortcut(sequence, scope);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    connect(shortcut, &QShortcut::activated, this, run);
  };
  // The status bar asks for '?'; F1 is the usual help key. A text being typed keeps its '?'.
  for (const QKeySequence& help : {QKeySequence(Qt::Key_F1), QKeySequence(Qt::Key_Question)})
    key(help, [this] { QUICKHELP(); });
  // The menu a right press opens, for a keyboard without a mouse.
  for (const QKeySequence& menu : {QKeySequence(Qt::SHIFT | Qt::Key_F10), QKeySequence(Qt::Key_Menu)})
    key(menu, [this] { mouse_->keyboardMenu(); });
  for (const auto& [id, sequence] : shell::MYTOOLBAR::buttonKeys()) key(sequence, [this, id = id] { pressToolButton(id); });
  // As the close box: the window asks about unsaved changes first. Both keys on every desktop:
  // the frame's own Close takes the desktop's (Ctrl+W alone on X11), so it only shows them here,
  // and answers them only while its menu is open, where these shortcuts do not reach.
  const QList<QKeySequence> closeKeys{QKeySequence(Qt::CTRL | Qt::Key_F4), QKeySequence(Qt::CTRL | Qt::Key_W)};
  if (auto* sub = qobject_cast<QMdiSubWindow*>(scope); sub && sub->systemMenu())
    for (QAction* a : sub->systemMenu()->actions())
      if (!a->shortcuts().isEmpty() && a->shortcuts() == QKeySequence::keyBindings(QKeySequence::Close)) {
        a->setShortcuts(closeKeys);
        a->setShortcutContext(Qt::WidgetShortcut);
      }
  for (const QKeySequence& sequence : closeKeys) key(sequence, [scope] { scope->close(); });
}

void Designer::pressToolButton(int id) {
  // Only where the button itself could be pressed, so the key asks and does exactly what it does.
  shell::MYTOOLBAR* bar = owner() && owner()->OACTIVE == this ? toolBar() : nullptr;
  shell::ToolButton* button = bar ? bar->button(id) : nullptr;
  if (button && button->isEnabled()) button->click();
  else QApplication::beep();
}

void Designer::keepKeysOnCanvas() {
  // The keys keep reaching the window when what held the focus in it is disabled or hidden by a
  // mode, or when only its frame holds it.
  QWidget* focus = QApplication::focusWidget();
  if (!focus) {
    // Nothing holds it (a menu closed over a control that has gone): the canvas of the shell's
    // active designer, once the shell is active again.
    const QWidget* active = QApplication::activeWindow();
    if (isVisible() && (!active || active == window()) && owner() && owner()->OACTIVE == this)
      canvas_->setFocus(Qt::OtherFocusReason);
    return;
  }
  if (focus == canvas_ || !(focus == parentWidget() || isAncestorOf(focus))) return;
  if (focus == parentWidget() || !focus->isEnabled() || !focus->isVisible()) canvas_->setFocus(Qt::OtherFocusReason);
}

void Designer::takeKeys() {
  canvas::MULTIRICH* block = LTEDIT ? selectedBlock() : nullptr;
  if (block && block->isVisible() && block->isEnabled()) block->setFocus(Qt::PopupFocusReason);
  else canvas_->setFocus(Qt::PopupFocusReason);
}

void Designer::bringIntoView(const QRect& area) {
  scroll_->ensureVisible(area.center().x(), area.center().y(), area.width() / 2, area.height() / 2);
}

void Designer::bringCaretIntoView(const richedit::RICHEDIT20& block) {
  if (block.isHidden() || !canvas_->isAncestorOf(&block)) return;
  const QRect caret = block.viewportCursorRect();
  // A caret past the lines shown has no place on the screen: the block's own place stands for it.
  const QRect shown = QRect(block.viewport()->mapTo(canvas_, caret.topLeft()), caret.size()) & block.geometry();
  bringIntoView((shown.isEmpty() ? block.geometry() : shown).adjusted(-2, -2, 2, 2));
}

// ---- tool bar, status, modes ------------------------------------------------------------------

shell::MYTOOLBAR* Designer::toolBar() const { return owner() ? owner()->shellToolBar() : nullptr; }

void Designer::setStatus() {
  if (!owner() || !owner()->STATUSBAR_()) return;
  // The mode buttons stand in the main band of the shell's tool bar.
  shell::MYTOOLBAR* bar = toolBar();
  QToolBar* modes = bar && bar->part(shell::MYTOOLBAR::MAINTOOLBAR) ? bar->part(shell::MYTOOLBAR::MAINTOOLBAR) : bar;
  owner()->STATUSBAR_()->setPermanentText(canvas::WINSTATUS(modes));
  // A new mode starts without a selected object, so no object's place is shown.
  owner()->STATUSBAR_()->setControlText(QString());
}

void Designer::fontBoxes(bool enabled) {
  if (!owner()) return;
  if (owner()->O_FACECB) owner()->O_FACECB->setEnabled(enabled);
  if (owner()->O_SIZECB) owner()->O_SIZECB->setEnabled(enabled);
}

void Designer::removeFrame() {
  if (!mouse_->editor().frame()) return;
  mouse_->dropFrame();
  canvas_->repaintWithSelection();
}

std::optional<QRect> Designer::ORECT() const {
  const QWidget* c = OSELEDIT.data();
  if (!mouse_ || !c || c->isHidden()) return std::nullopt;
  return mouse_->frameOf(c);
}

void Designer::repaintCanvas() { canvas_->repaintWithSelection(); }

void Designer::showChangedSlot(int n) {
  blocksEdited_ = true;
  SlotControl* o = slotObject(n);
  if (!o) return;
  o->showSlot(DOC.ALAYOUT[n]);
  // A picture put over or under the background changes places among the pictures.
  if (o->isPicture()) stackAsDrawn();
  if (QWidget* c = o->control()) {
    c->update();
    canvas_->repaintWithSelection(c->geometry());
  }
}

bool Designer::isPictureSlot(int n) const {
  const SlotControl* o = slotObject(n);
  return o && o->isPicture();
}

canvas::MULTIRICH* Designer::textBlockOf(const QObject* control) const {
  for (int n = 1; control && n <= layouts::LayoutSlots::Count; ++n)
    if (const SlotControl* o = slotObject(n); o && o->control() == control) return o->textBlock();
  return nullptr;
}

canvas::MULTIRICH* Designer::selectedBlock() const {
  const SlotControl* o = slotObject(OSELEDIT.slot());
  return o ? o->textBlock() : nullptr;
}

void Designer::enterMode(int mode) {
  const ModeSpec& spec = modes_.at(mode);
  if (auto* tb = toolBar()) {
    // A view-only layout can only be looked at and printed.
    const bool lockedOut = mode == PreviewMode && DOC.LVIEWONLY;
    for (int id : spec.enable) {
      if (lockedOut) tb->DISABLEITEM(id);
      else tb->ENABLEITEM(id);
    }
    for (int id : spec.disable) tb->DISABLEITEM(id);
    // A mode starts with nothing selected; a text the mode selects shows its own format.
    releaseFormatButtons(tb);
  }
  if (!spec.fontBoxes) fontBoxes(false);
  setStatus();
  NMODE = mode;
  LEDLAY = spec.LEDLAY;
  LTEDIT = spec.LTEDIT;
  removeFrame();
  for (int n = 1; n <= layouts::LayoutSlots::Count; ++n) {
    SlotControl* o = slotObject(n);
    QWidget* c = o ? o->control() : nullptr;
    if (!c) continue;
    const SlotControl::Presence p = presenceOf(n, mode);
    // Disabled first, so a block enabled again has given up its focus.
    c->setEnabled(false);
    if (p.enabled) c->setEnabled(true);
    c->setVisible(p.shown);
  }
  repaintCanvas();
  keepKeysOnCanvas();
  modeEntered(mode);
}

SlotControl::Presence Designer::presenceOf(int n, int mode) const {
  const SlotControl* o = slotObject(n);
  if (!o) return {false, false};
  SlotControl::Presence p = o->presenceIn(mode, DOC.ALAYOUT[n].descriptor);
  // A control shown there would cover what the canvas draws over its object.
  if (const auto spec = modes_.find(mode); spec != modes_.end() && !spec->second.LEDLAY && !spec->second.LTEDIT)
    p.shown = false;
  return p;
}

void Designer::EDITLAYOUT() { enterMode(SelectMode); }

void Designer::EDITFORM() {
  enterMode(TextMode);
  if (QWidget* first = GETFIRSTTEXTOBJECT_()) {
    fontBoxes(true);
    first->setFocus();
    OSELEDIT = first;
    if (canvas::MULTIRICH* block = textBlockOf(first)) block->FORMATNOTIFY();
  }
}

void Designer::FORMVIEW() { enterMode(PreviewMode); }

bool Designer::EDITBACK() {
  QWidget* select = nullptr;
  if (!ISBACKGROUND_()) {
    if (DOC.ALAYOUT.OUTOFOBJECTS()) {
      gui::messageBox(this, QStringLiteral("Background can not be selected."),
                      QStringLiteral("No image objects available."), gui::Icon::Warning, gui::Buttons::Ok);
      return false;
    }
    if (gui::messageBox(this, QStringLiteral("No background image currently selected."),
                        QStringLiteral("Add a background image?"), gui::Icon::Question,
                        gui::Buttons::YesNo) != gui::Yes)
      return false;
    if (!ADDBACKGROUND()) {
      gui::messageBox(this, QStringLiteral("Background can not be selected."),
                      QStringLiteral("No image objects available."), gui::Icon::Warning, gui::Buttons::Ok);
      return false;
    }
  }
  enterMode(BackgroundMode);
  // The background picture is the one object this mode shows.
  for (int n = 1; n <= layouts::LayoutSlots::Count && !select; ++n)
    if (QWidget* c = slotControl(n); c && !c->isHidden()) select = c;
  if (select) SETRECT(select);
  return true;
}
void Designer::ACTIVATE() {
  if (isVisible()) {
    const auto mode = modes_.find(NMODE);
    perform(mode != modes_.end() ? mode->second.method : QStringLiteral("FORMVIEW"));
  }
  if (owner()) owner()->OACTIVE = this;
  setStatus();
}
// ---- painting ---------------------------------------------------------------------------------

void Designer::EXPOSE(QPainter& dc) {
  if (!canvasPaintable()) return;
  paintGuide(dc);
  if (!LEDLAY) {
    RENDER(dc, LTEDIT ? Pictures : Everything);
  } else if (NMODE == SelectMode && paintsBackgroundInSelectMode()) {
    // The background picture lies under the objects, painted here.
    for (int n = 1; n <= layouts::LayoutSlots::Count; ++n) {
      const Descriptor& d = DOC.ALAYOUT[n].descriptor;
      if (SlotControl* o = slotObject(n);
          o && o->isPicture() && !o->isFrameImage() && d.layer() == layouts::Layer::Background)
        drawPictureSlot(dc, DOC.ALAYOUT[n], slotBox(d, frame().height()), {});
    }
  }
  paintOverlay(dc);
}
void Designer::paintSelection(QPainter& dc) {
  if (!canvasPaintable()) return;
  if (const std::optional<QRect> rect = LEDLAY ? ORECT() : std::nullopt) {
    dc.save();
    dc.setBrush(Qt::NoBrush);
    dc.setPen(QPen(Qt::black, 1, Qt::DashDotDotLine));
    dc.drawRect(rect->adjusted(0, 0, -1, -1));
    dc.setPen(QPen(Qt::black, 1));
    // The handles are drawn exactly where a press takes hold of them.
    const QRect up = frame().toCanvas(*rect);
    const SlotControl* framed = slotObject(OSELEDIT.slot());
    const bool handles = !framed || framed->hasHandles();
    for (const canvas::Grip g : {canvas::Grip::Top, canvas::Grip::Right, canvas::Grip::Bottom, canvas::Grip::Left,
                                 canvas::Grip::Corner}) {
      if (!handles) break;
      const QRect h = canvas::handleRect(up, g);
      dc.drawRect(frame().toWidget(h.x(), h.y(), h.width(), h.height()).adjusted(0, 0, -1, -1));
    }
    dc.restore();
  }
}
void Designer::RENDER(QPainter& dc, int parts, const CopyContext& copy, const QWidget* skip) {
  // A frame picture shows what lies beneath it: the slots drawn before its own. What lies
  // above it lies above it on the screen as well.
  std::array<bool, layouts::LayoutSlots::Count + 1> beneath{};
  beneath.fill(!skip);
  if (skip)
    for (int n : drawingOrder(DOC.ALAYOUT)) {
      if (slotControl(n) == skip) break;
      beneath[n] = true;
    }
  // The slots this window shows: those with an object, of the parts asked for.
  const auto include = [&](int n) {
    const SlotControl* o = slotObject(n);
    return beneath[n] && o && o->control() && (parts & (o->isPicture() ? Pictures : Texts));
  };
  const bool edited = std::exchange(blocksEdited_, false);
  // The canvas keeps its blocks laid out between paints; what it no longer shows is let go
  // after an edit or once the kept layouts outnumber the slots well.
  CopyContext shown = copy;
  if (!shown.layouts) {
    if (!shownBlocks_ || edited || shownBlocks_->size() > 4 * layouts::LayoutSlots::Count)
      shownBlocks_ = std::make_unique<BlockLayouts>();
    shown.layouts = shownBlocks_.get();
  }
  renderLayout(dc, DOC.ALAYOUT, objectDraws(designerClass(), layoutDrawing()), frame().height(), shown,
               include,
               [&](int n) { slotObject(n)->render(dc, DOC.ALAYOUT[n].descriptor, shown); });
}

LayoutDrawing Designer::layoutDrawing() const {
  LayoutDrawing drawing;
  drawing.layoutSlots = &DOC.ALAYOUT;
  drawing.canvasHeight = frame().height();
  return drawing;
}
// ---- slots ------------------------------------------------------------------------------------

SlotControl* Designer::slotObject(int n) const {
  if (n < 1 || n > layouts::LayoutSlots::Count) return nullptr;
  return editors_[n - 1].get();
}

QWidget* Designer::slotControl(int n) const {
  SlotControl* o = slotObject(n);
  return o ? o->control() : nullptr;
}
int Designer::GETLAYOUTBYOBJECT_(const QWidget* control) const {
  if (!control) return 0;
  for (int n = 1; n <= layouts::LayoutSlots::Count; ++n)
    if (QWidget* c = slotControl(n); c == control && !c->isHidden()) return n;
  return 0;
}

QWidget* Designer::GETOBJECTBYPOINT_(QPoint canvasPoint) const {
  const QPoint p = frame_.toWidget(canvasPoint);
  for (int n = 1; n <= layouts::LayoutSlots::Count; ++n)
    if (QWidget* c = slotControl(n); c && !c->isHidden() && c->geometry().contains(p)) return c;
  return nullptr;
}

QWidget* Designer::GETFIRSTTEXTOBJECT_() const {
  for (int n = 1; n <= layouts::LayoutSlots::Count; ++n)
    if (QWidget* c = slotControl(n); c && !c->isHidden() && slotObject(n)->textBlock()) return c;
  return nullptr;
}

std::unique_ptr<SlotControl> Designer::makeEditor(int n) {
  const layouts::Slot& slot = DOC.ALAYOUT[n];
  const auto kind = kinds_.find(slot.descriptor.kindLetter());
  if (kind == kinds_.end() || slot.descriptor.isBlank()) return nullptr;
  std::unique_ptr<SlotControl> o = kind->second(*this, slot.descriptor, n);
  if (!o) return nullptr;
  o->editSlot(&DOC, n);
  o->load(slot);
  if (o->shownOnceMade(slot.descriptor)) o->SHOW();
  return o;
}

void Designer::buildEditor(int n) {
  if (n < 1 || n > layouts::LayoutSlots::Count) return;
  editors_[n - 1] = makeEditor(n);
  if (editors_[n - 1]) stackAsDrawn();
}

void Designer::stackAsDrawn() {
  std::vector<QWidget*> wanted;
  for (int n : drawingOrder(DOC.ALAYOUT))
    if (QWidget* c = slotControl(n)) wanted.push_back(c);
  // Restacked only when the order differs: each restack repaints what it moves.
  std::vector<QWidget*> now;
  for (QObject* child : canvas_->children())
    if (std::find(wanted.begin(), wanted.end(), child) != wanted.end()) now.push_back(static_cast<QWidget*>(child));
  if (now != wanted)
    for (QWidget* c : wanted) c->raise();
  canvas_->keepSelectionOnTop();
}

QWidget* Designer::remakeEditor(int n) {
  buildEditor(n);  // the old control goes once its events have run
  return slotControl(n);
}

void Designer::dropEditors() {
  for (auto& editor : editors_) editor.reset();
  blocksEdited_ = true;
}

void Designer::followSlots(const std::vector<int>& from) {
  std::array<std::unique_ptr<SlotControl>, layouts::LayoutSlots::Count> moved;
  for (int k = 1; k <= layouts::LayoutSlots::Count; ++k) {
    const int old = k <= int(from.size()) ? from[k - 1] : 0;
    if (old < 1 || old > layouts::LayoutSlots::Count) continue;
    moved[k - 1] = std::move(editors_[old - 1]);
    if (moved[k - 1]) moved[k - 1]->editSlot(&DOC, k);
  }
  editors_.swap(moved);  // what is left in `moved` had its slot deleted, and goes
  stackAsDrawn();
  blocksEdited_ = true;
}

void Designer::watchBlock(richedit::RICHEDIT20* block) {
  connect(block, &QTextEdit::textChanged, this, [this] { DOC.MARKCHANGED(); });
  // The view follows a caret that the keys move (a press puts it where the user sees it, and
  // scrolling under a held button would move what it selects).
  connect(block, &QTextEdit::cursorPositionChanged, this, [this, block] {
    if (block->hasFocus() && QApplication::mouseButtons() == Qt::NoButton) bringCaretIntoView(*block);
  });
  block->installEventFilter(this);
  mouse_->watchLinks(block);
}

void Designer::CANVASERASE() { canvas_->repaintWithSelection(); }

double Designer::copyWidth() const {
  bool number = false;
  const double width = DOC.SUBW().toString().trimmed().toDouble(&number);
  return number && std::isfinite(width) ? width : 0;
}

QPoint Designer::newObjectPlace(const PlacementRule& rule) const {
  return rule.place(OADPOINT, {nendx_, ntopy_});
}

QPoint Designer::newTextPlace() const { return newObjectPlace({{76, 76}, {76, 76}, {22, 22}, {22, 22}}); }

QPoint Designer::newImagePlace() const {
  const int s = 52 + NMARGIN;
  return newObjectPlace({{s, s}, {s, s}, {NMARGIN, NMARGIN}, {NMARGIN, NMARGIN}});
}

QPoint Designer::newFieldPlace() const { return fieldPlace(*this); }

QWidget* Designer::ADDOBJECT(const Descriptor& asked, const QString& text) {
  // A new object stands wholly on the canvas, however narrow or low the canvas, wherever
  // the user asked for it.
  Descriptor d = asked;
  if (nendx_ > 0 && ntopy_ > 0) {
    const int w = std::min(d.w(), nendx_), h = std::min(d.h(), ntopy_);
    const int x = std::clamp(d.x(), 0, nendx_ - w), y = std::clamp(d.y(), 0, ntopy_ - h);
    if (x != d.x() || y != d.y() || w != d.w() || h != d.h()) d.setGeometry(x, y, w, h);
  }
  const int n = DOC.ADD(d, text);
  if (n == 0) return nullptr;  // nothing added, nothing changed
  buildEditor(n);
  SlotControl* o = slotObject(n);
  QWidget* c = o ? o->control() : nullptr;
  // As the mode has its objects: a block added in Text Mode is typed into at once.
  if (c) c->setEnabled(presenceOf(n, NMODE).enabled);
  return c;
}

void Designer::ADDRTEXTFIELD() {
  const QPoint p = newTextPlace();
  ADDOBJECT(Descriptor::newTextBlock(p.x(), p.y()));
}

bool Designer::ADDIMAGE() {
  const QPoint p = newImagePlace();
  ADDOBJECT(Descriptor::newImage(p.x(), p.y()));
  return true;
}

bool Designer::ADDTIMAGE() {
  const QPoint p = newFramePicturePlace();
  ADDOBJECT(Descriptor::newFramePicture(p.x(), p.y()));
  return true;
}

void Designer::QUICKHELP() {
  shell::openManualAt(helpChapter(), modeHeading(NMODE));
}

QWidget* Designer::ADDBACKGROUND() { return ADDOBJECT(Descriptor::newBackground(nendx_, ntopy_)); }

bool Designer::DROP(const QString& fileName, QPoint widgetPoint) {
  bool replaced = false;
  for (int n = 1; n <= layouts::LayoutSlots::Count; ++n)
    if (QWidget* c = slotControl(n); isPictureSlot(n) && !c->isHidden() && c->geometry().contains(widgetPoint)) {
      QApplication::beep();
      replaced = replacePicture(c, fileName);
      break;
    }
  DISABLEIMAGES_();
  return replaced;
}

bool Designer::DRAGOVER() {
  ENABLEIMAGES_();
  return true;
}

void Designer::DRAGLEAVE() { DISABLEIMAGES_(); }

void Designer::ENABLEIMAGES_() {
  for (int n = 1; n <= layouts::LayoutSlots::Count; ++n)
    if (isPictureSlot(n)) slotControl(n)->setEnabled(true);
}

void Designer::DISABLEIMAGES_() {
  for (int n = 1; n <= layouts::LayoutSlots::Count; ++n)
    if (isPictureSlot(n)) slotControl(n)->setEnabled(false);
}

bool Designer::replacePicture(int n, const QString& fileName) {
  const QString name = fileName.trimmed();
  SlotControl* o = slotObject(n);
  if (!o || !o->isPicture() || name.isEmpty() || !files::exists(name)) return false;
  const std::optional<QString> taken = o->takePicture(name);
  if (!taken) return false;
  // A new picture stands upright.
  DOC.EDIT(n, layouts::Edit::SelectImage);
  DOC.SETTEXT(n, *taken);
  repaintCanvas();
  return true;
}

void Designer::SELECTIMAGE() {
  const int n = OSELIMAGE.shownSlot();
  if (n == 0 || !isPictureSlot(n)) return;
  const QString current = DOC.ALAYOUT[n].text.trimmed();
  gui::FileQuestion q;
  q.owner = this;
  q.caption = QStringLiteral("Image files");
  q.folder = !current.isEmpty() && files::exists(current) ? QFileInfo(current).absolutePath()
                                                           : files::dataFolder() + QStringLiteral("assets");
  q.name = current;
  q.filter = DOC.ALAYOUT[n].descriptor.isFramePicture()
                 ? QStringLiteral("*.BMP (*.BMP *.bmp);;All files (*)")
                 : QStringLiteral("*.BMP; *.PCX;*.JPG;*.TIF (*.BMP *.PCX *.JPG *.TIF *.bmp *.pcx *.jpg *.tif);;"
                                  "All files (*)");
  const QString chosen = gui::asker().file(q).path.trimmed();
  if (!chosen.isEmpty()) replacePicture(n, chosen);
}

void Designer::SETOVER() {
  if (!DOC.SETLAYER(OSELIMAGE.shownSlot(), layouts::Layer::Over)) return;
  stackAsDrawn();
  repaintCanvas();
}
void Designer::SETUNDER() {
  if (!DOC.SETLAYER(OSELIMAGE.shownSlot(), layouts::Layer::Under)) return;
  stackAsDrawn();
  repaintCanvas();
}
void Designer::DELETEOBJECT() {
  const int n = OSELEDIT.shownSlot();
  if (n == 0) return;
  DOC.DELETEOBJECT(n);  // the selection goes with the object
  slotsRearranged();
  removeFrame();
}

void Designer::MOVETOFRONT() {
  const int n = OSELEDIT.shownSlot();
  if (n == 0) return;
  DOC.MOVETOFRONT(n);
  slotsRearranged();
}

void Designer::MOVETOBACK() {
  const int n = OSELEDIT.shownSlot();
  if (n == 0) return;
  DOC.MOVETOBACK(n);
  slotsRearranged();
}

void Designer::RELOAD_() {
  // Every editor made anew from the document, as a load makes them.
  mouse_->dropFrame();
  dropEditors();
  layouts::BUILDOBJECTS(*this, [this](int n) { return DOC.ALAYOUT[n].text; });
  slotsRearranged();
}

void Designer::slotsRearranged() {
  // The editors have followed their slots (and the selection its slot); the frame goes.
  mouse_->dropFrame();
  CANVASERASE();
  DOC.MARKCHANGED();
  EDITLAYOUT();
  objectsRebuilt();
  if (!CFORMAT.isEmpty())
    if (const auto caption = layoutCaption(true)) setCaption(*caption);
}
void Designer::REDRAW_() {
  for (int pass = 0; pass < 2; ++pass)
    for (int n = 1; n <= layouts::LayoutSlots::Count; ++n)
      if (QWidget* c = slotControl(n); c && isPictureSlot(n) == (pass == 0)) c->update();
}

void Designer::SETRECT(QWidget* control) {
  if (!control || control->isHidden()) return;
  OSELEDIT = control;
  mouse_->frameObject(control);
  repaintCanvas();
}

// ---- saving and closing -------------------------------------------------------------------------

bool Designer::SAVE() {
  if (CFORMAT.trimmed().isEmpty()) return false;
  // A layout loaded view-only is someone else's to save.
  if (DOC.LVIEWONLY || OLSV_->VIEWONLY()) return false;
  // A table opened where nothing could be written: the folder may take the save by now.
  if (!OLSV_->WRITEREFUSAL().isEmpty()) OLSV_ = std::make_unique<layouts::LAYOUTS>();
  if (!OLSV_->WRITEREFUSAL().isEmpty()) {
    // Said at once, before a name is asked for that could not be stored.
    reportSaveFailure();
    return false;
  }
  layoutdialogs::SAVELAYOUT dialog(this, *OLSV_, words_.saveTitle.toString(), DOC.CLAYOUT, CFORMAT.trimmed());
  dialog.SHOW();
  if (dialog.RESULT() != 1) return false;
  // A save writes each object's place in its stored form (numbers right-aligned); a block
  // keeps its place as written until it is moved.
  for (int n = 1; n <= layouts::LayoutSlots::Count; ++n)
    if (const SlotControl* o = slotObject(n); o && !o->keepsWrittenPlace()) {
      Descriptor& d = DOC.ALAYOUT[n].descriptor;
      d.setGeometry(d.x(), d.y(), d.w(), d.h());
    }
  switch (DOC.SAVE(*OLSV_, CFORMAT, dialog.CLAY, this)) {
    case layouts::LAYOUTS::SaveResult::Saved:
      break;
    case layouts::LAYOUTS::SaveResult::Failed:
      reportSaveFailure();
      return false;
    default:  // view-only, or the lock was given up: nothing written
      return false;
  }
  if (const auto caption = layoutCaption(true)) setCaption(*caption);
  if (owner()) {
    owner()->GETLAST5(QVariant(disablesRecentAfterSave()));
    if (QToolBar* bar = owner()->TOOLBAR()) bar->show();
    ACTIVATE();  // the new tool bar takes this window's mode
  }
  return true;
}

void Designer::reportSaveFailure() {
  const QString why = !OLSV_                             ? QString()
                      : !OLSV_->STATUS().message.isEmpty() ? OLSV_->STATUS().message
                                                           : OLSV_->WRITEREFUSAL();
  gui::messageBox(this, words_.saveTitle.toString(),
                  !why.isEmpty()
                      ? QStringLiteral("The layout could not be saved: %1. Your changes are kept in the window.")
                            .arg(why)
                      : QStringLiteral("The layout could not be saved. Your changes are kept in the window."),
                  gui::Icon::Error, gui::Buttons::Ok);
}

bool Designer::QUERYCLOSE() {
  // A print run still uses the layout's controls, Cancel or not.
  if (printing_) {
    QApplication::beep();
    return false;
  }
  if (!DOC.LCHANGE) return true;
  switch (canvas::SAVER(this, words_.changesTitle.toString())) {
    case 1: return SAVE();
    case 2: return true;
    default: return false;
  }
}

std::unique_ptr<QMenu> Designer::previewMenu() {
  auto menu = std::make_unique<canvas::ContextMenu>(QStringLiteral("PMENU"));
  menu->setTargets(nullptr, this);
  if (DOC.LVIEWONLY) menu->DISABLEITEM(kSaveThisItem);
  return menu;
}

bool Designer::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) {
    if (canvas::MULTIRICH* r = textBlockOf(watched)) {
      const bool gained = e->type() == QEvent::FocusIn;
      if (gained && !r->isHidden() && !LEDLAY && LTEDIT) OSELEDIT = r;
      // Given the keys other than by a press on it or a menu's closing (Text Mode entered): its
      // caret shows. The menu key shows it before its menu opens.
      const Qt::FocusReason why = static_cast<QFocusEvent*>(e)->reason();
      if (gained && why != Qt::MouseFocusReason && why != Qt::PopupFocusReason) bringCaretIntoView(*r);
      // A block without a colour of its own stays transparent while it is typed in: the pictures
      // beneath it show, as on paper, and so does a light text over a dark one.
    }
  }
  return shell::DesignerWindow::eventFilter(watched, e);
}

void Designer::UPFORMAT() {
  layouts::UPDATEADJ(CFORMAT, DOC.APRINTS[layouts::FormatArray::XDEV].toDouble(),
                     DOC.APRINTS[layouts::FormatArray::YDEV].toDouble(), DOC.APRINTS[layouts::FormatArray::SDEV].toDouble());
}

void Designer::ALLSELECT() {
  if (canvas::MULTIRICH* r = selectedBlock()) r->selectAll();
}

void Designer::CLEAR() {
  if (canvas::MULTIRICH* r = selectedBlock()) r->textCursor().removeSelectedText();
}

// ---- commands -----------------------------------------------------------------------------------

namespace {
struct Commands {
  static const gui::CommandTable<Designer>& table() {
    static const gui::CommandTable<Designer> t = gui::CommandTable<Designer>{
        {"EDITLAYOUT", &Designer::EDITLAYOUT},     {"EDITFORM", &Designer::EDITFORM},
        {"FORMVIEW", &Designer::FORMVIEW},         {"ADDRTEXTFIELD", &Designer::ADDRTEXTFIELD},
        {"SELECTIMAGE", &Designer::SELECTIMAGE},   {"SETOVER", &Designer::SETOVER},
        {"SETUNDER", &Designer::SETUNDER},         {"DELETEOBJECT", &Designer::DELETEOBJECT},
        {"MOVETOFRONT", &Designer::MOVETOFRONT},   {"MOVETOBACK", &Designer::MOVETOBACK},
        {"UPFORMAT", &Designer::UPFORMAT},         {"ALLSELECT", &Designer::ALLSELECT},
        {"CLEAR", &Designer::CLEAR},               {"REDRAW_", &Designer::REDRAW_},
        {"PRINTIT", &Designer::PRINTIT},           {"QUICKHELP", &Designer::QUICKHELP},
        {"SAVE", &Designer::SAVE},                 {"EDITBACK", &Designer::EDITBACK},
        {"ADDIMAGE", &Designer::ADDIMAGE},         {"ADDTIMAGE", &Designer::ADDTIMAGE},
        {"ADDBACKGROUND", &Designer::ADDBACKGROUND},
        // The shell hands the block and the change: RTFSETFONT(control, code).
        {"RTFSETFONT", &Designer::RTFSETFONT},
        // From a menu, the block is the selected one.
        {"RTFSELECTFONT", [](Designer& d) { d.RTFSELECTFONT(d.OSELEDIT.data()); }},
        {"SCANNEW", [](Designer& d) { DesignerScan::of(d).SCANNEW(); }},
    }.add(formattingCommands()).add(textFieldCommands()).add(arrangementCommands());
    return t;
  }
};
}  // namespace

bool Designer::answers(const QString& name) const { return Commands::table().has(name); }

bool Designer::perform(const QString& name) { return Commands::table().call(*this, name); }

}  // namespace designers
