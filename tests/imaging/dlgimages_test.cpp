#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QUrl>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "files/datafolder.h"
#include "gui/ask.h"
#include "imaging/acontrol.h"
#include "imaging/dlgimages.h"
#include "imaging/fakesource.h"
#include "platform/twain/sanetestconfig.h"
#include "support/testutil.h"
#include "support/xdisplay.h"
#include "twain/dibbuilder.h"
#include "twain/sanesourcemanager.h"

using imaging::DLGIMAGES;
using imaging::DLGRENAME;

namespace {

QStringList listed(const DLGIMAGES& d) {
  QStringList out;
  for (int i = 0; i < d.LISTBOX1->count(); ++i) out << d.LISTBOX1->item(i)->text();
  return out;
}

// A graphics manager whose drags are written down instead of run.
class Recording : public DLGIMAGES {
 public:
  using DLGIMAGES::DLGIMAGES;
  QList<QStringList> drags;

 protected:
  void STARTDRAG(const QStringList& files) override { drags << files; }
};

// The looking for scanners held before SANE is asked, until released, and counted. Held 30 s at
// most: a window that waits for the answer is then seen to have waited, rather than hanging.
class HeldScannerQuestion {
 public:
  HeldScannerQuestion() : state_(std::make_shared<State>()) {
    previous_ = twain::setScannerQueryGate([state = state_, gui = QThread::currentThread()] {
      std::unique_lock<std::mutex> lock(state->m);
      ++state->asked;
      state->onTheWindowsThread = QThread::currentThread() == gui;
      state->changed.wait_for(lock, std::chrono::seconds(30), [&] { return state->released; });
    });
  }
  ~HeldScannerQuestion() {
    release();
    twain::setScannerQueryGate(previous_);
  }
  void release() {
    std::lock_guard<std::mutex> lock(state_->m);
    state_->released = true;
    state_->changed.notify_all();
  }
  int asked() const {
    std::lock_guard<std::mutex> lock(state_->m);
    return state_->asked;
  }
  bool onTheWindowsThread() const {
    std::lock_guard<std::mutex> lock(state_->m);
    return state_->onTheWindowsThread;
  }

 private:
  struct State {
    std::mutex m;
    std::condition_variable changed;
    int asked = 0;
    bool onTheWindowsThread = false;
    bool released = false;
  };
  std::shared_ptr<State> state_;
  twain::ScannerQueryGate previous_;
};

void mouse(QWidget& w, QEvent::Type type, QPoint at, Qt::MouseButton button) {
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
  QMouseEvent e(type, QPointF(at), w.mapToGlobal(QPointF(at)), type == QEvent::MouseMove ? Qt::NoButton : button,
                held, Qt::NoModifier);
  QApplication::sendEvent(&w, &e);
}

class GraphicsManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testutil::writeSaneConfig("");  // no scanner unless a test adds one
    ASSERT_TRUE(dir.isValid());
    files::setDataFolder(dir.path());
    ASSERT_TRUE(QDir(dir.path()).mkpath("assets"));
    blocksBefore = twain::globalBlocksInUse();
  }
  void TearDown() override { EXPECT_EQ(twain::globalBlocksInUse(), blocksBefore) << "a scanned block was not freed"; }

  QString asset(const QString& name) const { return dir.filePath("assets/" + name); }
  // A small picture; `width` tells the files apart.
  void picture(const QString& name, int width = 8, const char* format = "BMP") {
    QImage img(width, 6, QImage::Format_RGB32);
    img.fill(Qt::darkCyan);
    ASSERT_TRUE(img.save(asset(name), format)) << name.toStdString();
  }
  // The usual folder: every listed type in either letter case, and things that are not listed.
  void library() {
    picture("b.bmp", 10);
    picture("A.BMP", 11);
    picture("Logo.Jpg", 12, "JPG");
    picture("c.jpg", 13, "JPG");
    picture("scan.TIF", 14, "TIFF");
    testutil::writeFile(asset("old.pcx"), "not really a picture");
    picture("photo.png", 15, "PNG");
    testutil::writeFile(asset("notes.txt"), "text");
    QDir(dir.path()).mkpath("assets/folder.bmp");
  }
  static twain::HGLOBAL scannedDib(int width, int height) {
    twain::DibBuilder dib(width, height, twain::DibKind::Rgb24, 100, 100);
    for (int y = 0; y < height; ++y) std::memset(dib.row(y), 0x40, size_t(dib.stride()));
    return dib.release();
  }

  QTemporaryDir dir;
  QTemporaryDir elsewhere;  // a folder the save dialog may show
  gui::ScriptedAsker asker;
  long blocksBefore = 0;
};

}  // namespace

