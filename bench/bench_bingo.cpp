// Unique bingo cards at the size of a large print run: the pool copied afresh, every card
// taking and spending its board and being drawn into a copy's recording; one run of the
// pool generator; then, by turns in processes of their own, five rounds unless told: the
// same number of cards printed through the bingo designer's print command (one card a
// sheet on the installed bingo sheet form, the installed preferences, one PDF file, in the
// temporary folder unless named), and the floor: the same cards' grids, letters, numbers
// and free-spot picture at the same places written straight through QPdfWriter and put in
// place as the program puts its PDF, with the one durable write a sheet that the program
// makes as it spends each sheet's boards. Both
// PDFs must show every card whole and in place: its letters, and 24 numbers each in its
// letter's range, every one centred in its cell where the card puts it.
//
//   bench_bingo <installed data folder> [cards [output.pdf]] [--rounds N]   (default 500 cards)

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPainter>
#include <QSet>
#include <QTemporaryDir>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "benchkit.h"
#include "designers/bingo/bingo.h"
#include "designers/bingo/biprintdlg.h"
#include "designers/common/designer.h"
#include "gui/ask.h"
#include "layouts/descriptor.h"
#include "print/printingdevice.h"
#include "shell/mytoolbar.h"

#include "bingo/bingocard.h"
#include "bingo/bingoset.h"
#include "bingo/boardpool.h"
#include "bingo/poolgenerator.h"
#include "db/table.h"
#include "designers/bingo/print/carddrawing.h"
#include "draw/recording.h"
#include "files/datafolder.h"
#include "utilities/random.h"

