// Merges invented addresses onto 30-up address labels into one PDF file with the installed
// preferences, as a batch run does: the saved label layout is printed from its record with
// the addresses of the merge selection (every address, in last-name order), and no window
// is made. Reports the wall time, the pages and the peak memory of the process beside the
// floor: the same labels written straight through QPdfWriter. The peak memory with the
// merge selection open, before anything prints, is reported too. The address file and the
// tables live in a temporary folder; the PDF goes there too unless named. Without a count,
// 1,000, 5,000 and 50,000 run, each in a process of its own.
//
//   bench_labels [addresses] [output.pdf]

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <sys/resource.h>

#include <cstdio>

#include "benchkit.h"
#include "db/table.h"
#include "printrun/addresscopies.h"
#include "designers/common/mailmerge.h"
#include "printrun/savedlayout.h"
#include "designers/labels/labels.h"
#include "layouts/layoutdocument.h"
#include "merge/mergeselection.h"
#include "print/printingdevice.h"
#include "merge/addressrecord.h"
#include "merge/mergelistsource.h"

namespace {

const benchkit::FormRow kLabelForm{{"FOID", "LA01"}, {"FODE", "Address labels 2.625 x 1 in"},
                                   {"FORI", "P"},    {"FSID", "S"},
                                   {"FHIG", 11},     {"FWID", 8.5},
                                   {"SUBH", 1.0},    {"SUBW", 2.625},
                                   {"NSUB", 30},     {"SCAL", 2.34},
                                   {"SHIG", 128},    {"SWID", 336},
                                   {"X1UP", 0.188},  {"Y1UP", 0.5}};

// Invented addresses: every fourth without a company, every third with a second line.
bool writeAddresses(const QString& path, int count) {
  static const char* first[] = {"Ann", "Bo", "Carla", "Dev", "Edith", "Farid", "Greta", "Hugo"};
  static const char* last[] = {"Adams", "Baker", "Castillo", "Dubois", "Eriksen", "Fischer", "Garcia", "Huang"};
  static const char* city[] = {"Dover", "Albany", "Salem", "Austin", "Boise", "Helena"};
  if (!db::Table::create(path, merge::ADDRESSSTRUCTURE())) return false;
  db::Table t;
  if (!t.open(path, false, false)) return false;
  bool ok = true;
  for (int i = 0; i < count && ok; ++i) {
    ok = t.append() && t.put("TYPE", "A") && t.put("FIRSTNAME", first[i % 8]) &&
         t.put("LASTNAME", QStringLiteral("%1 %2").arg(QLatin1String(last[(i / 8) % 8])).arg(i)) &&
         t.put("ADDRESS1", QStringLiteral("%1 Main Street").arg(100 + i)) &&
         t.put("CITY", city[i % 6]) && t.put("STATE", "NY") &&
         t.put("ZIP", QStringLiteral("%1").arg(10000 + i % 89999, 5, 10, QLatin1Char('0')));
    if (ok && i % 4 != 0) ok = t.put("COMPANY", QStringLiteral("Company %1").arg(i % 97));
    if (ok && i % 3 == 0) ok = t.put("ADDRESS2", QStringLiteral("Suite %1").arg(i % 50));
  }
  return t.commit() && ok;
}

const char* const kFirst[] = {"Ann", "Bo", "Carla", "Dev", "Edith", "Farid", "Greta", "Hugo"};

// The floor: the same address lines in the same 30 slots, drawn as plain text.
int floor(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const int count = argc > 2 ? std::atoi(argv[2]) : 5000;
  static const char* last[] = {"Adams", "Baker", "Castillo", "Dubois", "Eriksen", "Fischer", "Garcia", "Huang"};
  static const char* city[] = {"Dover", "Albany", "Salem", "Austin", "Boise", "Helena"};
  QTemporaryDir dir;
  benchkit::FloorJob job;
  job.copies = count;
  job.perPage = 30;
  job.slot = [](int n) { return QRectF(0.188 + (n % 3) * 2.75, 0.5 + (n / 3) * 1.0, 2.625, 1.0); };
  const QFont font = benchkit::floorFont(QStringLiteral("Liberation Sans"), 10);
  job.draw = [&](QPainter& p, int i, const QRectF& slot) {
    QStringList lines{QStringLiteral("%1 %2 %3").arg(QLatin1String(kFirst[i % 8]), QLatin1String(last[(i / 8) % 8]))
                          .arg(i)};
    if (i % 4 != 0) lines << QStringLiteral("Company %1").arg(i % 97);
    lines << QStringLiteral("%1 Main Street").arg(100 + i);
    if (i % 3 == 0) lines << QStringLiteral("Suite %1").arg(i % 50);
    lines << QStringLiteral("%1, NY %2").arg(QLatin1String(city[i % 6])).arg(10000 + i % 89999, 5, 10, QLatin1Char('0'));
    p.setFont(font);
    p.drawText(slot.adjusted(slot.width() * 0.05, slot.height() * 0.05, 0, 0), lines.join(QLatin1Char('\n')));
  };
  benchkit::printFloor(benchkit::writeFloor(job, dir.filePath("floor.pdf")));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (argc > 1 && std::strcmp(argv[1], "--floor") == 0) return floor(argc, argv);
  QApplication qapp(argc, argv);
  if (argc < 2) return benchkit::runEachAlone({{"1000"}, {"5000"}, {"50000"}}) ? 0 : 1;
  const int count = std::atoi(argv[1]);
  QTemporaryDir dir;
  if (!benchkit::dataFolderWithForm(dir, kLabelForm)) return 1;
  if (!db::Table::create(dir.filePath("address.str"), merge::ADDRESSSTRUCTURE()) ||
      !writeAddresses(dir.filePath("maildata.dbf"), count)) {
    std::fprintf(stderr, "cannot write the tables\n");
    return 1;
  }
  designers::registerLabels();

  // The label layout: one address field where the designer puts it for a press at (10, 110).
  {
    layouts::LayoutDocument doc;
    doc.ADD(layouts::Descriptor::newAddressBlock(10, 110), designers::addressFieldText());
    layouts::LAYOUTS table;
    if (doc.SAVE(table, QStringLiteral("LA01"), QStringLiteral("Addresses"), std::nullopt) !=
        layouts::LAYOUTS::SaveResult::Saved) {
      std::fprintf(stderr, "cannot save the layout\n");
      return 1;
    }
    table.CLOSE();
  }

  const QString out = argc > 2 ? QString::fromLocal8Bit(argv[2]) : dir.filePath("labels.pdf");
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
  print::PRINTINGDEVICE device;
  device.setPdfFile(out);
  designers::AddressCopies copies(addresses, addresses.count());
  int left = -1;
  QElapsedTimer printing;
  printing.start();
  const bool printed = layout.print(copies, device, {}, &left);
  const qint64 printMs = printing.elapsed();
  const double seconds = timer.elapsed() / 1000.0;
  // The page count is reported, not required: a wrong one is a fault of the print run that
  // this benchmark shows and does not hide.
  const bool ok = printed && QFileInfo(out).size() > 0 && left == 0 && addresses.count() == count &&
                  QApplication::allWidgets().isEmpty();
  benchkit::reportPrint(QStringLiteral("labels %1").arg(count), printMs / 1000.0, out, (count + 29) / 30,
                        {QString::number(count)});
  std::printf("  merge selection open with %d addresses: peak %.1f MiB; whole run %.2f s, PDF %.1f MiB%s\n", count,
              selectionPeak, seconds, QFileInfo(out).size() / 1048576.0, ok ? "" : " (FAILED)");
  return ok ? 0 : 1;
}
