#pragma once
// Small editing aids: the controls of a window in order, and the exact list search.

#include <QList>
#include <QString>

class QListWidget;
class QWidget;

namespace canvas {

// The controls of `window` in the order they were made (children before their
// own children), as a field finds its neighbours.
QList<QWidget*> ACONTROLS(QWidget* window);

// The 1-based number of the first item of `list` whose text, trimmed of blanks, is
// exactly `text` trimmed of blanks (case and every character compared); that item
// becomes current. 0, and no current item, when none matches.
int FINDITEMCS(QListWidget& list, const QString& text);

}  // namespace canvas
