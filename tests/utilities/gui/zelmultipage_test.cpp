/*
 * Tests ZELMULTIPAGE, the multi-page document, at two levels. Against FakeLibrary, a
 * MultiPageLibrary that logs each call and clones pages into small images, it checks the
 * bookkeeping of lent pages and the order in which they are unlocked, the file closed and the
 * handle deleted. Against QtMultiPageLibrary and TiffPages, it makes real TIFF and GIF files with
 * the Python imaging library or with libtiff, edits them through the document, and reads the
 * result back both with the code under test and with that other reader. Those checks cover coding,
 * resolution, BigTIFF switching, undecodable pages, and writes that fail, are killed or are
 * redirected leaving the old file.
 */
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <csignal>
#include <fcntl.h>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <tiffio.h>
#include <unistd.h>

#include "files/workfile.h"
#include "support/testutil.h"
#include "utilities/gui/qtmultipagelibrary.h"
#include "utilities/gui/tiffpages.h"
#include "utilities/gui/zelmultipage.h"

using namespace utilities;

namespace {

// Logs every call; pages are pictures it makes on request.
class FakeLibrary : public MultiPageLibrary {
 public:
  QStringList log;
  bool failClone = false;
  // The name "missing" fails with a null handle and any other opens as 77; the create flag is
  // logged so a reopen can be checked.
  MultiHandle ZelMultiCreateFromFile(const QString& f, int create, int) override {
    log << QStringLiteral("open %1 %2").arg(f).arg(create);
    return f == "missing" ? 0 : 77;
  }
  int ZelMultiPageCount(MultiHandle) override { return 3; }
  void ZelMultiAddPage(MultiHandle, imagelib::Handle) override { log << "add"; }
  void ZelMultiInsPage(MultiHandle, imagelib::Handle, int p) override { log << QStringLiteral("ins %1").arg(p); }
  void ZelMultiDelPage(MultiHandle, int p) override { log << QStringLiteral("del %1").arg(p); }
  // pageOf remembers each cloned handle's page so the unlock log can name it; with failClone the
  // null handle stands for a page that could not be copied.
  imagelib::Handle ZelMultiClonePage(MultiHandle, int p) override {
    log << QStringLiteral("clone %1").arg(p);
    if (failClone) return 0;
    const imagelib::Handle h = imagelib::create(4, 4, 24);
    pageOf[h] = p;
    return h;
  }
  // The changed flag logs as 0 or 1, as in "unlock 1 1".
  void ZelMultiUnlockPage(MultiHandle, imagelib::Handle h, bool changed) override {
    log << QStringLiteral("unlock %1 %2").arg(pageOf.value(h)).arg(changed);
  }
  void ZelMultiClose(MultiHandle) override { log << "close"; }
  void ZelMultiDelete(MultiHandle) override { log << "delete"; }
  QMap<imagelib::Handle, int> pageOf;
};

struct Owner : ZelMultiPageOwner {
  QStringList events;
  void ONZELPAINTLIBMULTI(ZELMULTIPAGE&, const QString& e) override { events << e; }
};

}  // namespace

TEST(ZelMultiPage, DestroyUnlocksEveryLentPageInOrderThenClosesOnce) {
  FakeLibrary lib;
  Owner owner;
  std::unique_ptr<imaging::ZELPAINTLIB> a, b, c;
  {
    ZELMULTIPAGE doc(QStringLiteral("pages.tif"), &owner, &lib);
    // Lent in the order 0, 2, 1; the log below shows DESTROY unlocks them in that same order,
    // unchanged, before a single close and delete.
    a = doc.LOCKPAGEOWNED(0);
    b = doc.LOCKPAGEOWNED(2);
    c = doc.LOCKPAGEOWNED(1);
    lib.log.clear();
    doc.DESTROY();
    EXPECT_EQ(lib.log, (QStringList{"unlock 0 0", "unlock 2 0", "unlock 1 0", "close", "delete"}));
    EXPECT_FALSE(doc.ISVALID());
    EXPECT_TRUE(a->ISVALID());  // the images stay the caller's
    lib.log.clear();
    // A second DESTROY on the ended document makes no library call at all.
    doc.DESTROY();
    EXPECT_TRUE(lib.log.isEmpty());
    EXPECT_EQ(owner.events, (QStringList{"CREATEFROMFILE", "DESTROY"}));
  }
  // The document is gone; the images it lent can still be freed safely.
  a.reset();
  b.reset();
  c.reset();
  EXPECT_TRUE(lib.log.isEmpty());
}

TEST(ZelMultiPage, UnlockTakesBackOnlyLentPagesAndOnlyOnce) {
  FakeLibrary lib;
  ZELMULTIPAGE doc(QStringLiteral("pages.tif"), nullptr, &lib);
  auto page = doc.LOCKPAGEOWNED(1);
  // A clone is the caller's own copy and was never lent, so unlocking it logs nothing; the second
  // unlock of page logs nothing either, giving one entry in all.
  auto copy = doc.CLONEIMAGE(0);
  lib.log.clear();
  doc.UNLOCKPAGE(copy.get(), true);
  doc.UNLOCKPAGE(page.get(), true);
  doc.UNLOCKPAGE(page.get(), true);
  EXPECT_EQ(lib.log, QStringList{"unlock 1 1"});
  // A lent page whose image is freed goes back without its changes.
  auto other = doc.LOCKPAGEOWNED(2);
  lib.log.clear();
  // Freeing a lent image without unlocking it returns the page with changed 0 and drops it from
  // lockedPages.
  other.reset();
  EXPECT_EQ(lib.log, QStringList{"unlock 2 0"});
  EXPECT_TRUE(doc.lockedPages().isEmpty());
}

