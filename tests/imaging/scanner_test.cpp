/*
 * Tests the scanner class two ways. One is against FakeManager, whose FakeWorld each ScannerTest
 * owns and shares with every manager the scanner's factory creates. The other is against SANE's
 * test backend, set up by a written config. Owner records state changes, errors and picture sizes,
 * frees each picture block, and can refuse an opened source or act at each picture. TearDown
 * destroys the scanner, drains the message queue and compares the count of global blocks in use,
 * so every container and picture must be freed. ScriptedAsker catches message boxes and dialogs.
 */
#include <gtest/gtest.h>

#include <sane/sane.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QTest>
#include <QTimer>
#include <QCoreApplication>
#include <QDir>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QWidget>
#include <cstring>
#include <deque>
#include <map>

#include "gui/ask.h"
#include "imaging/fakesource.h"
#include "imaging/twaintexts.h"
#include "imaging/zeltwain.h"
#include "platform/twain/sanetestconfig.h"
#include "twain/dibbuilder.h"
#include "twain/message.h"

using namespace twain;
using imaging::ZELTWAIN;
using testutil::FakeManager;
using testutil::FakeWorld;
using testutil::enumeration;
using testutil::oneValue;

namespace {

// --- an owner that writes down what it hears --------------------------------------------------------

struct Owner : imaging::ZelTwainOwner {
  // Given to the scanner as the owner's window; its enabled flag shows whether the scanner has
  // disabled it.
  QWidget window;
  ZELTWAIN* scanner = nullptr;
  std::vector<unsigned> states;
  std::vector<int> errors;
  std::vector<int> widths;  // of the pictures received
  std::vector<int> heights;
  std::vector<unsigned> statesAtPicture;
  bool windowEnabledAtPicture = true;
  std::function<bool()> onSourceOpen;
  std::function<void()> onPicture;

  QWidget* HANDLE() const override { return const_cast<QWidget*>(&window); }
  // Width and height are read at offsets 4 and 8 of the info header that starts the block. The
  // block is then freed here.
  void ONTWAINDIBACQUIRE(HGLOBAL h) override {
    const auto* p = static_cast<const unsigned char*>(GlobalLock(h));
    int w, hgt;
    std::memcpy(&w, p + 4, 4);
    std::memcpy(&hgt, p + 8, 4);
    widths.push_back(w);
    heights.push_back(hgt);
    GlobalUnlock(h);
    GlobalFree(h);
    // Recorded at each picture, so a test can check whether the window was disabled and which
    // state the session was in.
    windowEnabledAtPicture = window.isEnabled();
    if (scanner) statesAtPicture.push_back(scanner->STATE());
    if (onPicture) onPicture();
  }
  void ONTWAINERROR(int code) override { errors.push_back(code); }
  void ONTWAINSTATECHANGE(unsigned state) override { states.push_back(state); }
  // With no hook set, every opened source is accepted.
  bool ONTWAINSOURCEOPEN() override { return onSourceOpen ? onSourceOpen() : true; }
};

class ScannerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    blocksBefore = globalBlocksInUse();
    // The factory captures the shared world, so each manager it makes sees whatever the test sets,
    // even after SetUp.
    scanner = std::make_unique<ZELTWAIN>(&owner, [w = world] { return std::make_unique<FakeManager>(w); });
    owner.scanner = scanner.get();
  }
  void TearDown() override {
    // The scanner goes first so its own cleanup runs; leftover messages are then drained so none
    // reach the next test.
    scanner.reset();
    MSG m;
    while (PeekMessage(m)) {
    }
    EXPECT_EQ(globalBlocksInUse(), blocksBefore) << "a block was not freed";
  }

  gui::ScriptedAsker asker;
  std::shared_ptr<FakeWorld> world = std::make_shared<FakeWorld>();
  Owner owner;
  std::unique_ptr<ZELTWAIN> scanner;
  long blocksBefore = 0;
};

// Opens the helpers that the class keeps to itself.
struct Exposed : ZELTWAIN {
  using ZELTWAIN::COMPARETYPE_;
  using ZELTWAIN::FIX32TOREAL8_;
  using ZELTWAIN::GETSIZEOF_;
  using ZELTWAIN::TOFIX32_;
};

}  // namespace

// --- texts ------------------------------------------------------------------------------------------

