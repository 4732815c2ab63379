// Numbered raffle tickets through the ticket designer's print command (numbered print
// dialog, Setup naming one PDF file, standard printing) with the installed preferences: a
// number field, a turned word and an unchanging text block on 5.5 x 2.125 in tickets, 8 to a
// landscape sheet. Reports time, pages and peak memory beside the floor: the same tickets
// written straight through QPdfWriter. Without a count, 1,000 and 10,000 run, each in a
// process of its own.
//
//   bench_tickets [tickets] [output.pdf]

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>

#include "benchkit.h"
#include "designers/tickets/tickets.h"
#include "gui/ask.h"
#include "db/table.h"
#include "layouts/descriptor.h"
#include "designers/tickets/numbereddlg.h"

namespace {

const double kSlots[8][2] = {{0, 0}, {5.5, 0}, {0, 2.125}, {5.5, 2.125}, {0, 4.25}, {5.5, 4.25}, {0, 6.375}, {5.5, 6.375}};
const char* const kBlock = "Spring Fair raffle. Drawing on May 1 at noon; need not be present to win.";

benchkit::FormRow ticketForm() {
  benchkit::FormRow form{{"FOID", "T881"}, {"FODE", "Raffle tickets 5.5 x 2.125 in, 8 a sheet"},
                         {"FORI", "L"},    {"FSID", "S"},
                         {"FHIG", 8.5},    {"FWID", 11},
                         {"SUBH", 2.125},  {"SUBW", 5.5},
                         {"NSUB", 8},      {"SCAL", 3.13},
                         {"SHIG", 204},    {"SWID", 528}};
  QList<QPointF> corners;
  for (const auto& slot : kSlots) corners << QPointF(slot[0], slot[1]);
  benchkit::addSlots(form, corners);
  return form;
}

int floor(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const int count = argc > 2 ? std::atoi(argv[2]) : 1000;
  QTemporaryDir dir;
  benchkit::FloorJob job;
  job.copies = count;
  job.perPage = 8;
  job.landscape = true;
  job.slot = [](int n) { return QRectF(kSlots[n][0], kSlots[n][1], 5.5, 2.125); };
  const QFont number = benchkit::floorFont(QStringLiteral("Liberation Sans"), 16, true);
  const QFont body = benchkit::floorFont(QStringLiteral("Liberation Serif"), 11);
  const QString block = QString::fromLatin1(kBlock);
  job.draw = [&](QPainter& p, int i, const QRectF& slot) {
    const double in = slot.height() / 2.125;
    p.setFont(number);
    p.drawText(QRectF(slot.x() + 0.3 * in, slot.y() + 0.2 * in, 2 * in, 0.4 * in), QStringLiteral("No. %1").arg(i + 1));
    p.setFont(body);
    p.drawText(QRectF(slot.x() + 0.3 * in, slot.y() + 0.8 * in, 4 * in, 1 * in), Qt::TextWordWrap, block);
    p.translate(slot.x() + 5.2 * in, slot.y() + 0.2 * in);
    p.rotate(90);
    p.drawText(QPointF(0, 0), QStringLiteral("Raffle"));
  };
  benchkit::printFloor(benchkit::writeFloor(job, dir.filePath("floor.pdf")));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (argc > 1 && std::strcmp(argv[1], "--floor") == 0) return floor(argc, argv);
  QApplication qapp(argc, argv);
  if (argc < 2) return benchkit::runEachAlone({{"1000"}, {"10000"}}) ? 0 : 1;
  shell::APP app;
  const int count = std::atoi(argv[1]);
  QTemporaryDir dir;
  db::setHideDeleted(true);
  if (!benchkit::dataFolderWithForm(dir, ticketForm())) return 1;
  gui::ScriptedAsker asker;
  designers::registerTickets();
  auto* shellWindow = benchkit::showShell(app);
  auto* d = benchkit::openDesigner<designers::TICKETS>(*shellWindow, asker, 27626);
  if (!d) {
    std::fprintf(stderr, "no ticket window\n");
    return 1;
  }
  layouts::Descriptor number = layouts::Descriptor::newNumber(0, 0, layouts::Turn::None);
  number.setGeometry(30, 150, 200, 40);
  layouts::Descriptor word = layouts::Descriptor::newRotText(0, 0, layouts::Turn::Right);
  word.setGeometry(480, 20, 40, 150);
  layouts::Descriptor block = layouts::Descriptor::newTextBlock(0, 0);
  block.setGeometry(30, 20, 400, 110);
  if (!d->ADDOBJECT(number) || !d->ADDOBJECT(word, QStringLiteral("Raffle")) ||
      !d->ADDOBJECT(block, QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs22 %1\\par}")
                               .arg(QString::fromLatin1(kBlock)))) {
    std::fprintf(stderr, "cannot place the objects\n");
    return 1;
  }

  const QString out = argc > 2 ? QString::fromLocal8Bit(argv[2]) : dir.filePath("tickets.pdf");
  asker.answerDialog([&](QDialog& q) {
    auto& p = dynamic_cast<designers::NumberedPrintDialog&>(q);
    asker.answerDialog([&](QDialog& setup) {
      auto& s = dynamic_cast<QPrintDialog&>(setup);
      s.printer()->setOutputFormat(QPrinter::PdfFormat);
      s.printer()->setOutputFileName(out);
      return 1;
    });
    p.PUSHBUTTON2->click();
    // The field takes four digits; the run itself has no such bound.
    p.SINGLELINEEDIT1->setMaxLength(6);
    p.SINGLELINEEDIT1->setText(QString::number(count));
    p.SINGLELINEEDIT2->setText(QStringLiteral("1"));
    const int row = p.COMBOBOX1->findData(1);
    p.COMBOBOX1->setCurrentIndex(row);
    emit p.COMBOBOX1->activated(row);
    p.PUSHBUTTON1->click();
    return p.result();
  });
  QElapsedTimer timer;
  timer.start();
  d->PRINTIT();
  benchkit::reportPrint(QStringLiteral("tickets %1").arg(count), timer.elapsed() / 1000.0, out, (count + 7) / 8,
                        {QString::number(count)});
  const bool ok = QFileInfo(out).size() > 0;
  benchkit::closeShell(shellWindow, d);
  return ok ? 0 : 1;
}