TEST_F(GraphicsManagerTest, ListsTheLibraryByTypeIgnoringCaseAndPreviewsTheCurrentFile) {
  library();
  DLGIMAGES d;
  EXPECT_EQ(d.windowTitle(), "Select an image");
  EXPECT_EQ(listed(d), (QStringList{"A.BMP", "b.bmp", "c.jpg", "Logo.Jpg", "old.pcx", "scan.TIF"}));
  EXPECT_EQ(d.currentItem(), 1);
  EXPECT_EQ(d.CFILE, "A.BMP");
  EXPECT_EQ(d.TWAINIMG->FILENAME(), d.pathOf("A.BMP"));
  ASSERT_TRUE(d.TWAINIMG->ISVALID());
  EXPECT_EQ(d.TWAINIMG->IMAGE().WIDTH(), 11);
  EXPECT_TRUE(d.TWAINIMG->IMAGEFIT());
  for (QCheckBox* c : {d.CHECKBOX1, d.CHECKBOX2, d.CHECKBOX3, d.CHECKBOX4}) EXPECT_TRUE(c->isChecked());

  // Unticking BMP rebuilds the list and makes item 1 current; the preview stays.
  d.LISTBOX1->setCurrentRow(1);
  EXPECT_EQ(d.CFILE, "b.bmp");
  d.CHECKBOX1->click();
  EXPECT_EQ(listed(d), (QStringList{"c.jpg", "Logo.Jpg", "old.pcx", "scan.TIF"}));
  EXPECT_EQ(d.currentName(), "c.jpg");
  EXPECT_EQ(d.CFILE, "b.bmp");
  EXPECT_EQ(d.TWAINIMG->FILENAME(), d.pathOf("b.bmp"));
  d.CHECKBOX2->click();
  d.CHECKBOX4->click();
  EXPECT_EQ(listed(d), QStringList{"old.pcx"});

  // A name to preselect is found whatever its letter case.
  DLGIMAGES pre(nullptr, "LOGO.JPG");
  EXPECT_EQ(pre.currentName(), "Logo.Jpg");
  EXPECT_EQ(pre.CFILE, "Logo.Jpg");
  EXPECT_EQ(pre.TWAINIMG->IMAGE().WIDTH(), 12);
  DLGIMAGES unknown(nullptr, "gone.bmp");
  EXPECT_EQ(unknown.currentItem(), 1);
}

TEST_F(GraphicsManagerTest, SelectingShowsTheFileAndAMissingFileChangesNothing) {
  library();
  DLGIMAGES d;
  d.LISTBOX1->setCurrentRow(2);
  EXPECT_EQ(d.CFILE, "c.jpg");
  EXPECT_EQ(d.TWAINIMG->IMAGE().WIDTH(), 13);
  QFile::remove(asset("Logo.Jpg"));
  d.LISTBOX1->setCurrentRow(3);
  EXPECT_EQ(d.CFILE, "c.jpg");
  EXPECT_EQ(d.TWAINIMG->FILENAME(), d.pathOf("c.jpg"));
  // A file that is no picture is chosen all the same and shows nothing.
  d.LISTBOX1->setCurrentRow(4);
  EXPECT_EQ(d.CFILE, "old.pcx");
  EXPECT_FALSE(d.TWAINIMG->ISVALID());
  d.grab();
}

TEST_F(GraphicsManagerTest, WithoutAnyScannerScanningIsDisabled) {
  DLGIMAGES d;
  twain::knownScanners();
  QCoreApplication::processEvents();  // the answer reaches the window
  EXPECT_FALSE(d.PUSHBUTTON4->isEnabled());
  EXPECT_EQ(d.PUSHBUTTON4->text(), "Scan &new image");
  EXPECT_TRUE(d.LISTBOX1->count() == 0 && d.CFILE.isEmpty());
  EXPECT_TRUE(asker.asked.empty());

  // Without the image library folder the list is empty, and a scan makes the folder.
  ASSERT_TRUE(QDir(asset("")).removeRecursively());
  DLGIMAGES bare;
  EXPECT_EQ(bare.LISTBOX1->count(), 0);
  asker.answerText(elsewhere.filePath("first.bmp"));
  bare.ONTWAINDIBACQUIRE(scannedDib(3, 3));
  EXPECT_FALSE(QImage(asset("first.bmp")).isNull());
  EXPECT_EQ(listed(bare), QStringList{"first.bmp"});
}

