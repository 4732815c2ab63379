// Numbered raffle tickets through the ticket designer's print command (numbered print
// dialog, Setup naming one PDF file, standard printing) with the installed preferences: a
// number field, a turned word and an unchanging text block on 5.5 x 2.125 in tickets, 8 to a
// landscape sheet. Beside it runs the floor: the same texts at the same places of the same
// tickets, written straight through QPdfWriter and put in place as the program puts its PDF.
// Both PDFs must show every ticket's number and words in its own ticket, each object's where
// the layout puts them. Ours and the floor run by turns, each in a process of its own, five
// rounds unless told; without a count, 1,000, 10,000 and 100,000 run. The dialog's field takes four digits: a count above 9,999 is typed past its
// limit and said so, as no user can ask for it in one job.
//
//   bench_tickets [tickets [output.pdf]] [--rounds N]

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
#include "designers/tickets/numberedprintdialog.h"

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

benchkit::Sheets ticketSheets(int count) {
  benchkit::Sheets sheets;
  sheets.copies = count;
  sheets.perPage = 8;
  sheets.landscape = true;
  // The form gives each ticket's corner from the sheet's bottom edge: the first ticket is
  // the bottom-left one.
  sheets.slot = [](int n) { return QRectF(kSlots[n][0], 8.5 - 2.125 - kSlots[n][1], 5.5, 2.125); };
  return sheets;
}

// The ticket's objects, canvas pixels with y upward: the number field, the turned word and
// the text block.
const QRect kNumberField(30, 150, 200, 40);
const QRect kWordField(480, 20, 40, 150);
const QRect kBlockField(30, 20, 400, 110);

// A ticket's canvas in its slot: the ticket printer sets a ticket a quarter inch left of and
// below the form's corner on the printable area, which starts a quarter inch in from the
// sheet's edges; the two meet, so the 528 x 204 canvas fills the form's 5.5 x 2.125 in slot.
const benchkit::Canvas kTicketCanvas{QPointF(0, 0), 0.75, 204};

// Every ticket shows its number after "No.", the turned word and the whole text block, each
// where the layout puts it: the number's top at its field's top, centred one pixel right of
// the field's middle; the turned word's line top 3 pixels inside its field's right edge
// (the field's border and inset), centred along it; the block's first word inside its
// 3-pixel border.
const benchkit::CopyCheck& ticketCheck() {
  static const benchkit::CopyCheck check = benchkit::wantPlaced(
      [](int copy) {
        return QStringList{QStringLiteral("No."), QString::number(copy + 1), QStringLiteral("Raffle")} +
               QString::fromLatin1(kBlock).split(QLatin1Char(' '));
      },
      [](int copy) {
        const QRectF number = kTicketCanvas.frame(kNumberField), word = kTicketCanvas.frame(kWordField);
        const QRectF block = kTicketCanvas.frame(kBlockField);
        return QList<benchkit::Placed>{
            {{QStringLiteral("No."), QString::number(copy + 1)},
             QPointF(number.center().x() + kTicketCanvas.scale, number.top()),
             Qt::AlignHCenter | Qt::AlignTop},
            {{QStringLiteral("Raffle")},
             QPointF(word.right() - 3 * kTicketCanvas.scale, word.center().y()),
             Qt::AlignRight | Qt::AlignVCenter},
            {{QString::fromLatin1(kBlock).section(QLatin1Char(' '), 0, 0)}, kTicketCanvas.in(block, QPointF(3, 3))}};
      });
  return check;
}

int printFloor(int count) {
  benchkit::FloorJob job;
  static_cast<benchkit::Sheets&>(job) = ticketSheets(count);
  // The designer's fonts, and where its objects put their words, in points from the ticket's
  // top-left corner: the number centred across its field, the text block wrapped in its
  // frame, the turned word reading down.
  const QFont number = benchkit::floorFont(QStringLiteral("Liberation Sans"), 9.75, true);
  const QFont body = benchkit::floorFont(QStringLiteral("Liberation Serif"), 11);
  const QString block = QString::fromLatin1(kBlock);
  job.draw = [&](QPainter& p, int i, const QRectF& slot) {
    const double pt = slot.height() / (2.125 * 72);
    const auto at = [&](double x, double y, double w, double h) {
      return QRectF(slot.x() + x * pt, slot.y() + y * pt, w * pt, h * pt);
    };
    p.setFont(number);
    p.drawText(at(22.5, 10.67, 150, 30), Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("No. %1").arg(i + 1));
    p.setFont(body);
    p.drawText(at(24.75, 57.75, 297.75, 80), Qt::TextWordWrap, block);
    p.setFont(number);
    p.translate(slot.x() + 378.75 * pt, slot.y() + 68.25 * pt);
    p.rotate(90);
    p.drawText(QPointF(0, 0), QStringLiteral("Raffle"));
  };
  return benchkit::floorRun(job, ticketCheck());
}

// The most tickets the dialog's field lets a user type.
constexpr int kMostTyped = 9999;

int once(int count, const QString& named) {
  shell::APP app;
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
  number.setGeometry(kNumberField.x(), kNumberField.y(), kNumberField.width(), kNumberField.height());
  layouts::Descriptor word = layouts::Descriptor::newRotText(0, 0, layouts::Turn::Right);
  word.setGeometry(kWordField.x(), kWordField.y(), kWordField.width(), kWordField.height());
  layouts::Descriptor block = layouts::Descriptor::newTextBlock(0, 0);
  block.setGeometry(kBlockField.x(), kBlockField.y(), kBlockField.width(), kBlockField.height());
  if (!d->ADDOBJECT(number) || !d->ADDOBJECT(word, QStringLiteral("Raffle")) ||
      !d->ADDOBJECT(block, QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs22 %1\\par}")
                               .arg(QString::fromLatin1(kBlock)))) {
    std::fprintf(stderr, "cannot place the objects\n");
    return 1;
  }

  const QString out = named.isEmpty() ? dir.filePath("tickets.pdf") : named;
  asker.answerDialog([&](QDialog& q) {
    auto& p = dynamic_cast<designers::NumberedPrintDialog&>(q);
    asker.answerDialog([&](QDialog& setup) {
      auto& s = dynamic_cast<QPrintDialog&>(setup);
      s.printer()->setOutputFormat(QPrinter::PdfFormat);
      s.printer()->setOutputFileName(out);
      return 1;
    });
    p.PUSHBUTTON2->click();
    // Past the field's four digits only for a count no user can type.
    if (count > kMostTyped) p.SINGLELINEEDIT1->setMaxLength(6);
    p.SINGLELINEEDIT1->setText(QString::number(count));
    p.SINGLELINEEDIT2->setText(QStringLiteral("1"));
    const int row = p.COMBOBOX1->findData(1);
    p.COMBOBOX1->setCurrentIndex(row);
    emit p.COMBOBOX1->activated(row);
    p.PUSHBUTTON1->click();
    return p.result();
  });
  benchkit::paintShownWindows();
  QElapsedTimer timer;
  timer.start();
  d->PRINTIT();
  benchkit::printFigures(benchkit::finish(timer.elapsed() / 1000.0, out, ticketSheets(count), ticketCheck()));
  benchkit::closeShell(shellWindow, d);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return benchkit::countedMain(argc, argv,
                               {QStringLiteral("tickets"), {"1000", "10000", "100000"}, kMostTyped,
                                QStringLiteral("more tickets than the dialog's four digits let a user ask "
                                               "for in one job"),
                                printFloor, once});
}
