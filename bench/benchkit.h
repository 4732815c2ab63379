#pragma once
// What every benchmark shares: the process's peak memory; the floor of a print job, the same
// texts and pictures at the same places written straight through QPdfWriter and put in place
// by the same durable write as the program's PDF; the check of a PDF's text and of where its
// words stand, run alike on ours and on the floor's; and the rounds that run ours and the
// floor by turns, each in a process of its own so that its time and memory are its own.
//
// A print benchmark's runs each print one "FIGURES <seconds> <peak MiB> <pages> [fault]" line;
// compare() starts them, round by round, and prints the rounds and their medians.
//
// The designer benchmarks also share their setting up: a data folder holding one form,
// a shell window, and a new layout opened from the Selection menu.

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QLineF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRectF>
#include <QStringList>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVariant>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <functional>
#include <utility>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "db/table.h"
#include "files/datafolder.h"
#include "gui/ask.h"
#include "layouts/formats.h"
#include "layouts/layouts.h"
#include "layouts/preferences.h"
#include "printrun/stagedpdf.h"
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

// The figures of one run: its time, its peak memory, its pages, and what its PDF's text
// check found wrong (empty when every copy's words stand at their places in its slot and none
// is off its page).
struct Figures {
  double seconds = 0;
  double peak = 0;  // MiB
  int pages = -1;
  bool ok = false;
  QString fault;
};

// Where the copies of a job stand: `copies` copies, `perPage` to a Letter sheet, copy n in
// slot n % perPage of sheet n / perPage.
struct Sheets {
  int copies = 0;
  int perPage = 1;
  bool landscape = false;
  std::function<QRectF(int slot)> slot;  // inches from the sheet's top-left corner
  int pages() const { return (copies + perPage - 1) / perPage; }
};

// One floor job: draw(painter, copy, slot) paints copy `copy` into its slot, in device pixels.
// perSheet(sheet), when set, runs after each sheet's copies are drawn (the durable writes the
// program makes per sheet).
struct FloorJob : Sheets {
  std::function<void(QPainter&, int copy, const QRectF& slot)> draw;
  std::function<void(int sheet)> perSheet;
};

// The allocator setting the program's printer makes before it prints (freed memory up to
// 64 MiB stays, buffers up to 32 MiB come from the heap): the floor prints with it too, so
// that neither side pays for the PDF writer's page buffers on every page and the other not.
inline void keepPageBuffers() {
#ifdef __GLIBC__
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
}

// ---- What a PDF shows: its words where poppler's text reader finds them -----------------

struct PdfWord {
  QRectF box;  // points from the page's top-left corner
  QString text;
};

struct PdfPage {
  QSizeF size;  // points
  QList<PdfWord> words;
};

namespace detail {
inline QString unescape(QString t) {
  t.replace(QLatin1String("&lt;"), QLatin1String("<")).replace(QLatin1String("&gt;"), QLatin1String(">"));
  t.replace(QLatin1String("&quot;"), QLatin1String("\"")).replace(QLatin1String("&apos;"), QLatin1String("'"));
  return t.replace(QLatin1String("&amp;"), QLatin1String("&"));
}

inline double attribute(const QByteArray& line, const char* name) {
  const QByteArray key = QByteArray(name) + "=\"";
  const qsizetype at = line.indexOf(key);
  if (at < 0) return 0;
  const qsizetype from = at + key.size();
  return line.mid(from, line.indexOf('"', from) - from).toDouble();
}
}  // namespace detail

// Hands each page of `pdf` in turn to `page` (numbered from 1), as `pdftotext -bbox` reads
// it, a page at a time so that a long job's words need not all be held. -1 when the reader
// fails, else the pages read. The reader leaves out characters that lie wholly off their page.
inline int forEachPdfPage(const QString& pdf, const std::function<void(int, const PdfPage&)>& page) {
  QProcess reader;
  reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
  if (!reader.waitForStarted(-1)) return -1;
  int number = 0;
  PdfPage current;
  bool open = false;
  const auto take = [&](const QByteArray& raw) {
    const QByteArray line = raw.trimmed();
    if (line.startsWith("<page ")) {
      current = PdfPage{QSizeF(detail::attribute(line, "width"), detail::attribute(line, "height")), {}};
      open = true;
    } else if (line.startsWith("</page>") && open) {
      page(++number, current);
      open = false;
    } else if (line.startsWith("<word ") && open) {
      const qsizetype from = line.indexOf('>') + 1;
      const QRectF box(QPointF(detail::attribute(line, "xMin"), detail::attribute(line, "yMin")),
                       QPointF(detail::attribute(line, "xMax"), detail::attribute(line, "yMax")));
      const QByteArray text = line.mid(from, line.lastIndexOf("</word>") - from);
      current.words.append({box, detail::unescape(QString::fromUtf8(text))});
    }
  };
  do {
    while (reader.canReadLine()) take(reader.readLine());
  } while (reader.waitForReadyRead(-1));
  reader.waitForFinished(-1);
  while (reader.canReadLine()) take(reader.readLine());
  if (reader.bytesAvailable() > 0) take(reader.readAll());
  return reader.exitStatus() == QProcess::NormalExit && reader.exitCode() == 0 ? number : -1;
}

