#pragma once
// What every benchmark shares: the process's peak memory, a PDF's page count, and the floor
// of a print job, the same pages with the same text and pictures written straight through
// QPdfWriter, run in a child process of its own so that its time and memory are its own.
//
// A benchmark calls runFloorIfAsked() first thing in main(): started with "--floor ..." it
// writes the floor's pages, prints one "FLOOR <seconds> <peak MiB> <pages>" line and ends.
//
// The designer benchmarks also share their setting up: a data folder holding one form,
// a shell window, and a new layout opened from the Selection menu.

#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRectF>
#include <QStringList>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVariant>

#include <cstdio>
#include <cstring>
#include <functional>
#include <utility>

#include "db/table.h"
#include "files/datafolder.h"
#include "gui/ask.h"
#include "layouts/formats.h"
#include "layouts/layouts.h"
#include "layouts/preferences.h"
#include "shell/shellapp.h"
#include "shell/shellmenu.h"
#include "shell/standardshellwindow.h"

namespace benchkit {

// The peak resident memory of this process's own image. Not getrusage(): its maximum
// carries over from the parent into a child started through fork and exec.
inline double peakMiB() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
  return -1;
}

// The pages of a PDF file as poppler counts them; -1 when it cannot be read.
inline int pdfPages(const QString& pdf) {
  QProcess info;
  info.start(QStringLiteral("pdfinfo"), {pdf});
  if (!info.waitForFinished(-1) || info.exitCode() != 0) return -1;
  for (const QByteArray& line : info.readAllStandardOutput().split('\n'))
    if (line.startsWith("Pages:")) return line.mid(6).trimmed().toInt();
  return -1;
}

struct Figures {
  double seconds = 0;
  double peak = 0;  // MiB
  int pages = -1;
  bool ok = false;
};

// One floor job: `copies` copies, `perPage` to a Letter sheet at 1200 dpi; draw(painter,
// copy, slot) paints copy `copy` into its slot, in device pixels.
struct FloorJob {
  int copies = 0;
  int perPage = 1;
  bool landscape = false;
  std::function<QRectF(int slot)> slot;  // inches on the sheet
  std::function<void(QPainter&, int copy, const QRectF& slot)> draw;
};

inline Figures writeFloor(const FloorJob& job, const QString& pdf) {
  QElapsedTimer timer;
  timer.start();
  QPdfWriter writer(pdf);
  writer.setResolution(1200);
  writer.setPageSize(QPageSize(QPageSize::Letter));
  writer.setPageMargins(QMarginsF(0, 0, 0, 0));
  writer.setPageOrientation(job.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  QPainter p(&writer);
  // The program's pictures reach a PDF without loss; the floor's are the same pictures.
  p.setRenderHint(QPainter::LosslessImageRendering);
  const double dpi = writer.resolution();
  for (int copy = 0; copy < job.copies; ++copy) {
    const int inSheet = copy % job.perPage;
    if (copy > 0 && inSheet == 0) writer.newPage();
    const QRectF in = job.slot(inSheet);
    const QRectF slot(in.x() * dpi, in.y() * dpi, in.width() * dpi, in.height() * dpi);
    p.save();
    job.draw(p, copy, slot);
    p.restore();
  }
  p.end();
  Figures f;
  f.seconds = timer.elapsed() / 1000.0;
  f.peak = peakMiB();
  f.pages = pdfPages(pdf);
  f.ok = f.pages == (job.copies + job.perPage - 1) / job.perPage;
  return f;
}

// A point size on the floor's 1200 dpi page.
inline QFont floorFont(const QString& family, double points, bool bold = false) {
  QFont f(family);
  f.setPointSizeF(points);
  f.setBold(bold);
  return f;
}

// Runs this program again with "--floor" and `args` and reads the figures it prints.
inline Figures runFloor(const QStringList& args) {
  QProcess child;
  child.setProcessChannelMode(QProcess::SeparateChannels);
  child.start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--floor")} + args);
  Figures f;
  if (!child.waitForFinished(-1)) return f;
  for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
    if (!line.startsWith("FLOOR ")) continue;
    const QList<QByteArray> parts = line.split(' ');
    if (parts.size() < 4) break;
    f.seconds = parts[1].toDouble();
    f.peak = parts[2].toDouble();
    f.pages = parts[3].toInt();
    f.ok = child.exitCode() == 0;
  }
  return f;
}

inline void printFloor(const Figures& f) {
  std::printf("FLOOR %.4f %.1f %d\n", f.seconds, f.peak, f.pages);
  std::fflush(stdout);
}

// One line per job: ours, the floor, and how far apart they are.
inline void report(const QString& job, const Figures& ours, int expectedPages, const Figures& floor) {
  const bool pagesRight = ours.pages == expectedPages;
  std::printf("%-28s ours %7.2f s %7.1f MiB | floor %7.2f s %7.1f MiB | %5.2fx time | pages %d of %d%s\n",
              job.toLatin1().constData(),
              ours.seconds, ours.peak, floor.seconds, floor.peak, floor.seconds > 0 ? ours.seconds / floor.seconds : 0.0,
              ours.pages, expectedPages, pagesRight ? "" : " (PAGE COUNT WRONG)");
  std::fflush(stdout);
}

