// Prints 999 copies (the most the print dialog's three digits take) of a bookmark layout (a
// text block, a turned text and a picture) from the bookmark designer through its print
// command, five to a sheet, into a PDF file, and reports the time, the peak memory of the
// process and the PDF's size. Every copy is a fresh recording of the layout, as in a real run.
// Two cases: "plain", and "background", the same layout over a 1200 x 1200 photo on the
// background layer; without a case both run. Beside each runs its floor: the same pictures
// and words at the same places, written straight through QPdfWriter and put in place as the
// program puts its PDF. Both PDFs must show
// every bookmark's words in its own bookmark, where the layout puts them. Ours and the floor
// run by turns, each in a process of its own, five rounds unless told. More than 999 copies
// are typed past the field's limit and said so.
//
//   bench_bookmarks [copies [plain|background [output.pdf]]] [--rounds N]

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QLineEdit>

#include <cstdio>
#include <cstring>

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

// The most copies the dialog's field lets a user type.
constexpr int kMostTyped = 999;

// Five bookmarks a sheet; the form gives each one's corner from the sheet's bottom edge.
benchkit::Sheets bookmarkSheets(int copies) {
  benchkit::Sheets sheets;
  sheets.copies = copies;
  sheets.perPage = 5;
  sheets.slot = [](int n) { return QRectF(0.25 + n * 1.6, 11 - 2.0 - 6.5, 2.0, 6.5); };
  return sheets;
}

// The bookmark's text block and turned text, canvas pixels with y upward.
const QRect kBlockField(10, 460, 124, 100);
const QRect kTurnedField(110, 40, 30, 240);

// A bookmark's canvas in its slot: the bookmark printer puts a copy half an inch narrower and
// lower than the form's at the form's bottom-left corner, on the printable area that starts a
// quarter inch in; so the 144 x 576 canvas's corner stands a quarter inch into the bookmark.
const benchkit::Canvas kBookmarkCanvas{QPointF(18, 18), 0.75, 576};

// Every bookmark shows its text block and its turned text where the layout puts them: the
// block's first word inside its 3-pixel border, the turned text's line top 3 pixels inside
// its field's right edge (the field's border and inset), centred along it.
const benchkit::CopyCheck& bookmarkCheck() {
  static const benchkit::CopyCheck check = benchkit::wantPlaced(
      [](int) {
        return QStringLiteral("Reading is dreaming with open eyes Stationcraft bookmark").split(QLatin1Char(' '));
      },
      [](int) {
        const QRectF turned = kBookmarkCanvas.frame(kTurnedField);
        return QList<benchkit::Placed>{
            {{QStringLiteral("Reading")}, kBookmarkCanvas.in(kBookmarkCanvas.frame(kBlockField), QPointF(3, 3))},
            {{QStringLiteral("Stationcraft"), QStringLiteral("bookmark")},
             QPointF(turned.right() - 3 * kBookmarkCanvas.scale, turned.center().y()),
             Qt::AlignRight | Qt::AlignVCenter}};
      });
  return check;
}

// The floor: the same picture, text block and turned text at the same places, the photo
// under them in the background case. The program prints the 144 x 576 canvas at 96 to the
// inch from a corner a quarter inch into the bookmark.
int printFloor(int copies, bool background) {
  const QImage picture = makePicture();
  const QImage photo = background ? makePhoto() : QImage();
  benchkit::FloorJob job;
  static_cast<benchkit::Sheets&>(job) = bookmarkSheets(copies);
  const QFont text = benchkit::floorFont(QStringLiteral("Liberation Serif"), 14);
  const QFont turned = benchkit::floorFont(QStringLiteral("Liberation Sans"), 9.75, true);
  job.draw = [&](QPainter& p, int, const QRectF& slot) {
    const double pt = slot.width() / 144;  // the slot is 2 in wide
    const auto at = [&](double x, double y, double w, double h) {
      return QRectF(slot.x() + (18 + x * 0.75) * pt, slot.y() + (18 + (576 - y - h) * 0.75) * pt, w * 0.75 * pt,
                    h * 0.75 * pt);
    };
    if (background) p.drawImage(at(0, 0, 144, 576), photo);
    p.drawImage(at(12, 300, 120, 120), picture);
    p.setFont(text);
    // The text block keeps 2.25 pt clear of its frame.
    p.drawText(at(10, 460, 124, 100).adjusted(2.25 * pt, 2.25 * pt, -2.25 * pt, 0), Qt::TextWordWrap,
               QStringLiteral("Reading is dreaming with open eyes"));
    // The turned text, reading down, centred along its frame.
    p.setFont(turned);
    p.translate(slot.x() + 111.75 * pt, slot.y() + 278.25 * pt);
    p.rotate(90);
    p.drawText(QPointF(0, 0), QStringLiteral("Stationcraft bookmark"));
  };
  return benchkit::floorRun(job, bookmarkCheck());
}