TEST(ZelMultiPage, APageThatCannotBeCopiedIsNeverLent) {
  FakeLibrary lib;
  lib.failClone = true;
  ZELMULTIPAGE doc(QStringLiteral("pages.tif"), nullptr, &lib);
  // A page whose clone fails still comes back as an object, but an invalid one, and is not
  // recorded as lent.
  auto page = doc.LOCKPAGEOWNED(5);
  ASSERT_TRUE(page);
  EXPECT_FALSE(page->ISVALID());
  EXPECT_TRUE(doc.lockedPages().isEmpty());
  lib.log.clear();
  doc.DESTROY();  // ends: nothing to unlock
  EXPECT_EQ(lib.log, (QStringList{"close", "delete"}));
}

TEST(ZelMultiPage, ClosedDocumentCallsNothingAndReopeningClosesFirst) {
  FakeLibrary lib;
  Owner owner;
  // A document built without a file makes no library call for any query or edit.
  ZELMULTIPAGE none(&owner, &lib);
  EXPECT_EQ(none.PAGECOUNT(), 0);
  EXPECT_EQ(none.LOCKPAGE(0), nullptr);
  EXPECT_EQ(none.CLONEIMAGE(0), nullptr);
  imaging::ZELPAINTLIB image(imagelib::create(2, 2, 24));
  none.ADDPAGE(image);
  none.DELETEPAGE(0);
  EXPECT_TRUE(lib.log.isEmpty());

  ZELMULTIPAGE doc(QStringLiteral("one.tif"), &owner, &lib);
  // CREATE on an open document first ends it, so the owner sees DESTROY before the second
  // CREATEFROMFILE, and the failed open is logged with create flag 1.
  EXPECT_FALSE(doc.CREATE(QStringLiteral("missing")));
  EXPECT_EQ(owner.events, (QStringList{"CREATEFROMFILE", "DESTROY", "CREATEFROMFILE"}));
  EXPECT_EQ(lib.log.last(), "open missing 1");
}

TEST(ZelMultiPage, RealTiffPagesAreCountedEditedAndWrittenBack) {
  QTemporaryDir dir;
  const QString file = dir.filePath("three.tif");
  // Three 8 × 6 pages of red, green and blue.
  const auto made = testutil::run(testutil::debianPython(),
                                  {"-c",
                                   "import sys; from PIL import Image\n"
                                   "p=[Image.new('RGB',(8,6),c) for c in ((255,0,0),(0,255,0),(0,0,255))]\n"
                                   "p[0].save(sys.argv[1], save_all=True, append_images=p[1:])",
                                   file});
  ASSERT_EQ(made.exitCode, 0) << made.err.constData();
  {
    ZELMULTIPAGE doc(file);
    ASSERT_TRUE(doc.ISVALID());
    EXPECT_EQ(doc.PAGECOUNT(), 3);
    auto page = doc.LOCKPAGEOWNED(1);
    ASSERT_TRUE(page && page->ISVALID());
    EXPECT_EQ(page->HANDLE().pixelColor(0, 0), QColor(0, 255, 0));
    // The handle is kept to show that INVERT edits the lent image in place rather than replacing
    // it.
    const imagelib::Handle lent = page->PDIBOBJECT();
    ASSERT_TRUE(page->INVERT());
    EXPECT_EQ(page->PDIBOBJECT(), lent);  // edited in place: it goes back as the page it was
    doc.UNLOCKPAGE(page.get(), true);
    // With the document's scope ending here, the file is written back as green-inverted-to-magenta
    // followed by red, the blue page gone: (0, 255, 0) inverted is (255, 0, 255).
    doc.DELETEPAGE(2);
  }
  // Written back: two pages, the second inverted; another reader agrees.
  ZELMULTIPAGE again(file);
  EXPECT_EQ(again.PAGECOUNT(), 2);
  auto second = again.CLONEIMAGE(1);
  EXPECT_EQ(second->HANDLE().pixelColor(3, 3), QColor(255, 0, 255));
  const auto read = testutil::run(testutil::debianPython(),
                                  {"-c",
                                   "import sys; from PIL import Image\n"
                                   "im=Image.open(sys.argv[1]); print(im.n_frames); im.seek(1); print(im.convert('RGB').getpixel((0,0)))",
                                   file});
  EXPECT_EQ(read.out.trimmed(), QByteArray("2\n(255, 0, 255)"));
}

TEST(ZelMultiPage, MissingFileIsNotValid) {
  Owner owner;
  // No library is passed; the owner still gets CREATEFROMFILE though the open fails.
  ZELMULTIPAGE doc(QStringLiteral("/nonexistent/nothing.tif"), &owner);
  EXPECT_FALSE(doc.ISVALID());
  EXPECT_EQ(owner.events, QStringList{"CREATEFROMFILE"});
}

