#include "gui/dialogwindow.h"

#include "gui/mnemonics.h"
#include "gui/textfit.h"

#include <QPushButton>
#include <QResizeEvent>
#include <QStringList>

namespace gui {

QWidget* DIALOGWINDOW::controlNamed(const QString& name) const {
  for (QWidget* w : findChildren<QWidget*>())
    if (w->objectName().compare(name, Qt::CaseInsensitive) == 0) return w;
  return nullptr;
}

void DIALOGWINDOW::tabOrder(std::initializer_list<const char*> names) {
  QWidget* before = nullptr;
  for (const char* name : names)
    if (QWidget* w = controlNamed(QString::fromLatin1(name))) {
      if (before) setTabOrder(before, w);
      before = w;
    }
}

void DIALOGWINDOW::tabOrder(std::initializer_list<QWidget*> controls) {
  QWidget* before = nullptr;
  for (QWidget* w : controls)
    if (w) {
      if (before) setTabOrder(before, w);
      before = w;
    }
}

void DIALOGWINDOW::dispatchClicks(std::initializer_list<QAbstractButton*> buttons) {
  for (QAbstractButton* b : buttons)
    if (b) connect(b, &QAbstractButton::clicked, this, [this, b] { BUTTONCLICK(b); });
}

void DIALOGWINDOW::showEvent(QShowEvent* event) {
  pickDefaultButton();
  // Every labelled button is reached with Alt and a letter of its own, before the texts are measured.
  giveMnemonics(*this);
  laidOut_ = QSize();  // the fit moves the controls itself
  fitTexts(*this);
  laidOut_ = size();
  if (grower_) setMinimumSize(size());
  QDialog::showEvent(event);
}

void DIALOGWINDOW::pickDefaultButton() {
  // A form whose fields walk on with Enter keeps Enter for them.
  for (const QWidget* w : findChildren<QWidget*>())
    if (w->property("stnEnterMovesOn").toBool()) return;
  const QList<QPushButton*> buttons = findChildren<QPushButton*>();
  for (QPushButton* b : buttons)
    if (b->isDefault() && b->isVisibleTo(this)) return;
  // The confirming button first; else Open, so that Enter in a list opens what is chosen there
  // (once something is: Open may be disabled until then).
  const QList<QStringList> choices = {{QStringLiteral("ok"), QStringLiteral("save"), QStringLiteral("print")},
                                      {QStringLiteral("open")}};
  for (const QStringList& texts : choices)
    for (QPushButton* b : buttons) {
      if (!b->isVisibleTo(this) || (!b->isEnabled() && &texts == &choices.first())) continue;
      QString text = b->text();
      text.remove(QLatin1Char('&')).remove(QStringLiteral("...")).remove(QLatin1Char('.'));
      if (texts.contains(text.trimmed().toLower())) {
        b->setDefault(true);
        return;
      }
    }
}

void DIALOGWINDOW::growWith(QWidget* list) {
  grower_ = list;
  if (!list) return;
  setSizeGripEnabled(true);
  setMinimumSize(size());
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void DIALOGWINDOW::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  if (!grower_ || !laidOut_.isValid()) return;
  const int dx = width() - laidOut_.width();
  const int dy = height() - laidOut_.height();
  laidOut_ = size();
  if (dx == 0 && dy == 0) return;
  const QRect list = grower_->geometry();
  for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (w->isWindow() || w->inherits("QSizeGrip")) continue;
    const QRect g = w->geometry();
    // The list and whatever frames it, or stands within it, grow with the dialog.
    if (g.contains(list) || list.contains(g)) {
      w->setGeometry(g.adjusted(0, 0, dx, dy));
      continue;
    }
    const int mx = g.left() >= list.right() ? dx : 0;
    const int my = g.top() >= list.bottom() ? dy : 0;
    if (mx || my) w->move(g.topLeft() + QPoint(mx, my));
  }
}

QString DIALOGWINDOW::nameOf(const QAbstractButton* control) {
  return control ? control->objectName().toUpper() : QString();
}

}  // namespace gui