int once(int copies, bool background, const QString& named) {
  shell::APP app;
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
  block.setGeometry(kBlockField.x(), kBlockField.y(), kBlockField.width(), kBlockField.height());
  d->DOC.ALAYOUT[2].descriptor = block;
  d->DOC.ALAYOUT[2].text = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs28 Reading is dreaming "
                                       "with open eyes\\par}");
  layouts::Descriptor turned = layouts::Descriptor::newRotText(0, 0, layouts::Turn::Right);
  turned.setGeometry(kTurnedField.x(), kTurnedField.y(), kTurnedField.width(), kTurnedField.height());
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

  const QString out = named.isEmpty() ? dir.filePath("bookmarks.pdf") : named;
  asker.answerDialog([&](QDialog& q) {
    auto& p = dynamic_cast<designers::BKPRINTDLG&>(q);
    asker.answerDialog([&](QDialog& setup) {
      auto& s = dynamic_cast<QPrintDialog&>(setup);
      s.printer()->setOutputFormat(QPrinter::PdfFormat);
      s.printer()->setOutputFileName(out);
      return 1;
    });
    p.PUSHBUTTON2->click();
    // Past the field's three digits only for a count no user can type.
    if (copies > kMostTyped) p.SINGLELINEEDIT1->setMaxLength(6);
    p.SINGLELINEEDIT1->setText(QString::number(copies));
    p.PUSHBUTTON1->click();
    return p.result();
  });
  benchkit::paintShownWindows();
  QElapsedTimer timer;
  timer.start();
  d->PRINTIT();
  const double seconds = timer.elapsed() / 1000.0;
  std::printf("PDF %.1f MiB\n", QFileInfo(out).size() / 1048576.0);
  benchkit::Figures f = benchkit::finish(seconds, out, bookmarkSheets(copies), bookmarkCheck());
  if (d->NCARDS != copies && f.fault.isEmpty())
    f.fault = QStringLiteral("%1 copies asked, not %2").arg(d->NCARDS).arg(copies);
  benchkit::printFigures(f);
  benchkit::closeShell(shellWindow, d);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (argc > 3 && std::strcmp(argv[1], "--floor") == 0) {
    QGuiApplication app(argc, argv);
    return printFloor(std::atoi(argv[2]), std::strcmp(argv[3], "background") == 0);
  }
  QApplication qapp(argc, argv);
  QStringList args = QCoreApplication::arguments().mid(1);
  if (args.value(0) == QLatin1String("--once"))
    return once(args.value(1).toInt(), args.value(2) == QLatin1String("background"), args.value(3));
  const int rounds = benchkit::takeRounds(args);
  const int copies = args.isEmpty() ? kMostTyped : args[0].toInt();
  const QStringList cases = args.size() > 1 ? QStringList{args[1]} : QStringList{"plain", "background"};
  bool ok = true;
  for (const QString& which : cases) {
    if (which != QLatin1String("plain") && which != QLatin1String("background")) {
      std::fprintf(stderr, "no case %s: plain or background\n", qPrintable(which));
      return 2;
    }
    QStringList ours{QStringLiteral("--once"), QString::number(copies), which};
    if (args.size() > 2) ours << QFileInfo(args[2]).absoluteFilePath();
    const QString job =
        QStringLiteral("bookmarks %1 %2%3").arg(which).arg(copies).arg(copies > kMostTyped ? "*" : "");
    ok = benchkit::compare(job, rounds, ours, {QStringLiteral("--floor"), QString::number(copies), which}) && ok;
  }
  if (copies > kMostTyped) std::printf("* more copies than the dialog's three digits let a user ask for\n");
  return ok ? 0 : 1;
}