namespace {

testutil::ProcessResult python(const QString& script, const QStringList& args) {
  return testutil::run(testutil::debianPython(), QStringList{"-c", script} + args);
}

// Each page's compression and resolution as another reader sees them, for each of `files`
// from one run of the reader (its start costs more than reading the files).
QList<QByteArray> describeEach(const QStringList& files) {
  // Prints one line per page: size, mode, compression and rounded dpi, then "--" after each file.
  const auto r = python(
      "import sys; from PIL import Image\n"
      "for f in sys.argv[1:]:\n"
      "  im=Image.open(f)\n"
      "  for i in range(im.n_frames):\n"
      "    im.seek(i); print(im.size, im.mode, im.info.get('compression'), tuple(round(float(d)) for d in im.info.get('dpi',(0,0))))\n"
      "  print('--')",
      files);
  EXPECT_EQ(r.exitCode, 0) << r.err.constData();
  QList<QByteArray> out;
  QByteArray one;
  // Lines gather until a "--" closes a file's entry, so the empty text after the last "--" adds no
  // entry.
  for (const QByteArray& line : r.out.split('\n')) {
    if (line == "--") {
      out << one.trimmed();
      one.clear();
    } else {
      one += line + '\n';
    }
  }
  return out;
}

// value(0) gives an empty array when the reader printed nothing.
QByteArray describe(const QString& file) { return describeEach({file}).value(0); }

// Runs `work` in a child process whose files may not grow past `bytes`.
int withFileSizeLimit(rlim_t bytes, const std::function<bool()>& work) {
  // The limit applies only in the forked child, so the test process itself can still write freely.
  const pid_t pid = ::fork();
  if (pid == 0) {
    // Ignoring SIGXFSZ turns a write past the limit into a failed write instead of killing the
    // child, so work gets to report the error.
    std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit lim {bytes, bytes};
    ::setrlimit(RLIMIT_FSIZE, &lim);
    ::_exit(work() ? 0 : 1);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  // 0 or 1 is work's answer; -1 means the child did not exit normally.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(ZelMultiPage, AFaxKeepsGroup4AndItsResolutionWhenAPageIsDeleted) {
  QTemporaryDir dir;
  const QString file = dir.filePath("fax.tif");
  // Three 1240 × 1754 one-bit pages with twelve bars each, lower on each page, Group 4 coded at
  // 300 dpi.
  const auto made = python(
      "import sys; from PIL import Image, ImageDraw\n"
      "pages=[]\n"
      "for n in range(3):\n"
      "  im=Image.new('1',(1240,1754),1); d=ImageDraw.Draw(im)\n"
      "  for k in range(12): d.rectangle((100+k*75,150+n*200,130+k*75,450+n*200),fill=0)\n"
      "  d.text((150,1500),'page %d'%n,fill=0); pages.append(im)\n"
      "pages[0].save(sys.argv[1],save_all=True,append_images=pages[1:],compression='group4',dpi=(300,300))",
      {file});
  ASSERT_EQ(made.exitCode, 0) << made.err.constData();
  const qint64 before = QFileInfo(file).size();
  {
    ZELMULTIPAGE doc(file);
    ASSERT_EQ(doc.PAGECOUNT(), 3);
    doc.DELETEPAGE(1);
    // After deleting page 1, index 1 is the former third page; two inversions leave its pixels as
    // they were, yet it is still written back as changed.
    auto page = doc.LOCKPAGEOWNED(1);  // an edited fax page stays a fax page
    ASSERT_TRUE(page->INVERT());
    ASSERT_TRUE(page->INVERT());
    doc.UNLOCKPAGE(page.get(), true);
  }
  // Bounded by twice the old size, which a re-coded bilevel page would exceed if it lost its Group
  // 4 coding.
  EXPECT_LE(QFileInfo(file).size(), 2 * before) << before;
  EXPECT_EQ(describe(file), "(1240, 1754) 1 group4 (300, 300)\n(1240, 1754) 1 group4 (300, 300)");
  ZELMULTIPAGE again(file);
  ASSERT_EQ(again.PAGECOUNT(), 2);
  // The former third page (n = 2) has its first bar at x 100..130, y 550..850, so (115, 675) lies
  // inside it and must be black.
  EXPECT_EQ(again.CLONEIMAGE(1)->HANDLE().pixelColor(115, 600 + 75), QColor(Qt::black));
}

TEST(ZelMultiPage, EveryPageKeepsItsCodingAndPixels) {
  QTemporaryDir dir;
  const struct {
    const char* mode;
    const char* coding;
    // The untouched second page must read back with the case's own mode and coding.
    QByteArray written;  // how another reader sees the edited page afterwards
  } cases[] = {
      {"RGB", "tiff_lzw", "RGB tiff_lzw"},
      {"RGB", "tiff_adobe_deflate", "RGB tiff_adobe_deflate"},
      {"L", "tiff_lzw", "L tiff_lzw"},
      {"RGB", "raw", "RGB tiff_lzw"},  // an edited page never goes back to raw pixels
  };
  // Every case's file made, edited and read back by one run of the other reader each.
  QStringList files, made;
  for (const auto& c : cases) {
    files << dir.filePath(QStringLiteral("%1-%2.tif").arg(c.mode, c.coding));
    // Each case adds file, mode and coding in turn, which the script takes back apart with the
    // strides a[0::3], a[1::3] and a[2::3].
    made << files.back() << c.mode << c.coding;
  }
  const auto wrote = python(
      "import sys; from PIL import Image\n"
      "a=sys.argv[1:]\n"
      "for f,mode,coding in zip(a[0::3],a[1::3],a[2::3]):\n"
      "  p=[Image.new(mode,(40,30),v) for v in ((200,10,10),(10,200,10))] if mode=='RGB' else "
      "[Image.new('L',(40,30),v) for v in (77,150)]\n"
      "  p[0].save(f,save_all=True,append_images=p[1:],compression=coding,dpi=(150,150))",
      made);
  ASSERT_EQ(wrote.exitCode, 0) << wrote.err.constData();
  for (const QString& file : files) {
    ZELMULTIPAGE doc(file);
    ASSERT_EQ(doc.PAGECOUNT(), 2);
    auto page = doc.LOCKPAGEOWNED(0);
    ASSERT_TRUE(page->INVERT());
    doc.UNLOCKPAGE(page.get(), true);
  }
  const QList<QByteArray> seen = describeEach(files);
  ASSERT_EQ(seen.size(), files.size());
  for (qsizetype i = 0; i < files.size(); ++i) {
    const auto& c = cases[i];
    // The untouched page keeps its own coding.
    EXPECT_EQ(seen[i], "(40, 30) " + c.written + " (150, 150)\n(40, 30) " + QByteArray(c.mode) + ' ' +
                           QByteArray(c.coding) + " (150, 150)")
        << c.coding;
    ZELMULTIPAGE again(files[i]);
    const bool rgb = QByteArray(c.mode) == "RGB";
    // The first page was inverted: (200, 10, 10) becomes (55, 245, 245) and grey 77 becomes 178;
    // the second stays as made.
    EXPECT_EQ(again.CLONEIMAGE(0)->HANDLE().pixelColor(5, 5), rgb ? QColor(55, 245, 245) : QColor(178, 178, 178));
    EXPECT_EQ(again.CLONEIMAGE(1)->HANDLE().pixelColor(5, 5), rgb ? QColor(10, 200, 10) : QColor(150, 150, 150));
  }
}

TEST(ZelMultiPage, LargeFilesAreWrittenAsBigTiffAndReadBackWhole) {
  QTemporaryDir dir;
  const QString file = dir.filePath("big.tif");
  QImage noise(300, 200, QImage::Format_RGB32);
  for (int y = 0; y < noise.height(); ++y)
    for (int x = 0; x < noise.width(); ++x) noise.setPixel(x, y, qRgb((x * 7919 + y * 104729) % 251, (x * y) % 253, (x ^ y) & 0xFF));
  // Five copies of one noise page with no extra settings.
  QList<TiffPages::Page> pages(5, TiffPages::Page{noise, {}});

  ASSERT_TRUE(TiffPages::write(file, pages));
  EXPECT_TRUE(testutil::readFile(file).startsWith(QByteArray("II*\0", 4)));  // small: classic TIFF
  // umask can only be read by setting it, so it is set to 0 and at once put back.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0);
  // The written file gets the mode a plain new file would, 0666 less the umask, rather than the
  // mode of a work file.
  EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);  // a new file, made as any other
  // The switch as a 4 GB file meets it, at a threshold the test can reach.
  const qint64 kept = TiffPages::bigTiffThreshold();
  // Lowered so the five pages pass the threshold; it is put back before the assertion so a failure
  // cannot leave the lowered value to other tests.
  TiffPages::setBigTiffThreshold(100000);
  const bool written = TiffPages::write(file, pages);
  TiffPages::setBigTiffThreshold(kept);
  ASSERT_TRUE(written);
  EXPECT_TRUE(testutil::readFile(file).startsWith(QByteArray("II+\0", 4)));
  ZELMULTIPAGE doc(file);
  ASSERT_EQ(doc.PAGECOUNT(), 5);
  // The last page reads back pixel for pixel, so the BigTIFF offsets lead to the right data.
  EXPECT_EQ(doc.CLONEIMAGE(4)->HANDLE().convertToFormat(QImage::Format_RGB32), noise);
  EXPECT_EQ(python("import sys; from PIL import Image; im=Image.open(sys.argv[1]); print(im.n_frames)", {file}).out.trimmed(),
            "5");
}

// Another party that can write the folder makes the work file's name a link to a file of its
// choosing, once the write made it: libtiff and the copied pages go only into the file made, the
// file the link leads to and the old TIFF stay as they were, and the write says it failed.
TEST(ZelMultiPage, ATiffWorkFileNameMadeALinkIsNeverWrittenThrough) {
  QTemporaryDir dir, outside;
  const QString file = dir.filePath("keep.tif"), canary = outside.filePath("canary.tif");
  QImage small(20, 20, QImage::Format_RGB32);
  small.fill(Qt::red);
  ASSERT_TRUE(TiffPages::write(file, {TiffPages::Page{small, {}}}));
  const QByteArray old = testutil::readFile(file), canaryBytes = "the outside file\n";
  ASSERT_TRUE(testutil::writeFile(canary, canaryBytes));
  const int source = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(source, 0);
  // A page with no image and directory 0 stands for a page copied as it is from directory 0 of the
  // source descriptor passed to write.
  TiffPages::Page copied{QImage(), {}};
  copied.directory = 0;
  const struct {
    const char* what;
    QList<TiffPages::Page> pages;
  } cases[] = {
      {"coded pages", {TiffPages::Page{small, {}}, TiffPages::Page{small, {}}}},
      {"a copied page and a coded one", {copied, TiffPages::Page{small, {}}}},
      {"copied pages only", {copied, copied}},
  };
  for (const auto& c : cases) {
    int planted = 0;
    // Once the work file exists, the hook deletes it and leaves a link to the canary under its
    // name; planted counts the swaps that worked.
    files::setWorkFileMadeHook([&](const QString& work) {
      planted += QFile::remove(work) && QFile::link(canary, work);
    });
    QString reason;
    const bool written = TiffPages::write(file, c.pages, &reason, source);
    files::setWorkFileMadeHook({});
    EXPECT_EQ(planted, 1) << c.what;
    EXPECT_FALSE(written) << c.what;
    // The write must notice that its work file was swapped, fail with that reason, and leave the
    // canary, the kept file and its type untouched.
    EXPECT_TRUE(reason.contains("taken away")) << c.what << ": " << reason.toStdString();
    EXPECT_EQ(testutil::readFile(canary), canaryBytes) << c.what;
    EXPECT_FALSE(QFileInfo(file).isSymLink()) << c.what;
    EXPECT_EQ(testutil::readFile(file), old) << c.what;
    // Links left behind are removed so the next case starts from a folder holding only the kept
    // file.
    for (const QFileInfo& f : QDir(dir.path()).entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
      if (f.isSymLink()) QFile::remove(f.filePath());
  }
  ::close(source);
}

TEST(ZelMultiPage, AWriteThatFailsOrIsKilledLeavesTheOldFileAndTheNextWriteNoWorkFile) {
  QTemporaryDir dir;
  const QString file = dir.filePath("keep.tif");
  QImage small(20, 20, QImage::Format_RGB32);
  small.fill(Qt::red);
  ASSERT_TRUE(TiffPages::write(file, {TiffPages::Page{small, {}}}));
  const QByteArray old = testutil::readFile(file);
  QImage noise(400, 400, QImage::Format_RGB32);
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 400; ++x) noise.setPixel(x, y, qRgb((x * 7919 + y * 104729) % 251, (x * y) % 253, x ^ y));
  // In a child limited to 100000 bytes per file, a 400 × 400 noise page cannot be written; the
  // child reports whether lastError names the file.
  const int code = withFileSizeLimit(100000, [&] {
    QtMultiPageLibrary library;
    const MultiHandle h = library.ZelMultiCreateFromFile(file, 0, 0);
    library.ZelMultiAddPage(h, imagelib::createFromImage(noise));
    library.ZelMultiClose(h);
    return library.lastError().contains("keep.tif");
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(testutil::readFile(file), old);
  const auto names = [&] { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); };
  // The failed write removed its work file: only the original remains.
  EXPECT_EQ(names(), QStringList{"keep.tif"});

  // Killed part-way: the old file stays, and what the write left beside it goes at the next
  // write into the folder.
  ASSERT_TRUE(testutil::killedAtFileSize(100000, [&] { TiffPages::write(file, {TiffPages::Page{noise, {}}}); }));
  EXPECT_EQ(testutil::readFile(file), old);
  EXPECT_EQ(names().size(), 2);
  // Any later write into the same folder clears what the killed write left.
  ASSERT_TRUE(TiffPages::write(dir.filePath("other.tif"), {TiffPages::Page{small, {}}}));
  EXPECT_EQ(names(), QStringList({"keep.tif", "other.tif"}));
}

TEST(ZelMultiPage, GifFramesArePagesAndAGifIsNeverWrittenBack) {
  QTemporaryDir dir;
  const QString file = dir.filePath("three.gif");
  const auto made = python(
      "import sys; from PIL import Image\n"
      "p=[Image.new('RGB',(8,6),c) for c in ((255,0,0),(0,255,0),(0,0,255))]\n"
      "p[0].save(sys.argv[1], save_all=True, append_images=p[1:], duration=100)",
      {file});
  ASSERT_EQ(made.exitCode, 0) << made.err.constData();
  const QByteArray old = testutil::readFile(file);
  QtMultiPageLibrary library;
  {
    ZELMULTIPAGE doc(file, nullptr, &library);
    ASSERT_EQ(doc.PAGECOUNT(), 3);
    // Each GIF frame is read as its own page with its own colour.
    EXPECT_EQ(doc.CLONEIMAGE(1)->HANDLE().pixelColor(0, 0), QColor(0, 255, 0));
    EXPECT_EQ(doc.CLONEIMAGE(2)->HANDLE().pixelColor(0, 0), QColor(0, 0, 255));
    auto page = doc.LOCKPAGEOWNED(1);
    ASSERT_TRUE(page->INVERT());
    doc.UNLOCKPAGE(page.get(), true);
  }
  EXPECT_EQ(testutil::readFile(file), old);  // neither thinned to one page nor turned into a TIFF
  // The changed page makes the document try to save, which is refused with an error that mentions
  // gif.
  EXPECT_TRUE(library.lastError().contains("gif")) << library.lastError().toStdString();
}

// A 4.4 GB write: four minutes here and 4.4 GB of disk, so it runs only when asked for.
TEST(ZelMultiPage, AFileOverFourGigabytesIsBigTiffAndReadsBackWhole) {
  if (qEnvironmentVariableIsEmpty("STN_BIG_TIFF_TEST")) GTEST_SKIP() << "set STN_BIG_TIFF_TEST=1 to run";
  QTemporaryDir dir(QDir::tempPath() + "/bigtiff-XXXXXX");
  const QString file = dir.filePath("huge.tif");
  // Each pixel takes 24 bits from a linear congruential sequence, so the pages are fully opaque
  // and have no large uniform areas.
  QImage noise(8192, 8192, QImage::Format_RGB32);
  quint32 seed = 1;
  for (int y = 0; y < noise.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(noise.scanLine(y));
    for (int x = 0; x < noise.width(); ++x) line[x] = 0xFF000000u | ((seed = seed * 1664525u + 1013904223u) >> 8);
  }
  QString reason;
  ASSERT_TRUE(TiffPages::write(file, QList<TiffPages::Page>(17, TiffPages::Page{noise, {}}), &reason))
      << reason.toStdString();
  EXPECT_GT(QFileInfo(file).size(), 4LL << 30);
  QFile head(file);
  ASSERT_TRUE(head.open(QIODevice::ReadOnly));
  EXPECT_EQ(head.read(4), QByteArray("II+\0", 4));
  EXPECT_EQ(TiffPages::storage(file).size(), 17);
  QImageReader reader(file);
  // The limit is in megabytes; 1024 lets the reader decode one 8192 × 8192 page.
  reader.setAllocationLimit(1024);
  EXPECT_EQ(reader.imageCount(), 17);
  ASSERT_TRUE(reader.jumpToImage(16));
  EXPECT_EQ(reader.read().convertToFormat(QImage::Format_RGB32), noise);
}

namespace {

// A page of a test file, written with libtiff: one LZW strip of a single colour.
struct TestPage {
  quint16 photometric, bits, samples;
  quint16 value;  // every sample
  quint16 orientation = ORIENTATION_TOPLEFT;
  QByteArray icc;
  // A damaged page gets 64 bytes of 0xFF as its raw strip in place of coded pixels.
  bool damaged = false;  // its strip holds bytes no decoder takes
  bool exif = false;     // it points to EXIF data (the last page only)
};

// Writes every page as one LZW strip of 16 × 12 pixels at 200 dpi; mode is libtiff's, where "wl",
// "wb" and "w8" select little-endian, big-endian and BigTIFF files.
bool writeTestTiff(const QString& file, const char* mode, const QList<TestPage>& pages) {
  TIFF* tif = TIFFOpen(QFile::encodeName(file).constData(), mode);
  if (!tif) return false;
  const quint32 w = 16, h = 12;
  bool ok = true;
  for (const TestPage& p : pages) {
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, w);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, h);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, p.bits);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, p.samples);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, p.photometric);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, h);
    TIFFSetField(tif, TIFFTAG_ORIENTATION, p.orientation);
    TIFFSetField(tif, TIFFTAG_XRESOLUTION, 200.0f);
    TIFFSetField(tif, TIFFTAG_YRESOLUTION, 200.0f);
    if (p.photometric == PHOTOMETRIC_SEPARATED) TIFFSetField(tif, TIFFTAG_INKSET, INKSET_CMYK);
    if (!p.icc.isEmpty()) TIFFSetField(tif, TIFFTAG_ICCPROFILE, quint32(p.icc.size()), p.icc.constData());
    if (p.damaged) {
      const QByteArray junk(64, '\xFF');
      ok = ok && TIFFWriteRawStrip(tif, 0, const_cast<char*>(junk.constData()), junk.size()) == junk.size();
    } else {
      // samples × bits / 8 bytes per pixel: 16 × 12 × 3 = 576 bytes for an 8-bit RGB page.
      QByteArray pixels(qsizetype(w * h * p.samples * p.bits / 8), '\0');
      for (qsizetype i = 0; i < pixels.size(); i += p.bits / 8) {
        if (p.bits == 16) std::memcpy(pixels.data() + i, &p.value, 2);  // libtiff swaps it as the file needs
        else pixels[i] = char(p.value);
      }
      ok = ok && TIFFWriteEncodedStrip(tif, 0, pixels.data(), pixels.size()) == pixels.size();
    }
    // The EXIF directory's offset is only known after it is written, which needs the page's own
    // directory written first.
    if (p.exif) TIFFSetField(tif, TIFFTAG_EXIFIFD, quint64(0));  // its place, filled below
    ok = ok && TIFFWriteDirectory(tif);
    if (p.exif) {
      uint64_t exif = 0;
      TIFFCreateEXIFDirectory(tif);
      TIFFSetField(tif, EXIFTAG_DATETIMEORIGINAL, "2024:01:02 03:04:05");
      TIFFSetField(tif, EXIFTAG_EXPOSURETIME, 0.004);
      // The EXIF directory is written, then the last directory is selected again, given the real
      // offset and rewritten; selecting the last one is why only the last page may have EXIF data.
      ok = ok && TIFFWriteCustomDirectory(tif, &exif) && TIFFSetDirectory(tif, tdir_t(pages.size() - 1)) &&
           TIFFSetField(tif, TIFFTAG_EXIFIFD, exif) && TIFFRewriteDirectory(tif);
    }
  }
  TIFFClose(tif);
  return ok;
}