TEST(TwainTexts, ReturnConditionStateAndErrorTexts) {
  const char* rc[] = {"TWRC_SUCCESS",    "TWRC_FAILURE",  "TWRC_CHECKSTATUS", "TWRC_CANCEL",
                      "TWRC_DSEVENT",    "TWRC_NOTDSEVENT", "TWRC_XFERDONE",  "TWRC_ENDOFLIST",
                      "TWRC_INFONOTSUPPORTED", "TWRC_DATANOTAVAILABLE"};
  // Codes 0 to 9 have names in order; any other code gets the numbered fallback, as 12 shows.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(imaging::twainReturnCodeText(i), rc[i]);
  EXPECT_EQ(imaging::twainReturnCodeText(12), "<Error Code:12>");

  // 7, 8 and codes past 23 have no name and fall back to the number.
  const std::map<int, QString> cc = {
      {0, "TWCC_SUCCESS"},        {1, "TWCC_BUMMER"},         {2, "TWCC_LOWMEMORY"},
      {3, "TWCC_NODS"},           {4, "TWCC_MAXCONNECTIONS"}, {5, "TWCC_OPERATIONERROR"},
      {6, "TWCC_BADCAP"},         {7, "<Condition Code:7>"},  {8, "<Condition Code:8>"},
      {9, "TWCC_BADPROTOCOL"},    {10, "TWCC_BADVALUE"},      {11, "TWCC_SEQERROR"},
      {12, "TWCC_BADDEST"},       {13, "TWCC_CAPUNSUPPORTED"}, {14, "TWCC_CAPBADOPERATION"},
      {15, "TWCC_CAPSEQERROR"},   {16, "TWCC_DENIED"},        {17, "TWCC_FILEEXISTS"},
      {18, "TWCC_FILENOTFOUND"},  {19, "TWCC_NOTEMPTY"},      {20, "TWCC_PAPERJAM"},
      {21, "TWCC_PAPERDOUBLEFEED"}, {22, "TWCC_FILEWRITEERROR"}, {23, "TWCC_CHECKDEVICEONLINE"},
      {30, "<Condition Code:30>"}};
  for (const auto& [code, text] : cc) EXPECT_EQ(imaging::twainConditionCodeText(code), text) << code;

  EXPECT_EQ(imaging::twainStateName(0), "0:NO_TWAIN_STATE");
  EXPECT_EQ(imaging::twainStateName(5), "5:SOURCE_ENABLED");
  EXPECT_EQ(imaging::twainStateName(7), "7:TRANSFERRING");

  const std::map<int, QString> errors = {{0, "Unable to load or open Source Manager"},
                                         {1, "Unable to open Datasource"},
                                         {2, "Unable to enable Datasource"},
                                         {3, "Capability set outside state 4 (SOURCE_OPEN)"},
                                         {4, "!! Unknown Error !!"},
                                         {5, "Capability set failed"},
                                         {100, "Cannot allocate memory in SetCapOneValue"},
                                         {101, "Error Locking bitmap into memory"},
                                         {102, "Error creating file"},
                                         {-1, "!! Unknown Error !!"}};
  for (const auto& [code, text] : errors) EXPECT_EQ(imaging::twainErrorText(code), text) << code;
}

TEST(ScannerHelpers, FixedPointSizesAndTypes) {
  // The whole part goes in the low 16 bits and the fraction times 65536 in the high 16. So 0.5
  // gives 32768 << 16, and 1.25 gives 1 | 16384 << 16. Read back, a low half of 0xffff is -1, and
  // adding 0.5 gives -0.5.
  EXPECT_EQ(Exposed::TOFIX32_(300.0), 300u);
  EXPECT_EQ(Exposed::TOFIX32_(0.5), 32768u << 16);
  EXPECT_EQ(Exposed::TOFIX32_(1.25), 1u | 16384u << 16);
  EXPECT_EQ(Exposed::TOFIX32_(0.0), 0u);
  EXPECT_DOUBLE_EQ(Exposed::FIX32TOREAL8_(0xffffu | 32768u << 16), -0.5);
  EXPECT_DOUBLE_EQ(Exposed::FIX32TOREAL8_(Exposed::TOFIX32_(-3.75)), -3.75);
  EXPECT_NEAR(ZELTWAIN::CONVERT_PPM2DPI(11811), 299.9994, 1e-9);
  EXPECT_NEAR(ZELTWAIN::CONVERT_DPI2PPM(300), 11811.52, 0.01);
  // Bytes per item of a type; a type number it does not handle gives 0.
  EXPECT_EQ(Exposed::GETSIZEOF_(TWTY_BOOL), 2);
  EXPECT_EQ(Exposed::GETSIZEOF_(TWTY_FRAME), 16);
  EXPECT_EQ(Exposed::GETSIZEOF_(TWTY_STR255), 256);
  EXPECT_EQ(Exposed::GETSIZEOF_(13), 0);
  // Integer types of one size match whatever their sign.
  EXPECT_TRUE(Exposed::COMPARETYPE_(TWTY_UINT16, TWTY_INT16));
  EXPECT_FALSE(Exposed::COMPARETYPE_(TWTY_FIX32, TWTY_UINT32));
  EXPECT_FALSE(Exposed::COMPARETYPE_(TWTY_BOOL, TWTY_UINT16));  // same size, not an integer type
}

// --- creation, identity, availability ---------------------------------------------------------------

