/*
 * Builds the common parts of a fixed-size modal dialog. makeFrame sets its modality, font, caption
 * and size from dialog units. Each control helper creates a child of the dialog, gives it the
 * object name its callers later compare, and places it through the same units. showModal runs the
 * finished dialog through the application's asker and stores a result of 1 or 0.
 */
#include "layoutdialogs/dialogframe.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "gui/ask.h"

namespace layoutdialogs {

void makeFrame(QDialog& dialog, const gui::DialogUnits& units, int width, int height, const QString& caption) {
  dialog.setModal(true);
  dialog.setFont(units.font());
  dialog.setWindowTitle(caption);
  // A fixed size keeps the frame and the controls placed in the same dialog units in step; the
  // user cannot resize the dialog.
  dialog.setFixedSize(units.size(width, height));
}

QPushButton* pushButton(QDialog& dialog, const gui::DialogUnits& units, const char* name, const QString& text,
                        int x, int y, int width, int height) {
  auto* b = new QPushButton(text, &dialog);
  // This name, upper-cased, is what the dialogs' BUTTONCLICK handlers compare to tell their
  // buttons apart.
  b->setObjectName(QLatin1String(name));
  // With neither auto-default nor default set, Enter presses none of these buttons; they act only
  // when clicked.
  b->setAutoDefault(false);
  b->setDefault(false);
  units.place(b, x, y, width, height);
  return b;
}

QLabel* fixedText(QDialog& dialog, const gui::DialogUnits& units, const char* name, const QString& text, int x,
                  int y, int width, int height) {
  auto* l = new QLabel(text, &dialog);
  l->setObjectName(QLatin1String(name));
  units.place(l, x, y, width, height);
  return l;
}

QLineEdit* singleLineEdit(QDialog& dialog, const gui::DialogUnits& units, const char* name, int x, int y,
                          int width, int height) {
  auto* e = new QLineEdit(&dialog);
  e->setObjectName(QLatin1String(name));
  e->setMaxLength(32767);  // as long as an edit control goes: the name is cut when stored
  units.place(e, x, y, width, height);
  return e;
}

QListWidget* listBox(QDialog& dialog, const gui::DialogUnits& units, const char* name, int x, int y, int width,
                     int height) {
  auto* l = new QListWidget(&dialog);
  l->setObjectName(QLatin1String(name));
  l->setSelectionMode(QAbstractItemView::SingleSelection);
  l->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  l->setSortingEnabled(false);  // the dialog keeps its own order, see the callers
  units.place(l, x, y, width, height);
  return l;
}

int showModal(QDialog& dialog) {
  const int answer = gui::asker().dialog(dialog);
  // Any answer but 1 counts as cancelled, so an answer of 2 stores 0 and the result is always 1 or
  // 0.
  dialog.setResult(answer == 1 ? 1 : 0);
  return dialog.result();
}

}  // namespace layoutdialogs
