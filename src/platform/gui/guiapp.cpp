/*
 * Runs QApplication's message loop, remembering any quit asked for so that a later EXEC returns 0
 * without running the loop.
 */
#include "gui/guiapp.h"

#include <QApplication>

namespace gui {

APP::APP() = default;
APP::~APP() = default;

int APP::EXEC() {
  if (quitRequested_) return 0;
  return QApplication::exec();
}

void APP::QUIT() {
  quitRequested_ = true;
  QApplication::quit();
}

}  // namespace gui