// The words of `want` that `got` lacks, each counted as often as it is wanted.
inline QStringList missingWords(const QStringList& want, const QList<PdfWord>& got) {
  QStringList left;
  QHash<QString, int> have;
  for (const PdfWord& w : got) ++have[w.text];
  for (const QString& w : want)
    if (have.value(w) > 0) --have[w];
    else left << w;
  return left;
}

// What a copy must show: empty when the words found in its slot (`inSlot`, the slot being
// `slot` in points) are right, else what is wrong with them.
using CopyCheck = std::function<QString(int copy, const QList<PdfWord>& inSlot, const QRectF& slot)>;

// Reads the text of a PDF written for `sheets` and checks it as a reader of the printout
// would: the pages are there, no word reaches past its page, and every copy's words are
// found in its own slot (a word belongs to the slot that holds its centre) as `check` wants
// them there. Empty when all is right, else the first fault and how many more there are.
inline QString checkText(const QString& pdf, const Sheets& sheets, const CopyCheck& check, int* pagesRead = nullptr) {
  QString first;
  int faults = 0;
  const auto fault = [&](const QString& what) {
    if (faults++ == 0) first = what;
  };
  const int pages = forEachPdfPage(pdf, [&](int number, const PdfPage& page) {
    const QRectF whole(QPointF(0, 0), page.size);
    for (const PdfWord& w : page.words)
      if (!whole.adjusted(-0.5, -0.5, 0.5, 0.5).contains(w.box))
        fault(QStringLiteral("page %1: \"%2\" reaches past the page").arg(number).arg(w.text));
    const int firstCopy = (number - 1) * sheets.perPage;
    for (int copy = firstCopy; copy < std::min(sheets.copies, firstCopy + sheets.perPage); ++copy) {
      const QRectF in = sheets.slot(copy - firstCopy);
      const QRectF slot(in.x() * 72, in.y() * 72, in.width() * 72, in.height() * 72);
      QList<PdfWord> inSlot;
      for (const PdfWord& w : page.words)
        if (slot.contains(w.box.center())) inSlot << w;
      const QString wrong = check(copy, inSlot, slot);
      if (!wrong.isEmpty()) fault(QStringLiteral("page %1, copy %2: %3").arg(number).arg(copy + 1).arg(wrong));
    }
  });
  if (pagesRead) *pagesRead = pages;
  if (pages != sheets.pages())
    fault(pages < 0 ? QStringLiteral("the PDF's text cannot be read")
                    : QStringLiteral("%1 pages, not %2").arg(pages).arg(sheets.pages()));
  if (faults > 1) first += QStringLiteral(" (and %1 more)").arg(faults - 1);
  return first;
}

// A check that wants `words(copy)` in each copy's slot.
inline CopyCheck wantWords(std::function<QStringList(int copy)> words) {
  return [words = std::move(words)](int copy, const QList<PdfWord>& inSlot, const QRectF&) {
    const QStringList missing = missingWords(words(copy), inSlot);
    return missing.isEmpty() ? QString() : QStringLiteral("no \"%1\"").arg(missing.join(QLatin1String("\", \"")));
  };
}

// ---- Where a copy's words stand -------------------------------------------------------------

// How far, in points, a word may stand from where the layout puts it. The reader's glyph
// boxes meet the layout's lines to a few hundredths of a point; a text the program centres
// by whole canvas pixels or card units stands up to 0.8 point off the exact centre the floor
// takes. A print moved by the least step a print request takes, 1/32 inch (2.25 points),
// lies beyond it even then.
constexpr double kPlaceTolerance = 1.0;