// Each page as another reader sees it: mode, size, orientation, profile, first pixel and
// EXIF data (which that reader finds only in classic files).
QList<QByteArray> eachPage(const QString& file, bool exif) {
  // Each page is opened afresh so one undecodable page cannot disturb reading the others; EXIF
  // items are printed only when the second argument is "1".
  const auto r = python(
      "import sys; from PIL import Image\n"
      "n=Image.open(sys.argv[1]).n_frames\n"
      "for i in range(n):\n"
      "  im=Image.open(sys.argv[1]); im.seek(i)\n"
      "  try: px=im.getpixel((0,0))\n"
      "  except Exception: px='undecodable'\n"
      "  print(im.mode, im.size, im.tag_v2.get(274,1), (im.info.get('icc_profile') or b'').hex(), px,\n"
      "        sorted(im.getexif().get_ifd(0x8769).items()) if sys.argv[2]=='1' else '')",
      {file, exif ? "1" : "0"});
  EXPECT_EQ(r.exitCode, 0) << r.err.constData();
  return r.out.trimmed().split('\n');
}

QByteArray rawStrip(const QString& file, int page) {
  TIFF* tif = TIFFOpen(QFile::encodeName(file).constData(), "r");
  if (!tif) return {};
  QByteArray strip;
  if (TIFFSetDirectory(tif, tdir_t(page))) {
    strip.resize(qsizetype(TIFFRawStripSize(tif, 0)));
    // A failed read returns -1, which qMax turns into an empty strip.
    strip.truncate(qMax<qsizetype>(0, TIFFReadRawStrip(tif, 0, strip.data(), strip.size())));
  }
  TIFFClose(tif);
  return strip;
}

