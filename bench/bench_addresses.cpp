// The address list manager on a large address file: how long it takes to open in last-name
// order and to scroll through, and how many widgets it holds meanwhile.
//
//   bench_addresses [records]     (default 10000)

#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>
#include <QTemporaryDir>
#include <cstdio>

#include "addressbook/mergedata.h"
#include "addressbook/mergeedit.h"
#include "db/table.h"
#include "files/datafolder.h"
#include "gui/ask.h"
#include "merge/addressrecord.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int records = argc > 1 ? std::atoi(argv[1]) : 10000;
  QTemporaryDir dir;
  files::setDataFolder(dir.path());
  db::setHideDeleted(true);
  gui::ScriptedAsker quiet;
  db::Table::create(dir.filePath("layout.dbf"), {{"LODE", 'C', 40, 0}});

  const QString file = dir.filePath("big.dbf");
  db::Table::create(file, merge::ADDRESSSTRUCTURE());
  {
    db::Table t;
    t.open(file, false, false);
    for (int i = 0; i < records; ++i) {
      t.append();
      t.put(QStringLiteral("LASTNAME"), QStringLiteral("Name%1").arg((i * 7919) % records, 6, 10, QChar('0')));
      t.put(QStringLiteral("FIRSTNAME"), QStringLiteral("First%1").arg(i));
      t.put(QStringLiteral("CITY"), QStringLiteral("City%1").arg(i % 97));
      t.put(QStringLiteral("STATE"), QStringLiteral("NY"));
    }
    t.commit();
  }

  QElapsedTimer timer;
  timer.start();
  addressbook::MERGEEDIT manager(nullptr, 0, nullptr, QStringLiteral("big.dbf"));
  manager.show();
  QApplication::processEvents();
  const qint64 opened = timer.elapsed();
  QTableView* view = manager.DATA->BROWSER();
  timer.restart();
  const int rows = view->model()->rowCount();
  for (int row = 0; row < rows; row += 40) {
    view->scrollTo(view->model()->index(row, 0));
    QApplication::processEvents();
  }
  const qint64 scrolled = timer.elapsed();
  timer.restart();
  manager.SETSORT(2);
  const qint64 resorted = timer.elapsed();
  std::printf("%d addresses: opened in last-name order %lld ms, scrolled page by page to the end %lld ms, "
              "sorted by city %lld ms, widgets %lld\n",
              rows, static_cast<long long>(opened), static_cast<long long>(scrolled),
              static_cast<long long>(resorted), static_cast<long long>(manager.findChildren<QWidget*>().size()));
  return 0;
}
