#include "canvas/multirich.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMetaObject>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextCursor>

#include "canvas/contextmenu.h"
#include "canvas/textformatsink.h"

namespace canvas {

MULTIRICH::MULTIRICH(QWidget* owner, int id, const QPoint& origin, const QSize& size) : RICHEDIT20(owner, id) {
  setGeometry(QRect(origin, size));
  // Multi-line, Enter starts a paragraph, no scroll bars.
  setAcceptRichText(true);
  setTabChangesFocus(false);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Laid out and shown line for line as the block prints.
  showAsDrawn();
  // No automatic scrolling either: the block shows its text from the top, as it prints,
  // also while the caret is below its bottom.
  for (QScrollBar* bar : {verticalScrollBar(), horizontalScrollBar()}) {
    connect(bar, &QScrollBar::valueChanged, this, [bar](int value) {
      if (value != 0) bar->setValue(0);
    });
  }
  setFocusPolicy(Qt::StrongFocus);
  URLSET(false);
  SETEXSTYLE(richedit::WS_EX_CLIENTEDGE, true);
  // Advanced typography: the base control already lays text out with linear metrics.

  menu_ = new ContextMenu(QStringLiteral("BBTMENU"), this);
  menu_->setTargets(this, owner);
  if (!owner || !owner->property(OffersMergeFields).toBool()) menu_->DELETEITEM(MergeItem);
}

ContextMenu* MULTIRICH::CONTEXTMENU() const { return menu_.data(); }

void MULTIRICH::FORMATNOTIFY() {
  TextFormatSink* format = textFormatSink();
  if (!format) return;
  // Taken as they come back, also for a selection of mixed formats (its first character).
  const richedit::CHARFORMAT f = charFormat(richedit::SCF_SELECTION);
  format->NPTS = f.height / 20;
  format->LBOLD = f.effects & richedit::CFE_BOLD;
  format->LITALIC = f.effects & richedit::CFE_ITALIC;
  format->LUNDERLINE = f.effects & richedit::CFE_UNDERLINE;
  format->SFACE = f.face;
  format->NRED = f.colour.red();
  format->NGREEN = f.colour.green();
  format->NBLUE = f.colour.blue();
  format->SETFONTINFO();
  format->NALIGN = ALIGNMENT();
  format->SETALIGNMENT();
}

void MULTIRICH::showBackground(const QColor& colour) {
  setBACKGROUNDCOLOR(colour.isValid() ? colour : QColor());
  SETEXSTYLE(richedit::WS_EX_TRANSPARENT, !colour.isValid());
}

void MULTIRICH::CUT() { cut(); }
void MULTIRICH::COPY() { copy(); }
void MULTIRICH::CLEAR() { textCursor().removeSelectedText(); }

const gui::CommandTable<MULTIRICH>& MULTIRICH::editCommands() {
  static const gui::CommandTable<MULTIRICH> table{{"UNDO", &MULTIRICH::undoCommand},
                                                  {"PASTE", &MULTIRICH::pasteCommand},
                                                  {"CUT", &MULTIRICH::CUT},
                                                  {"COPY", &MULTIRICH::COPY},
                                                  {"CLEAR", &MULTIRICH::CLEAR}};
  return table;
}

bool MULTIRICH::answers(const QString& name) const { return editCommands().has(name); }
bool MULTIRICH::perform(const QString& name) { return editCommands().call(*this, name); }

void MULTIRICH::keyPressEvent(QKeyEvent* e) {
  CTEXT = VALUE();
  // The control still takes every editing key.
  RICHEDIT20::keyPressEvent(e);
}

void MULTIRICH::keyReleaseEvent(QKeyEvent* e) {
  RICHEDIT20::keyReleaseEvent(e);
  switch (e->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down: FORMATNOTIFY(); break;
    default: break;
  }
}

void MULTIRICH::mousePressEvent(QMouseEvent* e) {
  QPointer<MULTIRICH> self(this);
  RICHEDIT20::mousePressEvent(e);
  if (auto* owner = dynamic_cast<gui::CommandTarget*>(parentWidget())) {
    if (owner->answers(QStringLiteral("REDRAW_"))) owner->perform(QStringLiteral("REDRAW_"));
  }
  if (self && e->button() == Qt::RightButton) prepareMenu();
}

void MULTIRICH::mouseReleaseEvent(QMouseEvent* e) {
  RICHEDIT20::mouseReleaseEvent(e);
  update();
  viewport()->update();
  if (e->button() == Qt::LeftButton) FORMATNOTIFY();
}

void MULTIRICH::prepareMenu() {
  if (!menu_) return;
  const bool selected = !SELECTEDTEXT().isEmpty();
  for (int id : {CutItem, CopyItem, DeleteItem}) selected ? menu_->ENABLEITEM(id) : menu_->DISABLEITEM(id);
  CANUNDO() ? menu_->ENABLEITEM(UndoItem) : menu_->DISABLEITEM(UndoItem);
}

void MULTIRICH::contextMenuEvent(QContextMenuEvent* e) {
  if (!menu_) return;
  // Opened from the keyboard there was no right press to prepare it.
  if (e->reason() != QContextMenuEvent::Mouse) prepareMenu();
  menu_->popup(e->globalPos());
}

void CHANGEFORM(QWidget* selected, bool& LCHANGE, const QString& alignment) {
  auto* block = qobject_cast<MULTIRICH*>(selected);
  if (!block) return;
  LCHANGE = true;
  const QString& a = alignment;
  block->setALIGNMENT(a == QLatin1String("R")   ? richedit::PFA_RIGHT
                      : a == QLatin1String("L") ? richedit::PFA_LEFT
                                                : richedit::PFA_CENTER);
  block->setFocus();
}

}  // namespace canvas
