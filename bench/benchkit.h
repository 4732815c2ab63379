#pragma once
// What every benchmark shares: the process's peak memory, a PDF's page count, and the floor
// of a print job, the same pages with the same text and pictures written straight through
// QPdfWriter, run in a child process of its own so that its time and memory are its own.
//
// A benchmark calls runFloorIfAsked() first thing in main(): started with "--floor ..." it
// writes the floor's pages, prints one "FLOOR <seconds> <peak MiB> <pages>" line and ends.

#include <QCoreApplication>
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
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <functional>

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
inline void report(const char* job, const Figures& ours, int expectedPages, const Figures& floor) {
  const bool pagesRight = ours.pages == expectedPages;
  std::printf("%-28s ours %7.2f s %7.1f MiB | floor %7.2f s %7.1f MiB | %5.2fx time | pages %d of %d%s\n", job,
              ours.seconds, ours.peak, floor.seconds, floor.peak, floor.seconds > 0 ? ours.seconds / floor.seconds : 0.0,
              ours.pages, expectedPages, pagesRight ? "" : " (PAGE COUNT WRONG)");
  std::fflush(stdout);
}

}  // namespace benchkit