TEST_F(GraphicsManagerTest, DeleteAsksThenShowsTheItemThatTakesThePlace) {
  struct Case {
    const char* select;
    int answer;
    QStringList after;
    const char* current;  // afterwards, also previewed and the file Rename works on
  } cases[] = {
      {"b.bmp", gui::Ok, {"A.BMP", "c.jpg", "d.jpg"}, "c.jpg"},           // the next moves into its place
      {"d.jpg", gui::Ok, {"A.BMP", "b.bmp", "c.jpg"}, "c.jpg"},           // the last: the one before it
      {"d.jpg", gui::Cancel, {"A.BMP", "b.bmp", "c.jpg", "d.jpg"}, "c.jpg"},  // kept, yet one up
      {"A.BMP", gui::Cancel, {"A.BMP", "b.bmp", "c.jpg", "d.jpg"}, "A.BMP"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.select) + " answer " + std::to_string(c.answer));
    QDir(asset("")).removeRecursively();
    QDir(dir.path()).mkpath("assets");
    picture("A.BMP", 11);
    picture("b.bmp", 12);
    picture("c.jpg", 13, "JPG");
    picture("d.jpg", 14, "JPG");
    gui::ScriptedAsker s;
    DLGIMAGES d(nullptr, c.select);
    s.answer(c.answer);
    d.PUSHBUTTON2->click();
    ASSERT_EQ(s.asked.size(), 1u);
    EXPECT_EQ(s.asked[0].caption, "Delete selected image file?");
    EXPECT_EQ(s.asked[0].text, "The selected image file will be permanently deleted.");
    EXPECT_EQ(s.asked[0].icon, gui::Icon::Question);
    EXPECT_EQ(s.asked[0].buttons, gui::Buttons::OkCancel);
    EXPECT_EQ(listed(d), c.after);
    EXPECT_EQ(QFile::exists(asset(c.select)), c.answer != gui::Ok);
    EXPECT_EQ(d.currentName(), c.current);
    EXPECT_EQ(d.TWAINIMG->FILENAME(), d.pathOf(c.current));
    EXPECT_EQ(d.CFILE, c.current);
  }

  // A file that is gone already: no question, nothing happens.
  gui::ScriptedAsker s;
  DLGIMAGES d(nullptr, "b.bmp");
  QFile::remove(asset("b.bmp"));
  d.PUSHBUTTON2->click();
  EXPECT_TRUE(s.asked.empty());
}

TEST_F(GraphicsManagerTest, RenameMakesTheNewNameCurrentOrItemOneWhenItIsNotListed) {
  library();
  {
    DLGIMAGES d(nullptr, "c.jpg");
    asker.answerDialog([](QDialog& dialog) {
      auto& r = dynamic_cast<DLGRENAME&>(dialog);
      EXPECT_EQ(r.windowTitle(), "Rename file");
      EXPECT_EQ(r.SINGLELINEEDIT1->text(), "c.jpg");
      r.SINGLELINEEDIT1->setText("  zebra.jpg ");
      r.PUSHBUTTON1->click();
      return r.result();
    });
    d.PUSHBUTTON1->click();
    EXPECT_FALSE(QFile::exists(asset("c.jpg")));
    EXPECT_TRUE(QFile::exists(asset("zebra.jpg")));
    EXPECT_EQ(d.currentName(), "zebra.jpg");
    EXPECT_EQ(d.CFILE, "zebra.jpg");
    EXPECT_EQ(d.TWAINIMG->FILENAME(), d.pathOf("zebra.jpg"));
    EXPECT_EQ(d.TWAINIMG->IMAGE().WIDTH(), 13);

    // No extension is kept: the new name is not listed, item 1 becomes current.
    asker.answerDialog([](QDialog& dialog) {
      auto& r = dynamic_cast<DLGRENAME&>(dialog);
      r.SINGLELINEEDIT1->setText("zebra");
      r.PUSHBUTTON1->click();
      return r.result();
    });
    d.PUSHBUTTON1->click();
    EXPECT_TRUE(QFile::exists(asset("zebra")));
    EXPECT_EQ(d.FINDITEM("zebra"), 0);
    EXPECT_EQ(d.currentItem(), 1);
    EXPECT_EQ(d.CFILE, "A.BMP");
    EXPECT_EQ(d.TWAINIMG->FILENAME(), d.pathOf("A.BMP"));
  }

  // Refused names warn and keep the rename dialog open for another try; Cancel changes nothing.
  {
    DLGIMAGES d(nullptr, "b.bmp");
    std::vector<QString> warnings;
    asker.answerDialog([&](QDialog& dialog) {
      auto& r = dynamic_cast<DLGRENAME&>(dialog);
      for (const char* bad : {"a.bmp", "   ", "x/y.bmp", "what?.bmp", "FOLDER.BMP"}) {
        gui::ScriptedAsker inner;
        r.SINGLELINEEDIT1->setText(bad);
        r.PUSHBUTTON1->click();
        EXPECT_EQ(r.result(), 0) << bad;
        EXPECT_EQ(inner.asked.size(), 1u) << bad;
        if (!inner.asked.empty()) {
          EXPECT_EQ(inner.asked[0].caption, "Error renaming file");
          EXPECT_EQ(inner.asked[0].text, "Invalid or duplicate file name.");
          EXPECT_EQ(inner.asked[0].icon, gui::Icon::Warning);
        }
      }
      r.PUSHBUTTON2->click();
      return r.result();
    });
    d.PUSHBUTTON1->click();
    EXPECT_TRUE(QFile::exists(asset("b.bmp")));
    EXPECT_TRUE(QFile::exists(asset("A.BMP")));
    EXPECT_EQ(d.currentName(), "b.bmp");
    EXPECT_EQ(d.CFILE, "b.bmp");
  }
}

