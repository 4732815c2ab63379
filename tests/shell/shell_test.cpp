/*
 * Tests the shell's start-up and shutdown, and the reading of the program's version block. A block
 * is found either by searching the file's bytes, done in 64 KB pieces, or through an ELF section
 * that names it. The shell tests run against child windows that stand in for designers. A child is
 * wrapped in a sub-window by addChild, listed in ACHILDWINDOWS by addChildWindow, and taken off
 * that list by REMOVECHILD from its own destructor. The exit tests check the order of shutdown:
 * children are asked to close first, any refusal stops the shell from ending, and a pending scan
 * holds the exit back until it is over.
 */
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <gtest/gtest.h>

#include "files/datafolder.h"
#include "gui/ask.h"
#include "gui/statusbar.h"
#include "imaging/zeltwain.h"
#include "shell/fileversion.h"
#include "shell/shellapp.h"
#include "shell/standardshellwindow.h"
#include "support/testpaths.h"
#include "support/testutil.h"
#include "support/xdisplay.h"

using namespace shell;

namespace {
// The body sits between the block's start marker, which ends in \002, and a \003 terminator, with
// junk on both sides so that the reader has to search for it.
QByteArray block(const QByteArray& body) {
  QByteArray m("\001STNCRAFT");
  m += "-VERSION-BLOCK\002";
  return "ELF-ish junk" + m + body + "\003 trailing";
}
}  // namespace

TEST(FileVersion, ReadsTheProgramsOwnBlock) {
  const auto v = READFILEVERSION(programFile());
  EXPECT_EQ(v.PRODUCTVERSION, STN_VERSION);
  EXPECT_EQ(v.PRODUCTNAME, "Stationcraft");
  EXPECT_EQ(v.COMPANYNAME, "Stationcraft");
  EXPECT_TRUE(v.FILESPEC.has_value());
}

// A null or missing file gives no FILESPEC and empty fields; any file that exists keeps its
// FILESPEC even when no block is found in it.
TEST(FileVersion, MissingForeignAndPartialFiles) {
  QTemporaryDir dir;
  EXPECT_FALSE(READFILEVERSION(std::nullopt).FILESPEC.has_value());
  const auto missing = READFILEVERSION(files::FILESPEC(dir.filePath("stncraft")));
  EXPECT_FALSE(missing.FILESPEC.has_value());
  EXPECT_TRUE(missing.PRODUCTVERSION.isEmpty());

  // A key is the Translation value with its two 16-bit halves swapped, for example 04B00409
  // becomes 040904B0. Hex case does not matter, since 040904b0 still matches. An entry without a
  // Translation line before it counts for nothing.
  struct Case {
    const char* name;
    QByteArray contents;
    const char* product;
    const char* company;
  } cases[] = {
      {"foreign", QByteArray("\x7f" "ELF no block here", 17), "", ""},
      {"no translation", block("040904B0\\ProductVersion=9.9\n"), "", ""},
      {"no product version", block("Translation=04B00409\n040904B0\\CompanyName=Acme\n"), "", "Acme"},
      // Only the first translation counts, even when a later one has more entries.
      {"two translations", block("Translation=04B00409,04E40407\n040704E4\\ProductVersion=2.0\n"
                                 "040904b0\\CompanyName=First\n"), "", "First"},
      {"malformed then good", block("garbage line\n") + block("Translation=04B00409\n040904B0\\ProductVersion=3.1\n"),
       "3.1", ""},
      // A long file is read in pieces of 64 KB: a marker cut by a piece's end, and a good
      // block pieces after a malformed one, are found all the same.
      {"marker across pieces", QByteArray(65536 - 20, 'x') + block("Translation=04B00409\n040904B0\\ProductVersion=5.1\n"),
       "5.1", ""},
      {"malformed, then good far on", block("garbage line\n") + QByteArray(200000, 'x') +
       block("Translation=04B00409\n040904B0\\CompanyName=Far\n"), "", "Far"},
  };
  // Each case is written to its own file and read back.
  for (const Case& c : cases) {
    const QString path = dir.filePath(c.name);
    ASSERT_TRUE(testutil::writeFile(path, c.contents));
    const auto v = READFILEVERSION(files::FILESPEC(path));
    EXPECT_TRUE(v.FILESPEC.has_value()) << c.name;
    EXPECT_EQ(v.PRODUCTVERSION, c.product) << c.name;
    EXPECT_EQ(v.COMPANYNAME, c.company) << c.name;
  }
}

