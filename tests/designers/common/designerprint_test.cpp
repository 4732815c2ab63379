// The bookmark designer printing a real layout (a text block, a turned text and a picture)
// into a PDF file through its print command.

#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <map>
#include <set>

#include "support/kindshell.h"

#include "db/table.h"
#include "designers/bookmarks/bookmarks.h"
#include "draw/recording.h"
#include "files/datafolder.h"
#include "gui/ask.h"
#include "gui/runtime.h"
#include "layouts/formats.h"
#include "layouts/preferences.h"
#include "support/testtables.h"
#include "print/printingdevice.h"
#include "printing/printabort.h"
#include "designers/bookmarks/bkprintdlg.h"
#include "shell/mytoolbar.h"
#include "shell/shellapp.h"
#include "shell/shellmenu.h"
#include "shell/standardshellwindow.h"
#include "support/formstable.h"
#include "support/pdfwords.h"

using namespace designers;
using layouts::Descriptor;

namespace {

constexpr int kBookmarksItem = 27627;
constexpr double kPt = 72.0;
constexpr double kTol = 0.72;  // 0.01 inch
const double kX[5] = {0.25, 1.85, 3.45, 5.05, 6.65};
constexpr double kY = 2.0;
// The canvas is 144 x 576 pixels; a copy prints 1.5 x 6 inches, its design size at 96 dpi.
constexpr double kCopyW = 1.5, kCopyH = 6.0;
const QRect kPicture(20, 300, 100, 80);  // canvas widget pixels

// A 5-up bookmark form of 2 x 6.5 inch copies on a Letter sheet.
bool writeBookmarkForm(const QString& path) {
  formstable::Form f{.FOID = "BK01", .FODE = "Bookmarks 5 up", .FORI = "P", .FSID = "S", .FHIG = 11, .FWID = 8.5,
                     .SUBH = 6.5, .SUBW = 2.0, .NSUB = 5, .SCAL = 1, .XDEV = 0, .YDEV = 0, .SDEV = 0, .SHIG = 576,
                     .SWID = 144};
  for (double x : kX) f.copies.emplace_back(x, kY);
  return formstable::write(path, {f});
}

class DesignerPrint : public KindShell {
 protected:
  void SetUp() override {
    useKind("BOOKMARKS", designers::registerBookmarks);
    startShell(writeBookmarkForm, QSize(1000, 800));
    if (HasFatalFailure()) return;
    d = openLayout();
    ASSERT_NE(d, nullptr);
  }

  // A new bookmark with a text block, a turned text field and a picture.
  BOOKMARKS* openLayout() {
    asker.answerDialog([](QDialog& q) {
      q.findChild<QPushButton*>("PUSHBUTTON5")->click();
      return q.result();
    });
    shell->MENU()->item(kBookmarksItem)->trigger();
    const auto& list = shell->ACHILDWINDOWS();
    auto* b = list.isEmpty() ? nullptr : qobject_cast<BOOKMARKS*>(list.last());
    if (!b) return nullptr;
    QImage red(40, 40, QImage::Format_RGB32);
    red.fill(QColor(200, 30, 30));
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 20; ++x) red.setPixelColor(x, y, QColor(20, 40, 210));
    EXPECT_TRUE(red.save(dir.filePath("picture.bmp"), "BMP"));