TEST_F(GraphicsManagerTest, RenameWithoutAFileToRenameOpensNoDialog) {
  library();
  DLGIMAGES d(nullptr, "b.bmp");
  // The previewed file has gone.
  QFile::remove(asset("b.bmp"));
  d.PUSHBUTTON1->click();
  EXPECT_TRUE(asker.asked.empty());
  EXPECT_EQ(d.CFILE, "b.bmp");

  // Nothing is listed: the folder itself is never offered for renaming.
  d.LISTBOX1->setCurrentRow(0);
  ASSERT_EQ(d.CFILE, "A.BMP");
  for (QCheckBox* c : {d.CHECKBOX1, d.CHECKBOX2, d.CHECKBOX3, d.CHECKBOX4}) c->click();
  ASSERT_EQ(d.LISTBOX1->count(), 0);
  d.PUSHBUTTON1->click();
  EXPECT_TRUE(asker.asked.empty());
  EXPECT_TRUE(QDir(asset("")).exists());
  EXPECT_TRUE(d.CFILE.isEmpty());

  d.SETNOSEL(true);
  EXPECT_FALSE(d.PUSHBUTTON1->isEnabled());
  d.SETNOSEL(1);  // not a logical
  EXPECT_TRUE(d.PUSHBUTTON1->isEnabled());
}

TEST(RenameInFolder, RefusesDuplicatesInAnyLetterCaseAndNamesFilesCannotHave) {
  QTemporaryDir dir;
  const QString a = dir.filePath("a.bmp");
  testutil::writeFile(a, "a");
  testutil::writeFile(dir.filePath("B.bmp"), "b");
  QDir(dir.path()).mkpath("sub");
  for (const char* bad : {"", "b.bmp", "SUB", "x\\y", "a:b", "a|b", ".", ".."})
    EXPECT_FALSE(imaging::renameInFolder(a, bad)) << bad;
  EXPECT_EQ(testutil::readFile(a), "a");
  EXPECT_EQ(testutil::readFile(dir.filePath("B.bmp")), "b");
  EXPECT_FALSE(imaging::renameInFolder(dir.filePath("none.bmp"), "n.bmp"));
  // The file itself in other letters is no duplicate.
  EXPECT_TRUE(imaging::renameInFolder(a, "A.BMP"));
  EXPECT_EQ(testutil::readFile(dir.filePath("A.BMP")), "a");
  EXPECT_FALSE(QFile::exists(a));
}