TEST_F(ScannerTest, StartsInStateOneWithTheProgramsIdentity) {
  EXPECT_EQ(scanner->STATE(), ZELTWAIN::PRE_SESSION);
  EXPECT_TRUE(owner.states.empty());  // the owner is set after the first state change
  const TW_IDENTITY& id = *scanner->applicationIdentity();
  EXPECT_STREQ(id.Manufacturer, "Stationcraft");
  EXPECT_STREQ(id.ProductFamily, "Stationcraft");
  EXPECT_STREQ(id.ProductName, "Stationcraft");
  EXPECT_STREQ(id.Version.Info, "1.0");
  EXPECT_EQ(id.Version.MajorNum, 1);
  EXPECT_EQ(id.Version.Language, 13);
  EXPECT_EQ(id.Version.Country, 1);
  EXPECT_EQ(id.ProtocolMajor, 1);
  EXPECT_EQ(id.ProtocolMinor, 7);
  EXPECT_EQ(TW_UINT32{id.SupportedGroups}, 3u);  // a copy: the packed field is unaligned
  scanner->REGISTERAPP(2, 1, 2, 3, "v", "M", "F", QString(40, 'x'));
  EXPECT_EQ(std::strlen(id.ProductName), 33u);  // cut to fit its field
  ASSERT_TRUE(scanner->OPENSOURCEMANAGER());
  scanner->REGISTERAPP(9, 9, 9, 9, "v", "Other", "F", "P");  // too late once the manager is open
  EXPECT_STREQ(id.Manufacturer, "M");
  // Asking for mode 2 still leaves native transfer.
  EXPECT_EQ(scanner->XFERMODE(2), TWSX_NATIVE);
  EXPECT_EQ(scanner->OWNER(nullptr), &owner);  // no owner is not an owner
}

// Each step that needs the manager reports error 0 and leaves state 1; no box is shown.
TEST_F(ScannerTest, WithoutAManagerNothingHappensButErrorZero) {
  world->loadable = false;
  EXPECT_FALSE(scanner->ISTWAINAVAILABLE());
  scanner->MODALACQUIRE();
  EXPECT_EQ(owner.errors, std::vector<int>{0});
  EXPECT_EQ(scanner->STATE(), ZELTWAIN::PRE_SESSION);
  EXPECT_TRUE(owner.states.empty());
  EXPECT_TRUE(scanner->ENUMSOURCES().isEmpty());
  EXPECT_EQ(owner.errors, (std::vector<int>{0, 0}));
  EXPECT_TRUE(asker.asked.empty());
}

// --- the modal acquisition --------------------------------------------------------------------------

TEST_F(ScannerTest, OneScanWithTheDialogWalksUpAndDownAndDeliversOnePicture) {
  std::vector<QString> trace;
  // The previous sink is put back at once, so tracing does not reach other tests.
  const auto oldSink = ZELTWAIN::setTraceSink([&](const QString& line) { trace.push_back(line); });
  scanner->LTRACE = true;
  scanner->MODALACQUIRE();
  ZELTWAIN::setTraceSink(oldSink);

  // 2 is the width of the fake's first picture.
  EXPECT_EQ(owner.widths, std::vector<int>{2});
  EXPECT_EQ(owner.statesAtPicture, std::vector<unsigned>{5});
  EXPECT_FALSE(owner.windowEnabledAtPicture);  // the owner is disabled while the scan runs
  EXPECT_TRUE(owner.window.isEnabled());
  EXPECT_TRUE(owner.errors.empty());
  // Up to 5, the picture (6, 7, 5), the dialog closed (5), then down to where it began.
  EXPECT_EQ(owner.states, (std::vector<unsigned>{2, 3, 4, 5, 6, 7, 5, 5, 4, 3, 2, 1}));
  EXPECT_EQ(scanner->STATE(), ZELTWAIN::PRE_SESSION);
  // The transfer mechanism is set before the source is enabled with its dialog.
  const auto set = std::find(world->calls.begin(), world->calls.end(), QString("1/1/6"));
  const auto enable = std::find(world->calls.begin(), world->calls.end(), QString("1/9/1282"));
  ASSERT_NE(set, world->calls.end());
  EXPECT_LT(set, enable);
  // The dialog is shown unless SHOWUI(false) was called.
  EXPECT_TRUE(world->showUI);
  ASSERT_FALSE(trace.empty());
  EXPECT_EQ(trace.front(), "ZELTWAIN : State 1:PRE_SESSION -> 2:SOURCE_MANAGER_LOADED");
  EXPECT_NE(std::find(trace.begin(), trace.end(), "ZELTWAIN : DS(1,9,1282) => TWRC_SUCCESS"), trace.end());
  EXPECT_NE(std::find(trace.begin(), trace.end(), "ZELTWAIN : received MSG_XFERREADY"), trace.end());
  EXPECT_NE(std::find(trace.begin(), trace.end(), "ZELTWAIN : received MSG_CLOSEDSREQ"), trace.end());
  EXPECT_TRUE(asker.asked.empty());
}

// The availability check leaves the manager loaded, and the scan goes back down only to the state
// it began in. Widths 2 and 3 are the fake's first two pictures.
TEST_F(ScannerTest, AfterAnAvailabilityCheckTheConnectionStaysLoaded) {
  ASSERT_TRUE(scanner->ISTWAINAVAILABLE());
  EXPECT_EQ(scanner->STATE(), ZELTWAIN::SOURCE_MANAGER_LOADED);
  world->scansBeforeClose = 2;  // the user scans twice before closing the dialog
  scanner->MODALACQUIRE();
  EXPECT_EQ(owner.widths, (std::vector<int>{2, 3}));
  EXPECT_EQ(scanner->STATE(), ZELTWAIN::SOURCE_MANAGER_LOADED);
}