    Descriptor picture = Descriptor::newImage(0, 0);
    picture.setGeometry(kPicture.x(), 576 - kPicture.bottom() - 1, kPicture.width(), kPicture.height());
    picture.set(73, 'S');
    b->DOC.ALAYOUT[1].descriptor = picture;
    b->DOC.ALAYOUT[1].text = dir.filePath("picture.bmp");
    Descriptor block = Descriptor::newTextBlock(0, 0);
    block.setGeometry(10, 480, 124, 60);
    b->DOC.ALAYOUT[2].descriptor = block;
    b->DOC.ALAYOUT[2].text = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Copy\\par}");
    Descriptor turned = Descriptor::newRotText(0, 0, layouts::Turn::Right);
    turned.setGeometry(100, 100, 30, 150);
    b->DOC.ALAYOUT[3].descriptor = turned;
    b->DOC.ALAYOUT[3].text = QStringLiteral("Turned");
    b->RELOAD_();
    b->FORMVIEW();
    return b;
  }

  // "&Setup" chooses the PDF file `pdf`; then the count, the adjustments and "&Print".
  void answerPrint(const QString& pdf, int count, int nhadj = 0, int nsadj = 0,
                   std::function<void()> beforePrint = {}) {
    asker.answerDialog([=, this](QDialog& q) {
      auto& p = dynamic_cast<designers::BKPRINTDLG&>(q);
      asker.answerDialog([pdf](QDialog& setup) {
        auto& s = dynamic_cast<QPrintDialog&>(setup);
        s.printer()->setOutputFormat(QPrinter::PdfFormat);
        s.printer()->setOutputFileName(pdf);
        return 1;
      });
      p.PUSHBUTTON2->click();
      p.SINGLELINEEDIT1->setText(QString::number(count));
      p.NHADJ = nhadj;
      p.NSADJ = nsadj;
      if (beforePrint) beforePrint();
      p.PUSHBUTTON1->click();
      return p.result();
    });
  }

  // Where the text lies in a copy played at (1 in, 1 in) straight onto a PDF page.
  testutil::PdfWord reference() {
    print::PRINTINGDEVICE device;
    device.setPdfFile(dir.filePath("reference.pdf"));
    {
      QPainter p(&device.printer());
      const double dpi = device.printer().logicalDpiX();
      d->METAGET()->play(p, QRectF(dpi, dpi, kCopyW * dpi, kCopyH * dpi));
    }
    const auto pages = testutil::pdfWords(dir.filePath("reference.pdf"));
    for (const auto& w : pages.at(0).words)
      if (w.text == "Copy") return w;
    ADD_FAILURE() << "no text in the reference";
    return {};
  }
  // The height of "Copy" set in 12-point Arial directly.
  double designHeight() {
    print::PRINTINGDEVICE device;
    device.setPdfFile(dir.filePath("font.pdf"));
    {
      QPainter p(&device.printer());
      QFont f(QStringLiteral("Arial"));
      f.setPointSize(12);
      p.setFont(f);
      p.drawText(QPointF(1000, 1000), QStringLiteral("Copy"));
    }
    const auto w = testutil::pdfWords(dir.filePath("font.pdf")).at(0).words.at(0);
    return w.yMax - w.yMin;
  }

  static std::vector<testutil::PdfWord> named(const testutil::PdfPage& page, const QString& text) {
    std::vector<testutil::PdfWord> out;
    for (const auto& w : page.words)
      if (w.text == text) out.push_back(w);
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.xMin < b.xMin; });
    return out;
  }

  // Every copy's text where the form puts the copy, moved by `h` inches and scaled by `s`
  // about the copy's bottom-left corner.
  void expectCopies(const testutil::PdfPage& page, const testutil::PdfWord& ref, int count, double h, double s,
                    double height) {
    const auto words = named(page, "Copy");
    ASSERT_EQ(int(words.size()), count);
    // The reference copy's bottom-left corner is at (1 in, 1 in + 6 in) from the page's top-left.
    const double dx = ref.xMin - kPt, dyTop = ref.yMin - (kPt + kCopyH * kPt);
    const double dyBottom = ref.yMax - (kPt + kCopyH * kPt);
    for (int i = 0; i < count; ++i) {
      // The inset rule: the slot a quarter inch inside the form's place for the copy.
      const double left = (kX[i] + 0.25 + h) * kPt;
      const double bottom = (11.0 - 0.25 - kY) * kPt;
      EXPECT_NEAR(words[size_t(i)].xMin, left + s * dx, kTol) << "copy " << i + 1;
      EXPECT_NEAR(words[size_t(i)].yMin, bottom + s * dyTop, kTol) << "copy " << i + 1;
      EXPECT_NEAR(words[size_t(i)].yMax, bottom + s * dyBottom, kTol) << "copy " << i + 1;
      EXPECT_NEAR(words[size_t(i)].yMax - words[size_t(i)].yMin, s * height, kTol) << "copy " << i + 1;
    }
  }

  BOOKMARKS* d = nullptr;
};

}  // namespace