TEST_F(GraphicsManagerTest, AScanIsSavedIntoTheLibraryAndBecomesCurrent) {
  library();
  DLGIMAGES d(nullptr, "c.jpg");
  // The dialog showed another folder: the scan still goes into the library, under the bare name.
  asker.answerText(elsewhere.filePath("scan1.bmp"));
  d.ONTWAINDIBACQUIRE(scannedDib(30, 20));
  ASSERT_EQ(asker.asked.size(), 1u);
  EXPECT_EQ(asker.asked[0].kind, "file");
  EXPECT_EQ(asker.asked[0].caption, "Save scanned image as .BMP file");
  EXPECT_FALSE(QFile::exists(elsewhere.filePath("scan1.bmp")));
  const QImage saved(asset("scan1.bmp"), "BMP");
  ASSERT_FALSE(saved.isNull());
  EXPECT_EQ(saved.size(), QSize(30, 20));
  EXPECT_EQ(d.CFILE, "scan1.bmp");
  EXPECT_EQ(d.currentName(), "scan1.bmp");
  EXPECT_EQ(d.TWAINIMG->FILENAME(), d.pathOf("c.jpg"));  // the preview stays

  // Under a type that is not listed: written, not listed.
  asker.answerText(asset("raw.dib"));
  d.ONTWAINDIBACQUIRE(scannedDib(5, 5));
  EXPECT_FALSE(QImage(asset("raw.dib"), "BMP").isNull());
  EXPECT_EQ(d.FINDITEM("raw.dib"), 0);
  EXPECT_EQ(d.currentItem(), 1);

  // A cancelled save writes nothing and the block is freed all the same.
  const int files = QDir(asset("")).count();
  asker.cancel();
  d.ONTWAINDIBACQUIRE(scannedDib(5, 5));
  EXPECT_EQ(int(QDir(asset("")).count()), files);
}

TEST_F(GraphicsManagerTest, AnExistingFileIsReplacedOnlyWhenTheUserConfirmsThatFile) {
  picture("SCAN1.BMP", 7);
  picture("other.bmp", 9);
  // The dialog showed another folder, which holds no such file: the question is about the library's.
  testutil::writeFile(elsewhere.filePath("keep.bmp"), "mine");
  DLGIMAGES d(nullptr, "other.bmp");
  asker.answerText(elsewhere.filePath("scan1.bmp")).answer(gui::No).answerText(elsewhere.filePath("keep.bmp"));
  d.ONTWAINDIBACQUIRE(scannedDib(30, 20));
  ASSERT_EQ(asker.asked.size(), 3u);
  EXPECT_EQ(asker.asked[1].kind, "message");
  EXPECT_TRUE(asker.asked[1].text.contains("SCAN1.BMP"));
  EXPECT_EQ(asker.asked[1].buttons, gui::Buttons::YesNo);
  EXPECT_EQ(QImage(asset("SCAN1.BMP")).width(), 7);  // declined: untouched
  EXPECT_EQ(QImage(asset("keep.bmp")).width(), 30);  // the other name chosen instead
  EXPECT_EQ(testutil::readFile(elsewhere.filePath("keep.bmp")), "mine");
  EXPECT_EQ(d.currentName(), "keep.bmp");

  // Confirmed: that very file is replaced, no second one in other letters.
  asker.asked.clear();
  asker.answerText(asset("scan1.bmp")).answer(gui::Yes);
  d.ONTWAINDIBACQUIRE(scannedDib(31, 20));
  EXPECT_EQ(asker.asked.size(), 2u);
  EXPECT_EQ(QImage(asset("SCAN1.BMP")).width(), 31);
  EXPECT_EQ(files::glob(asset(""), "scan1.bmp").size(), 1);
  EXPECT_EQ(d.currentName(), "SCAN1.BMP");

  // A file that cannot be written is reported, and nothing claims it was saved.
  QDir(dir.path()).mkpath("assets/busy.bmp");
  asker.asked.clear();
  asker.answerText(asset("busy.bmp")).answer(gui::Yes).answer(gui::Ok);
  d.ONTWAINDIBACQUIRE(scannedDib(4, 4));
  ASSERT_EQ(asker.asked.size(), 3u);
  EXPECT_EQ(asker.asked[2].text, "Error creating file");
  EXPECT_EQ(d.CFILE, "SCAN1.BMP");
}