namespace {
// A small 64-bit little-endian ELF file: a stray block in its body first, then the
// version section holding the real one, then the section headers.
QByteArray elfWithVersionSection(const QByteArray& stray, const QByteArray& real) {
  // These write little-endian integers in place, so the buffer must already reach past at + size.
  const auto put16 = [](QByteArray& b, int at, quint16 v) { qToLittleEndian(v, b.data() + at); };
  const auto put32 = [](QByteArray& b, int at, quint32 v) { qToLittleEndian(v, b.data() + at); };
  const auto put64 = [](QByteArray& b, int at, quint64 v) { qToLittleEndian(v, b.data() + at); };
  // The 64-byte ELF64 header opens with the magic bytes, class 2 (64-bit), data 1 (little-endian)
  // and version 1; every other field stays zero until set below.
  QByteArray f(64, '\0');
  f.replace(0, 7, QByteArray("\x7f" "ELF\x02\x01\x01", 7));
  f += stray;
  const int names = int(f.size());
  // Holds ".shstrtab" at offset 1 and the version section's name at offset 11; the 24 bytes
  // include the literal's closing nul. The sh_name values given below use these offsets.
  const QByteArray nameTable("\0.shstrtab\0.stnversion\0", 24);
  f += nameTable;
  const int section = int(f.size());
  f += real;
  while (f.size() % 8) f += '\0';
  const int headers = int(f.size());
  // Reserves three 64-byte section headers; entry 0 stays the all-zero null header.
  f += QByteArray(3 * 64, '\0');
  // Sets e_shoff at 0x28, e_shentsize at 0x3A, e_shnum at 0x3C and e_shstrndx at 0x3E; e_shstrndx
  // points at header 1, the name table.
  put64(f, 0x28, quint64(headers));
  put16(f, 0x3A, 64);
  put16(f, 0x3C, 3);
  put16(f, 0x3E, 1);
  // Fills only sh_name, sh_offset (0x18) and sh_size (0x20); the type and flags stay zero.
  const auto header = [&](int i, quint32 name, int offset, int size) {
    const int h = headers + i * 64;
    put32(f, h, name);
    put64(f, h + 0x18, quint64(offset));
    put64(f, h + 0x20, quint64(size));
  };
  header(1, 1, names, int(nameTable.size()));
  header(2, 11, section, int(real.size()));
  return f;
}
}  // namespace

// The stray block comes first in the file, so a plain search finds 0.1. Only reading the section
// gives 4.2.
TEST(FileVersion, TheProgramsBlockIsTakenFromItsVersionSection) {
  QTemporaryDir dir;
  const QByteArray stray = block("Translation=04B00409\n040904B0\\ProductVersion=0.1\n");
  const QByteArray real = block("Translation=04B00409\n040904B0\\ProductVersion=4.2\n");
  const QByteArray good = elfWithVersionSection(stray, real);
  QByteArray pastTheEnd = good;
  // Moves e_shoff to 2^40, far past the end of the file.
  qToLittleEndian(quint64(1) << 40, pastTheEnd.data() + 0x28);
  QByteArray tooManyHeaders = good;
  // Declares 65535 headers, far more than the file holds.
  qToLittleEndian(quint16(0xFFFF), tooManyHeaders.data() + 0x3C);
  // The three headers take 192 bytes, so dropping 100 bytes removes all of header 2 and the tail
  // of header 1.
  QByteArray cutShort = good.left(good.size() - 100);
  // Damaged section headers fall back to a search of the file: its first block counts then.
  const struct {
    const char* name;
    QByteArray contents;
    const char* product;
  } cases[] = {{"sections", good, "4.2"},
               {"headers past the end", pastTheEnd, "0.1"},
               {"too many headers", tooManyHeaders, "0.1"},
               {"headers cut short", cutShort, "0.1"}};
  for (const auto& c : cases) {
    const QString path = dir.filePath(QString::fromLatin1(c.name));
    ASSERT_TRUE(testutil::writeFile(path, c.contents));
    EXPECT_EQ(READFILEVERSION(files::FILESPEC(path)).PRODUCTVERSION, c.product) << c.name;
  }
}