TEST_F(DesignerPrint, SevenBookmarksOnAFiveUpFormPrintTwoPagesAtTheCopyPositions) {
  const auto ref = reference();
  const double height = designHeight();
  EXPECT_NEAR(ref.yMax - ref.yMin, height, kTol);  // the recording keeps the design's font size
  const QString pdf = dir.filePath("seven.pdf");
  answerPrint(pdf, 7);
  // The shell's Print button reaches the window's print command by name.
  auto* print = shell->shellToolBar()->button(13117);
  ASSERT_NE(print, nullptr);
  ASSERT_TRUE(print->isEnabled());
  print->click();
  ASSERT_EQ(asker.asked.size(), 3u);  // the layout selection, the print dialog, its setup
  EXPECT_EQ(d->NCARDS, 7);
  EXPECT_EQ(d->NMODE, Designer::PreviewMode);
  EXPECT_FALSE(d->isPrinting());
  const auto pages = testutil::pdfWords(pdf);
  ASSERT_EQ(pages.size(), 2u);
  expectCopies(pages[0], ref, 5, 0.0, 1.0, height);
  expectCopies(pages[1], ref, 2, 0.0, 1.0, height);
  EXPECT_EQ(named(pages[0], "Turned").size(), 5u);
  EXPECT_EQ(named(pages[1], "Turned").size(), 2u);
}

TEST_F(DesignerPrint, WithoutAPrinterTheDialogSaysSoAndKeepsWhatWasTypedAndTheChoiceStaysForTheNextPrint) {
  const QString pdf = dir.filePath("kept.pdf");
  bool stayedOpen = false;
  QString typed;
  asker.answerDialog([&, this](QDialog& q) {
    auto& p = dynamic_cast<designers::BKPRINTDLG&>(q);
    p.SINGLELINEEDIT1->setText(QStringLiteral("7"));
    // No printer and no PDF file chosen yet: the dialog says so and stays.
    asker.answer(gui::Ok);
    p.PUSHBUTTON1->click();
    stayedOpen = p.result() != 1;
    typed = p.SINGLELINEEDIT1->text();
    asker.answerDialog([pdf](QDialog& setup) {
      auto& s = dynamic_cast<QPrintDialog&>(setup);
      s.printer()->setOutputFormat(QPrinter::PdfFormat);
      s.printer()->setOutputFileName(pdf);
      return 1;
    });
    p.PUSHBUTTON2->click();
    p.PUSHBUTTON1->click();
    return p.result();
  });
  d->PRINTIT();
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(typed, "7");
  ASSERT_GE(asker.asked.size(), 3u);
  EXPECT_EQ(asker.asked[asker.asked.size() - 2].caption, printing::kNoPrinterCaption);
  EXPECT_EQ(testutil::pdfWords(pdf).size(), 2u);

  // The next print goes to the same file without a setup.
  QFile::remove(pdf);
  asker.answerDialog([](QDialog& q) {
    auto& p = dynamic_cast<designers::BKPRINTDLG&>(q);
    p.SINGLELINEEDIT1->setText(QStringLiteral("3"));
    p.PUSHBUTTON1->click();
    return p.result();
  });
  d->PRINTIT();
  const auto pages = testutil::pdfWords(pdf);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(named(pages[0], "Copy").size(), 3u);
}

TEST_F(DesignerPrint, SixteenStepsMoveEveryCopyHalfAnInchAndFivePercentScalesIt) {
  const auto ref = reference();
  const double height = designHeight();
  answerPrint(dir.filePath("moved.pdf"), 5, 16);
  d->PRINTIT();
  answerPrint(dir.filePath("scaled.pdf"), 5, 0, 5);
  d->PRINTIT();
  const auto moved = testutil::pdfWords(dir.filePath("moved.pdf"));
  const auto scaled = testutil::pdfWords(dir.filePath("scaled.pdf"));
  ASSERT_EQ(moved.size(), 1u);
  ASSERT_EQ(scaled.size(), 1u);
  expectCopies(moved[0], ref, 5, 0.5, 1.0, height);
  expectCopies(scaled[0], ref, 5, 0.0, 1.05, height);
}