TEST_F(GraphicsManagerTest, ScannerErrorsAreShownAndLeaveTheList) {
  library();
  auto world = std::make_shared<testutil::FakeWorld>();
  world->openDsRc = twain::TWRC_FAILURE;
  DLGIMAGES d(nullptr, "b.bmp", [world] { return std::make_unique<testutil::FakeManager>(world); });
  ASSERT_TRUE(d.PUSHBUTTON4->isEnabled());
  const QStringList before = listed(d);
  d.PUSHBUTTON4->click();
  ASSERT_EQ(asker.asked.size(), 1u);
  EXPECT_EQ(asker.asked[0].text, "Unable to open Datasource");
  EXPECT_EQ(asker.asked[0].icon, gui::Icon::Error);
  EXPECT_EQ(listed(d), before);
  EXPECT_EQ(d.currentName(), "b.bmp");
  EXPECT_TRUE(d.isEnabled());
}

TEST_F(GraphicsManagerTest, ScanThroughTheTestScannerLandsInTheLibrary) {
  testutil::writeSaneConfig("test\n");
  library();
  DLGIMAGES d;
  ASSERT_TRUE(QTest::qWaitFor([&] { return d.PUSHBUTTON4->isEnabled(); }, 10000));
  asker.answerDialog([](QDialog& scan) {
    scan.findChild<QComboBox*>("mode")->setCurrentText("Color");
    scan.findChild<QSpinBox*>("resolution")->setValue(25);
    return 1;
  });
  asker.answerText(elsewhere.filePath("scan1.bmp"));
  d.PUSHBUTTON4->click();
  EXPECT_EQ(d.SCANNER().STATE(), imaging::ZELTWAIN::SOURCE_MANAGER_LOADED);
  const QImage saved(asset("scan1.bmp"), "BMP");
  ASSERT_FALSE(saved.isNull());
  EXPECT_GT(saved.width(), 10);
  EXPECT_GT(saved.height(), 10);
  EXPECT_EQ(d.currentName(), "scan1.bmp");
  EXPECT_EQ(d.CFILE, "scan1.bmp");
  EXPECT_TRUE(d.isEnabled());
}

TEST_F(GraphicsManagerTest, ThePreviewedFileIsDraggedOutAsAFileUrl) {
  library();
  Recording d(nullptr, "c.jpg");
  const QPoint inside = d.TWAINIMG->geometry().center();
  const QPoint away = inside + QPoint(30, 30);
  const QPoint outside = d.LISTBOX1->geometry().topLeft() - QPoint(2, -5);
  ASSERT_FALSE(d.TWAINIMG->geometry().contains(outside));

  mouse(d, QEvent::MouseButtonPress, inside, Qt::LeftButton);
  EXPECT_EQ(d.dragList(), QStringList{QFileInfo(asset("c.jpg")).absoluteFilePath()});
  mouse(d, QEvent::MouseMove, inside + QPoint(1, 0), Qt::LeftButton);
  EXPECT_TRUE(d.drags.isEmpty());  // not yet a drag
  mouse(d, QEvent::MouseMove, away, Qt::LeftButton);
  mouse(d, QEvent::MouseMove, away + QPoint(20, 0), Qt::LeftButton);
  ASSERT_EQ(d.drags.size(), 1);  // one drag per press
  EXPECT_EQ(d.drags[0], d.dragList());
  mouse(d, QEvent::MouseButtonRelease, away, Qt::LeftButton);

  // Starting outside the preview, or with the right button, drags nothing.
  for (const auto& [at, button] : {std::pair{outside, Qt::LeftButton}, std::pair{inside, Qt::RightButton}}) {
    mouse(d, QEvent::MouseButtonPress, at, button);
    mouse(d, QEvent::MouseMove, at + QPoint(40, 40), button);
    mouse(d, QEvent::MouseButtonRelease, at, button);
  }
  EXPECT_EQ(d.drags.size(), 1);

  // A preview whose file has gone starts no drag of it.
  QFile::remove(asset("c.jpg"));
  mouse(d, QEvent::MouseButtonPress, inside, Qt::LeftButton);
  mouse(d, QEvent::MouseMove, away, Qt::LeftButton);
  EXPECT_EQ(d.drags.size(), 1);

  // The real drag runs and returns where no one takes the drop.
  DLGIMAGES plain(nullptr, "b.bmp");
  mouse(plain, QEvent::MouseButtonPress, inside, Qt::LeftButton);
  mouse(plain, QEvent::MouseMove, away, Qt::LeftButton);
  mouse(plain, QEvent::MouseButtonRelease, away, Qt::LeftButton);
  EXPECT_EQ(plain.dragList(), QStringList{QFileInfo(asset("b.bmp")).absoluteFilePath()});

  std::unique_ptr<QMimeData> data(imaging::fileDragData({asset("b.bmp")}));
  ASSERT_EQ(data->urls().size(), 1);
  EXPECT_TRUE(data->urls()[0].isLocalFile());
  EXPECT_EQ(data->urls()[0].toLocalFile(), QFileInfo(asset("b.bmp")).absoluteFilePath());
}

