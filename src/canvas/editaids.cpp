#include "canvas/editaids.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>

#include "canvas/contextmenu.h"
#include "gui/datawindow.h"

namespace canvas {

QList<QWidget*> ACONTROLS(QWidget* window) {
  if (!window) return {};
  return window->findChildren<QWidget*>();
}

namespace {

QList<SMARTSLE*> smartFields(const SMARTSLE* field, qsizetype* position) {
  QList<SMARTSLE*> fields;
  *position = -1;
  for (QWidget* w : ACONTROLS(field->window())) {
    if (w == field) *position = fields.size();
    if (auto* s = qobject_cast<SMARTSLE*>(w)) fields.append(s);
  }
  return fields;
}

void focusOn(SMARTSLE* target) {
  if (!target) return;
  target->selectAll();
  target->setFocus(Qt::OtherFocusReason);
}

}  // namespace

// Enter is the field's own: its dialog gives it no default button (see DIALOGWINDOW).
SMARTSLE::SMARTSLE(QWidget* owner) : QLineEdit(owner) { setProperty("stnEnterMovesOn", true); }

// In the list of fields, `position` is F's own index.
void SMARTSLE::NEXTSLE(SMARTSLE* field) {
  if (!field) return;
  qsizetype i = -1;
  const QList<SMARTSLE*> fields = smartFields(field, &i);
  if (i < 0) return;
  focusOn(i + 1 < fields.size() ? fields.at(i + 1) : fields.first());
}

void SMARTSLE::SLEDOWN(SMARTSLE* field) {
  if (!field) return;
  qsizetype i = -1;
  const QList<SMARTSLE*> fields = smartFields(field, &i);
  if (i < 0) return;
  focusOn(i + 1 < fields.size() ? fields.at(i + 1) : fields.last());
}

void SMARTSLE::SLEUP(SMARTSLE* field) {
  if (!field) return;
  qsizetype i = -1;
  const QList<SMARTSLE*> fields = smartFields(field, &i);
  if (i < 0) return;
  focusOn(i > 0 ? fields.at(i - 1) : fields.first());
}

void SMARTSLE::keyReleaseEvent(QKeyEvent* event) {
  // The arrows count before the edit's own handling, Enter after it.
  if (!event->isAutoRepeat()) {
    if (event->key() == Qt::Key_Up) SLEUP(this);
    if (event->key() == Qt::Key_Down) SLEDOWN(this);
  }
  QLineEdit::keyReleaseEvent(event);
  if (!event->isAutoRepeat() && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) NEXTSLE(this);
}

SLESPECIAL::SLESPECIAL(QWidget* owner) : QLineEdit(owner) { setProperty("stnEnterMovesOn", true); }

void SLESPECIAL::keyReleaseEvent(QKeyEvent* event) {
  QLineEdit::keyReleaseEvent(event);
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : this;
    QApplication::sendEvent(target, &tab);
  }
}

int FINDITEMCS(QListWidget& list, const QString& text) {
  auto trimBlanks = [](const QString& s) {
    qsizetype a = 0, b = s.size();
    while (a < b && s.at(a) == QLatin1Char(' ')) ++a;
    while (b > a && s.at(b - 1) == QLatin1Char(' ')) --b;
    return s.mid(a, b - a);
  };
  const QString wanted = trimBlanks(text);
  for (int i = 0; i < list.count(); ++i) {
    list.setCurrentRow(i);
    if (trimBlanks(list.item(i)->text()) == wanted) return i + 1;
  }
  list.setCurrentRow(-1);
  return 0;
}

ROBROWSER::ROBROWSER(QWidget* owner) : QTableView(owner) { setEditTriggers(QAbstractItemView::NoEditTriggers); }

bool ROBROWSER::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
  (void)index;
  (void)trigger;
  (void)event;
  return BEGINEDITFIELD_();
}

void ROBROWSER::CELLDOUBLECLICK() {
  QWidget* owner = parentWidget();
  // A data window keeps its browse inside a view stack: its own owner is the one asked.
  for (QWidget* w = owner; w; w = w->parentWidget())
    if (auto* data = qobject_cast<gui::DATAWINDOW*>(w)) {
      owner = data;
      break;
    }
  QWidget* ownersOwner = owner ? owner->parentWidget() : nullptr;
  auto* target = dynamic_cast<gui::CommandTarget*>(ownersOwner);
  if (target && target->answers(QStringLiteral("OPENEDIT"))) target->perform(QStringLiteral("OPENEDIT"));
}

void ROBROWSER::mouseDoubleClickEvent(QMouseEvent* event) {
  QTableView::mouseDoubleClickEvent(event);
  if (indexAt(event->position().toPoint()).isValid()) CELLDOUBLECLICK();
}

MenuMultiLine::MenuMultiLine(QWidget* owner, const QString& menuClass, ItemIds ids)
    : QPlainTextEdit(owner), ids_(ids) {
  menu_ = new ContextMenu(menuClass, this);
  menu_->setTargets(this, owner);
}

void MenuMultiLine::contextMenuEvent(QContextMenuEvent* event) {
  if (menu_) menu_->popup(event->globalPos());
}

bool MenuMultiLine::CANUNDO() const { return document()->isUndoAvailable(); }

void MenuMultiLine::UNDO() { undo(); }
void MenuMultiLine::CUT() { cut(); }
void MenuMultiLine::COPY() { copy(); }
void MenuMultiLine::PASTE() { paste(); }
void MenuMultiLine::CLEAR() { textCursor().removeSelectedText(); }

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

bool MenuMultiLine::answers(const QString& name) const { return editCommands().has(name); }
bool MenuMultiLine::perform(const QString& name) { return editCommands().call(*this, name); }

void MenuMultiLine::mousePressEvent(QMouseEvent* event) {
  QPlainTextEdit::mousePressEvent(event);
  setFocus(Qt::MouseFocusReason);
  if (event->button() != Qt::RightButton || !menu_) return;
  const bool selected = textCursor().hasSelection();
  for (int id : {ids_.cut, ids_.copy, ids_.del}) selected ? menu_->ENABLEITEM(id) : menu_->DISABLEITEM(id);
  CANUNDO() ? menu_->ENABLEITEM(ids_.undo) : menu_->DISABLEITEM(ids_.undo);
}

BBMULTILINE::BBMULTILINE(QWidget* owner)
    : MenuMultiLine(owner, QStringLiteral("BBTMENU"), ItemIds{24604, 24614, 24615, 24617}) {}

MULTILINE::MULTILINE(QWidget* owner)
    : MenuMultiLine(owner, QStringLiteral("TMENU"), ItemIds{28368, 28370, 28371, 28373}) {}

}  // namespace canvas