TEST_F(ScannerTest, FeederPagesArriveInTurnAndWithoutTheDialogTheSourceIsDisabledAfter) {
  world->pagesPerScan = 3;
  scanner->SHOWUI(false);
  scanner->MODALACQUIRE();
  EXPECT_EQ(owner.widths, (std::vector<int>{2, 3, 4}));
  // Each page reaches the owner after its end call. With pages still pending the session is back
  // at 6; after the last page it is at 5.
  EXPECT_EQ(owner.statesAtPicture, (std::vector<unsigned>{6, 6, 5}));
  // Nothing is queued after the last page, yet the loop still ends and the session goes down to
  // state 1.
  EXPECT_FALSE(world->showUI);
  EXPECT_EQ(world->scans, 1);
  EXPECT_EQ(scanner->STATE(), ZELTWAIN::PRE_SESSION);
}

TEST_F(ScannerTest, CancelledAndFailedTransfersDeliverNothingAndDoNotHang) {
  struct Case {
    TW_UINT16 get;
    bool resetSent;  // a failed transfer gives up the pending images
  };
  // A failed transfer sets the fake's condition, and the scanner then sends the call recorded as
  // 1/5/7; a cancel does not.
  for (const Case c : {Case{TWRC_CANCEL, false}, Case{TWRC_FAILURE, true}}) {
    SCOPED_TRACE(c.get);
    world->gets = {c.get};
    world->calls.clear();
    world->scans = 0;
    owner.widths.clear();
    scanner->SHOWUI(false);
    scanner->MODALACQUIRE();
    EXPECT_TRUE(owner.widths.empty());
    EXPECT_EQ(scanner->STATE(), ZELTWAIN::PRE_SESSION);
    const bool reset = std::find(world->calls.begin(), world->calls.end(), QString("1/5/7")) != world->calls.end();
    EXPECT_EQ(reset, c.resetSent);
    EXPECT_EQ(world->scans, 1);
  }
  // Neither outcome leaves an error code behind.
  EXPECT_EQ(scanner->ERRORCODE(), TWRC_SUCCESS);
}

// An owner that overrides only HANDLE, and a null owner, still get every picture made, as
// delivered counts. TearDown's block count shows that those blocks were freed.
TEST_F(ScannerTest, AnOwnerThatDoesNotTakePicturesLeavesNoBlockBehind) {
  struct Silent : imaging::ZelTwainOwner {
    QWidget* HANDLE() const override { return nullptr; }
  } silent;
  ZELTWAIN quiet(&silent, [w = world] { return std::make_unique<FakeManager>(w); });
  world->pagesPerScan = 2;
  quiet.SHOWUI(false);
  quiet.MODALACQUIRE();
  EXPECT_EQ(world->delivered, 2);
  ZELTWAIN ownerless(nullptr, [w = world] { return std::make_unique<FakeManager>(w); });
  ownerless.SHOWUI(false);
  ownerless.MODALACQUIRE();
  EXPECT_EQ(world->delivered, 4);
  // TearDown checks that every block was freed.
}

TEST_F(ScannerTest, FailuresOnTheWayUpReportTheirCodeAndDropBack) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
    int code;
  };
  const Case cases[] = {
      {"source not opened", [&] { world->openDsRc = TWRC_FAILURE; }, 1},
      {"owner refuses the source", [&] { owner.onSourceOpen = [] { return false; }; }, 1},
      {"source not enabled", [&] { world->enableRc = TWRC_FAILURE; }, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    *world = FakeWorld{};
    owner.onSourceOpen = nullptr;
    owner.errors.clear();
    c.arrange();
    // The manager is loaded first, so the failure drops back to state 2 rather than 1.
    ASSERT_TRUE(scanner->ISTWAINAVAILABLE());
    scanner->MODALACQUIRE();
    EXPECT_EQ(owner.errors, std::vector<int>{c.code});
    EXPECT_EQ(scanner->STATE(), ZELTWAIN::SOURCE_MANAGER_LOADED);
    EXPECT_TRUE(owner.window.isEnabled());
  }
  // An enable answered with "check status" is an enable.
  *world = FakeWorld{};
  owner.errors.clear();
  // The fake queues the scan before returning TWRC_CHECKSTATUS, so one picture arrives.
  world->enableRc = TWRC_CHECKSTATUS;
  scanner->MODALACQUIRE();
  EXPECT_TRUE(owner.errors.empty());
  EXPECT_EQ(owner.widths.size(), 1u);
}

