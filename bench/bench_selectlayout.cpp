// The layout selection over a large layouts table: how long the dialog takes to open with
// every layout of the form listed, and to list them again on a change of form, beside the
// floor: the same names sorted and handed to a list box at once.
//
//   bench_selectlayout [layouts]     (default 10000)

#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "benchkit.h"
#include "db/table.h"
#include "files/datafolder.h"
#include "gui/ask.h"
#include "layoutdialogs/selectlayout.h"
#include "layouts/formats.h"
#include "layouts/layouts.h"

namespace {

bool writeForms(const QString& path) {
  if (!db::Table::create(path, layouts::FORMATS::STRUCTURE())) return false;
  db::Table t;
  if (!t.open(path, false)) return false;
  bool ok = true;
  for (const char* id : {"LA01", "LA02"})
    ok = ok && t.append() && t.put("FOID", id) && t.put("FODE", QStringLiteral("Labels %1").arg(id)) &&
         t.put("FORI", "P") && t.put("FSID", "S") && t.put("FHIG", 11) && t.put("FWID", 8.5) && t.put("SUBH", 1.0) &&
         t.put("SUBW", 2.625) && t.put("NSUB", 30) && t.put("SCAL", 2.34) && t.put("SHIG", 128) &&
         t.put("SWID", 336) && t.put("X1UP", 0.188) && t.put("Y1UP", 0.5);
  t.close();
  return ok;
}

// Names in no order, some differing only in letter case; every tenth on the second form.
QString nameOf(int i, int count) { return QStringLiteral("%1 layout %2").arg(i % 3 ? "Party" : "party").arg((i * 7919) % count); }

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication qapp(argc, argv);
  const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10000;
  QTemporaryDir dir;
  files::setDataFolder(dir.path() + "/");
  db::setHideDeleted(true);
  gui::ScriptedAsker quiet;
  const QString table = dir.filePath("layout.dbf");
  if (!writeForms(dir.filePath("formats.dbf")) || !db::Table::create(table, layouts::layoutStructure())) return 1;
  {
    db::Table t;
    if (!t.open(table, false, false)) return 1;
    for (int i = 0; i < count; ++i)
      if (!t.append() || !t.put("FOID", i % 10 ? "LA01" : "LA02") || !t.put("LODE", nameOf(i, count))) return 1;
    if (!t.commit()) return 1;
  }
  const int onFirst = count - (count + 9) / 10;

  // The toolkit's first window (its fonts and style) is made before anything is timed: in
  // the program the shell window has made it long before a layout selection opens.
  {
    QListWidget first;
    first.addItem(QStringLiteral("first"));
    first.show();
    QApplication::processEvents();
  }

  QElapsedTimer timer;
  timer.start();
  layoutdialogs::SELECTLAYOUT dialog(nullptr, QStringLiteral("LA01"), {}, QStringLiteral("LA"), {});
  dialog.show();
  QApplication::processEvents();
  const double opened = timer.nsecsElapsed() / 1e6;
  const int listed = dialog.LISTBOX1->count();
  // A change of form and back: each lists its layouts afresh.
  timer.restart();
  dialog.LISTBOX2->setCurrentRow(1);
  dialog.LISTBOX2->setCurrentRow(0);
  QApplication::processEvents();
  const double changed = timer.nsecsElapsed() / 2e6;

  // The floor: the same names sorted once and listed at once.
  QStringList names;
  for (int i = 0; i < count; ++i)
    if (i % 10) names << nameOf(i, count);
  timer.restart();
  QListWidget floor;
  std::stable_sort(names.begin(), names.end(),
                   [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
  floor.addItems(names);
  floor.show();
  QApplication::processEvents();
  const double floorMs = timer.nsecsElapsed() / 1e6;

  const bool ok = listed == onFirst && dialog.LISTBOX1->count() == onFirst;
  std::printf("%-28s ours %7.1f ms (change of form %.1f ms) %7.1f MiB | floor %7.1f ms | %5.2fx time | %d of %d "
              "listed%s\n",
              qPrintable(QStringLiteral("layout selection %1").arg(count)), opened, changed, benchkit::peakMiB(),
              floorMs, floorMs > 0 ? opened / floorMs : 0.0, listed, onFirst, ok ? "" : " (WRONG COUNT)");
  return ok ? 0 : 1;
}