// The date the page's EXIF data holds, as libtiff reads it (the other reader here sees no
// EXIF data in BigTIFF files).
QByteArray exifDate(const QString& file, int page) {
  TIFF* tif = TIFFOpen(QFile::encodeName(file).constData(), "r");
  if (!tif) return {};
  QByteArray date;
  toff_t exif = 0;
  const char* text = nullptr;
  if (TIFFSetDirectory(tif, tdir_t(page)) && TIFFGetField(tif, TIFFTAG_EXIFIFD, &exif) &&
      TIFFReadEXIFDirectory(tif, exif) && TIFFGetField(tif, EXIFTAG_DATETIMEORIGINAL, &text))
    date = text;
  TIFFClose(tif);
  return date;
}

// Five pages that a rewrite must carry through: a turned RGB page that is edited, a damaged strip,
// another orientation, CMYK with a colour profile, and 16-bit grey with EXIF data, which has to
// come last.
const QList<TestPage> kMixedPages = {
    {PHOTOMETRIC_RGB, 8, 3, 200, ORIENTATION_LEFTBOT, {}},  // the page edited
    {PHOTOMETRIC_RGB, 8, 3, 0, ORIENTATION_TOPLEFT, {}, true},
    {PHOTOMETRIC_RGB, 8, 3, 90, ORIENTATION_RIGHTTOP, {}},
    {PHOTOMETRIC_SEPARATED, 8, 4, 60, ORIENTATION_TOPLEFT, QByteArray("a test colour profile")},
    {PHOTOMETRIC_MINISBLACK, 16, 1, 40000, ORIENTATION_TOPLEFT, {}, false, true},
};

}  // namespace

