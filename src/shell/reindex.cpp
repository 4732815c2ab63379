// REINDEXFILES: packs the verse table and rebuilds its name index; no menu offers it.
#include "db/table.h"
#include "files/datafolder.h"
#include "gui/ask.h"
#include "shell/standardshellwindow.h"

namespace shell {

void STANDARDSHELLWINDOW::REINDEXFILES() {
  const QString caption = QStringLiteral("Reindex Files");
  gui::messageBox(this, caption,
                  QStringLiteral("All other users of Stationcraft must close the prayers table before it is "
                                 "packed and reindexed."),
                  gui::Icon::Warning);
  db::Table table;
  // Each failed open asks Retry or Cancel; any answer but Retry leaves without touching the table,
  // so the loop ends only on a successful open or a refusal.
  while (!table.open(files::inDataFolder(QStringLiteral("prayers.dbf")), false, false)) {
    const int answer = gui::messageBox(
        this, caption,
        QStringLiteral("The prayers table cannot be opened for exclusive use. Close it on every other "
                       "workstation and try again."),
        gui::Icon::Question, gui::Buttons::RetryCancel);
    if (answer != gui::Retry) return;
  }
  const QString index = files::inDataFolder(QStringLiteral("prname.ntx"));
  // The index is built only after the pack succeeds, through the short-circuit; a failure of
  // either reports the table's own error text.
  if (!table.pack() || !table.createIndex(index, QStringLiteral("PRNAME")))
    gui::messageBox(this, caption, QStringLiteral("The prayers table could not be reindexed: ") + table.error(),
                    gui::Icon::Warning);
  // The table is closed whether or not the reindex succeeded.
  table.close();
}

}  // namespace shell
