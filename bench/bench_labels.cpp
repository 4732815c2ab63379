// Merges invented addresses onto 30-up address labels into one PDF file with the installed
// preferences, as a batch run does: the label layout is made in the label designer (its
// canvas menu's address field at a right press, saved under a name), then printed from its
// record with the addresses of the merge selection (every address, in last-name order) and
// no window. Beside it runs the floor: the same address lines in the same order and slots,
// written straight through QPdfWriter and put in place as the program puts its PDF. Both
// PDFs must show every address in its own label, each line where the layout puts it.
// The peak memory with the merge selection open, before anything prints, is reported too.
// Ours and the floor run by turns, each in a process of its own, five rounds unless told;
// without a count, 1,000, 5,000 and 50,000 run.
//
//   bench_labels [addresses [output.pdf]] [--rounds N]

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

#include "benchkit.h"
#include "labeljob.h"
#include "db/table.h"
#include "files/datafolder.h"
#include "printrun/addresscopies.h"
#include "printrun/savedlayout.h"
#include "designers/labels/labels.h"
#include "gui/ask.h"
#include "layouts/preferences.h"
#include "layoutdialogs/savelayout.h"
#include "merge/mergeselection.h"
#include "print/printingdevice.h"
#include "merge/addressrecord.h"
#include "merge/mergelistsource.h"

namespace {

using namespace labeljob;

// The floor: the same address lines in the same order and slots, drawn as plain text.
int printFloor(int count) {
  const QList<int> order = lastNameOrder(count);
  // The check is made before the timer, as ours is: it measures a font, which starts the font
  // database, and neither side's time holds that.
  const benchkit::CopyCheck check = labelCheck(order);
  benchkit::FloorJob job;
  static_cast<benchkit::Sheets&>(job) = labelSheets(count);
  // The address field's font, and where its first line starts: 11.8 pt in from the label's
  // left edge and 2.1 pt above its top, as the program's labels read.
  const QFont font = benchkit::floorFont(QStringLiteral("Liberation Sans"), 7.5);
  job.draw = [&](QPainter& p, int copy, const QRectF& slot) {
    const double pt = slot.height() / 72;
    p.setFont(font);
    p.drawText(slot.adjusted(11.8 * pt, -2.1 * pt, 0, 0), labelLines(address(order[copy])).join(QLatin1Char('\n')));
  };
  return benchkit::floorRun(job, check);
}

// The label layout as a user makes it, in the data folder `folder`: in the label designer, a
// right press at (10, 110) of the 336 x 128 label and the canvas menu's address field, which
// the designer places; then saved as "Addresses". Run in a process of its own, so that the
// batch print's memory is not the designer's.
int makeLayout(const QString& folder) {
  files::setDataFolder(folder + QLatin1Char('/'));
  layouts::SETDEFAULTPREFERENCES();
  shell::APP app;
  designers::registerLabels();
  gui::ScriptedAsker asker;
  auto* shellWindow = benchkit::showShell(app);
  auto* d = benchkit::openDesigner<designers::LABELS>(*shellWindow, asker, 27634);
  bool ok = d != nullptr;
  if (ok) {
    d->EDITLAYOUT();
    d->OADPOINT = QPoint(10, 110);
    ok = d->perform(QStringLiteral("ADDRADDRESSFIELD"));
    asker.answerDialog([](QDialog& q) {
      auto& s = dynamic_cast<layoutdialogs::SAVELAYOUT&>(q);
      s.SINGLELINEEDIT1->setText(QStringLiteral("Addresses"));
      s.PUSHBUTTON1->click();
      return s.result();
    });
    ok = ok && d->SAVE();
  }
  benchkit::closeShell(shellWindow, d);
  return ok ? 0 : 1;
}

// One run of ours: the tables, the layout, then the timed merge and print.
int once(int count, const QString& named) {
  QTemporaryDir dir;
  if (!benchkit::dataFolderWithForm(dir, kLabelForm)) return 1;
  if (!db::Table::create(dir.filePath("address.str"), merge::ADDRESSSTRUCTURE()) ||
      !writeAddresses(dir.filePath("maildata.dbf"), count)) {
    std::fprintf(stderr, "cannot write the tables\n");
    return 1;
  }
  QProcess designer;
  designer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  designer.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--layout"), dir.path()});
  if (!designer.waitForFinished(-1) || designer.exitStatus() != QProcess::NormalExit || designer.exitCode() != 0) {
    std::fprintf(stderr, "cannot make the layout in the label designer\n");
    return 1;
  }
  designers::registerLabels();
  // The check is made before the timers, as the floor's is.
  const benchkit::CopyCheck check = labelCheck(lastNameOrder(count));

  const QString out = named.isEmpty() ? dir.filePath("labels.pdf") : named;
  QElapsedTimer timer;
  timer.start();
  merge::MergeSelection selection(QStringLiteral("maildata.dbf"));
  selection.SETSORT(merge::MergeSelection::kLastNameSort);
  const merge::MergeListSource addresses = selection.LIST.SELECTEDADDRESSES();
  const double selectionPeak = benchkit::peakMiB();
  designers::SavedLayout layout;
  if (!layout.load(QStringLiteral("LA01"), QStringLiteral("Addresses"))) {
    std::fprintf(stderr, "cannot load the layout\n");
    return 1;
  }
  // The check's places are the field's: the layout must hold it where the designer put it.
  if (layout.layoutSlots()[1].descriptor.geometry() != kAddressField) {
    std::fprintf(stderr, "the address field is not where the check expects it\n");
    return 1;
  }
  print::PRINTINGDEVICE device;
  device.setPdfFile(out);
  designers::AddressCopies copies(addresses, addresses.count());
  int left = -1;
  QElapsedTimer printing;
  printing.start();
  const bool printed = layout.print(copies, device, {}, &left);
  const double printSeconds = printing.elapsed() / 1000.0;
  const double seconds = timer.elapsed() / 1000.0;
  const bool ok = printed && left == 0 && addresses.count() == count && QApplication::allWidgets().isEmpty();
  std::printf("merge selection open with %d addresses: peak %.1f MiB; whole run %.2f s, PDF %.1f MiB%s\n", count,
              selectionPeak, seconds, QFileInfo(out).size() / 1048576.0, ok ? "" : " (THE RUN FAILED)");
  std::fflush(stdout);
  benchkit::Figures f = benchkit::finish(printSeconds, out, labelSheets(count), check);
  if (!ok && f.fault.isEmpty()) f.fault = QStringLiteral("the print run failed");
  benchkit::printFigures(f);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2 && std::strcmp(argv[1], "--layout") == 0) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    return makeLayout(QString::fromLocal8Bit(argv[2]));
  }
  return benchkit::countedMain(argc, argv,
                               {QStringLiteral("labels"), {"1000", "5000", "50000"}, INT_MAX, {}, printFloor, once});
}
