// Unique bingo cards at the size of a large print run: the pool copied afresh, every card
// taking and spending its board and being drawn into a copy's recording; and one run of
// the pool generator.
//
//   bench_bingo <installed data folder> [cards]     (default 500 cards)

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdio>

#include "bingo/bingocard.h"
#include "bingo/bingoset.h"
#include "bingo/boardpool.h"
#include "bingo/carddrawing.h"
#include "bingo/poolgenerator.h"
#include "draw/recording.h"
#include "files/datafolder.h"
#include "gui/runtime.h"
#include "utilities/random.h"

namespace {
void line(const char* what, qint64 n, qint64 ms) {
  std::printf("%-34s %9lld in %7.2f s  %12.0f per second\n", what, static_cast<long long>(n), ms / 1000.0,
              ms ? n * 1000.0 / ms : 0.0);
}
}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <installed data folder> [cards]\n", argv[0]);
    return 2;
  }
  const QString installed = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
  const int cards = argc > 2 ? std::atoi(argv[2]) : 500;
  QTemporaryDir dir;
  for (const char* name : {"BSETS.DBF", "BSETS.DBT", "bboards.dbf", "analyze.dbf"})
    QFile::copy(installed + QLatin1Char('/') + QLatin1String(name), dir.filePath(QLatin1String(name)));
  QDir(dir.path()).mkpath(QStringLiteral("assets"));
  QFile::copy(installed + QStringLiteral("/assets/freespot.bmp"), dir.filePath(QStringLiteral("assets/freespot.bmp")));
  files::setDataFolder(dir.path());
  gui::runTime().hideDeleted = true;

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
    draw::RECORDING copy(QSize(816, 1056));
    QPainter p(&copy);
    bingo::DRAWCARD(p, QRectF(40, 40, 277, 332), card.content(set, &*board));
  }
  line("cards taken, spent and recorded", drawn, t.elapsed());
  pool.close();

  t.restart();
  utilities::seedRandom(1);
  bingo::ANALYZEPRINT(set, nullptr, [](const QString&) {});
  line("pool generated (9,009 boards made)", 9009, t.elapsed());
  return 0;
}
