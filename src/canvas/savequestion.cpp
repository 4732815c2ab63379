/*
 * Asks the save question in a message box and turns the answer into the designer's codes.
 */
#include "canvas/savequestion.h"

#include "gui/ask.h"

namespace canvas {

int SAVER(QWidget* owner, const QString& title) {
  QString caption = title;
  while (caption.endsWith(QLatin1Char(' '))) caption.chop(1);
  if (caption.isEmpty()) caption = QStringLiteral("Changes have been made.");
  const int answer = gui::messageBox(owner, caption, QStringLiteral("Save those changes?"), gui::Icon::Question,
                                     gui::Buttons::YesNoCancel);
  if (answer == gui::Yes) return 1;
  if (answer == gui::No) return 2;
  // Cancel, or closing the box, gives 3.
  return 3;
}

bool SAVEIT(QWidget* owner) {
  return gui::messageBox(owner, QStringLiteral("Changes have been made."), QStringLiteral("Save those changes?"),
                         gui::Icon::Question, gui::Buttons::YesNo) == gui::Yes;
}

}  // namespace canvas
