#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/testutil.h"
#include "utilities/gui/qtmultipagelibrary.h"
#include "utilities/gui/zelmultipage.h"

using namespace utilities;

namespace {

// Logs every call; pages are pictures it makes on request.
class FakeLibrary : public MultiPageLibrary {
 public:
  QStringList log;
  bool failClone = false;
  MultiHandle ZelMultiCreateFromFile(const QString& f, int create, int) override {
    log << QStringLiteral("open %1 %2").arg(f).arg(create);
    return f == "missing" ? 0 : 77;
  }
  int ZelMultiPageCount(MultiHandle) override { return 3; }
  void ZelMultiAddPage(MultiHandle, imagelib::Handle) override { log << "add"; }
  void ZelMultiInsPage(MultiHandle, imagelib::Handle, int p) override { log << QStringLiteral("ins %1").arg(p); }
  void ZelMultiDelPage(MultiHandle, int p) override { log << QStringLiteral("del %1").arg(p); }
  imagelib::Handle ZelMultiClonePage(MultiHandle, int p) override {
    log << QStringLiteral("clone %1").arg(p);
    if (failClone) return 0;
    const imagelib::Handle h = imagelib::create(4, 4, 24);
    pageOf[h] = p;
    return h;
  }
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
    a = doc.LOCKPAGEOWNED(0);
    b = doc.LOCKPAGEOWNED(2);
    c = doc.LOCKPAGEOWNED(1);
    lib.log.clear();
    doc.DESTROY();
    EXPECT_EQ(lib.log, (QStringList{"unlock 0 0", "unlock 2 0", "unlock 1 0", "close", "delete"}));
    EXPECT_FALSE(doc.ISVALID());
    EXPECT_TRUE(a->ISVALID());  // the images stay the caller's
    lib.log.clear();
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
  auto copy = doc.CLONEIMAGE(0);
  lib.log.clear();
  doc.UNLOCKPAGE(copy.get(), true);
  doc.UNLOCKPAGE(page.get(), true);
  doc.UNLOCKPAGE(page.get(), true);
  EXPECT_EQ(lib.log, QStringList{"unlock 1 1"});
  // A lent page whose image is freed goes back without its changes.
  auto other = doc.LOCKPAGEOWNED(2);
  lib.log.clear();
  other.reset();
  EXPECT_EQ(lib.log, QStringList{"unlock 2 0"});
  EXPECT_TRUE(doc.lockedPages().isEmpty());
}

TEST(ZelMultiPage, APageThatCannotBeCopiedIsNeverLent) {
  FakeLibrary lib;
  lib.failClone = true;
  ZELMULTIPAGE doc(QStringLiteral("pages.tif"), nullptr, &lib);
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
  ZELMULTIPAGE none(&owner, &lib);
  EXPECT_EQ(none.PAGECOUNT(), 0);
  EXPECT_EQ(none.LOCKPAGE(0), nullptr);
  EXPECT_EQ(none.CLONEIMAGE(0), nullptr);
  imaging::ZELPAINTLIB image(imagelib::create(2, 2, 24));
  none.ADDPAGE(image);
  none.DELETEPAGE(0);
  EXPECT_TRUE(lib.log.isEmpty());

  ZELMULTIPAGE doc(QStringLiteral("one.tif"), &owner, &lib);
  EXPECT_FALSE(doc.CREATE(QStringLiteral("missing")));
  EXPECT_EQ(owner.events, (QStringList{"CREATEFROMFILE", "DESTROY", "CREATEFROMFILE"}));
  EXPECT_EQ(lib.log.last(), "open missing 1");
}

TEST(ZelMultiPage, RealTiffPagesAreCountedEditedAndWrittenBack) {
  QTemporaryDir dir;
  const QString file = dir.filePath("three.tif");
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
    const imagelib::Handle lent = page->PDIBOBJECT();
    ASSERT_TRUE(page->INVERT());
    EXPECT_EQ(page->PDIBOBJECT(), lent);  // edited in place: it goes back as the page it was
    doc.UNLOCKPAGE(page.get(), true);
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
  ZELMULTIPAGE doc(QStringLiteral("/nonexistent/nothing.tif"), &owner);
  EXPECT_FALSE(doc.ISVALID());
  EXPECT_EQ(owner.events, QStringList{"CREATEFROMFILE"});
}
