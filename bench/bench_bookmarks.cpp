// Prints 1,000 copies of a bookmark layout (a text block, a turned text and a picture) from
// the bookmark designer through its print command, five to a sheet, into a PDF file, and
// reports the time, pages per second, the peak memory of the process and the PDF's size.
// Every copy is a fresh recording of the layout, as in a real run. Two cases: "plain",
// and "background", the same layout over a 1200 x 1200 photo on the background layer.
// Without a case both are run, each in a process of its own so that each peak memory is
// its own. Each is reported beside its floor: the same bookmarks written straight through
// QPdfWriter.
//
//   bench_bookmarks [copies] [plain|background] [output.pdf]

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QLineEdit>
#include <sys/resource.h>

#include <cstdio>

#include "benchkit.h"
#include "designers/bookmarks/bookmarks.h"
#include "gui/ask.h"
#include "layouts/descriptor.h"
#include "designers/bookmarks/bkprintdlg.h"

namespace {

QImage makePicture() {
  QImage picture(200, 200, QImage::Format_RGB32);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x) picture.setPixel(x, y, qRgb(x, y, (x * y) % 256));
  return picture;
}

// A photo-like picture: smooth colour with fine grain, so it does not compress to nothing.
QImage makePhoto() {
  QImage photo(1200, 1200, QImage::Format_RGB32);
  for (int y = 0; y < 1200; ++y)
    for (int x = 0; x < 1200; ++x) {
      const int grain = ((x * 7919 + y * 104729) >> 3) % 17;
      photo.setPixel(x, y, qRgb((x / 5 + grain) % 256, (y / 5 + grain) % 256, ((x + y) / 10 + grain) % 256));
    }
  return photo;
}

// The floor: the same picture, text block and turned text at the same places of the 144 x
// 576 canvas (72 to the inch), the photo under them in the background case.
int floor(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const int copies = argc > 2 ? std::atoi(argv[2]) : 1000;
  const bool background = argc > 3 && std::strcmp(argv[3], "background") == 0;
  const QImage picture = makePicture();
  const QImage photo = background ? makePhoto() : QImage();
  QTemporaryDir dir;
  benchkit::FloorJob job;
  job.copies = copies;
  job.perPage = 5;
  job.slot = [](int n) { return QRectF(0.25 + n * 1.6, 2.0, 2.0, 6.5); };
  const QFont text = benchkit::floorFont(QStringLiteral("Liberation Serif"), 14);
  const QFont turned = benchkit::floorFont(QStringLiteral("Liberation Sans"), 10);
  job.draw = [&](QPainter& p, int, const QRectF& slot) {
    const double px = slot.width() / 144;
    const auto at = [&](double x, double y, double w, double h) {
      return QRectF(slot.x() + x * px, slot.y() + (576 - y - h) * px, w * px, h * px);
    };
    if (background) p.drawImage(at(0, 0, 144, 576), photo);
    p.drawImage(at(12, 300, 120, 120), picture);
    p.setFont(text);
    p.drawText(at(10, 460, 124, 100), Qt::TextWordWrap, QStringLiteral("Reading is dreaming with open eyes"));
    const QRectF t = at(110, 40, 30, 240);
    p.setFont(turned);
    p.translate(t.right(), t.top());
    p.rotate(90);
    p.drawText(QPointF(0, 0), QStringLiteral("Stationcraft bookmark"));
  };
  benchkit::printFloor(benchkit::writeFloor(job, dir.filePath("floor.pdf")));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (argc > 1 && std::strcmp(argv[1], "--floor") == 0) return floor(argc, argv);
  QApplication qapp(argc, argv);
  shell::APP app;
  const int copies = argc > 1 ? std::atoi(argv[1]) : 1000;
  const QString which = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
  if (which.isEmpty())
    return benchkit::runEachAlone({{QString::number(copies), "plain"}, {QString::number(copies), "background"}}) ? 0
                                                                                                                  : 1;
  const bool background = which == QLatin1String("background");
  if (!background && which != QLatin1String("plain")) {
    std::fprintf(stderr, "no case %s: plain or background\n", qPrintable(which));
    return 2;
  }
  QTemporaryDir dir;
  if (!benchkit::dataFolderWithForm(dir, benchkit::fiveUpBookmarks())) return 1;
  makePicture().save(dir.filePath("picture.bmp"), "BMP");
  makePhoto().save(dir.filePath("photo.bmp"), "BMP");

  gui::ScriptedAsker asker;
  designers::registerBookmarks();
  auto* shellWindow = benchkit::showShell(app);
  auto* d = benchkit::openDesigner<designers::BOOKMARKS>(*shellWindow, asker, 27627);
  if (!d) {
    std::fprintf(stderr, "no bookmark window\n");
    return 1;
  }
  layouts::Descriptor image = layouts::Descriptor::newImage(0, 0);
  image.setGeometry(12, 300, 120, 120);
  image.set(73, 'S');
  d->DOC.ALAYOUT[1].descriptor = image;
  d->DOC.ALAYOUT[1].text = dir.filePath("picture.bmp");
  layouts::Descriptor block = layouts::Descriptor::newTextBlock(0, 0);
  block.setGeometry(10, 460, 124, 100);
  d->DOC.ALAYOUT[2].descriptor = block;
  d->DOC.ALAYOUT[2].text = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs28 Reading is dreaming "
                                       "with open eyes\\par}");
  layouts::Descriptor turned = layouts::Descriptor::newRotText(0, 0, layouts::Turn::Right);
  turned.setGeometry(110, 40, 30, 240);
  d->DOC.ALAYOUT[3].descriptor = turned;
  d->DOC.ALAYOUT[3].text = QStringLiteral("Stationcraft bookmark");
  if (background) {
    layouts::Descriptor back = layouts::Descriptor::newImage(0, 0);
    back.setGeometry(0, 0, 144, 576);
    back.set(73, 'S');
    back.setLayer(layouts::Layer::Background);
    d->DOC.ALAYOUT[4].descriptor = back;
    d->DOC.ALAYOUT[4].text = dir.filePath("photo.bmp");
  }
  d->RELOAD_();

  const QString out = argc > 3 ? QString::fromLocal8Bit(argv[3]) : dir.filePath("bookmarks.pdf");
  asker.answerDialog([&](QDialog& q) {
    auto& p = dynamic_cast<designers::BKPRINTDLG&>(q);
    asker.answerDialog([&](QDialog& setup) {
      auto& s = dynamic_cast<QPrintDialog&>(setup);
      s.printer()->setOutputFormat(QPrinter::PdfFormat);
      s.printer()->setOutputFileName(out);
      return 1;
    });
    p.PUSHBUTTON2->click();
    p.SINGLELINEEDIT1->setMaxLength(5);
    p.SINGLELINEEDIT1->setText(QString::number(copies));
    p.PUSHBUTTON1->click();
    return p.result();
  });
  QElapsedTimer timer;
  timer.start();
  d->PRINTIT();
  const double seconds = timer.elapsed() / 1000.0;
  const bool ok = QFileInfo(out).size() > 0 && d->NCARDS == copies;
  benchkit::reportPrint(QStringLiteral("bookmarks %1 %2").arg(which).arg(copies), seconds, out, (copies + 4) / 5,
                        {QString::number(copies), which});
  std::printf("  PDF %.1f MiB%s\n", QFileInfo(out).size() / 1048576.0, ok ? "" : " (FAILED)");
  benchkit::closeShell(shellWindow, d);
  return ok ? 0 : 1;
}