TEST_F(ScannerTest, AQuitDuringTheScanEndsTheLoopAndIsPassedOnAfterIt) {
  bool scanningSeen = false;
  // A Quit posted during the first picture ends the loop even though the fake would let the user
  // scan five times. SCANNING is true only while the loop runs.
  owner.onPicture = [&] {
    scanningSeen = ZELTWAIN::SCANNING();
    QCoreApplication::postEvent(QCoreApplication::instance(), new QEvent(QEvent::Quit));
  };
  world->scansBeforeClose = 5;  // the user would go on scanning
  EXPECT_FALSE(ZELTWAIN::SCANNING());
  scanner->MODALACQUIRE();
  EXPECT_TRUE(scanningSeen);
  EXPECT_FALSE(ZELTWAIN::SCANNING());
  EXPECT_EQ(owner.widths.size(), 1u);
  EXPECT_EQ(scanner->STATE(), ZELTWAIN::PRE_SESSION);
  EXPECT_TRUE(owner.window.isEnabled());
  // Once the scanner is down, the request to quit is on its way again.
  struct Catch : QObject {
    bool seen = false;
    // Returning true stops the Quit here, so the test application keeps running.
    bool eventFilter(QObject* o, QEvent* e) override {
      if (o == QCoreApplication::instance() && e->type() == QEvent::Quit) {
        seen = true;
        return true;
      }
      return false;
    }
  } quit;
  QCoreApplication::instance()->installEventFilter(&quit);
  QCoreApplication::sendPostedEvents();
  QCoreApplication::instance()->removeEventFilter(&quit);
  EXPECT_TRUE(quit.seen);
}

TEST_F(ScannerTest, AnotherScannersMessagesWaitForIt) {
  int other = 0;
  // An address no manager uses as its key.
  PostMessage(&other, 7);
  scanner->SHOWUI(false);
  scanner->MODALACQUIRE();
  EXPECT_EQ(owner.widths.size(), 1u);
  MSG m;
  ASSERT_TRUE(PeekMessage(m));
  EXPECT_EQ(m.hwnd, &other);
}

TEST_F(ScannerTest, StepsOutOfTurnSendNothing) {
  // Below the needed state, these return without calling the manager; CLOSESOURCE counts nothing
  // to close as success.
  EXPECT_FALSE(scanner->TWAINDISPATCH(nullptr));
  EXPECT_FALSE(scanner->ENABLESOURCE());
  EXPECT_FALSE(scanner->OPENSOURCE("Fake A"));
  EXPECT_TRUE(scanner->CLOSESOURCE());
  EXPECT_TRUE(world->calls.empty());
  // An entry check that fails says so in a box and goes on.
  ASSERT_TRUE(scanner->OPENSOURCEMANAGER());
  ASSERT_TRUE(scanner->OPENDEFAULTSOURCE());
  scanner->NATIVEXFER();  // the lenient fake transfers all the same
  ASSERT_FALSE(asker.asked.empty());
  // The caption and text quote the failed check, and the method carries on.
  EXPECT_EQ(asker.asked[0].caption, "Failed in ZELTWAIN:NATIVEXFER, 15");
  EXPECT_EQ(asker.asked[0].text, "( SELF:DWCURSTATE >= TRANSFER_READY)");
  EXPECT_EQ(asker.asked[0].icon, gui::Icon::Warning);
  EXPECT_TRUE(scanner->DROPTOSTATE(ZELTWAIN::PRE_SESSION));
  EXPECT_EQ(scanner->STATE(), ZELTWAIN::PRE_SESSION);
}

TEST_F(ScannerTest, DestroyReleasesAnOpenConnectionOnceAndTellsNoOne) {
  ASSERT_TRUE(scanner->OPENSOURCEMANAGER());
  ASSERT_TRUE(scanner->OPENDEFAULTSOURCE());
  ASSERT_TRUE(scanner->ENABLESOURCE());
  owner.states.clear();
  // From state 5, DESTROY goes down to 1 without reporting states. The second DESTROY sends
  // nothing, so the manager's close is still the last call.
  scanner->DESTROY();
  EXPECT_EQ(scanner->STATE(), ZELTWAIN::PRE_SESSION);
  EXPECT_TRUE(owner.states.empty());
  scanner->DESTROY();
  EXPECT_TRUE(world->calls.back() == "1/4/770");  // the manager was closed
}

// --- capabilities -----------------------------------------------------------------------------------

