// The database engine at the size of a large layouts table: appends with memos, the
// stamp index, seeks and a located scan, against the disk's own sequential write speed.
//
//   bench_db [folder] [records]     (default: a temporary folder, 100000 records)

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>

#include "db/table.h"
#include "files/datafolder.h"

namespace {

// Builds a table shaped like the layouts table, fills it with `records` rows of dates, times, six
// descriptor slots and three memos, commits, then on that one open table times an index on the
// date and time pair, random seeks through it, and a scan to the last record after the index is
// cleared, printing one line per step. It ends by timing dd writing at least as many bytes as the
// table and memo files hold, forced to disk, and sets the append's byte rate against that.
db::Structure layoutShape() {
  db::Structure s{{"LODE", 'C', 40, 0}, {"FOID", 'C', 4, 0}, {"XTRA", 'C', 25, 0}};
  // Field positions that main writes by number: LODE 0, FOID 1, OB1..OB42 at 3..44, OT1..OT42 at
  // 45..86, XSIZ 87, YSIZ 88, MSIZ 89, DSTAMP 90, TSTAMP 91.
  for (int i = 1; i <= 42; ++i) s.push_back({QString("OB%1").arg(i), 'C', 80, 0});
  for (int i = 1; i <= 42; ++i) s.push_back({QString("OT%1").arg(i), 'M', 10, 0});
  s.push_back({"XSIZ", 'N', 5, 0});
  s.push_back({"YSIZ", 'N', 5, 0});
  s.push_back({"MSIZ", 'N', 6, 3});
  s.push_back({"DSTAMP", 'C', 8, 0});
  s.push_back({"TSTAMP", 'C', 8, 0});
  return s;
}

QString stamp(int i, QString* time) {
  // Forty records share each day, and the stamps rise with i, so every date plus time is distinct
  // and in index order.
  const QDate d = QDate(2001, 1, 1).addDays(i / 40);
  // Seconds run up to 39 * 2000 + 7 = 78007, still within one day; i = 85 gives the third day at
  // 10007 s, which is 02:46:47.
  const int secs = (i % 40) * 2000 + 7;
  *time = QString("%1:%2:%3").arg(secs / 3600, 2, 10, QChar('0')).arg(secs / 60 % 60, 2, 10, QChar('0')).arg(secs % 60, 2, 10, QChar('0'));
  return d.toString("yyyyMMdd");
}

// Sequential write speed of the folder's disk in bytes per second, by dd with the data
// forced to the disk as the engine's final commit forces it.
double ddSpeed(const QString& folder, qint64 bytes) {
  const QString file = folder + "/dd.tmp";
  QProcess dd;
  // The count is whole MiB blocks, so any remainder under 1 MiB is not written.
  dd.start("dd", {"if=/dev/zero", "of=" + file, "bs=1M", QString("count=%1").arg(bytes >> 20), "conv=fdatasync"});
  dd.waitForFinished(-1);
  QFile::remove(file);
  const QString out = QString::fromLocal8Bit(dd.readAllStandardError());
  // Reads dd's summary from stderr; the comma is swapped for a dot because some locales print the
  // seconds with a decimal comma.
  const QRegularExpression re("(\\d+) bytes.*copied, ([0-9.,]+) s");
  const auto m = re.match(out);
  // Zero means no speed was read, and main then skips the comparison.
  if (!m.hasMatch()) return 0;
  return m.captured(1).toDouble() / QString(m.captured(2)).replace(',', '.').toDouble();
}

void line(const char* what, qint64 n, qint64 ms, const QString& extra = {}) {
  std::printf("%-34s %9lld in %7.2f s  %12.0f per second  %s\n", what, static_cast<long long>(n), ms / 1000.0,
              ms ? n * 1000.0 / ms : 0.0, qPrintable(extra));
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir tmp;
  const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : tmp.path();
  const int n = argc > 2 ? std::atoi(argv[2]) : 100000;
  files::setDataFolder(folder);
  const QString path = folder + "/layout.dbf";
  QString error;
  if (!db::Table::create(path, layoutShape(), &error)) {
    std::fprintf(stderr, "%s\n", qPrintable(error));
    return 1;
  }
  db::Table t;
  if (!t.open(path, false)) {
    std::fprintf(stderr, "%s\n", qPrintable(t.error()));
    return 1;
  }
  std::printf("record length %d bytes, %d records, folder %s\n", t.recordLength(), n, qPrintable(folder));

  // The %1 is filled with the slot number, one for each of OB1..OB6.
  const QString descriptor = QString("  0  0  0  0  0  0  0  0  0  0  0  0  0 %1").leftJustified(80, ' ');
  const QString richText = QString("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Sample text of a layout slot.\\par}").repeated(4);
  QElapsedTimer timer;
  timer.start();
  for (int i = 0; i < n; ++i) {
    QString time;
    const QString date = stamp(i, &time);
    t.append();
    t.put(0, QString("Layout %1").arg(i));
    t.put(1, QString("BK0%1").arg(i % 9));
    for (int s = 0; s < 6; ++s) t.put(3 + s, descriptor.arg(s));
    for (int s = 0; s < 3; ++s) t.put(45 + s, richText);  // three filled slots with memos
    t.put(90, date);
    t.put(91, time);
  }
  t.commit();
  const qint64 appendMs = timer.elapsed();
  const qint64 written = QFileInfo(path).size() + QFileInfo(folder + "/layout.dbt").size();
  line("append (with 3 memos each)", n, appendMs,
       QString("%1 MB/s written").arg(written / 1e6 / (appendMs / 1000.0), 0, 'f', 1));

  timer.restart();
  t.createIndex(folder + "/dt.ntx", "DSTAMP+TSTAMP");
  line("index on DSTAMP+TSTAMP", n, timer.elapsed());

  QRandomGenerator rng(1);
  const int seeks = 10000;
  int hits = 0;
  timer.restart();
  for (int k = 0; k < seeks; ++k) {
    QString time;
    const QString date = stamp(rng.bounded(n), &time);
    // A hit counts only when the seek succeeds and the record it lands on carries the date that
    // was asked for.
    if (t.seek(date + time) && t.text("DSTAMP") == date) ++hits;
  }
  line("seek", seeks, timer.elapsed(), QString("%1 found").arg(hits));

  t.clearIndex();
  timer.restart();
  t.goTop();
  const QString wanted = QString("Layout %1").arg(n - 1);
  // The wanted name belongs to the last record appended, so the scan reads every record before
  // finding it.
  const bool found = t.locate([&](const db::Table& x) { return x.text("LODE") == wanted; });
  line("locate (scan to the last record)", n, timer.elapsed(), found ? "found" : "NOT FOUND");
  t.close();

  // At least 64 MiB is written, even when the table is smaller.
  const double limit = ddSpeed(folder, std::max<qint64>(written, 64 << 20));
  std::printf("disk sequential write (dd, fdatasync): %.1f MB/s\n", limit / 1e6);
  if (limit > 0) {
    const double ours = written / (appendMs / 1000.0);
    // Records per second at the limit is the disk speed divided by the average bytes each record
    // put on disk.
    std::printf("append writes at %.2f of the disk's sequential speed (%.0f records/s at the limit)\n", ours / limit,
                limit / (written / double(n)));
  }
  return 0;
}
