// Merges invented addresses onto 30-up address labels into one PDF file with the installed
// preferences, as a batch run does: the label layout is made in the label designer (its
// canvas menu's address field at a right press, saved under a name), then printed from its
// record with the addresses of the merge selection (every address, in last-name order) and
// no window. Beside it runs the floor: the same address lines in the same order and slots,
// written straight through QPdfWriter. Both PDFs must show every address in its own label.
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

const benchkit::FormRow kLabelForm{{"FOID", "LA01"}, {"FODE", "Address labels 2.625 x 1 in"},
                                   {"FORI", "P"},    {"FSID", "S"},
                                   {"FHIG", 11},     {"FWID", 8.5},
                                   {"SUBH", 1.0},    {"SUBW", 2.625},
                                   {"NSUB", 30},     {"SCAL", 2.34},
                                   {"SHIG", 128},    {"SWID", 336},
                                   {"X1UP", 0.188},  {"Y1UP", 0.5}};

const char* const kFirst[] = {"Ann", "Bo", "Carla", "Dev", "Edith", "Farid", "Greta", "Hugo"};
const char* const kLast[] = {"Adams", "Baker", "Castillo", "Dubois", "Eriksen", "Fischer", "Garcia", "Huang"};
const char* const kCity[] = {"Dover", "Albany", "Salem", "Austin", "Boise", "Helena"};

// Invented address `i`: every fourth without a company, every third with a second line.
struct Address {
  QString first, last, company, street, second, city, zip;
};

Address address(int i) {
  Address a;
  a.first = QLatin1String(kFirst[i % 8]);
  a.last = QStringLiteral("%1 %2").arg(QLatin1String(kLast[(i / 8) % 8])).arg(i);
  if (i % 4 != 0) a.company = QStringLiteral("Company %1").arg(i % 97);
  a.street = QStringLiteral("%1 Main Street").arg(100 + i);
  if (i % 3 == 0) a.second = QStringLiteral("Suite %1").arg(i % 50);
  a.city = QLatin1String(kCity[i % 6]);
  a.zip = QStringLiteral("%1").arg(10000 + i % 89999, 5, 10, QLatin1Char('0'));
  return a;
}

// The lines of a label as the address field lays them out, blank lines left out.
QStringList labelLines(const Address& a) {
  QStringList lines{a.first + QLatin1Char(' ') + a.last};
  if (!a.company.isEmpty()) lines << a.company;
  lines << a.street;
  if (!a.second.isEmpty()) lines << a.second;
  lines << QStringLiteral("%1, NY  %2").arg(a.city, a.zip);
  return lines;
}

// The addresses in the merge selection's last-name order: copy n is address order[n].
QList<int> lastNameOrder(int count) {
  QList<int> order(count);
  for (int i = 0; i < count; ++i) order[i] = i;
  QStringList names(count);
  for (int i = 0; i < count; ++i) names[i] = address(i).last;
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return names[a] < names[b]; });
  return order;
}

bool writeAddresses(const QString& path, int count) {
  if (!db::Table::create(path, merge::ADDRESSSTRUCTURE())) return false;
  db::Table t;
  if (!t.open(path, false, false)) return false;
  bool ok = true;
  for (int i = 0; i < count && ok; ++i) {
    const Address a = address(i);
    ok = t.append() && t.put("TYPE", "A") && t.put("FIRSTNAME", a.first) && t.put("LASTNAME", a.last) &&
         t.put("ADDRESS1", a.street) && t.put("CITY", a.city) && t.put("STATE", "NY") && t.put("ZIP", a.zip);
    if (ok && !a.company.isEmpty()) ok = t.put("COMPANY", a.company);
    if (ok && !a.second.isEmpty()) ok = t.put("ADDRESS2", a.second);
  }
  return t.commit() && ok;
}

// Thirty labels a sheet, 2.625 x 1 in, three across, as the form places them.
benchkit::Sheets labelSheets(int count) {
  benchkit::Sheets sheets;
  sheets.copies = count;
  sheets.perPage = 30;
  sheets.slot = [](int n) { return QRectF(0.188 + (n % 3) * 2.75, 0.5 + (n / 3) * 1.0, 2.625, 1.0); };
  return sheets;
}

// Every label shows the words of its own address.
benchkit::CopyCheck labelCheck(const QList<int>& order) {
  return benchkit::wantWords([order](int copy) {
    return labelLines(address(order[copy])).join(QLatin1Char(' ')).split(QLatin1Char(' '), Qt::SkipEmptyParts);
  });
}

// The floor: the same address lines in the same order and slots, drawn as plain text.
int printFloor(int count) {
  const QList<int> order = lastNameOrder(count);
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
  return benchkit::floorRun(job, labelCheck(order));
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
  benchkit::Figures f = benchkit::finish(printSeconds, out, labelSheets(count), labelCheck(lastNameOrder(count)));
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