// Our figures for a print run that took `seconds` and wrote `pdf`, reported beside the floor
// run with `floorArgs`. Measured before the floor starts, so that its peak is ours alone.
inline Figures reportPrint(const QString& job, double seconds, const QString& pdf, int expectedPages,
                           const QStringList& floorArgs) {
  Figures ours;
  ours.seconds = seconds;
  ours.peak = peakMiB();
  ours.pages = pdfPages(pdf);
  report(job, ours, expectedPages, runFloor(floorArgs));
  return ours;
}

// Runs this program once for each argument list, one after another, each in a process of its
// own so that each peak memory is its own; true when every run ended well.
inline bool runEachAlone(const QList<QStringList>& runs) {
  bool ok = true;
  for (const QStringList& args : runs) {
    QProcess run;
    run.setProcessChannelMode(QProcess::ForwardedChannels);
    run.start(QCoreApplication::applicationFilePath(), args);
    ok = run.waitForFinished(-1) && run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0 && ok;
  }
  return ok;
}

// One row of the forms table: field name and value.
using FormRow = QList<std::pair<QString, QVariant>>;

// The slots' top-left corners of a form, as its X<n>UP and Y<n>UP fields.
inline void addSlots(FormRow& form, const QList<QPointF>& corners) {
  for (int i = 0; i < corners.size(); ++i) {
    form.append({QStringLiteral("X%1UP").arg(i + 1), corners[i].x()});
    form.append({QStringLiteral("Y%1UP").arg(i + 1), corners[i].y()});
  }
}

inline bool writeForm(const QString& path, const FormRow& form) {
  if (!db::Table::create(path, layouts::FORMATS::STRUCTURE())) return false;
  db::Table t;
  if (!t.open(path, false)) return false;
  bool ok = t.append();
  for (const auto& [name, value] : form) ok = ok && t.put(name, value);
  t.close();
  return ok;
}

// Bookmarks 2 x 6.5 in, five across a Letter sheet: the form of the bookmark benchmarks.
inline FormRow fiveUpBookmarks() {
  FormRow form{{"FOID", "BK01"}, {"FODE", "Bookmarks 5 up"}, {"FORI", "P"}, {"FSID", "S"},
               {"FHIG", 11},     {"FWID", 8.5},              {"SUBH", 6.5}, {"SUBW", 2.0},
               {"NSUB", 5},      {"SCAL", 1},                {"SHIG", 576}, {"SWID", 144}};
  addSlots(form, {{0.25, 2.0}, {1.85, 2.0}, {3.45, 2.0}, {5.05, 2.0}, {6.65, 2.0}});
  return form;
}

// Makes `dir` the data folder with the installed preferences, a forms table holding `form`
// and empty layout and preference tables. Says so on stderr when a table cannot be written.
inline bool dataFolderWithForm(const QTemporaryDir& dir, const FormRow& form) {
  files::setDataFolder(dir.path() + "/");
  layouts::SETDEFAULTPREFERENCES();
  if (!writeForm(dir.filePath("formats.dbf"), form) ||
      !db::Table::create(dir.filePath("layout.dbf"), layouts::layoutStructure()) ||
      !db::Table::create(dir.filePath("sysset.dbf"), layouts::PREFERENCESSTRUCTURE())) {
    std::fprintf(stderr, "cannot write the tables\n");
    return false;
  }
  return true;
}

// The program's main window as a user sees it.
inline shell::STANDARDSHELLWINDOW* showShell(shell::APP& app) {
  auto* shellWindow = new shell::STANDARDSHELLWINDOW(&app);
  shellWindow->resize(1000, 800);
  shellWindow->show();
  return shellWindow;
}

// The newest designer window, if it is a T.
template <class T>
T* newestDesigner(const shell::STANDARDSHELLWINDOW& shellWindow) {
  const auto& list = shellWindow.ACHILDWINDOWS();
  return list.isEmpty() ? nullptr : qobject_cast<T*>(list.last());
}

// A new layout from the Selection menu's `menuItem`: the layout selection is answered with its
// new-layout button. Null when no T window opened.
template <class T>
T* openDesigner(shell::STANDARDSHELLWINDOW& shellWindow, gui::ScriptedAsker& asker, int menuItem) {
  asker.answerDialog([](QDialog& q) {
    q.findChild<QPushButton*>("PUSHBUTTON5")->click();
    return q.result();
  });
  shellWindow.MENU()->item(menuItem)->trigger();
  return newestDesigner<T>(shellWindow);
}

// Closes the shell without the save question: the benchmark's layout is thrown away.
template <class T>
void closeShell(shell::STANDARDSHELLWINDOW* shellWindow, T* designer) {
  if (designer) designer->DOC.LCHANGE = false;
  shellWindow->LQUITING = true;
  delete shellWindow;
}

}  // namespace benchkit
