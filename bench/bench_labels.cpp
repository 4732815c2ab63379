// Merges 5,000 invented addresses onto 30-up address labels through the label designer's
// merge run (address file choice, merge selection, "Print labels") into one PDF file, and
// reports the wall time, the pages and the peak memory of the process. The address file
// and the tables live in a temporary folder; the PDF goes there too unless named.
//
//   bench_labels [addresses] [output.pdf]

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <sys/resource.h>

#include <cstdio>

#include "addressbook/dlgfileselect.h"
#include "addressbook/mergedlg1.h"
#include "db/table.h"
#include "designers/labels/labels.h"
#include "files/datafolder.h"
#include "gui/ask.h"
#include "layouts/formats.h"
#include "layouts/layouts.h"
#include "layouts/preferences.h"
#include "merge/addressrecord.h"
#include "shell/app.h"
#include "shell/shellmenu.h"
#include "shell/shellwindow.h"

namespace {

bool writeForm(const QString& path) {
  if (!db::Table::create(path, layouts::FORMATS::STRUCTURE())) return false;
  db::Table t;
  if (!t.open(path, false)) return false;
  const bool ok = t.append() && t.put("FOID", "LA01") && t.put("FODE", "Address labels 2.625 x 1 in") &&
                  t.put("FORI", "P") && t.put("FSID", "S") && t.put("FHIG", 11) && t.put("FWID", 8.5) &&
                  t.put("SUBH", 1.0) && t.put("SUBW", 2.625) && t.put("NSUB", 30) && t.put("SCAL", 2.34) &&
                  t.put("SHIG", 128) && t.put("SWID", 336) && t.put("X1UP", 0.188) && t.put("Y1UP", 0.5);
  t.close();
  return ok;
}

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

int pdfPages(const QString& pdf) {
  QProcess info;
  info.start(QStringLiteral("pdfinfo"), {pdf});
  if (!info.waitForFinished(-1)) return -1;
  for (const QByteArray& line : info.readAllStandardOutput().split('\n'))
    if (line.startsWith("Pages:")) return line.mid(6).trimmed().toInt();
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication qapp(argc, argv);
  shell::APP app;
  const int count = argc > 1 ? std::atoi(argv[1]) : 5000;
  QTemporaryDir dir;
  files::setDataFolder(dir.path() + "/");
  layouts::SETDEFAULTPREFERENCES();
  if (!writeForm(dir.filePath("formats.dbf")) ||
      !db::Table::create(dir.filePath("layout.dbf"), layouts::layoutStructure()) ||
      !db::Table::create(dir.filePath("sysset.dbf"), layouts::PREFERENCESSTRUCTURE()) ||
      !db::Table::create(dir.filePath("address.str"), merge::ADDRESSSTRUCTURE()) ||
      !writeAddresses(dir.filePath("maildata.dbf"), count)) {
    std::fprintf(stderr, "cannot write the tables\n");
    return 1;
  }

  gui::ScriptedAsker asker;
  designers::registerLabels();
  auto* shellWindow = new shell::STANDARDSHELLWINDOW(&app);
  shellWindow->resize(1000, 800);
  shellWindow->show();
  asker.answerDialog([](QDialog& q) {
    q.findChild<QPushButton*>("PUSHBUTTON5")->click();
    return q.result();
  });
  shellWindow->MENU()->item(27634)->trigger();
  auto* d = shellWindow->ACHILDWINDOWS().isEmpty()
                ? nullptr
                : qobject_cast<designers::LABELS*>(shellWindow->ACHILDWINDOWS().last());
  if (!d) {
    std::fprintf(stderr, "no label window\n");
    return 1;
  }
  d->OADPOINT = QPoint(10, 110);
  d->perform(QStringLiteral("ADDRADDRESSFIELD"));

  const QString out = argc > 2 ? QString::fromLocal8Bit(argv[2]) : dir.filePath("labels.pdf");
  QElapsedTimer printing;
  qint64 printMs = 0;
  asker.answerDialog([](QDialog& q) {
    auto& f = dynamic_cast<addressbook::DLGFILESELECT&>(q);
    f.SETFILE(QStringLiteral("maildata.dbf"));
    f.PUSHBUTTON1->click();
    return f.result();
  });
  asker.answerDialog([&](QDialog& q) {
    auto& m = dynamic_cast<addressbook::MERGEDLG1&>(q);
    asker.answerDialog([&](QDialog& setup) {
      auto& s = dynamic_cast<QPrintDialog&>(setup);
      s.printer()->setOutputFormat(QPrinter::PdfFormat);
      s.printer()->setOutputFileName(out);
      return 1;
    });
    printing.start();
    m.PUSHBUTTON6->click();
    printMs = printing.elapsed();
    m.PUSHBUTTON7->click();
    return m.result();
  });
  QElapsedTimer timer;
  timer.start();
  d->PRINTIT();
  const double seconds = timer.elapsed() / 1000.0;
  struct rusage usage {};
  getrusage(RUSAGE_SELF, &usage);
  const int pages = pdfPages(out);
  const bool ok = QFileInfo(out).size() > 0 && d->NLEFT == 0 && d->NCARDS == count &&
                  (pages < 0 || pages == (count + 29) / 30);
  std::printf("labels: %d addresses, %d pages, %.2f s wall (%.2f s printing), peak memory %.1f MiB, PDF %.1f MiB%s\n",
              count, pages, seconds, printMs / 1000.0, usage.ru_maxrss / 1024.0, QFileInfo(out).size() / 1048576.0,
              ok ? "" : " (FAILED)");
  d->DOC.LCHANGE = false;
  shellWindow->LQUITING = true;
  delete shellWindow;
  return ok ? 0 : 1;
}