// A copy's canvas where it lands in its slot: its top-left corner in points from the slot's,
// the points one canvas pixel spans, and its height in pixels. The canvas draws at 96 pixels
// to the inch; the layout's objects stand in it with y upward from its bottom edge.
struct Canvas {
  QPointF corner;
  double scale = 0.75;
  int height = 0;
  // An object's frame at `geometry` (its descriptor's), in points from the slot's corner.
  QRectF frame(const QRect& geometry) const {
    return QRectF(corner + QPointF(geometry.x(), height - geometry.y() - geometry.height()) * scale,
                  QSizeF(geometry.width(), geometry.height()) * scale);
  }
  // A point `pixels` (x, y downward) in from a frame's top-left corner.
  QPointF in(const QRectF& frame, QPointF pixels) const { return frame.topLeft() + pixels * scale; }
  // The size a font of `points` on the canvas prints at.
  double fontPoints(double points) const { return points * 96 / 72 * scale; }
};

// A font's measures at `points`, unhinted, in points: how far its glyphs' boxes reach above
// and below the base line, and the distance a text layout sets its lines apart.
struct FontMeasures {
  double ascent = 0, descent = 0, lineSpacing = 0;
};

inline FontMeasures fontMeasures(const QString& family, double points, bool bold = false) {
  QFont f(family);
  f.setPixelSize(1000);
  f.setBold(bold);
  f.setHintingPreference(QFont::PreferNoHinting);
  const QFontMetricsF m(f);
  const double scale = points / 1000;
  return {m.ascent() * scale, m.descent() * scale, m.lineSpacing() * scale};
}

// Where the layout puts one run of a copy's words: the box around them (each word taken where
// it stands nearest that place) has its `align` point (left, centre or right; top, centre or
// bottom) at `at`, in points from the slot's top-left corner. For a word turned to read
// downward its glyphs' tops face right: its box's right edge is the top of its line.
struct Placed {
  QStringList words;
  QPointF at;
  Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
};

namespace detail {
inline QPointF alignedPoint(const QRectF& box, Qt::Alignment align) {
  const double x = align & Qt::AlignHCenter ? box.center().x() : align & Qt::AlignRight ? box.right() : box.left();
  const double y = align & Qt::AlignVCenter ? box.center().y() : align & Qt::AlignBottom ? box.bottom() : box.top();
  return {x, y};
}
}  // namespace detail

// Empty when every run of `placed` stands at its place in `slot` (points on the page), give or
// take kPlaceTolerance, else the first that does not and how far off it stands.
inline QString misplaced(const QList<Placed>& placed, const QList<PdfWord>& inSlot, const QRectF& slot) {
  for (const Placed& run : placed) {
    const QPointF want = slot.topLeft() + run.at;
    QRectF box;
    for (const QString& word : run.words) {
      const PdfWord* nearest = nullptr;
      double best = 0;
      for (const PdfWord& w : inSlot) {
        if (w.text != word) continue;
        const double d = QLineF(detail::alignedPoint(w.box, run.align), want).length();
        if (!nearest || d < best) nearest = &w, best = d;
      }
      if (!nearest) return QStringLiteral("no \"%1\"").arg(word);
      box = box.isNull() ? nearest->box : box.united(nearest->box);
    }
    const QPointF off = detail::alignedPoint(box, run.align) - want;
    if (std::abs(off.x()) > kPlaceTolerance || std::abs(off.y()) > kPlaceTolerance)
      return QStringLiteral("\"%1\" stands %2 pt right and %3 pt down of its place")
          .arg(run.words.join(QLatin1Char(' ')))
          .arg(off.x(), 0, 'f', 2)
          .arg(off.y(), 0, 'f', 2);
  }
  return {};
}

// A check that wants `words(copy)` in each copy's slot, and `placed(copy)` each at its place.
inline CopyCheck wantPlaced(std::function<QStringList(int copy)> words,
                            std::function<QList<Placed>(int copy)> placed) {
  return [words = std::move(words), placed = std::move(placed)](int copy, const QList<PdfWord>& inSlot,
                                                                const QRectF& slot) {
    const QStringList missing = missingWords(words(copy), inSlot);
    if (!missing.isEmpty()) return QStringLiteral("no \"%1\"").arg(missing.join(QLatin1String("\", \"")));
    return misplaced(placed(copy), inSlot, slot);
  };
}

