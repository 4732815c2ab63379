// Unique bingo cards at the size of a large print run: the pool copied afresh, every card
// taking and spending its board and being drawn into a copy's recording; one run of the
// pool generator; and, in a process of its own, the same number of cards printed through
// the bingo designer's print command (one card a sheet on the installed bingo sheet form,
// the installed preferences, one PDF file, in the temporary folder unless named), beside
// the floor: the same cards' grids, numbers and free-spot picture written straight through
// QPdfWriter.
//
//   bench_bingo <installed data folder> [cards] [output.pdf]     (default 500 cards)

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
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
#include "designers/bingo/carddrawing.h"
#include "draw/recording.h"
#include "files/datafolder.h"
#include "utilities/random.h"

namespace {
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

// The floor: a 5 x 5 grid under the letters, 24 numbers and the free-spot picture, one card
// a sheet where the designer puts it.
int floor(const QString& installed, int cards) {
  QTemporaryDir dir;
  const QImage spot(installed + QStringLiteral("/assets/freespot.bmp"));
  benchkit::FloorJob job;
  job.copies = cards;
  job.perPage = 1;
  job.slot = [](int) { return QRectF(0, 0, 8.5, 11); };
  const QFont numbers = benchkit::floorFont(QStringLiteral("Liberation Serif"), 27, true);
  job.draw = [&](QPainter& p, int copy, const QRectF& sheet) {
    const double px = sheet.width() / 816;
    const QRectF card(sheet.x() + 100 * px, sheet.y() + 100 * px, 277 * px, 332 * px);
    const double cw = card.width() / 5, ch = card.height() / 6;
    p.setFont(numbers);
    p.setPen(QPen(Qt::black, 2 * px));
    const char* letters = "BINGO";
    for (int c = 0; c < 5; ++c) {
      p.drawText(QRectF(card.x() + c * cw, card.y(), cw, ch), Qt::AlignCenter, QString(QLatin1Char(letters[c])));
      for (int r = 0; r < 5; ++r) {
        const QRectF cell(card.x() + c * cw, card.y() + (r + 1) * ch, cw, ch);
        p.drawRect(cell);
        if (c == 2 && r == 2) p.drawImage(cell, spot);
        else p.drawText(cell, Qt::AlignCenter, QString::number(15 * c + 1 + (copy * 7 + r * 3 + c) % 15));
      }
    }
  };
  benchkit::printFloor(benchkit::writeFloor(job, dir.filePath("floor.pdf")));
  return 0;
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
  QElapsedTimer timer;
  timer.start();
  shellWindow->shellToolBar()->button(13117)->click();
  const benchkit::Figures ours = benchkit::reportPrint(QStringLiteral("bingo %1 cards").arg(cards),
                                                      timer.elapsed() / 1000.0, out, cards,
                                                      {installed, QString::number(cards)});
  benchkit::closeShell(shellWindow, d);
  return ours.pages > 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc > 3 && std::strcmp(argv[1], "--floor") == 0)
    return floor(QDir(QString::fromLocal8Bit(argv[2])).absolutePath(), std::atoi(argv[3]));
  if (argc > 3 && std::strcmp(argv[1], "--print") == 0)
    return printCards(QDir(QString::fromLocal8Bit(argv[2])).absolutePath(), std::atoi(argv[3]),
                      argc > 4 ? QFileInfo(QString::fromLocal8Bit(argv[4])).absoluteFilePath() : QString());
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <installed data folder> [cards] [output.pdf]\n", argv[0]);
    return 2;
  }
  const QString installed = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
  const int cards = argc > 2 ? std::atoi(argv[2]) : 500;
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

  QProcess run;
  run.setProcessChannelMode(QProcess::ForwardedChannels);
  QStringList printArgs{QStringLiteral("--print"), installed, QString::number(cards)};
  if (argc > 3) printArgs << QString::fromLocal8Bit(argv[3]);
  run.start(QCoreApplication::applicationFilePath(), printArgs);
  return run.waitForFinished(-1) && run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0 ? 0 : 1;
}