TEST_F(DesignerPrint, ThePicturePrintsAsTheCanvasShowsIt) {
  const QString pdf = dir.filePath("picture.pdf");
  answerPrint(pdf, 1);
  d->PRINTIT();
  const auto r = testutil::run("pdftoppm", {"-r", "96", "-png", "-singlefile", pdf, dir.filePath("page")});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QImage page(dir.filePath("page.png"));
  ASSERT_FALSE(page.isNull());
  const QImage screen = d->canvasWidget()->grab().toImage();
  ASSERT_EQ(screen.size(), QSize(144, 576));
  // Copy 1's canvas begins at (0.25 + 0.25 in, 11 - 2 - 0.25 - 6 in) on the page.
  const QPoint origin(48, 264);
  int compared = 0;
  for (int y = kPicture.top() + 4; y < kPicture.bottom() - 4; y += 6)
    for (int x = kPicture.left() + 4; x < kPicture.right() - 4; x += 6) {
      const QColor a = screen.pixelColor(x, y);
      const QColor b = page.pixelColor(origin + QPoint(x, y));
      if (qAbs(x - (kPicture.left() + kPicture.width() / 2)) < 4) continue;  // the colour edge
      if (qAbs(x - 100) < 30 && y > 190 && y < 260) continue;                  // the turned text's box
      ++compared;
      EXPECT_NEAR(a.red(), b.red(), 40) << x << "," << y;
      EXPECT_NEAR(a.green(), b.green(), 40) << x << "," << y;
      EXPECT_NEAR(a.blue(), b.blue(), 40) << x << "," << y;
    }
  EXPECT_GT(compared, 50);
  // Both halves of the picture are there.
  EXPECT_EQ(screen.pixelColor(kPicture.left() + 10, kPicture.top() + 40), QColor(20, 40, 210));
  EXPECT_EQ(screen.pixelColor(kPicture.right() - 10, kPicture.top() + 40), QColor(200, 30, 30));
}

// A turned, stretched picture on the background layer under the bookmark's own picture:
// twenty copies refer to one embedded image of each picture, and every copy prints pixel
// for pixel as a single copy does. At 100 dpi every slot starts on a whole pixel.
TEST_F(DesignerPrint, TwentyCopiesOverABackgroundPictureHoldEachPictureOnceAndPrintAlike) {
  QImage photo(300, 200, QImage::Format_RGB32);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 300; ++x) photo.setPixel(x, y, qRgb(x * 255 / 299, y * 255 / 199, (x / 30 + y / 20) % 2 ? 230 : 40));
  ASSERT_TRUE(photo.save(dir.filePath("photo.bmp"), "BMP"));
  Descriptor back = Descriptor::newImage(0, 0);
  back.setGeometry(0, 0, 144, 576);
  back.set(73, 'S');
  back.rotate();
  back.setLayer(layouts::Layer::Background);
  d->DOC.ALAYOUT[4].descriptor = back;
  d->DOC.ALAYOUT[4].text = dir.filePath("photo.bmp");
  d->RELOAD_();
  d->FORMVIEW();

  // Copy `copy` of the file (its slot a quarter inch inside the form's place), as 150 x 600
  // pixels at 100 dpi. Each page is rendered once for all its copies.
  std::map<QString, QImage> rendered;
  const auto copyOf = [&](const QString& pdf, int copy) {
    const QString page = QString::number(copy / 5 + 1);
    const QString prefix = dir.filePath(QFileInfo(pdf).baseName() + QStringLiteral("-page") + page);
    QImage& sheet = rendered[prefix];
    if (sheet.isNull()) {
      const auto r = testutil::run("pdftoppm", {"-r", "100", "-f", page, "-l", page, "-png", "-singlefile", pdf, prefix});
      EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
      sheet = QImage(prefix + ".png").convertToFormat(QImage::Format_RGB32);
    }
    return sheet.copy(qRound((kX[copy % 5] + 0.25) * 100), qRound((11 - 0.25 - kY - kCopyH) * 100), 150, 600);
  };
  const QString single = dir.filePath("single.pdf");
  answerPrint(single, 1);
  d->PRINTIT();
  const QImage reference = copyOf(single, 0);
  ASSERT_EQ(reference.size(), QSize(150, 600));
  // The background shows, turned: its squares alternate in blue down the copy's edge.
  EXPECT_GT(std::abs(qBlue(reference.pixel(146, 31)) - qBlue(reference.pixel(146, 91))), 120);

  const QString run = dir.filePath("twenty.pdf");
  answerPrint(run, 20);
  d->PRINTIT();
  ASSERT_EQ(d->NCARDS, 20);
  // Every image drawn in the file, by its size: how often drawn and as which objects.
  const auto list = testutil::run("pdfimages", {"-list", run});
  ASSERT_EQ(list.exitCode, 0) << list.err.toStdString();
  std::map<QString, std::pair<int, std::set<QString>>> drawn;
  for (const QString& line : QString::fromUtf8(list.out).split('\n').mid(2)) {
    const QStringList f = line.simplified().split(' ');
    if (f.size() < 12) continue;
    auto& entry = drawn[f[3] + "x" + f[4]];
    ++entry.first;
    entry.second.insert(f[10]);
  }
  ASSERT_EQ(drawn.count("200x300"), 1u) << list.out.toStdString();
  ASSERT_EQ(drawn.count("40x40"), 1u) << list.out.toStdString();
  EXPECT_EQ(drawn.size(), 2u) << list.out.toStdString();
  for (const auto& [size, entry] : drawn) {
    EXPECT_EQ(entry.first, 20) << size.toStdString();
    EXPECT_EQ(entry.second.size(), 1u) << size.toStdString() << " is embedded more than once";
  }
  for (int copy = 0; copy < 20; ++copy) {
    const QImage printed = copyOf(run, copy);
    ASSERT_EQ(printed.size(), reference.size());
    int differ = 0;
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 150; ++x) differ += printed.pixel(x, y) != reference.pixel(x, y);
    EXPECT_EQ(differ, 0) << "copy " << copy + 1;
  }
}