namespace {
// The card on its sheet, inches from the top-left corner: the designer's card at (100, 600),
// 277 x 332, on the 816 x 1056 sheet at 96 to the inch, Y up.
const QRectF kCard(100 / 96.0, (1056 - 600 - 332) / 96.0, 277 / 96.0, 332 / 96.0);

void line(const char* what, qint64 n, qint64 ms) {
  std::printf("%-34s %9lld in %7.2f s  %12.0f per second\n", what, static_cast<long long>(n), ms / 1000.0,
              ms ? n * 1000.0 / ms : 0.0);
}

void copyFolder(const QString& from, const QString& to) {
  const QDir installed(from);
  QDirIterator it(installed.absolutePath(), QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString file = it.next();
    const QString target = QDir(to).filePath(installed.relativeFilePath(file));
    QDir().mkpath(QFileInfo(target).path());
    QFile::copy(file, target);
  }
}

// One card a sheet.
benchkit::Sheets cardSheets(int cards) {
  benchkit::Sheets sheets;
  sheets.copies = cards;
  sheets.perPage = 1;
  sheets.slot = [](int) { return kCard; };
  return sheets;
}

// Where the card puts its texts, in points from its top-left corner: it draws a frame of
// 326 x 392 units over its box, six rows of 65 units from the top (the letters' row first)
// and five columns of 65, and centres each text in its cell.
QPointF cellCentre(int column, int row) {
  return {(65 * column + 33) * kCard.width() * 72 / 326, (65 * row + 32) * kCard.height() * 72 / 392};
}

// A card reads B I N G O across its top and, below each letter, that letter's numbers: five,
// the free spot in the middle of N, each in its column's 15 and none twice; every letter and
// number centred in its own cell (a number's row is the board's: the one nearest it).
QString cardFault(int, const QList<benchkit::PdfWord>& inCard, const QRectF& card) {
  const QString letters = QStringLiteral("BINGO");
  QList<QSet<int>> columns(5);
  QSet<int> cells;
  QString found;
  QList<benchkit::Placed> placed;
  for (const benchkit::PdfWord& w : inCard) {
    bool number = false;
    const int n = w.text.toInt(&number);
    if (!number) {
      found += w.text;
      placed.append({{w.text}, cellCentre(std::max(0, int(letters.indexOf(w.text))), 0), Qt::AlignCenter});
      continue;
    }
    if (n < 1 || n > 75) return QStringLiteral("%1 on the card").arg(n);
    const int column = (n - 1) / 15;
    int row = 1;
    for (int r = 2; r <= 5; ++r)
      if (std::abs(w.box.center().y() - card.top() - cellCentre(column, r).y()) <
          std::abs(w.box.center().y() - card.top() - cellCentre(column, row).y()))
        row = r;
    if (columns[column].contains(n) || cells.contains(column * 6 + row) || (column == 2 && row == 3))
      return QStringLiteral("%1 under %2 where it cannot stand").arg(n).arg(letters[column]);
    columns[column].insert(n);
    cells.insert(column * 6 + row);
    placed.append({{w.text}, cellCentre(column, row), Qt::AlignCenter});
  }
  if (found != letters) return QStringLiteral("the letters read \"%1\"").arg(found);
  for (int c = 0; c < 5; ++c)
    if (columns[c].size() != (c == 2 ? 4 : 5))
      return QStringLiteral("%1 numbers under %2").arg(columns[c].size()).arg(letters[c]);
  return benchkit::misplaced(placed, inCard, card);
}

// The floor: a 5 x 5 grid under the letters, 24 numbers and the free-spot picture, one card
// a sheet where the designer puts it, and a durable write as each sheet is done.
int printFloor(const QString& installed, int cards) {
  QTemporaryDir dir;
  const QImage spot(installed + QStringLiteral("/assets/freespot.bmp"));
  QFile spent(dir.filePath(QStringLiteral("spent")));
  if (!spent.open(QIODevice::ReadWrite) || !spent.resize(cards)) return 1;
  benchkit::FloorJob job;
  static_cast<benchkit::Sheets&>(job) = cardSheets(cards);
  const QFont numbers = benchkit::floorFont(QStringLiteral("Liberation Serif"), 26, true);
  job.draw = [&](QPainter& p, int copy, const QRectF& card) {
    const double px = card.width() / 277;
    // The card's cells, centred where the card centres its texts (cellCentre).
    const auto cellAt = [&](int c, int row) {
      const double ux = card.width() / 326, uy = card.height() / 392;
      return QRectF(card.x() + (65 * c + 0.5) * ux, card.y() + (65 * row - 0.5) * uy, 65 * ux, 65 * uy);
    };
    p.setFont(numbers);
    p.setPen(QPen(Qt::black, 2 * px));
    const char* letters = "BINGO";
    for (int c = 0; c < 5; ++c) {
      p.drawText(cellAt(c, 0), Qt::AlignCenter, QString(QLatin1Char(letters[c])));
      for (int r = 0; r < 5; ++r) {
        const QRectF cell = cellAt(c, r + 1);
        p.drawRect(cell);
        if (c == 2 && r == 2) p.drawImage(cell, spot);
        else p.drawText(cell, Qt::AlignCenter, QString::number(15 * c + 1 + (copy * 7 + r * 3) % 15));
      }
    }
  };
  // The sheet's boards marked spent, on the disk before the next sheet, as the program does.
  job.perSheet = [&](int sheet) {
    spent.seek(sheet);
    spent.write("*", 1);
    spent.flush();
    ::fdatasync(spent.handle());
  };
  return benchkit::floorRun(job, cardFault);
}

// The print path: a new layout on the installed bingo sheet with one card, printed `cards`
// times from the tool bar into one PDF file.
int printCards(const QString& installed, int cards, const QString& named) {
  QTemporaryDir dir;
  copyFolder(installed, dir.path());
  files::setDataFolder(dir.path() + "/");
  db::setHideDeleted(true);
  gui::ScriptedAsker asker;
  shell::APP app;
  designers::registerBingo();
  auto* shellWindow = benchkit::showShell(app);
  auto* d = benchkit::openDesigner<designers::Designer>(*shellWindow, asker, 27625);
  if (!d || !d->ADDOBJECT(layouts::Descriptor::newBingoCard(100, 600), layouts::newBingoCardText())) {
    std::fprintf(stderr, "no bingo window or card\n");
    return 1;
  }
  const QString out = named.isEmpty() ? dir.filePath(QStringLiteral("bingo.pdf")) : named;
  asker.answerDialog([&](QDialog& q) {
    auto& p = dynamic_cast<designers::BIPRINTDLG&>(q);
    p.device().setPdfFile(out);
    p.SINGLELINEEDIT1->setText(QString::number(cards));
    p.PUSHBUTTON1->click();
    if (p.result() != 1) p.PUSHBUTTON3->click();
    return p.result();
  });
  benchkit::paintShownWindows();
  QElapsedTimer timer;
  timer.start();
  shellWindow->shellToolBar()->button(13117)->click();
  benchkit::printFigures(benchkit::finish(timer.elapsed() / 1000.0, out, cardSheets(cards), cardFault));
  benchkit::closeShell(shellWindow, d);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc > 3 && std::strcmp(argv[1], "--floor") == 0)
    return printFloor(QDir(QString::fromLocal8Bit(argv[2])).absolutePath(), std::atoi(argv[3]));
  if (argc > 3 && std::strcmp(argv[1], "--print") == 0)
    return printCards(QDir(QString::fromLocal8Bit(argv[2])).absolutePath(), std::atoi(argv[3]),
                      argc > 4 ? QFileInfo(QString::fromLocal8Bit(argv[4])).absoluteFilePath() : QString());
  QStringList args = QCoreApplication::arguments().mid(1);
  const int rounds = benchkit::takeRounds(args);
  if (args.isEmpty()) {
    std::fprintf(stderr, "usage: %s <installed data folder> [cards [output.pdf]] [--rounds N]\n", argv[0]);
    return 2;
  }
  const QString installed = QDir(args[0]).absolutePath();
  const int cards = args.size() > 1 ? args[1].toInt() : 500;
  QTemporaryDir dir;
  for (const char* name : {"bsets.dbf", "bsets.dbt", "bboards.dbf", "analyze.dbf"})
    QFile::copy(installed + QLatin1Char('/') + QLatin1String(name), dir.filePath(QLatin1String(name)));
  QDir(dir.path()).mkpath(QStringLiteral("assets"));
  QFile::copy(installed + QStringLiteral("/assets/freespot.bmp"), dir.filePath(QStringLiteral("assets/freespot.bmp")));
  files::setDataFolder(dir.path());
  db::setHideDeleted(true);

