/*
 * Derives the mode status text by looking on the shell tool bar for a disabled mode button.
 */
#include "canvas/modestatus.h"

#include <QAction>
#include <QToolBar>
#include <utility>

namespace canvas {

QString WINSTATUS(const QToolBar* toolBar) {
  if (!toolBar) return QStringLiteral(" ");
  static const std::pair<int, const char*> order[] = {
      {PreviewModeButton, "PREVIEW MODE - Click '?' for options"},
      {TextModeButton, "TEXT MODE - Click '?' for options"},
      {SelectModeButton, "SELECT MODE - Click '?' for options"},
      {BackgroundModeButton, "BACKGROUND MODE - Click '?' for options"},
  };
  const QList<QAction*> actions = toolBar->actions();
  // The outer loop walks the fixed order, so when several mode buttons are disabled, the earliest
  // in that order wins whatever their place on the tool bar.
  for (const auto& [id, text] : order)
    for (const QAction* a : actions)
      if (a->property("stnMenuId").toInt() == id && !a->isEnabled()) return QString::fromLatin1(text);
  return QString();
}

}  // namespace canvas
