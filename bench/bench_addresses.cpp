// The address list manager on a large address file, as its user meets it: opening it in
// last-name order until the list has painted, going to the last address (Ctrl+End, and the
// scroll bar dragged to its end), scrolling through page by page, opening the search dialog
// (as Ctrl+F does) and leaving it empty, and sorting by city. Each round opens the manager
// afresh; the figures are the medians of the rounds, each round's own figures after them. A
// round whose list does not show the addresses it should (the last name at the end, every
// address after the search, the first city after the sort) fails the run.
//
// The floor of paging is the same walk over a plain table view of the same size, columns and
// row height whose model hands out texts it holds in memory: what painting the pages costs
// before any address is read. Its rounds run between the manager's.
//
//   bench_addresses [records [rounds [skip-paging]]]     (default 10000 addresses, 5 rounds)

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPoint>
#include <QRect>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "addressbook/mergedata.h"
#include "addressbook/mergeedit.h"
#include "db/table.h"
#include "files/datafolder.h"
#include "gui/ask.h"
#include "merge/addressrecord.h"

namespace {

struct Round {
  double open = 0, ctrlEnd = 0, barEnd = 0, paging = 0, slowestPage = 0, search = 0, sort = 0;
  double floorPaging = 0, floorSlowestPage = 0;
  bool ok = true;
};

// Texts like the manager's rows (last name, first name, city, state filled in), from memory.
class FloorModel : public QAbstractTableModel {
 public:
  FloorModel(int rows, int columns, int lastName, int firstName, int city, int state)
      : rows_(rows), columns_(columns), lastName_(lastName), firstName_(firstName), city_(city), state_(state) {}
  int rowCount(const QModelIndex& = {}) const override { return rows_; }
  int columnCount(const QModelIndex& = {}) const override { return columns_; }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole) return {};
    const int row = index.row(), column = index.column();
    if (column == lastName_) return QStringLiteral("Name%1").arg(row, 6, 10, QChar('0'));
    if (column == firstName_) return QStringLiteral("First%1").arg(row);
    if (column == city_) return QStringLiteral("City%1").arg(row % 97);
    if (column == state_) return QStringLiteral("NY");
    return QString();
  }

 private:
  int rows_, columns_, lastName_, firstName_, city_, state_;
};

// The walk every 40 rows to the end, each step painted: its whole time and its slowest step.
void pageThrough(QTableView* view, double* total, double* slowest) {
  QElapsedTimer timer, page;
  timer.start();
  for (int row = 0; row < view->model()->rowCount(); row += 40) {
    page.start();
    view->scrollTo(view->model()->index(row, 0));
    QApplication::processEvents();
    *slowest = std::max(*slowest, page.nsecsElapsed() / 1e6);
  }
  *total = timer.nsecsElapsed() / 1e6;
}

double since(QElapsedTimer& timer) {
  const double ms = timer.nsecsElapsed() / 1e6;
  timer.restart();
  return ms;
}

// The text the list shows in `field`'s column of the bottom row of its viewport, and that row.
QString shownAtBottom(QTableView* view, int column, int* row) {
  *row = view->rowAt(view->viewport()->height() - 2);
  return view->model()->index(*row, column).data().toString();
}

int columnOf(QTableView* view, const QString& caption) {
  for (int c = 0; c < view->model()->columnCount(); ++c)
    if (view->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() == caption) return c;
  return -1;
}