TEST(ZelMultiPage, UntouchedPagesAreCopiedAsTheyAreAndAnUndecodablePageIsKept) {
  QTemporaryDir dir;
  const struct {
    const char* layout;
    const char* mode;
    QByteArray head;
    // In the last case the threshold is lowered to 1000, so a classic file grows into BigTIFF when
    // it is rewritten.
    qint64 bigFrom;  // the size from which a file is written as BigTIFF
  } cases[] = {
      {"little-endian", "wl", QByteArray("II*\0", 4), TiffPages::bigTiffThreshold()},
      {"big-endian", "wb", QByteArray("MM\0*", 4), TiffPages::bigTiffThreshold()},
      {"BigTIFF", "w8", QByteArray("II+\0", 4), TiffPages::bigTiffThreshold()},
      {"little-endian grown to BigTIFF", "wl", QByteArray("II+\0", 4), 1000},
  };
  const qint64 kept = TiffPages::bigTiffThreshold();
  for (const auto& c : cases) {
    const QString file = dir.filePath(QString::fromLatin1(c.layout) + ".tif");
    ASSERT_TRUE(writeTestTiff(file, c.mode, kMixedPages)) << c.layout;
    // Whether the other reader can see EXIF data, so whether it is asked to print it.
    const bool classic = !c.head.startsWith("II+");
    const QList<QByteArray> before = eachPage(file, classic);
    ASSERT_EQ(before.size(), 5) << c.layout;
    EXPECT_TRUE(before[1].contains("undecodable")) << before[1].constData();
    EXPECT_EQ(before[4].contains("2024:01:02 03:04:05"), classic) << before[4].constData();
    // Kept to compare byte for byte: the undecodable page must be copied, not re-coded or dropped.
    const QByteArray damaged = rawStrip(file, 1);

    TiffPages::setBigTiffThreshold(c.bigFrom);
    QtMultiPageLibrary library;
    {
      ZELMULTIPAGE doc(file, nullptr, &library);
      ASSERT_EQ(doc.PAGECOUNT(), 5) << c.layout;
      EXPECT_FALSE(doc.CLONEIMAGE(1)->ISVALID());
      // An undecodable page does not stop reading: the page after it still gives its colour.
      EXPECT_EQ(doc.CLONEIMAGE(2)->HANDLE().pixelColor(0, 0), QColor(90, 90, 90));  // the reader after it goes on
      auto page = doc.LOCKPAGEOWNED(0);
      ASSERT_TRUE(page->INVERT());
      doc.UNLOCKPAGE(page.get(), true);
    }
    TiffPages::setBigTiffThreshold(kept);
    EXPECT_TRUE(library.lastError().isEmpty()) << library.lastError().toStdString();

    EXPECT_TRUE(testutil::readFile(file).startsWith(c.head)) << c.layout;
    const QList<QByteArray> after = eachPage(file, classic);
    ASSERT_EQ(after.size(), 5) << c.layout;
    // The edited page: inverted, written grey as it holds only grey, and turned as before.
    EXPECT_EQ(before[0], "RGB (12, 16) 8  (200, 200, 200) " + QByteArray(classic ? "[]" : ""));
    // Value 200 inverted is 55, and with R, G and B equal the page is stored as one grey channel
    // under the same orientation.
    EXPECT_EQ(after[0], "L (12, 16) 8  55 " + QByteArray(classic ? "[]" : "")) << c.layout;
    // Every page but the edited one reads back exactly as it did before the rewrite.
    EXPECT_EQ(after.mid(1), before.mid(1)) << c.layout;
    EXPECT_EQ(rawStrip(file, 1), damaged) << c.layout;
    // Read with libtiff, which also finds the EXIF data in BigTIFF files.
    EXPECT_EQ(exifDate(file, 4), "2024:01:02 03:04:05") << c.layout;
  }
}

