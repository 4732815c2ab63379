#include "print/printingdevice.h"
#include "printrun/pdfdevice.h"
#include "printrun/printer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPrinter>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "files/workfile.h"
#include "support/pdfwords.h"
#include "support/testutil.h"

using namespace print;

namespace {
// Writes its page number and how often it was asked; `pages` pages a job.
class CountingPrinter : public PRINTER {
 public:
  CountingPrinter(PageDevice& d, int pages) : PRINTER("Counting", d), pages_(pages) {}
  int exposed = 0;
  int abortAfter = 0;
  std::function<void(int)> onPage;

 protected:
  bool PRINTEREXPOSE(int page) override {
    ++exposed;
    HANDLE()->setFont(QFont(QStringLiteral("Liberation Sans"), 12));
    HANDLE()->drawText(QPointF(600, 600), QStringLiteral("Page%1").arg(page));
    if (onPage) onPage(page);
    if (abortAfter && exposed >= abortAfter) ABORT();
    return page < pages_;
  }

 private:
  int pages_;
};
}  // namespace

TEST(PrintingDevice, LetterPortraitUnlessTold) {
  PRINTINGDEVICE d;
  EXPECT_EQ(d.printer().pageLayout().pageSize().id(), QPageSize::Letter);
  EXPECT_EQ(d.ORIENTATION(), 1);
  d.ORIENTATION(2);
  EXPECT_EQ(d.ORIENTATION(), 2);
  d.setPaper(draw::TenthsMm{2032}, draw::TenthsMm{635});
  const QSizeF size = d.printer().pageLayout().pageSize().size(QPageSize::Inch);
  EXPECT_NEAR(size.width(), 2.5, 1e-6);
  EXPECT_NEAR(size.height(), 8.0, 1e-6);
}

TEST(PrintingDevice, APdfWithoutAFileIsNoValidPrinter) {
  PRINTINGDEVICE d;
  d.setPdfFile(QString());
  d.printer().setOutputFormat(QPrinter::PdfFormat);
  EXPECT_FALSE(d.ISVALID());
  CountingPrinter p(d, 1);
  EXPECT_FALSE(p.START());
  EXPECT_EQ(p.exposed, 0);
}

// A PDF file cannot make copies: the job repeats its pages itself.
TEST(Printer, RepeatsThePagesForTheCopiesOfTheDevice) {
  QTemporaryDir dir;
  PRINTINGDEVICE d;
  d.setPdfFile(dir.filePath("copies.pdf"));
  d.COPIES(3);
  ASSERT_TRUE(d.ISVALID());
  EXPECT_FALSE(d.makesCopies());
  CountingPrinter p(d, 2);
  ASSERT_TRUE(p.START());
  const auto pages = testutil::pdfWords(dir.filePath("copies.pdf"));
  ASSERT_EQ(pages.size(), 6u);
  QStringList texts;
  for (const auto& page : pages) texts << page.words.at(0).text;
  EXPECT_EQ(texts, QStringList({"Page1", "Page2", "Page1", "Page2", "Page1", "Page2"}));
}

TEST(Printer, AbortEndsTheJobAfterThePageInHand) {
  QTemporaryDir dir;
  PRINTINGDEVICE d;
  d.setPdfFile(dir.filePath("abort.pdf"));
  d.COPIES(5);
  CountingPrinter p(d, 1);
  p.abortAfter = 2;
  EXPECT_FALSE(p.START());
  EXPECT_TRUE(p.aborted());
  EXPECT_EQ(p.exposed, 2);
  EXPECT_EQ(testutil::pdfWords(dir.filePath("abort.pdf")).size(), 2u);
}