  bingo::BingoSet set;
  if (!set.GETSETS()) {
    std::fprintf(stderr, "no set \"Standard\" in %s\n", qPrintable(installed));
    return 1;
  }
  bingo::BingoCard card(set);
  card.SETFONT({});
  card.SETHFONT({});
  card.SETFREE(QStringLiteral("freespot.bmp"));

  QElapsedTimer t;
  t.start();
  bingo::BoardPool::REFRESH();
  bingo::BoardPool pool;
  if (!pool.open().ready()) return 1;
  line("pool copied, opened and checked", pool.remaining(), t.elapsed());

  t.restart();
  int drawn = 0;
  for (; drawn < cards; ++drawn) {
    const auto board = pool.GETNEXTBOARD(set, card.CFREE);
    if (!board) break;
    draw::Recording copy(QSize(816, 1056));
    QPainter p(&copy);
    bingo::DRAWCARD(p, QRectF(40, 40, 277, 332), card.content(set, &*board));
  }
  line("cards taken, spent and recorded", drawn, t.elapsed());
  pool.close();

  t.restart();
  utilities::seedRandom(1);
  bingo::ANALYZEPRINT(set, [](const QString&) {});
  line("pool generated (9,009 boards made)", 9009, t.elapsed());
  std::fflush(stdout);

  QStringList ours{QStringLiteral("--print"), installed, QString::number(cards)};
  if (args.size() > 2) ours << QFileInfo(args[2]).absoluteFilePath();
  return benchkit::compare(QStringLiteral("bingo %1 cards").arg(cards), rounds, ours,
                           {QStringLiteral("--floor"), installed, QString::number(cards)})
             ? 0
             : 1;
}