TEST(ZelMultiPage, APageThatCannotBeCopiedRefusesTheSaveAndLeavesTheFile) {
  QTemporaryDir dir;
  const QString file = dir.filePath("cut.tif");
  // Three pages are enough: an edited page, a damaged one and one after them.
  ASSERT_TRUE(writeTestTiff(file, "wl", kMixedPages.mid(0, 3)));
  // The second page's strip is pointed past the end of the file.
  TIFF* tif = TIFFOpen(QFile::encodeName(file).constData(), "r");
  ASSERT_TRUE(tif && TIFFSetDirectory(tif, 1));
  toff_t* offsets = nullptr;
  ASSERT_TRUE(TIFFGetField(tif, TIFFTAG_STRIPOFFSETS, &offsets));
  // The first strip offset of the second page, as libtiff reads it.
  const quint32 strip = quint32(offsets[0]);
  TIFFClose(tif);
  QByteArray bytes = testutil::readFile(file);
  QByteArray entry("\x11\x01\x04\x00\x01\x00\x00\x00", 8);
  entry.append(reinterpret_cast<const char*>(&strip), 4);
  // The eight bytes of an entry followed by that offset find the place in the file that stores it.
  const qsizetype at = bytes.indexOf(entry);
  ASSERT_GT(at, 0);
  // Only the four offset bytes change, so the page still parses but its strip lies past the end.
  bytes.replace(at + 8, 4, QByteArray("\x00\x00\x00\x70", 4));
  ASSERT_TRUE(testutil::writeFile(file, bytes));

  QtMultiPageLibrary library;
  {
    ZELMULTIPAGE doc(file, nullptr, &library);
    ASSERT_EQ(doc.PAGECOUNT(), 3);
    // Deleting the first page forces a rewrite at the end of the scope, which has to copy the
    // second page's unreadable strip.
    doc.DELETEPAGE(0);
  }
  EXPECT_TRUE(library.lastError().contains("cut.tif")) << library.lastError().toStdString();
  EXPECT_TRUE(library.lastError().contains("past the end")) << library.lastError().toStdString();
  // The save is refused: the error names the file and the reason, the file keeps every byte, and
  // no work file remains.
  EXPECT_EQ(testutil::readFile(file), bytes);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"cut.tif"});
}