Round runRound(int records, bool paging) {
  Round r;
  QElapsedTimer timer;
  timer.start();
  addressbook::MERGEEDIT manager(nullptr, 0, nullptr, QStringLiteral("big.dbf"));
  manager.show();
  QApplication::processEvents();
  r.open = since(timer);

  QTableView* view = manager.DATA->BROWSER();
  const int rows = view->model()->rowCount();
  const int lastName = columnOf(view, QStringLiteral("LASTNAME"));
  const int city = columnOf(view, QStringLiteral("CITY"));
  const QString greatest = QStringLiteral("Name%1").arg(records - 1, 6, 10, QChar('0'));
  auto atEnd = [&](const char* how) {
    int row = -1;
    const QString shown = shownAtBottom(view, lastName, &row);
    if (row == rows - 1 && shown == greatest) return true;
    std::printf("FAILED: after %s the bottom row is %d of %d showing \"%s\", not \"%s\"\n", how, row, rows,
                qPrintable(shown), qPrintable(greatest));
    return false;
  };
  if (rows != records) {
    std::printf("FAILED: the list holds %d rows for %d addresses\n", rows, records);
    r.ok = false;
  }

  view->setFocus();
  timer.restart();
  QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
  QApplication::sendEvent(view, &end);
  QApplication::processEvents();
  r.ctrlEnd = since(timer);
  r.ok = atEnd("Ctrl+End") && r.ok;
  QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, Qt::ControlModifier);
  QApplication::sendEvent(view, &home);
  QApplication::processEvents();

  timer.restart();
  view->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
  QApplication::processEvents();
  r.barEnd = since(timer);
  r.ok = atEnd("dragging the scroll bar to its end") && r.ok;
  view->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
  QApplication::processEvents();

  if (paging) {
    pageThrough(view, &r.paging, &r.slowestPage);
    // The floor: the same view over texts in memory, shown where the manager's list is.
    FloorModel model(rows, view->model()->columnCount(), lastName, columnOf(view, QStringLiteral("FIRSTNAME")), city,
                     columnOf(view, QStringLiteral("STATE")));
    QTableView floor;
    floor.setModel(&model);
    floor.setFont(view->font());
    floor.setGeometry(QRect(view->mapToGlobal(QPoint(0, 0)), view->size()));
    floor.verticalHeader()->setDefaultSectionSize(view->verticalHeader()->defaultSectionSize());
    for (int c = 0; c < model.columnCount(); ++c) floor.setColumnWidth(c, view->columnWidth(c));
    floor.show();
    QApplication::processEvents();
    pageThrough(&floor, &r.floorPaging, &r.floorSlowestPage);
  }

  // The search dialog opened (its list of codes read from the file) and left empty.
  timer.restart();
  manager.SEARCH();
  QApplication::processEvents();
  r.search = since(timer);
  if (view->model()->rowCount() != rows) {
    std::printf("FAILED: after an empty search the list holds %d rows\n", view->model()->rowCount());
    r.ok = false;
  }

  timer.restart();
  manager.SETSORT(2);
  QApplication::processEvents();
  r.sort = since(timer);
  const QString firstCity = view->model()->index(view->rowAt(1), city).data().toString();
  if (firstCity != QLatin1String("City0") || view->model()->rowCount() != rows) {
    std::printf("FAILED: sorted by city the list shows \"%s\" first in %d rows\n", qPrintable(firstCity),
                view->model()->rowCount());
    r.ok = false;
  }
  return r;
}

double median(std::vector<Round>& rounds, double Round::*figure) {
  std::vector<double> v;
  for (const Round& r : rounds) v.push_back(r.*figure);
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int records = argc > 1 ? std::atoi(argv[1]) : 10000;
  const int roundCount = std::max(1, argc > 2 ? std::atoi(argv[2]) : 5);
  const bool paging = !(argc > 3 && std::atoi(argv[3]) != 0);
  QTemporaryDir dir;
  files::setDataFolder(dir.path());
  db::setHideDeleted(true);
  gui::ScriptedAsker quiet;
  db::Table::create(dir.filePath("layout.dbf"), {{"LODE", 'C', 40, 0}});

  // Last names are a permutation of 0 .. records-1 (7919 is prime), so the last in order is known.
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

  std::vector<Round> rounds;
  bool ok = true;
  for (int i = 0; i < roundCount; ++i) {
    rounds.push_back(runRound(records, paging));
    ok = ok && rounds.back().ok;
  }
  std::printf("%d addresses, median of %d rounds: opened in last-name order %.0f ms, to the end by Ctrl+End %.0f ms, "
              "by the scroll bar %.0f ms, ",
              records, roundCount, median(rounds, &Round::open), median(rounds, &Round::ctrlEnd),
              median(rounds, &Round::barEnd));
  if (paging)
    std::printf("page by page to the end %.0f ms (%d pages, slowest %.1f ms; floor %.0f ms, slowest %.1f ms), ",
                median(rounds, &Round::paging), (records + 39) / 40, median(rounds, &Round::slowestPage),
                median(rounds, &Round::floorPaging), median(rounds, &Round::floorSlowestPage));
  std::printf("search opened and left empty %.0f ms, sorted by city %.0f ms%s\n", median(rounds, &Round::search),
              median(rounds, &Round::sort), ok ? "" : " (FAILED)");
  for (const Round& r : rounds)
    std::printf("  round: open %.0f, Ctrl+End %.1f, scroll bar %.1f, pages %.0f (slowest %.1f; floor %.0f, %.1f), "
                "search %.0f, sort %.0f ms\n",
                r.open, r.ctrlEnd, r.barEnd, r.paging, r.slowestPage, r.floorPaging, r.floorSlowestPage, r.search,
                r.sort);
  return ok ? 0 : 1;
}