TEST_F(GraphicsManagerTest, ShownWithoutBlockingOtherWindowsAndGoneOnceEnded) {
  library();
  QWidget designer;
  designer.show();
  QPointer<QWidget> manager = DLGIMAGES::create(nullptr, {QStringLiteral("c.jpg"), true});
  ASSERT_TRUE(manager);
  EXPECT_EQ(static_cast<DLGIMAGES*>(manager.data())->currentName(), "c.jpg");
  manager->show();  // returns at once
  EXPECT_TRUE(manager->isVisible());
  EXPECT_FALSE(manager->isModal());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_TRUE(designer.isEnabled());

  static_cast<DLGIMAGES*>(manager.data())->PUSHBUTTON3->click();
  EXPECT_FALSE(manager.isNull() ? false : manager->isVisible());
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(manager.isNull());

  // Closed from its title bar it ends the same way.
  manager = DLGIMAGES::create(nullptr, {});
  manager->show();
  manager->close();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(manager.isNull());
}

// The manager opens without waiting for the scanners to be looked for: it shows while the
// question is held, "Scan new image" dimmed, and follows the answer; the scanners are looked for
// once, off the window's thread, whatever opens meanwhile or closes before the answer.
TEST_F(GraphicsManagerTest, OpensWhileTheScannersAreLookedForAndScanFollowsTheAnswer) {
  testutil::writeSaneConfig("test\n");
  HeldScannerQuestion held;
  DLGIMAGES d;
  d.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
  ASSERT_TRUE(QTest::qWaitFor([&] { return held.asked() == 1; }, 10000));
  EXPECT_FALSE(held.onTheWindowsThread());
  EXPECT_FALSE(d.PUSHBUTTON4->isEnabled());
  delete new DLGIMAGES;
  DLGIMAGES other;
  held.release();
  EXPECT_TRUE(QTest::qWaitFor([&] { return d.PUSHBUTTON4->isEnabled() && other.PUSHBUTTON4->isEnabled(); }, 10000));
  // Opened once the scanners are known, a manager offers scanning at once.
  DLGIMAGES later;
  EXPECT_TRUE(later.PUSHBUTTON4->isEnabled());
  EXPECT_EQ(held.asked(), 1);
}

// The program ends at once while the scanners are still being looked for, and without the exit
// handlers of the libraries, which would pull their state from under the thread inside SANE
// (a backend's use of a library that its exit handler had just cleaned up crashed the process).
TEST(ScannerQuestionChild, EndsWhileTheQuestionIsHeld) {
  if (qEnvironmentVariable("STN_SCANNER_QUESTION_CHILD") != QLatin1String("1"))
    GTEST_SKIP() << "runs only as a child process";
  std::atexit([] { std::fputs("the exit handlers ran\n", stderr); });
  twain::setScannerQueryGate([] {
    std::mutex m;
    std::unique_lock<std::mutex> lock(m);
    std::condition_variable().wait(lock);  // for ever
  });
  QTemporaryDir dir;
  files::setDataFolder(dir.path());
  auto* d = new DLGIMAGES;
  d->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
  delete d;
}

TEST(ScannerQuestion, TheProgramEndsWhileTheScannersAreLookedFor) {
  const testutil::ProcessResult r =
      testutil::run(QCoreApplication::applicationFilePath(), {"--gtest_filter=ScannerQuestionChild.*"}, {}, 60,
                    {"STN_SCANNER_QUESTION_CHILD=1", "QT_QPA_PLATFORM=offscreen"});
  EXPECT_EQ(r.exitCode, 0) << (r.out + r.err).toStdString();
  EXPECT_TRUE(r.out.contains("[  PASSED  ] 1 test.")) << r.out.toStdString();
  EXPECT_FALSE(r.err.contains("the exit handlers ran")) << r.err.toStdString();
}

// The opening again on Xvfb with a window manager.
TEST(GraphicsManagerOnX, OpensWhileTheScannersAreLookedForOnARealXServer) {
  testutil::expectCasesPassOnX(QStringLiteral("GraphicsManagerTest.OpensWhileTheScannersAreLookedFor*"), 1);
}