namespace {
// A child that refuses to close while it keeps work, like a designer with unsaved changes.
class Child : public QWidget {
 public:
  explicit Child(STANDARDSHELLWINDOW* shell, bool* refuse) : shell_(shell), refuse_(refuse) {}
  ~Child() override {
    // A designer tells its shell it is gone; the shell must still be whole to hear it.
    const bool whole = qobject_cast<STANDARDSHELLWINDOW*>(shell_) != nullptr;
    if (wholeAtDeath) *wholeAtDeath = whole;
    if (whole) shell_->REMOVECHILD(this);
  }
  bool sawQuitting = false;
  bool* wholeAtDeath = nullptr;

 protected:
  // Records whether the shell had already set LQUITING when it asked this child to close.
  void closeEvent(QCloseEvent* e) override {
    sawQuitting = shell_->LQUITING;
    if (*refuse_) e->ignore();
    else e->accept();
  }

 private:
  STANDARDSHELLWINDOW* shell_;
  bool* refuse_;
};

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    files::setDataFolder(dir.path());
    testutil::writeFile(dir.filePath("init.ini"), "[x]\n");
    shell = new STANDARDSHELLWINDOW(&app);
  }
  void TearDown() override { delete shell.data(); }
  // With WA_DeleteOnClose set, an accepted close deletes the child through a deferred delete.
  Child* open(bool* refuse) {
    auto* c = new Child(shell, refuse);
    c->setAttribute(Qt::WA_DeleteOnClose);
    shell->addChild(c)->show();
    shell->addChildWindow(c);
    return c;
  }
  QTemporaryDir dir;
  gui::ScriptedAsker asker;  // start-up questions (a data folder without preferences) go on
  APP app;
  QPointer<STANDARDSHELLWINDOW> shell;
};
}  // namespace

// The init.ini written in SetUp has been removed by the time construction has finished.
TEST_F(ShellTest, StartsWithVersionCaptionClockAndNoInitIni) {
  EXPECT_EQ(shell->windowTitle(), QString("Stationcraft - (Version %1)").arg(STN_VERSION));
  EXPECT_EQ(shell->CVER, QString(" - (Version %1)").arg(STN_VERSION));
  ASSERT_NE(shell->STATUSBAR_(), nullptr);
  EXPECT_TRUE(shell->STATUSBAR_()->clockShown());
  EXPECT_TRUE(QTime::fromString(shell->STATUSBAR_()->clockText(), "hh:mm:ss").isValid());
  EXPECT_FALSE(QFile::exists(dir.filePath("init.ini")));
  EXPECT_FALSE(shell->hasHelpDisplay());
  EXPECT_TRUE(shell->ACHILDWINDOWS().isEmpty());
  EXPECT_FALSE(shell->LQUITING);
  EXPECT_NE(shell->PRINTER(), nullptr);
  // A data folder without the picture library gets an empty one.
  EXPECT_TRUE(QFileInfo(dir.filePath("assets")).isDir());
}

TEST_F(ShellTest, HelpDisplayOnlyWhenTheHelpFileExists) {
  testutil::writeFile(dir.filePath("SC_HELP.CHM"), "x");
  // A second shell is built after the help file exists, because help display is decided when the
  // shell is constructed.
  STANDARDSHELLWINDOW other(&app);
  EXPECT_TRUE(other.hasHelpDisplay());
}

// An unknown widget and a second removal of the same child both leave the list as it is.
TEST_F(ShellTest, RemoveChildIgnoresUnknownAndRepeatedWindows) {
  bool refuse = false;
  Child* a = open(&refuse);
  Child* b = open(&refuse);
  QWidget stranger;
  shell->REMOVECHILD(&stranger);
  EXPECT_EQ(shell->ACHILDWINDOWS().size(), 2);
  shell->REMOVECHILD(a);
  shell->REMOVECHILD(a);
  ASSERT_EQ(shell->ACHILDWINDOWS().size(), 1);
  EXPECT_EQ(shell->ACHILDWINDOWS().first(), b);
}

TEST_F(ShellTest, DeletingTheShellEndsEveryDesignerWhileTheShellIsWhole) {
  // One designer open, one closed through its frame and waiting for its deferred delete.
  bool refuse = false, openWhole = false, closedWhole = false;
  // Closing the frame posts a deferred delete that has not run yet, so the child is still alive
  // when the shell is deleted.
  QPointer<Child> open1 = open(&refuse), closed = open(&refuse);
  open1->wholeAtDeath = &openWhole;
  closed->wholeAtDeath = &closedWhole;
  closed->parentWidget()->close();
  ASSERT_FALSE(closed.isNull());
  delete shell.data();
  EXPECT_TRUE(open1.isNull() && closed.isNull());
  EXPECT_TRUE(openWhole);
  EXPECT_TRUE(closedWhole);
}