TEST_F(ScannerTest, CapabilitiesReadFromEveryContainerAndFreeIt) {
  world->caps[CAP_XFERCOUNT] = oneValue(TWTY_INT16, 0xffff);
  world->caps[ICAP_PIXELTYPE] = enumeration(TWTY_UINT16, {TWPT_BW, TWPT_GRAY, TWPT_RGB}, 2);
  world->caps[ICAP_UNITS] = {TWON_RANGE, QByteArray(22, '\1')};
  world->caps[ICAP_BITDEPTH] = enumeration(TWTY_UINT16, {1, 8}, 5);  // index past the end
  world->caps[CAP_FEEDERENABLED] = oneValue(TWTY_BOOL, 1);
  world->caps[ICAP_PHYSICALWIDTH] = oneValue(TWTY_FIX32, Exposed::TOFIX32_(8.5));

  EXPECT_EQ(scanner->XFERCOUNT(), 0);  // below state 4 nothing is asked
  EXPECT_EQ(scanner->XFERCOUNT(3), 0);
  // A read with no value asks nothing; only the call given a value reports error 3.
  EXPECT_EQ(owner.errors, std::vector<int>{3});
  double l, t, w, h;
  EXPECT_FALSE(scanner->GETIMAGELAYOUT(l, t, w, h));
  EXPECT_FALSE(scanner->SETIMAGELAYOUT(0, 0, 1, 1));
  // Only one of the two layout calls adds an error 3.
  EXPECT_EQ(owner.errors, (std::vector<int>{3, 3}));

  ASSERT_TRUE(scanner->OPENSOURCEMANAGER());
  ASSERT_TRUE(scanner->OPENDEFAULTSOURCE());
  // 0xffff read as a signed 16-bit value is -1.
  EXPECT_EQ(scanner->XFERCOUNT(), -1);
  // The enumeration's current index 2 picks TWPT_RGB.
  EXPECT_EQ(scanner->PIXELTYPE(), TWPT_RGB);
  TW_INT16 signedType = 0;
  EXPECT_TRUE(scanner->GETCAPCURRENT_SHORT(ICAP_PIXELTYPE, &signedType));  // UINT16 answers INT16
  TW_UINT32 wrongType = 0;
  EXPECT_FALSE(scanner->GETCAPCURRENT_DWORD(ICAP_PHYSICALWIDTH, &wrongType));  // FIX32 is not UINT32
  EXPECT_EQ(scanner->CURRENTUNITS(), 0);  // a range gives nothing
  // A current index past the items gives 0.
  EXPECT_EQ(scanner->PIXELDEPTH(), 0);
  EXPECT_TRUE(scanner->FEEDERENABLED());
  EXPECT_FALSE(scanner->AUTOFEED());  // not supported
  EXPECT_DOUBLE_EQ(scanner->PHYSICALWIDTH(), 8.5);
  EXPECT_DOUBLE_EQ(scanner->CONTRAST(), 0.0);

  EXPECT_DOUBLE_EQ(scanner->XRESOLUTION(260), 300.0);  // what the source kept
  // RESOLUTION returns the value asked for, 410. Each axis then reads back 400, the fake's nearest
  // step.
  EXPECT_DOUBLE_EQ(scanner->RESOLUTION(410), 410.0);
  EXPECT_DOUBLE_EQ(scanner->XRESOLUTION(), 400.0);
  EXPECT_DOUBLE_EQ(scanner->YRESOLUTION(), 400.0);
  // The set is stored as a one-value, so the plain read gives 2 back.
  EXPECT_EQ(scanner->XFERCOUNT(2), 2);
  EXPECT_EQ(scanner->XFERCOUNT(), 2);
  // A negative half survives the trip through FIX32.
  EXPECT_DOUBLE_EQ(scanner->BRIGHTNESS(-250.5), -250.5);
  EXPECT_DOUBLE_EQ(scanner->BRIGHTNESS(), -250.5);

  ASSERT_TRUE(scanner->SETIMAGELAYOUT(0.5, 1.0, 2.0, 3.25));
  ASSERT_TRUE(scanner->GETIMAGELAYOUT(l, t, w, h));
  EXPECT_DOUBLE_EQ(l, 0.5);
  EXPECT_DOUBLE_EQ(t, 1.0);
  EXPECT_DOUBLE_EQ(w, 2.0);
  EXPECT_DOUBLE_EQ(h, 3.25);
  // Closes the source and the manager before TearDown counts the blocks.
  scanner->DROPTOSTATE(ZELTWAIN::PRE_SESSION);
  // TearDown checks that every container was freed.
}

// --- sources and texts --------------------------------------------------------------------------------

TEST_F(ScannerTest, SourcesAreListedAndChosenByExactName) {
  // Listing, reading the default and offering the selection each open the manager and close it
  // again, leaving state 1.
  EXPECT_EQ(scanner->ENUMSOURCES(), (QStringList{"Fake A", "Fake B"}));
  EXPECT_EQ(scanner->STATE(), ZELTWAIN::PRE_SESSION);
  EXPECT_EQ(scanner->DEFAULTSOURCE(), "Fake A");
  EXPECT_EQ(scanner->STATE(), ZELTWAIN::PRE_SESSION);
  // The fake always cancels the selection.
  EXPECT_FALSE(scanner->SELECTSOURCE());
  EXPECT_EQ(scanner->STATE(), ZELTWAIN::PRE_SESSION);
  // Names must match exactly, so the lower-case name finds no source.
  EXPECT_EQ(scanner->SOURCENAME("fake b"), "");
  scanner->SHOWUI(false);
  for (const char* name : {"Fake B", "Fake A"}) {
    EXPECT_EQ(scanner->SOURCENAME(name), name);
    scanner->MODALACQUIRE();
    // The named source is the one the fake saw opened, and the one whose identity the scanner
    // kept.
    EXPECT_EQ(world->openName, name);
    EXPECT_STREQ(scanner->sourceIdentity()->ProductName, name);
  }

  EXPECT_EQ(scanner->CONDITIONCODE(), TWCC_SEQERROR);  // nothing to ask below state 3
  ASSERT_TRUE(scanner->OPENSOURCEMANAGER());
  EXPECT_FALSE(scanner->OPENSOURCE("Fake C"));
  // 7 has no name, so the text is the numbered fallback.
  world->condition = 7;
  EXPECT_EQ(scanner->CONDITIONSTRING(), "<Condition Code:7>");
  scanner->DROPTOSTATE(ZELTWAIN::PRE_SESSION);
}

