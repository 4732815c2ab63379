/*
 * Lists a window's child widgets and searches a list widget for an exact, blank-trimmed match.
 */
#include "canvas/editaids.h"

#include <QListWidget>

namespace canvas {

QList<QWidget*> ACONTROLS(QWidget* window) {
  if (!window) return {};
  // findChildren searches recursively, so grandchildren are included too.
  return window->findChildren<QWidget*>();
}

int FINDITEMCS(QListWidget& list, const QString& text) {
  // Only spaces are cut; tabs and other white space count as characters.
  auto trimBlanks = [](const QString& s) {
    qsizetype a = 0, b = s.size();
    while (a < b && s.at(a) == QLatin1Char(' ')) ++a;
    while (b > a && s.at(b - 1) == QLatin1Char(' ')) --b;
    return s.mid(a, b - a);
  };
  const QString wanted = trimBlanks(text);
  for (int i = 0; i < list.count(); ++i) {
    // Each scanned row becomes current in turn, so a match is left as the current row. For
    // example, items "A" and "B " with text " B" give 2.
    list.setCurrentRow(i);
    if (trimBlanks(list.item(i)->text()) == wanted) return i + 1;
  }
  list.setCurrentRow(-1);
  return 0;
}

}  // namespace canvas