TEST_F(ShellTest, ExitClosesEveryDesignerAndEndsTheShell) {
  bool refuse = false;
  QPointer<Child> a = open(&refuse), b = open(&refuse), c = open(&refuse);
  // This child has a sub-window but is not in ACHILDWINDOWS; exit still closes it.
  QPointer<Child> unregistered = new Child(shell, &refuse);
  shell->addChild(unregistered)->show();
  EXPECT_TRUE(shell->answers("fileexit"));
  ASSERT_TRUE(shell->perform("FILEEXIT"));
  // Runs the deferred deletes that WA_DeleteOnClose posted.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(a.isNull() && b.isNull() && c.isNull() && unregistered.isNull());
  EXPECT_TRUE(shell->ACHILDWINDOWS().isEmpty());
  EXPECT_TRUE(shell->LQUITING);
  // The shell may already be deleted, or may only be marked as ended.
  EXPECT_TRUE(shell.isNull() || shell->ended());
  // Running it again while ending does nothing.
  if (shell) shell->FILEEXIT();
}

TEST_F(ShellTest, ExitDoesNotEndWhileADesignerKeepsItsWork) {
  bool refuse = true;
  QPointer<Child> a = open(&refuse);
  // The child refuses, so the exit is abandoned: LQUITING was true during the close event and is
  // cleared again afterwards.
  shell->FILEEXIT();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_FALSE(a.isNull());
  EXPECT_TRUE(a->sawQuitting);
  EXPECT_FALSE(shell->ended());
  EXPECT_FALSE(shell->LQUITING);
  EXPECT_EQ(shell->ACHILDWINDOWS().size(), 1);
  // The close box takes the same road.
  refuse = false;
  shell->close();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(a.isNull());
  EXPECT_TRUE(shell.isNull() || shell->ended());
}

namespace {
// A scanner source that hands over one small picture as soon as it is enabled.
class OnePictureSource : public twain::SourceManager {
 public:
  // entry acts on a handful of requests: enabling posts a message to the source itself, and only
  // that message is claimed as an event, reporting a transfer as ready. A native transfer then
  // completes, and setting the pending count to 0 ends the transfers.
  bool load() override { return true; }
  void unload() override {}
  twain::TW_UINT16 entry(twain::TW_IDENTITY*, twain::TW_IDENTITY* dest, twain::TW_UINT32, twain::TW_UINT16 dat,
                         twain::TW_UINT16 msg, twain::TW_MEMREF data) override {
    using namespace twain;
    if (dest && dat == DAT_USERINTERFACE && msg == MSG_ENABLEDS) PostMessage(this, 1);
    if (dest && dat == DAT_EVENT) {
      auto* event = static_cast<TW_EVENT*>(data);
      if (static_cast<const MSG*>(event->pEvent)->hwnd != this) return TWRC_NOTDSEVENT;
      event->TWMessage = MSG_XFERREADY;
      return TWRC_DSEVENT;
    }
    if (dest && dat == DAT_IMAGENATIVEXFER) {
      *static_cast<TW_HANDLE*>(data) = GlobalAlloc(64);
      return TWRC_XFERDONE;
    }
    if (dest && dat == DAT_PENDINGXFERS) static_cast<TW_PENDINGXFERS*>(data)->Count = 0;
    return TWRC_SUCCESS;
  }
};

// A designer that scans, and whose user chooses Exit while the picture comes in.
class ScanningChild : public Child, public imaging::ZelTwainOwner {
 public:
  ScanningChild(STANDARDSHELLWINDOW* shell, bool* refuse) : Child(shell, refuse), shell_(shell) {}
  QWidget* HANDLE() const override { return const_cast<ScanningChild*>(this); }
  // Calls exit from inside the acquire callback and flushes deferred deletes; reaching the flag
  // shows that the child outlived that exit.
  void ONTWAINDIBACQUIRE(twain::HGLOBAL h) override {
    twain::GlobalFree(h);
    shell_->FILEEXIT();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    survivedExit = true;
  }
  bool survivedExit = false;