TEST_F(DesignerPrint, CancelStopsAfterTheCurrentCopyAndTheWindowStaysOpenMeanwhile) {
  const QString pdf = dir.filePath("cancel.pdf");
  bool refusedClose = false;
  bool sawProgress = false;
  answerPrint(pdf, 10, 0, 0, [&] {
    // Arrives with the first events the run lets through: after the first copy.
    QTimer::singleShot(0, d, [&] {
      auto* sub = qobject_cast<QMdiSubWindow*>(d->parentWidget());
      if (sub) refusedClose = !sub->close() && d->isPrinting();
      auto* progress = d->findChild<printing::PRINTABORT*>();
      sawProgress = progress && progress->isVisible() && progress->windowTitle() == "Printing . . .";
      if (progress) progress->PUSHBUTTON1->click();
    });
  });
  d->PRINTIT();
  EXPECT_TRUE(sawProgress);
  EXPECT_TRUE(refusedClose);
  EXPECT_FALSE(d->isPrinting());
  EXPECT_EQ(d->findChild<printing::PRINTABORT*>(), nullptr);
  const auto pages = testutil::pdfWords(pdf);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(named(pages[0], "Copy").size(), 1u);
  // No message for a run the user stopped.
  for (const auto& q : asker.asked) EXPECT_NE(q.kind, "message") << q.caption.toStdString();
}

TEST_F(DesignerPrint, ARecordingHoldsTheWholeLayoutAtCanvasSize) {
  const auto rec = d->METAGET();
  ASSERT_NE(rec, nullptr);
  EXPECT_EQ(rec->canvasSize(), QSize(144, 576));
  int texts = 0, pictures = 0;
  for (const auto& op : rec->operations()) {
    texts += op.kind == draw::Recording::Kind::Text;
    pictures += op.kind == draw::Recording::Kind::Picture;
  }
  EXPECT_GE(texts, 2);
  EXPECT_GE(pictures, 1);
  // Pictures first, texts over them.
  const auto& ops = rec->operations();
  EXPECT_EQ(ops.front().kind, draw::Recording::Kind::Picture);
  EXPECT_EQ(ops.back().kind, draw::Recording::Kind::Text);
}