// ---- One run in a process of its own, and the rounds that compare ours with the floor -----

// A run's own figures, taken when its PDF is written (before its text is read, so that the
// peak is the run's), and the check of its text.
inline Figures finish(double seconds, const QString& pdf, const Sheets& sheets, const CopyCheck& check) {
  Figures f;
  f.seconds = seconds;
  f.peak = peakMiB();
  f.fault = checkText(pdf, sheets, check, &f.pages);
  f.ok = f.fault.isEmpty();
  return f;
}

// The line a run prints for the process that started it.
inline void printFigures(const Figures& f) {
  std::printf("FIGURES %.4f %.1f %d %s\n", f.seconds, f.peak, f.pages, f.fault.toUtf8().constData());
  std::fflush(stdout);
}

// Writes the floor's PDF as the program writes one, durably: through the descriptor of a work
// file beside `pdf`, flushed to the disk, renamed into place and the folder flushed
// (print::StagedPdf, the program's own). False, with why on stderr, when it could not be put in place.
inline bool writeDurably(const QString& pdf, const std::function<void(QIODevice& file)>& write) {
  print::StagedPdf stage;
  QFile file;
  if (stage.begin(pdf) && file.open(stage.fd(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) {
    write(file);
    file.close();
    if (stage.commit()) return true;
  }
  std::fprintf(stderr, "%s\n", stage.error().toLocal8Bit().constData());
  return false;
}

inline Figures writeFloor(const FloorJob& job, const QString& pdf, const CopyCheck& check) {
  keepPageBuffers();
  QElapsedTimer timer;
  timer.start();
  const bool placed = writeDurably(pdf, [&](QIODevice& file) {
    QPdfWriter writer(&file);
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
      if (job.perSheet && (inSheet == job.perPage - 1 || copy == job.copies - 1)) job.perSheet(copy / job.perPage);
    }
    p.end();
  });
  Figures f = finish(timer.elapsed() / 1000.0, pdf, job, check);
  if (!placed) f.ok = false, f.fault = QStringLiteral("the PDF was not put in place");
  return f;
}

// A floor run: writes the job into a PDF in a temporary folder (or where BENCH_FLOOR_PDF
// names, to lay it beside ours) and prints its figures.
inline int floorRun(const FloorJob& job, const CopyCheck& check) {
  QTemporaryDir dir;
  const QString pdf = qEnvironmentVariable("BENCH_FLOOR_PDF", dir.filePath(QStringLiteral("floor.pdf")));
  printFigures(writeFloor(job, pdf, check));
  return 0;
}

// A point size on the floor's 1200 dpi page.
inline QFont floorFont(const QString& family, double points, bool bold = false) {
  QFont f(family);
  f.setPointSizeF(points);
  f.setBold(bold);
  return f;
}

// Runs this program again with `args` and reads the figures it prints; not ok when it
// printed none or failed.
inline Figures runChild(const QStringList& args) {
  QProcess child;
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  child.start(QCoreApplication::applicationFilePath(), args);
  Figures f;
  f.fault = QStringLiteral("the run printed no figures");
  if (!child.waitForFinished(-1)) return f;
  for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
    if (!line.startsWith("FIGURES ")) {
      if (!line.isEmpty()) std::printf("  %s\n", line.constData());
      continue;
    }
    const QList<QByteArray> parts = line.split(' ');
    if (parts.size() < 4) break;
    f.seconds = parts[1].toDouble();
    f.peak = parts[2].toDouble();
    f.pages = parts[3].toInt();
    f.fault = QString::fromUtf8(parts.mid(4).join(' ')).trimmed();
    f.ok = f.fault.isEmpty() && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
    if (f.fault.isEmpty() && !f.ok) f.fault = QStringLiteral("the run failed");
  }
  return f;
}