TEST_F(ScannerTest, SaveNativeWritesAWholeBmpAndNeverSpoilsAFileOnBadInput) {
  QTemporaryDir dir;
  // A 3 x 2 grey 8-bit picture with a 256-entry colour table.
  DibBuilder dib(3, 2, DibKind::Gray8, 0, 0);
  HGLOBAL h = dib.release();
  const QString path = dir.filePath("scan.bmp");
  ASSERT_TRUE(scanner->SAVENATIVE(h, path));
  const QByteArray bmp = testutil::readFile(path);
  ASSERT_EQ(std::size_t(bmp.size()), GlobalSize(h) + 14);
  EXPECT_EQ(bmp.left(2), "BM");
  auto u32 = [&](int at) { return quint32(quint8(bmp[at])) | quint32(quint8(bmp[at + 1])) << 8 |
                                  quint32(quint8(bmp[at + 2])) << 16 | quint32(quint8(bmp[at + 3])) << 24; };
  EXPECT_EQ(u32(2), quint32(bmp.size()));
  EXPECT_EQ(u32(6), 0u);
  EXPECT_EQ(u32(10), 1078u);  // 14 + 40 + 256 x 4
  EXPECT_EQ(std::memcmp(bmp.constData() + 14, GlobalLock(h), GlobalSize(h)), 0);
  GlobalUnlock(h);
  QImage image(path);
  EXPECT_EQ(image.size(), QSize(3, 2));

  // A block that cannot be read leaves the file as it was.
  EXPECT_FALSE(scanner->SAVENATIVE(nullptr, path));
  EXPECT_EQ(testutil::readFile(path), bmp);
  EXPECT_FALSE(scanner->SAVENATIVE(h, dir.filePath("no/such/folder/x.bmp")));
  // 101 for the unreadable block and 102 for the unreachable folder.
  EXPECT_EQ(owner.errors, (std::vector<int>{101, 102}));
  // The block is still the test's to free after the save.
  GlobalFree(h);
}

// --- against SANE's test backend ----------------------------------------------------------------------

class SaneScannerTest : public ::testing::Test {
 protected:
  // A config that names only the test backend.
  void SetUp() override { testutil::writeSaneConfig("test\n"); }
  gui::ScriptedAsker asker;
  Owner owner;
};

TEST_F(SaneScannerTest, ListsTheTestDevicesAndEndsWhereItStarted) {
  ZELTWAIN scanner(&owner);
  // The backend lists two devices, and a scan from each opens exactly the named one.
  EXPECT_EQ(scanner.ENUMSOURCES(), (QStringList{"test:0", "test:1"}));
  EXPECT_EQ(scanner.STATE(), ZELTWAIN::PRE_SESSION);
  EXPECT_EQ(scanner.DEFAULTSOURCE(), "test:0");
  // The named device is the one scanned from.
  for (const char* name : {"test:1", "test:0"}) {
    EXPECT_EQ(scanner.SOURCENAME(name), name);
    scanner.SHOWUI(false);
    // The source is accepted only if a resolution of 10 was kept as 10.
    owner.onSourceOpen = [&] { return scanner.RESOLUTION(10) == 10; };
    scanner.MODALACQUIRE();
    EXPECT_STREQ(scanner.sourceIdentity()->ProductName, name);
  }
  EXPECT_EQ(owner.widths.size(), 2u);
  EXPECT_TRUE(owner.errors.empty());
}

TEST_F(SaneScannerTest, WithoutAnyDeviceScanningIsNotAvailable) {
  testutil::writeSaneConfig("");
  ZELTWAIN scanner(&owner);
  EXPECT_FALSE(scanner.ISTWAINAVAILABLE());
  scanner.MODALACQUIRE();
  EXPECT_EQ(owner.errors, std::vector<int>{0});
  EXPECT_EQ(scanner.STATE(), ZELTWAIN::PRE_SESSION);
}