// A job to a PDF file that is killed at any page, or cannot write the file to its end (a full
// disk), leaves the file that had the name as it was, with the same rights, and says why it
// failed; what a killed job left beside it goes at the next print there; a job that runs to
// its end puts its own file in place. Both PDF devices: the printer's (a file chosen in the
// setup) and the one of a print without a window.
TEST(Printer, APdfFileIsReplacedOnlyByAJobThatWroteItWhole) {
  QTemporaryDir dir;
  const QString target = dir.filePath("out.pdf");
  const QByteArray earlier = "%PDF-1.4 the earlier file, which no failed job may touch\n%%EOF\n";
  constexpr int kPages = 4;
  struct Device {
    const char* what;
    std::function<std::unique_ptr<PageDevice>(const QString& file)> make;
  };
  const Device devices[] = {
      {"printer", [](const QString& file) {
         auto d = std::make_unique<PRINTINGDEVICE>();
         d->setPdfFile(file);
         return std::unique_ptr<PageDevice>(std::move(d));
       }},
      {"no window", [](const QString& file) { return std::unique_ptr<PageDevice>(std::make_unique<PdfDevice>(file)); }},
  };
  const auto others = [&] {
    QStringList names = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    names.removeAll("out.pdf");
    names.removeAll("link.pdf");
    return names;
  };
  for (const Device& device : devices) {
    ASSERT_TRUE(testutil::writeFile(target, earlier));
    ASSERT_TRUE(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    for (int killAt = 1; killAt <= kPages; ++killAt) {
      std::fflush(nullptr);
      const pid_t pid = ::fork();
      ASSERT_GE(pid, 0);
      if (pid == 0) {
        auto d = device.make(target);
        CountingPrinter p(*d, kPages);
        p.onPage = [killAt](int page) {
          if (page == killAt) ::kill(::getpid(), SIGKILL);
        };
        p.START();
        ::_exit(0);
      }
      int status = 0;
      ::waitpid(pid, &status, 0);
      EXPECT_TRUE(WIFSIGNALED(status)) << device.what << " " << killAt;
      EXPECT_EQ(testutil::readFile(target), earlier) << device.what << " killed at page " << killAt;
      // What the killed job wrote lies beside, hidden, as a work file of a process that has
      // ended; the next print into the folder, even one that fails, takes it away.
      EXPECT_EQ(others().size(), 1) << device.what << " killed at page " << killAt;
    }

    {
      auto d = device.make(target);
      CountingPrinter p(*d, kPages);
      testutil::FullDisk full(2000);
      EXPECT_FALSE(p.START()) << device.what;
      EXPECT_TRUE(p.outputError().startsWith(QDir::toNativeSeparators(target) + ": ")) << p.outputError().toStdString();
      EXPECT_TRUE(p.outputError().contains("the disk is full")) << p.outputError().toStdString();
      EXPECT_TRUE(p.outputKeptEarlier()) << device.what;
    }
    EXPECT_EQ(testutil::readFile(target), earlier) << device.what;
    EXPECT_TRUE(others().isEmpty()) << device.what;

    auto d = device.make(target);
    CountingPrinter p(*d, kPages);
    ASSERT_TRUE(p.START()) << device.what;
    EXPECT_TRUE(p.outputError().isEmpty());
    EXPECT_EQ(testutil::pdfWords(target).size(), size_t(kPages)) << device.what;
    const QFile::Permissions everyone = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                        QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther |
                                        QFile::ExeOther;
    EXPECT_EQ(QFile::permissions(target) & everyone, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup)
        << device.what;
    EXPECT_TRUE(others().isEmpty()) << device.what;

    // A link chosen as the file stays the link, and the file it leads to takes the job.
    const QString link = dir.filePath("link.pdf");
    QFile::remove(link);
    ASSERT_TRUE(QFile::link(target, link));
    ASSERT_TRUE(testutil::writeFile(target, earlier));
    auto linked = device.make(link);
    CountingPrinter again(*linked, 1);
    ASSERT_TRUE(again.START()) << device.what;
    EXPECT_TRUE(QFileInfo(link).isSymLink()) << device.what;
    EXPECT_EQ(testutil::pdfWords(target).size(), 1u) << device.what;
    EXPECT_TRUE(others().isEmpty()) << device.what;
  }
}

// Another party that can write the folder makes a job's work file name a link to a file of its
// choosing, once the job made it: neither PDF device writes through the link; the file it leads
// to and the earlier PDF stay as they were, no link takes the PDF's place, and the job says it
// failed.
TEST(Printer, APdfWorkFileNameMadeALinkIsNeverWrittenThrough) {
  QTemporaryDir dir, outside;
  const QString target = dir.filePath("out.pdf"), canary = outside.filePath("canary.pdf");
  const QByteArray earlier = "%PDF-1.4 the earlier file\n%%EOF\n", canaryBytes = "the outside file\n";
  ASSERT_TRUE(testutil::writeFile(target, earlier));
  ASSERT_TRUE(testutil::writeFile(canary, canaryBytes));
  const std::function<std::unique_ptr<PageDevice>()> devices[] = {
      [&] {
        auto d = std::make_unique<PRINTINGDEVICE>();
        d->setPdfFile(target);
        return std::unique_ptr<PageDevice>(std::move(d));
      },
      [&] { return std::unique_ptr<PageDevice>(std::make_unique<PdfDevice>(target)); },
  };
  for (const auto& make : devices) {
    int planted = 0;
    files::setWorkFileMadeHook([&](const QString& work) {
      planted += QFile::remove(work) && QFile::link(canary, work);
    });
    auto d = make();
    CountingPrinter p(*d, 3);
    const bool printed = p.START();
    files::setWorkFileMadeHook({});
    EXPECT_EQ(planted, 1);
    EXPECT_FALSE(printed);
    EXPECT_TRUE(p.outputError().contains("taken away")) << p.outputError().toStdString();
    EXPECT_EQ(testutil::readFile(canary), canaryBytes);
    EXPECT_FALSE(QFileInfo(target).isSymLink());
    EXPECT_EQ(testutil::readFile(target), earlier);
    for (const QFileInfo& f : QDir(dir.path()).entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
      if (f.isSymLink()) QFile::remove(f.filePath());
  }
}

namespace {
// Fills one inch square at (1 in, 2 in) of the page routine's area.
class SquarePrinter : public PRINTER {
 public:
  explicit SquarePrinter(PRINTINGDEVICE& d) : PRINTER("Square", d) {}

 protected:
  bool PRINTEREXPOSE(int) override {
    const draw::Dpi dpi = resolution();
    HANDLE()->fillRect(QRectF(dpi.x, 2 * dpi.y, dpi.x, dpi.y), Qt::black);
    return false;
  }
};

// The black pixels' bounds on page 1 of `pdf` rendered at 100 dpi.
QRect inkAt100(const QString& pdf, const QString& stem) {
  testutil::run(QStringLiteral("pdftoppm"), {"-r", "100", "-png", "-f", "1", "-l", "1", "-singlefile", pdf, stem});
  const QImage img(stem + QStringLiteral(".png"));
  QRect ink;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (qGray(img.pixel(x, y)) < 128) ink |= QRect(x, y, 1, 1);
  return ink;
}
}  // namespace

// Events wait between pages until the job's first page is done, and then until the
// interval has passed since they last came in.
TEST(Printer, EventsComeInAfterTheFirstPageAndThenOncePerInterval) {
  struct Case {
    const char* what;
    int interval;
    int pageMs;
    std::vector<int> arrivals;  // per page: the pages done when its event came in
  };
  // Put back for the cases after this one, also when an assertion ends it early.
  struct KeepInterval {
    int ms = PRINTER::eventInterval();
    ~KeepInterval() { PRINTER::setEventInterval(ms); }
  } keep;
  for (const Case& c : {Case{"every page", 0, 0, {1, 2, 3, 4}},
                        Case{"quick pages, long interval", 3600000, 0, {1, 4, 4, 4}},
                        Case{"pages slower than the interval", 1, 2, {1, 2, 3, 4}}}) {
    SCOPED_TRACE(c.what);
    PRINTER::setEventInterval(c.interval);
    QTemporaryDir dir;
    PRINTINGDEVICE d;
    d.setPdfFile(dir.filePath("events.pdf"));
    CountingPrinter p(d, 4);
    std::vector<int> arrivals(4, 0);
    p.onPage = [&](int page) {
      QMetaObject::invokeMethod(qApp, [&, page] { arrivals[size_t(page - 1)] = p.exposed; }, Qt::QueuedConnection);
      if (c.pageMs) QThread::msleep(ulong(c.pageMs));
    };
    ASSERT_TRUE(p.START());
    QCoreApplication::processEvents();
    EXPECT_EQ(arrivals, c.arrivals);
  }
}

// The page routine draws in the reference printable area, a quarter inch inside the paper,
// whatever margins the device has: the paper comes out the same.
TEST(Printer, EveryDeviceMarginPutsADrawingAtTheSamePlaceOnThePaper) {
  QTemporaryDir dir;
  for (const double margin : {0.0, 0.17, 0.25, 0.5}) {
    PRINTINGDEVICE d;
    const QString pdf = dir.filePath(QStringLiteral("m%1.pdf").arg(margin));
    d.setPdfFile(pdf);
    d.printer().setPageMargins(QMarginsF(margin, margin, margin, margin), QPageLayout::Inch);
    SquarePrinter p(d);
    ASSERT_TRUE(p.START()) << margin;
    // 1.25 in to 2.25 in across, 2.25 in to 3.25 in down, at 100 dpi.
    EXPECT_EQ(inkAt100(pdf, dir.filePath(QStringLiteral("m%1").arg(margin))), QRect(QPoint(125, 225), QSize(100, 100)))
        << margin;
    // The area is the letter page less a quarter inch on each side.
    EXPECT_EQ(p.HORZRES(), draw::Inches(8.0).pixelsTruncated(p.resolution().x)) << margin;
    EXPECT_EQ(p.VERTRES(), draw::Inches(10.5).pixelsTruncated(p.resolution().y)) << margin;
  }
}