inline double median(QList<double> v) {
  if (v.isEmpty()) return -1;
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// The rounds a benchmark runs: "--rounds N" anywhere among `args` (taken out of them), else 5.
inline int takeRounds(QStringList& args) {
  const qsizetype at = args.indexOf(QStringLiteral("--rounds"));
  if (at < 0 || at + 1 >= args.size()) return 5;
  const int rounds = std::max(1, args[at + 1].toInt());
  args.remove(at, 2);
  return rounds;
}

// Runs `rounds` rounds of our job (this program with `ours`) and its floor (with `floor`),
// each in a process of its own, taking turns which goes first so that neither always meets
// a warmer or a busier machine. Prints every round's figures and ratio, then the medians.
// True when every run ended well and its text was right.
inline bool compare(const QString& job, int rounds, const QStringList& ours, const QStringList& floor) {
  QList<double> oursSeconds, floorSeconds, ratios;
  double oursPeak = 0, floorPeak = 0;
  bool ok = true;
  for (int round = 1; round <= rounds; ++round) {
    Figures a, b;
    if (round % 2) {
      a = runChild(ours);
      b = runChild(floor);
    } else {
      b = runChild(floor);
      a = runChild(ours);
    }
    const double ratio = b.seconds > 0 ? a.seconds / b.seconds : 0;
    std::printf("%-24s round %d: ours %8.3f s %7.1f MiB | floor %8.3f s %7.1f MiB | %5.2fx | pages %d / %d\n",
                job.toUtf8().constData(), round, a.seconds, a.peak, b.seconds, b.peak, ratio, a.pages, b.pages);
    for (const auto& [who, f] : {std::pair{"ours", &a}, std::pair{"floor", &b}})
      if (!f->ok) std::printf("  %s: TEXT WRONG: %s\n", who, f->fault.toUtf8().constData());
    std::fflush(stdout);
    ok = ok && a.ok && b.ok && a.pages == b.pages;
    oursSeconds << a.seconds;
    floorSeconds << b.seconds;
    ratios << ratio;
    oursPeak = std::max(oursPeak, a.peak);
    floorPeak = std::max(floorPeak, b.peak);
  }
  QStringList each;
  for (double r : ratios) each << QString::number(r, 'f', 2);
  std::printf("%-24s median of %d: ours %8.3f s | floor %8.3f s | %5.2fx time (rounds %s) | peak ours %.1f MiB, "
              "floor %.1f MiB%s\n",
              job.toUtf8().constData(), rounds, median(oursSeconds), median(floorSeconds), median(ratios),
              each.join(QLatin1Char(' ')).toUtf8().constData(), oursPeak, floorPeak, ok ? "" : " (FAILED)");
  std::fflush(stdout);
  return ok;
}

// A print benchmark run by its count of copies: "--floor N" runs floor(N), "--once N
// [output.pdf]" runs ours once; else the count given, or each of `counts`, is compared over
// the rounds. A count above `mostTyped` is more than a user can ask for in one job: its
// figures are marked and `beyond` says why.
struct CountedBench {
  QString name;
  QStringList counts;
  int mostTyped = INT_MAX;
  QString beyond;
  std::function<int(int count)> floor;
  std::function<int(int count, const QString& output)> once;
};

inline int countedMain(int argc, char** argv, const CountedBench& bench) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (argc > 2 && std::strcmp(argv[1], "--floor") == 0) {
    QGuiApplication app(argc, argv);
    return bench.floor(std::atoi(argv[2]));
  }
  QApplication qapp(argc, argv);
  QStringList args = QCoreApplication::arguments().mid(1);
  if (args.value(0) == QLatin1String("--once")) return bench.once(args.value(1).toInt(), args.value(2));
  const int rounds = takeRounds(args);
  const QStringList counts = args.isEmpty() ? bench.counts : QStringList{args[0]};
  bool ok = true, marked = false;
  for (const QString& count : counts) {
    QStringList ours{QStringLiteral("--once"), count};
    if (args.size() > 1) ours << QFileInfo(args[1]).absoluteFilePath();
    const bool beyond = count.toInt() > bench.mostTyped;
    marked = marked || beyond;
    const QString job = QStringLiteral("%1 %2%3").arg(bench.name, count, beyond ? QStringLiteral("*") : QString());
    ok = compare(job, rounds, ours, {QStringLiteral("--floor"), count}) && ok;
  }
  if (marked) std::printf("* %s\n", bench.beyond.toUtf8().constData());
  return ok ? 0 : 1;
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

// Lets the windows shown so far paint, as they have when a user gives the command a job
// times: a job's timer should not count the first painting of a window opened just before.
inline void paintShownWindows() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// Closes the shell without the save question: the benchmark's layout is thrown away.
template <class T>
void closeShell(shell::STANDARDSHELLWINDOW* shellWindow, T* designer) {
  if (designer) designer->DOC.LCHANGE = false;
  shellWindow->LQUITING = true;
  delete shellWindow;
}

}  // namespace benchkit