 private:
  STANDARDSHELLWINDOW* shell_;
};
}  // namespace

TEST_F(ShellTest, ExitDuringAScanWaitsForTheScanToEnd) {
  bool refuse = false;
  QPointer<ScanningChild> child = new ScanningChild(shell, &refuse);
  child->setAttribute(Qt::WA_DeleteOnClose);
  shell->addChild(child)->show();
  shell->addChildWindow(child);
  {
    // After a modal acquire the scanner is back in PRE_SESSION.
    imaging::ZELTWAIN scanner(child, [] { return std::make_unique<OnePictureSource>(); });
    scanner.SHOWUI(false);
    scanner.MODALACQUIRE();
    EXPECT_EQ(scanner.STATE(), imaging::ZELTWAIN::PRE_SESSION);
  }
  ASSERT_FALSE(child.isNull());
  EXPECT_TRUE(child->survivedExit);
  EXPECT_FALSE(shell->ended());
  // The request to quit comes round again once the scan is over, and now the shell ends.
  struct Catch : QObject {
    bool seen = false;
    bool eventFilter(QObject* o, QEvent* e) override {
      if (o != QCoreApplication::instance() || e->type() != QEvent::Quit) return false;
      seen = true;
      return true;
    }
  } quit;
  qApp->installEventFilter(&quit);
  QCoreApplication::sendPostedEvents();
  qApp->removeEventFilter(&quit);
  ASSERT_TRUE(quit.seen);
  // Once the scan is over, this second exit goes through and the child is deleted.
  shell->FILEEXIT();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(child.isNull());
  EXPECT_TRUE(shell.isNull() || shell->ended());
}

TEST_F(ShellTest, OpeningANonTableFileSaysSo) {
  gui::ScriptedAsker s;
  s.answer(gui::Ok);
  // A file that is not a table produces exactly one message, answered Ok.
  shell->DOOPENFILE("notes.txt", false);
  ASSERT_EQ(s.asked.size(), 1u);
  EXPECT_EQ(s.asked[0].caption, "File Open Error");
  EXPECT_EQ(s.asked[0].text, "Cannot open notes.txt - Not a DBF file");
}

TEST(App, QuitBeforeTheLoopMakesExecReturnAtOnce) {
  APP app;
  // A quit asked for before the loop starts is remembered, so EXEC returns 0 at once.
  app.QUIT();
  EXPECT_TRUE(app.QUITREQUESTED());
  EXPECT_EQ(app.EXEC(), 0);
}

// The user started the program from another program that holds the keys (a terminal, a
// launcher): the program's window takes them, with a window manager and without one, where
// nobody else would give them to it.
TEST(StartKeys, TheStartedProgramsWindowTakesTheKeysFromWhereItWasStarted) {
  // Needs a real X server, where another client holds the keyboard focus before the program
  // starts.
  if (!testutil::onRealXServer()) GTEST_SKIP() << "the keys of a real X server";
  testutil::OtherXClient other;
  ASSERT_TRUE(other.failure().isEmpty()) << other.failure().toStdString();
  QTemporaryDir data;
  const QString installed = testpaths::build("/data");
  // Copies the installed data files into a fresh folder so that the program starts on them.
  for (const QString& name : QDir(installed).entryList(QDir::Files))
    ASSERT_TRUE(QFile::copy(installed + "/" + name, data.filePath(name))) << name.toStdString();
  QProcess program;
  program.setWorkingDirectory(data.path());
  program.start(testpaths::build("/bin/stncraft"), {});
  ASSERT_TRUE(program.waitForStarted(60000));
  // Waits up to 60 s for the other client to lose the keys, or for the program to stop.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !other.holdsKeys() || program.state() != QProcess::Running; }, 60000));
  EXPECT_EQ(program.state(), QProcess::Running) << program.readAllStandardError().toStdString();
  program.kill();
  program.waitForFinished(60000);
}

TEST(StartKeysOnX, TheStartedProgramTakesTheKeysWithAndWithoutAWindowManager) {
  // Runs the StartKeys cases on X twice, once with the default set-up and once with the third
  // argument false.
  testutil::expectCasesPassOnX(QStringLiteral("StartKeys.*"), 1);
  testutil::expectCasesPassOnX(QStringLiteral("StartKeys.*"), 1, false);
}