TEST_F(SaneScannerTest, AnAcquisitionDeliversOnePictureOfTheBackendsSize) {
  {
    ZELTWAIN scanner(&owner);
    owner.scanner = &scanner;
    ASSERT_TRUE(scanner.ISTWAINAVAILABLE());
    // The first dialog picks colour at 75 and scans. The second, shown after the scan, is left
    // unanswered and ends the session.
    asker.answerDialog([](QDialog& d) {
      EXPECT_TRUE(d.isEnabled());  // usable although its parent, the owner, is disabled
      d.findChild<QComboBox*>("mode")->setCurrentText("Color");
      d.findChild<QSpinBox*>("resolution")->setValue(75);
      return 1;
    });
    // The dialog comes back after the scan; unanswered, it is closed.
    scanner.MODALACQUIRE();
    EXPECT_EQ(scanner.STATE(), ZELTWAIN::SOURCE_MANAGER_LOADED);
    EXPECT_TRUE(owner.errors.empty());
    EXPECT_EQ(asker.asked.size(), 2u);
  }
  ASSERT_EQ(owner.widths.size(), 1u);

  // What the backend itself says of a scan with those settings.
  SANE_Int version = 0;
  // The same settings are given straight to the backend to get its own scan size. Option 0 holds
  // the option count.
  ASSERT_EQ(sane_init(&version, nullptr), SANE_STATUS_GOOD);
  SANE_Handle h = nullptr;
  ASSERT_EQ(sane_open("test:0", &h), SANE_STATUS_GOOD);
  SANE_Int count = 0;
  sane_control_option(h, 0, SANE_ACTION_GET_VALUE, &count, nullptr);
  for (int i = 1; i < count; ++i) {
    const SANE_Option_Descriptor* d = sane_get_option_descriptor(h, i);
    if (!d->name) continue;
    if (std::strcmp(d->name, "mode") == 0) {
      char mode[64] = "Color";
      sane_control_option(h, i, SANE_ACTION_SET_VALUE, mode, nullptr);
    } else if (std::strcmp(d->name, "resolution") == 0) {
      // The resolution option may be fixed-point or an integer, depending on its type.
      SANE_Word r = d->type == SANE_TYPE_FIXED ? SANE_FIX(75) : 75;
      sane_control_option(h, i, SANE_ACTION_SET_VALUE, &r, nullptr);
    }
  }
  SANE_Parameters p{};
  ASSERT_EQ(sane_get_parameters(h, &p), SANE_STATUS_GOOD);
  sane_close(h);
  sane_exit();
  EXPECT_EQ(owner.widths[0], p.pixels_per_line);
  EXPECT_EQ(owner.heights[0], p.lines);
  EXPECT_GT(p.lines, 100);
}

TEST_F(SaneScannerTest, TheFeederDeliversEverySheetOrAsManyAsAsked) {
  struct Case {
    int count;
    std::size_t pictures;
  };
  // The test backend's feeder runs empty after ten sheets.
  for (const Case c : {Case{-1, 10}, Case{3, 3}}) {
    SCOPED_TRACE(c.count);
    owner.widths.clear();
    ZELTWAIN scanner(&owner);
    scanner.SHOWUI(false);
    owner.onSourceOpen = [&] {
      // Enables the feeder, sets a small resolution and the count, and accepts the source only if
      // the feeder reports enabled.
      scanner.FEEDERENABLED(true);
      scanner.RESOLUTION(10);
      scanner.XFERCOUNT(c.count);
      return scanner.FEEDERENABLED();
    };
    scanner.MODALACQUIRE();
    EXPECT_TRUE(owner.errors.empty());
    EXPECT_EQ(owner.widths.size(), c.pictures);
    EXPECT_EQ(scanner.STATE(), ZELTWAIN::PRE_SESSION);
  }
}

// The owner's window is disabled while the scanner has it; the progress dialog is not,
// and its Cancel ends a slow scan at once with no picture and no error.
TEST_F(SaneScannerTest, CancellingASlowScanDeliversNothingAndEndsTheSession) {
  // A slow scan, so the progress dialog shows lines while much of the page is still to come.
  testutil::writeSaneConfig("test\n", testutil::SlowScan::config());
  ZELTWAIN scanner(&owner);
  owner.scanner = &scanner;
  scanner.SHOWUI(false);
  QElapsedTimer sinceClick;
  int linesLeft = 0;
  bool ownerEnabled = true;
  QTimer watch;
  // Every 20 ms, looks for a visible progress dialog that has shown at least one line. On the
  // first hit it records the owner's enabled flag and the lines left, starts the clock and presses
  // Escape. It does nothing after that.
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (sinceClick.isValid()) return;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* d = qobject_cast<QProgressDialog*>(w);
      if (!d || !d->isVisible() || d->value() < 1) continue;
      ownerEnabled = owner.window.isEnabled();
      EXPECT_TRUE(d->isEnabled());
      linesLeft = d->maximum() - d->value();
      sinceClick.start();
      QTest::keyClick(d, Qt::Key_Escape);
    }
  });
  watch.start(20);
  scanner.MODALACQUIRE();
  ASSERT_TRUE(sinceClick.isValid()) << "no progress was shown";
  // Well before the backend could have handed over the rest of the page.
  EXPECT_LT(sinceClick.elapsed(), testutil::SlowScan::msToHandOver(linesLeft) / 2);
  EXPECT_FALSE(ownerEnabled);
  EXPECT_TRUE(owner.window.isEnabled());
  EXPECT_TRUE(owner.widths.empty());
  EXPECT_TRUE(owner.errors.empty());
  EXPECT_TRUE(asker.asked.empty());
  EXPECT_EQ(scanner.STATE(), ZELTWAIN::PRE_SESSION);
}
