#include "gui/dialogwindow.h"

#include "gui/textfit.h"

namespace gui {

QWidget* DIALOGWINDOW::controlNamed(const QString& name) const {
  for (QWidget* w : findChildren<QWidget*>())
    if (w->objectName().compare(name, Qt::CaseInsensitive) == 0) return w;
  return nullptr;
}

void DIALOGWINDOW::dispatchClicks(std::initializer_list<QAbstractButton*> buttons) {
  for (QAbstractButton* b : buttons)
    if (b) connect(b, &QAbstractButton::clicked, this, [this, b] { BUTTONCLICK(b); });
}

void DIALOGWINDOW::showEvent(QShowEvent* event) {
  fitTexts(*this);
  QDialog::showEvent(event);
}

QString DIALOGWINDOW::nameOf(const QAbstractButton* control) {
  return control ? control->objectName().toUpper() : QString();
}

}  // namespace gui
