// Prints 1,000 copies of a design with a text and a picture, five to a sheet, into a PDF
// file and reports pages per second and the peak memory of the process: once with a plain
// picture, once with a second picture ANDed over it (a layer composited at the PDF's
// 1200 dpi). Each PDF's text is read back: every copy's words must stand in its own slot,
// where the design puts them.
//
//   bench_print [copies] [plain|combined]

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <sys/resource.h>

#include <cstdio>

#include "benchkit.h"
#include "draw/recording.h"
#include "print/printingdevice.h"
#include "printrun/nupprinter.h"

namespace {

std::unique_ptr<draw::Recording> design(const QImage& picture, bool combined) {
  auto rec = std::make_unique<draw::Recording>(QSize(144, 576), 96);
  QPainter p(rec.get());
  p.drawImage(QRectF(12, 120, 120, 120), picture);
  if (combined) {
    p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    p.drawImage(QRectF(40, 150, 60, 60), picture.mirrored());
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  }
  QFont f(QStringLiteral("Liberation Serif"));
  f.setPointSize(14);
  p.setFont(f);
  p.drawText(QRectF(10, 20, 124, 80), Qt::TextWordWrap, QStringLiteral("Reading is dreaming with open eyes"));
  p.translate(130, 300);
  p.rotate(90);
  p.drawText(QPointF(0, 0), QStringLiteral("Stationcraft bookmark"));
  return rec;
}

class BenchPrinter : public printing::NupPrinter {
 public:
  BenchPrinter(print::PRINTINGDEVICE& d, int copies, const QImage& picture, bool combined)
      : NupPrinter("Bookmarks", d, form(), copies, printing::PrintAdjustment{}), picture_(picture), combined_(combined) {}
  static printing::SlotForm form() {
    printing::SlotForm f;
    f.NSUB = 5;
    f.X = {0.25, 1.85, 3.45, 5.05, 6.65};
    f.Y = {2.0, 2.0, 2.0, 2.0, 2.0};
    f.SUBW = 2.0;
    f.SUBH = 6.5;
    return f;
  }

 protected:
  std::unique_ptr<draw::Recording> METAGET() override { return design(picture_, combined_); }

 private:
  QImage picture_;
  bool combined_;
};

// Five bookmarks a sheet, each one's corner given from the sheet's bottom edge.
benchkit::Sheets sheets(int copies) {
  benchkit::Sheets s;
  s.copies = copies;
  s.perPage = 5;
  s.slot = [](int n) {
    const printing::SlotForm f = BenchPrinter::form();
    return QRectF(f.X[n], 11 - f.Y[n] - f.SUBH, f.SUBW, f.SUBH);
  };
  return s;
}

// The inset rule puts a copy half an inch narrower and lower than the form's at the form's
// bottom-left corner, on a printable area a quarter inch in: the 144 x 576 design's corner
// stands a quarter inch into its slot, 0.75 pt a pixel.
const benchkit::Canvas kDesign{QPointF(18, 18), 0.75, 576};

// Every copy shows its text and its turned words where the design draws them: the text's
// first word at its rectangle's corner; the turned words reading down from (130, 300), their
// glyphs' tops an ascent of the 14 pt font right of that point.
const benchkit::CopyCheck& words() {
  static const benchkit::CopyCheck check = benchkit::wantPlaced(
      [](int) {
        return QStringLiteral("Reading is dreaming with open eyes Stationcraft bookmark").split(QLatin1Char(' '));
      },
      [ascent = benchkit::fontMeasures(QStringLiteral("Liberation Serif"), 14).ascent](int) {
        return QList<benchkit::Placed>{
            {{QStringLiteral("Reading")}, kDesign.corner + QPointF(10, 20) * kDesign.scale},
            {{QStringLiteral("Stationcraft")},
             kDesign.corner + QPointF(130, 300) * kDesign.scale + QPointF(ascent, 0),
             Qt::AlignRight | Qt::AlignTop}};
      });
  return check;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int copies = argc > 1 ? std::atoi(argv[1]) : 1000;
  const QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
  QTemporaryDir dir;

  QImage picture(200, 200, QImage::Format_RGB32);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x) picture.setPixel(x, y, qRgb(x, y, (x * y) % 256));

  bool ok = true;
  for (const bool combined : {false, true}) {
    const char* name = combined ? "combined" : "plain";
    if (!only.isEmpty() && only != QLatin1String(name)) continue;
    const QString out = dir.filePath(QStringLiteral("%1.pdf").arg(name));
    print::PRINTINGDEVICE device;
    device.setPdfFile(out);
    BenchPrinter printer(device, copies, picture, combined);
    QElapsedTimer timer;
    timer.start();
    const bool done = printer.START();
    ok = ok && done;
    const double seconds = timer.elapsed() / 1000.0;
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%-8s copies %d, pages %d, %.2f s, %.1f pages/s, %.1f copies/s, peak memory %.1f MB, PDF %.1f MB%s\n",
                name, copies, printer.pagesPrinted(), seconds, printer.pagesPrinted() / seconds, copies / seconds,
                usage.ru_maxrss / 1024.0, QFileInfo(out).size() / 1048576.0, done ? "" : " (FAILED)");
    const QString fault = benchkit::checkText(out, sheets(copies), words());
    if (!fault.isEmpty()) std::printf("  TEXT WRONG: %s\n", fault.toUtf8().constData());
    ok = ok && fault.isEmpty();
    std::fflush(stdout);
  }
  return ok ? 0 : 1;
}
