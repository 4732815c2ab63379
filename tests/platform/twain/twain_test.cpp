#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <cstring>
#include <functional>

#include "gui/ask.h"
#include "platform/twain/sanetestconfig.h"
#include "twain/dibbuilder.h"
#include "twain/message.h"
#include "twain/sanesourcemanager.h"
#include "twain/scandialog.h"
#include "twain/sourceselectdialog.h"
#include "twain/twain.h"

using namespace twain;

namespace {

std::uint32_t u32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24; }
std::uint16_t u16(const unsigned char* p) { return std::uint16_t(p[0] | p[1] << 8); }

// A DIB block seen through its header.
struct DibView {
  explicit DibView(HGLOBAL h) : h(h), p(static_cast<const unsigned char*>(GlobalLock(h))) {}
  ~DibView() {
    GlobalUnlock(h);
    GlobalFree(h);
  }
  int width() const { return int(u32(p + 4)); }
  int height() const { return int(u32(p + 8)); }
  int bitCount() const { return u16(p + 14); }
  int colours() const { return bitCount() == 24 ? 0 : 1 << bitCount(); }
  const unsigned char* pixels() const { return p + 40 + 4 * colours(); }
  int stride() const { return DibBuilder::strideOf(width(), bitCount()); }
  HGLOBAL h;
  const unsigned char* p;
};

}  // namespace

TEST(Dib, HeaderPaletteAndRowsBottomUp) {
  DibBuilder gray(3, 2, DibKind::Gray8, 300, 150);
  ASSERT_TRUE(gray.ok());
  EXPECT_EQ(gray.stride(), 4);  // three pixels padded to four bytes
  gray.row(0)[0] = 11;          // top row
  gray.row(1)[0] = 22;
  {
    DibView v(gray.release());
    EXPECT_EQ(u32(v.p), 40u);
    EXPECT_EQ(v.width(), 3);
    EXPECT_EQ(v.height(), 2);
    EXPECT_EQ(u16(v.p + 12), 1);
    EXPECT_EQ(v.bitCount(), 8);
    EXPECT_EQ(u32(v.p + 20), 8u);           // image bytes
    EXPECT_EQ(u32(v.p + 24), 11811u);       // 300 dpi in pixels per metre
    EXPECT_EQ(u32(v.p + 28), 5906u);
    EXPECT_EQ(GlobalSize(v.h), 40u + 1024u + 8u);
    EXPECT_EQ(v.p[40 + 4 * 200], 200);      // grey ramp
    EXPECT_EQ(v.pixels()[0], 22);           // stored bottom row first
    EXPECT_EQ(v.pixels()[4], 11);
  }
  DibBuilder mono(9, 1, DibKind::Mono1, 0, 0);
  ASSERT_TRUE(mono.ok());
  EXPECT_EQ(mono.stride(), 4);
  {
    DibView v(mono.release());
    EXPECT_EQ(v.bitCount(), 1);
    EXPECT_EQ(u32(v.p + 40), 0x00ffffffu);  // entry 0 white
    EXPECT_EQ(u32(v.p + 44), 0u);           // entry 1 black
  }
  EXPECT_EQ(DibBuilder::strideOf(5, 24), 16);
  EXPECT_FALSE(DibBuilder(0, 5, DibKind::Rgb24, 0, 0).ok());
  EXPECT_FALSE(DibBuilder(100000, 100000, DibKind::Rgb24, 0, 0).ok());  // past what a BMP can hold
  EXPECT_EQ(globalBlocksInUse(), 0);
}

TEST(Fix32, ConvertsBothWays) {
  struct Case {
    double value;
    int whole;
    int frac;
  };
  for (const Case& c : {Case{300.0, 300, 0}, Case{0.5, 0, 32768}, Case{1.25, 1, 16384}, Case{0.0, 0, 0},
                        Case{-0.5, -1, 32768}, Case{-2.0, -2, 0}}) {
    const TW_FIX32 f = toFix32(c.value);
    EXPECT_EQ(f.Whole, c.whole) << c.value;
    EXPECT_EQ(f.Frac, c.frac) << c.value;
    EXPECT_DOUBLE_EQ(fromFix32(f), c.value);
  }
  EXPECT_EQ(toFix32(1e9).Whole, 32767);  // clamped, not wrapped
}

TEST(Messages, QueueKeepsOrderAndDropsAClosedSourcesMessages) {
  int a = 0, b = 0;
  PostMessage(&a, 1);
  PostMessage(&b, 2);
  PostMessage(&a, 3);
  MSG m;
  ASSERT_TRUE(PeekMessage(m));
  EXPECT_EQ(m.message, 1u);
  ReturnMessages({m});
  RemoveMessages(&b);
  std::vector<unsigned> seen;
  while (PeekMessage(m)) seen.push_back(m.message);
  EXPECT_EQ(seen, (std::vector<unsigned>{1, 3}));
}

// The SANE manager spoken to directly, as the scanner class speaks to it.
class SaneManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { testutil::writeSaneConfig("test\n"); }
  void TearDown() override {
    manager.reset();
    EXPECT_EQ(globalBlocksInUse(), 0);
  }

  TW_UINT16 sm(TW_UINT16 dat, TW_UINT16 msg, TW_MEMREF data) {
    return manager->entry(&app, nullptr, DG_CONTROL, dat, msg, data);
  }
  TW_UINT16 ds(TW_UINT32 dg, TW_UINT16 dat, TW_UINT16 msg, TW_MEMREF data) {
    return manager->entry(&app, &source, dg, dat, msg, data);
  }
  // Whether the manager and the default source open now; closed again.
  bool opens() {
    SaneSourceManager m;
    void* parent = nullptr;
    TW_IDENTITY id{};
    const bool opened = m.load() && m.entry(&app, nullptr, DG_CONTROL, DAT_PARENT, MSG_OPENDSM, &parent) == TWRC_SUCCESS &&
                        m.entry(&app, nullptr, DG_CONTROL, DAT_IDENTITY, MSG_OPENDS, &id) == TWRC_SUCCESS;
    if (opened) m.entry(&app, &id, DG_CONTROL, DAT_IDENTITY, MSG_CLOSEDS, &id);
    return opened;
  }
  // Loads, opens the manager and the default source.
  void open() {
    manager = std::make_unique<SaneSourceManager>();
    ASSERT_TRUE(manager->load());
    void* parent = nullptr;
    ASSERT_EQ(sm(DAT_PARENT, MSG_OPENDSM, &parent), TWRC_SUCCESS);
    std::memset(&source, 0, sizeof source);
    ASSERT_EQ(sm(DAT_IDENTITY, MSG_OPENDS, &source), TWRC_SUCCESS);
  }
  TW_UINT16 setCap(TW_UINT16 cap, TW_UINT16 type, TW_UINT32 item) {
    TW_CAPABILITY c{cap, TWON_ONEVALUE, GlobalAlloc(sizeof(TW_ONEVALUE))};
    auto* one = static_cast<TW_ONEVALUE*>(GlobalLock(c.hContainer));
    one->ItemType = type;
    one->Item = item;
    GlobalUnlock(c.hContainer);
    const TW_UINT16 rc = ds(DG_CONTROL, DAT_CAPABILITY, MSG_SET, &c);
    GlobalFree(c.hContainer);
    return rc;
  }
  TW_UINT16 setFix(TW_UINT16 cap, double value) {
    const TW_FIX32 f = toFix32(value);
    TW_UINT32 item;
    std::memcpy(&item, &f, 4);
    return setCap(cap, TWTY_FIX32, item);
  }
  // The current value's Item; FALSE when the source refuses.
  bool getCap(TW_UINT16 cap, TW_ONEVALUE& out) {
    TW_CAPABILITY c{cap, TWON_ONEVALUE, nullptr};
    if (ds(DG_CONTROL, DAT_CAPABILITY, MSG_GETCURRENT, &c) != TWRC_SUCCESS) return false;
    std::memcpy(&out, GlobalLock(c.hContainer), sizeof out);
    GlobalUnlock(c.hContainer);
    GlobalFree(c.hContainer);
    return c.ConType == TWON_ONEVALUE;
  }
  double getFix(TW_UINT16 cap) {
    TW_ONEVALUE v{};
    if (!getCap(cap, v)) return -1;
    TW_FIX32 f;
    std::memcpy(&f, &v.Item, 4);
    return fromFix32(f);
  }
  // Enables without the dialog and takes one picture.
  HGLOBAL scanOne() {
    TW_USERINTERFACE ui{0, 0, nullptr};
    if (ds(DG_CONTROL, DAT_USERINTERFACE, MSG_ENABLEDS, &ui) != TWRC_SUCCESS) return nullptr;
    MSG m;
    if (!PeekMessage(m)) return nullptr;
    TW_EVENT event{&m, MSG_NULL};
    EXPECT_EQ(ds(DG_CONTROL, DAT_EVENT, MSG_PROCESSEVENT, &event), TWRC_DSEVENT);
    EXPECT_EQ(event.TWMessage, MSG_XFERREADY);
    TW_HANDLE h = nullptr;
    lastGet = ds(DG_IMAGE, DAT_IMAGENATIVEXFER, MSG_GET, &h);
    TW_PENDINGXFERS pending{};
    EXPECT_EQ(ds(DG_CONTROL, DAT_PENDINGXFERS, MSG_ENDXFER, &pending), TWRC_SUCCESS);
    EXPECT_EQ(pending.Count, 0);
    EXPECT_EQ(ds(DG_CONTROL, DAT_USERINTERFACE, MSG_DISABLEDS, &ui), TWRC_SUCCESS);
    return h;
  }

  // Enables without the dialog and asks for one picture while `watch` runs every 20 ms
  // on the window's thread, as long as the transfer lasts.
  TW_UINT16 transferWatched(TW_HANDLE& h, const std::function<void()>& watch) {
    TW_USERINTERFACE ui{0, 0, &window};
    EXPECT_EQ(ds(DG_CONTROL, DAT_USERINTERFACE, MSG_ENABLEDS, &ui), TWRC_SUCCESS);
    MSG m;
    EXPECT_TRUE(PeekMessage(m));
    TW_EVENT event{&m, MSG_NULL};
    ds(DG_CONTROL, DAT_EVENT, MSG_PROCESSEVENT, &event);
    EXPECT_EQ(event.TWMessage, MSG_XFERREADY);
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, watch);
    timer.start(20);
    h = nullptr;
    return ds(DG_IMAGE, DAT_IMAGENATIVEXFER, MSG_GET, &h);
  }
  void endSession() {
    TW_PENDINGXFERS pending{};
    EXPECT_EQ(ds(DG_CONTROL, DAT_PENDINGXFERS, MSG_RESET, &pending), TWRC_SUCCESS);
    TW_USERINTERFACE ui{0, 0, &window};
    EXPECT_EQ(ds(DG_CONTROL, DAT_USERINTERFACE, MSG_DISABLEDS, &ui), TWRC_SUCCESS);
    EXPECT_EQ(ds(DG_CONTROL, DAT_IDENTITY, MSG_CLOSEDS, &source), TWRC_SUCCESS);
  }
  static QProgressDialog* shownProgress() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<QProgressDialog*>(w); d && d->isVisible() && d->objectName() == "scanProgress") return d;
    return nullptr;
  }

  gui::ScriptedAsker asker;
  QWidget window;
  std::unique_ptr<SaneSourceManager> manager;
  TW_IDENTITY app{};
  TW_IDENTITY source{};
  TW_UINT16 lastGet = 0;
};

TEST_F(SaneManagerTest, ListsTheTestDevicesAndOpensTheDefault) {
  manager = std::make_unique<SaneSourceManager>();
  ASSERT_TRUE(manager->load());
  TW_IDENTITY id{};
  EXPECT_EQ(sm(DAT_IDENTITY, MSG_GETFIRST, &id), TWRC_FAILURE);  // manager not open yet
  void* parent = nullptr;
  ASSERT_EQ(sm(DAT_PARENT, MSG_OPENDSM, &parent), TWRC_SUCCESS);
  QStringList names;
  for (TW_UINT16 rc = sm(DAT_IDENTITY, MSG_GETFIRST, &id); rc == TWRC_SUCCESS; rc = sm(DAT_IDENTITY, MSG_GETNEXT, &id))
    names << QString::fromLatin1(id.ProductName);
  EXPECT_EQ(names, (QStringList{"test:0", "test:1"}));
  EXPECT_STREQ(id.Manufacturer, "Noname");
  EXPECT_STREQ(id.ProductFamily, "frontend-tester");

  std::memset(&source, 0, sizeof source);
  setString(source.ProductName, "test:1");
  ASSERT_EQ(sm(DAT_IDENTITY, MSG_OPENDS, &source), TWRC_SUCCESS);
  EXPECT_STREQ(source.ProductName, "test:1");
  EXPECT_EQ(sm(DAT_PARENT, MSG_CLOSEDSM, &parent), TWRC_FAILURE);  // a source is still open
  EXPECT_EQ(ds(DG_CONTROL, DAT_IDENTITY, MSG_CLOSEDS, &source), TWRC_SUCCESS);
  EXPECT_EQ(sm(DAT_PARENT, MSG_CLOSEDSM, &parent), TWRC_SUCCESS);

  ASSERT_EQ(sm(DAT_PARENT, MSG_OPENDSM, &parent), TWRC_SUCCESS);
  std::memset(&source, 0, sizeof source);
  setString(source.ProductName, "no such scanner");
  EXPECT_EQ(sm(DAT_IDENTITY, MSG_OPENDS, &source), TWRC_FAILURE);
  TW_STATUS status{};
  ASSERT_EQ(sm(DAT_STATUS, MSG_GET, &status), TWRC_SUCCESS);
  EXPECT_EQ(status.ConditionCode, TWCC_NODS);
}

TEST_F(SaneManagerTest, NoDeviceMeansNoManager) {
  testutil::writeSaneConfig("");
  SaneSourceManager m;
  EXPECT_FALSE(m.load());
}

TEST_F(SaneManagerTest, CapabilitiesFollowTheDevicesOptions) {
  open();
  TW_ONEVALUE v{};
  ASSERT_TRUE(getCap(ICAP_PIXELTYPE, v));
  EXPECT_EQ(v.ItemType, TWTY_UINT16);
  // Item sits unaligned in the packed structure: a copy is compared, never a reference to it.
  EXPECT_EQ(TW_UINT32{v.Item}, TWPT_GRAY);
  EXPECT_EQ(setCap(ICAP_PIXELTYPE, TWTY_UINT16, TWPT_RGB), TWRC_SUCCESS);
  ASSERT_TRUE(getCap(ICAP_BITDEPTH, v));
  EXPECT_EQ(TW_UINT32{v.Item}, 24u);
  // The test device has no line-art mode: one-bit grey stands for it.
  EXPECT_EQ(setCap(ICAP_PIXELTYPE, TWTY_UINT16, TWPT_BW), TWRC_SUCCESS);
  ASSERT_TRUE(getCap(ICAP_PIXELTYPE, v));
  EXPECT_EQ(TW_UINT32{v.Item}, TWPT_BW);
  ASSERT_TRUE(getCap(ICAP_BITDEPTH, v));
  EXPECT_EQ(TW_UINT32{v.Item}, 1u);

  EXPECT_EQ(setFix(ICAP_XRESOLUTION, 120), TWRC_SUCCESS);
  EXPECT_DOUBLE_EQ(getFix(ICAP_XRESOLUTION), 120.0);
  EXPECT_DOUBLE_EQ(getFix(ICAP_YRESOLUTION), 120.0);  // one option holds both
  EXPECT_EQ(setFix(ICAP_XRESOLUTION, 5000), TWRC_CHECKSTATUS);  // held at the device's highest
  EXPECT_DOUBLE_EQ(getFix(ICAP_XRESOLUTION), 1200.0);
  EXPECT_EQ(setFix(ICAP_XRESOLUTION, -5), TWRC_FAILURE);

  // SANE's millimetres come out in inches.
  EXPECT_NEAR(getFix(ICAP_PHYSICALWIDTH), 200 / 25.4, 1e-4);
  TW_IMAGELAYOUT layout{};
  ASSERT_EQ(ds(DG_IMAGE, DAT_IMAGELAYOUT, MSG_GET, &layout), TWRC_SUCCESS);
  EXPECT_NEAR(fromFix32(layout.Frame.Right), 80 / 25.4, 1e-4);
  EXPECT_NEAR(fromFix32(layout.Frame.Bottom), 100 / 25.4, 1e-4);
  layout.Frame = TW_FRAME{toFix32(0.5), toFix32(0.25), toFix32(1.5), toFix32(2.25)};
  ASSERT_EQ(ds(DG_IMAGE, DAT_IMAGELAYOUT, MSG_SET, &layout), TWRC_SUCCESS);
  ASSERT_EQ(ds(DG_IMAGE, DAT_IMAGELAYOUT, MSG_GET, &layout), TWRC_SUCCESS);
  EXPECT_NEAR(fromFix32(layout.Frame.Left), 0.5, 0.02);  // the device keeps whole millimetres
  EXPECT_NEAR(fromFix32(layout.Frame.Bottom), 2.25, 0.02);

  ASSERT_TRUE(getCap(CAP_FEEDERENABLED, v));
  EXPECT_EQ(TW_UINT32{v.Item}, 0u);
  EXPECT_EQ(setCap(CAP_FEEDERENABLED, TWTY_BOOL, 1), TWRC_SUCCESS);
  ASSERT_TRUE(getCap(CAP_FEEDERENABLED, v));
  EXPECT_EQ(TW_UINT32{v.Item}, 1u);
  ASSERT_TRUE(getCap(CAP_XFERCOUNT, v));
  EXPECT_EQ(TW_INT16(v.Item & 0xffff), -1);
  EXPECT_EQ(setCap(ICAP_UNITS, TWTY_UINT16, TWUN_CENTIMETERS), TWRC_FAILURE);
  EXPECT_FALSE(getCap(ICAP_BRIGHTNESS, v));  // the test device has none
  TW_STATUS status{};
  ASSERT_EQ(ds(DG_CONTROL, DAT_STATUS, MSG_GET, &status), TWRC_SUCCESS);
  EXPECT_EQ(status.ConditionCode, TWCC_CAPUNSUPPORTED);
}

// Each depth and frame layout SANE can send turns into the DIB the picture needs.
TEST_F(SaneManagerTest, TransfersEveryFrameLayoutIntoAPackedDib) {
  struct Case {
    const char* conf;
    int bitCount;
    int firstByte;  // of the top row
    int width;      // 0: from 80 mm at 30 dpi
  };
  const Case cases[] = {
      {"mode Gray\ndepth 8\ntest-picture \"Solid white\"\n", 8, 255, 0},
      {"mode Gray\ndepth 16\ntest-picture \"Solid white\"\n", 8, 255, 0},
      {"mode Gray\ndepth 1\ntest-picture \"Solid black\"\n", 1, 0xff, 0},  // bit 1 is black
      {"mode Color\ndepth 8\ntest-picture \"Solid white\"\n", 24, 255, 0},
      {"mode Color\ndepth 16\ntest-picture \"Solid black\"\n", 24, 0, 0},
      {"mode Color\ndepth 8\nthree-pass true\ntest-picture \"Solid white\"\n", 24, 255, 0},
      {"mode Gray\ndepth 8\nppl-loss 3\ntest-picture \"Solid white\"\n", 8, 255, -3},
      {"mode Gray\ndepth 8\nhand-scanner true\ntest-picture \"Solid white\"\n", 8, 255, 129},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.conf);
    testutil::writeSaneConfig("test\n", c.conf);
    open();
    ASSERT_EQ(setFix(ICAP_XRESOLUTION, 30), TWRC_SUCCESS);
    HGLOBAL h = scanOne();
    ASSERT_EQ(lastGet, TWRC_XFERDONE);
    ASSERT_NE(h, nullptr);
    DibView v(h);
    EXPECT_EQ(v.bitCount(), c.bitCount);
    const int expectedWidth = c.width > 0 ? c.width : int(80 / 25.4 * 30) + c.width;
    EXPECT_NEAR(v.width(), expectedWidth, 1);
    if (c.width <= 0) {
      EXPECT_NEAR(v.height(), int(100 / 25.4 * 30), 1);
    }
    EXPECT_GT(v.height(), 0);
    EXPECT_EQ(GlobalSize(h), std::size_t(40 + 4 * v.colours() + v.stride() * v.height()));
    const unsigned char* top = v.pixels() + std::size_t(v.height() - 1) * v.stride();
    EXPECT_EQ(top[0], c.firstByte);
    EXPECT_EQ(top[v.stride() * 0 + (c.bitCount / 8) * (v.width() - 1)], c.firstByte);
    manager.reset();
  }
}

TEST_F(SaneManagerTest, TheScanDialogSetsTheDeviceBeforeTheScan) {
  open();
  asker.answerDialog([](QDialog& d) {
    d.findChild<QComboBox*>("mode")->setCurrentText("Color");
    d.findChild<QSpinBox*>("resolution")->setValue(20);
    return 1;
  });
  TW_USERINTERFACE ui{1, 0, nullptr};
  ASSERT_EQ(ds(DG_CONTROL, DAT_USERINTERFACE, MSG_ENABLEDS, &ui), TWRC_SUCCESS);
  MSG m;
  ASSERT_TRUE(PeekMessage(m));
  TW_EVENT event{&m, MSG_NULL};
  ASSERT_EQ(ds(DG_CONTROL, DAT_EVENT, MSG_PROCESSEVENT, &event), TWRC_DSEVENT);
  ASSERT_EQ(event.TWMessage, MSG_XFERREADY);
  ASSERT_EQ(asker.asked.size(), 1u);
  EXPECT_EQ(asker.asked[0].caption, "Scan from frontend-tester");
  TW_HANDLE h = nullptr;
  ASSERT_EQ(ds(DG_IMAGE, DAT_IMAGENATIVEXFER, MSG_GET, &h), TWRC_XFERDONE);
  {
    DibView v(h);
    EXPECT_EQ(v.bitCount(), 24);
    EXPECT_NEAR(v.width(), 80 / 25.4 * 20, 1);
  }
  // A message of someone else is not the source's.
  int other = 0;
  MSG foreign{&other, 1};
  event = TW_EVENT{&foreign, MSG_NULL};
  EXPECT_EQ(ds(DG_CONTROL, DAT_EVENT, MSG_PROCESSEVENT, &event), TWRC_NOTDSEVENT);
  // With the transfer ended the dialog comes back; closing it asks to close the source.
  TW_PENDINGXFERS pending{};
  ASSERT_EQ(ds(DG_CONTROL, DAT_PENDINGXFERS, MSG_ENDXFER, &pending), TWRC_SUCCESS);
  ASSERT_TRUE(PeekMessage(m));
  event = TW_EVENT{&m, MSG_NULL};
  ASSERT_EQ(ds(DG_CONTROL, DAT_EVENT, MSG_PROCESSEVENT, &event), TWRC_DSEVENT);
  EXPECT_EQ(event.TWMessage, MSG_CLOSEDSREQ);
  EXPECT_EQ(asker.asked.size(), 2u);
  EXPECT_EQ(ds(DG_CONTROL, DAT_USERINTERFACE, MSG_DISABLEDS, &ui), TWRC_SUCCESS);
}

TEST_F(SaneManagerTest, AScanErrorIsReportedAndCountedAsFailure) {
  // A tiny picture: the backend's reader has written it all before the jam is reported,
  // so cancelling never waits on a reader blocked on a full pipe.
  testutil::writeSaneConfig("test\n", "read-status-code \"SANE_STATUS_JAMMED\"\nresolution 10.0\nbr_x 10.0\nbr_y 10.0\n");
  open();
  asker.answer(gui::Ok);
  TW_USERINTERFACE ui{0, 0, nullptr};
  ASSERT_EQ(ds(DG_CONTROL, DAT_USERINTERFACE, MSG_ENABLEDS, &ui), TWRC_SUCCESS);
  MSG m;
  ASSERT_TRUE(PeekMessage(m));
  TW_EVENT event{&m, MSG_NULL};
  ds(DG_CONTROL, DAT_EVENT, MSG_PROCESSEVENT, &event);
  TW_HANDLE h = nullptr;
  EXPECT_EQ(ds(DG_IMAGE, DAT_IMAGENATIVEXFER, MSG_GET, &h), TWRC_FAILURE);
  EXPECT_EQ(h, nullptr);
  TW_STATUS status{};
  ASSERT_EQ(ds(DG_CONTROL, DAT_STATUS, MSG_GET, &status), TWRC_SUCCESS);
  EXPECT_EQ(status.ConditionCode, TWCC_PAPERJAM);
  ASSERT_EQ(asker.asked.size(), 1u);
  EXPECT_EQ(asker.asked[0].kind, "message");
  EXPECT_TRUE(asker.asked[0].text.startsWith("The scan failed")) << asker.asked[0].text.toStdString();
  TW_PENDINGXFERS pending{};
  EXPECT_EQ(ds(DG_CONTROL, DAT_PENDINGXFERS, MSG_RESET, &pending), TWRC_SUCCESS);
  EXPECT_EQ(ds(DG_CONTROL, DAT_USERINTERFACE, MSG_DISABLEDS, &ui), TWRC_SUCCESS);
}

TEST_F(SaneManagerTest, SelectingASourceMakesItTheDefault) {
  manager = std::make_unique<SaneSourceManager>();
  ASSERT_TRUE(manager->load());
  void* parent = nullptr;
  ASSERT_EQ(sm(DAT_PARENT, MSG_OPENDSM, &parent), TWRC_SUCCESS);
  TW_IDENTITY id{};
  ASSERT_EQ(sm(DAT_IDENTITY, MSG_GETDEFAULT, &id), TWRC_SUCCESS);
  EXPECT_STREQ(id.ProductName, "test:0");
  asker.answerDialog([](QDialog& d) {
    static_cast<SourceSelectDialog&>(d).findChild<QListWidget*>("sources")->setCurrentRow(1);
    return 1;
  });
  ASSERT_EQ(sm(DAT_IDENTITY, MSG_USERSELECT, &id), TWRC_SUCCESS);
  EXPECT_STREQ(id.ProductName, "test:1");
  ASSERT_EQ(sm(DAT_IDENTITY, MSG_GETDEFAULT, &id), TWRC_SUCCESS);
  EXPECT_STREQ(id.ProductName, "test:1");
  EXPECT_EQ(sm(DAT_IDENTITY, MSG_USERSELECT, &id), TWRC_CANCEL);  // unanswered: cancelled
  // Back to the first for the other tests of this process.
  asker.answerDialog([](QDialog& d) {
    d.findChild<QListWidget*>("sources")->setCurrentRow(0);
    return 1;
  });
  ASSERT_EQ(sm(DAT_IDENTITY, MSG_USERSELECT, &id), TWRC_SUCCESS);
}

using testutil::SlowScan;

// While the page is read the window's thread keeps running: the progress dialog counts
// the lines, and its Cancel button stops the scan at once, with no picture and no message.
// The click is made from the window's thread once it has run a few times during the scan
// (however soon the first lines came), and only a scan still running can be cancelled.
TEST_F(SaneManagerTest, ASlowScanShowsItsLinesAndIsCancelledAtOnce) {
  testutil::writeSaneConfig("test\n", SlowScan::config());
  open();
  QElapsedTimer sinceClick;
  int ticks = 0;
  int linesRead = 0;
  TW_HANDLE h = nullptr;
  const TW_UINT16 rc = transferWatched(h, [&] {
    ++ticks;
    QProgressDialog* d = shownProgress();
    if (!d || sinceClick.isValid() || ticks <= 5) return;
    auto* text = d->findChild<QLabel*>();
    static const QRegularExpression counted(QStringLiteral("^([1-9][0-9]*) of %1 lines read$").arg(SlowScan::kLines));
    const QRegularExpressionMatch shown = text ? counted.match(text->text()) : QRegularExpressionMatch();
    if (!shown.hasMatch()) return;
    linesRead = shown.captured(1).toInt();
    EXPECT_TRUE(d->isEnabled());
    auto* cancel = d->findChild<QPushButton*>();
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), "Cancel");
    sinceClick.start();
    QTest::mouseClick(cancel, Qt::LeftButton);
  });
  ASSERT_TRUE(sinceClick.isValid()) << "the window's thread stood still during the scan, or showed no lines read";
  // Well before the backend could have handed over the rest of the page.
  EXPECT_LT(sinceClick.elapsed(), SlowScan::msToHandOver(SlowScan::kLines - linesRead) / 2);
  EXPECT_EQ(rc, TWRC_CANCEL);
  EXPECT_EQ(h, nullptr);
  EXPECT_TRUE(asker.asked.empty());
  EXPECT_EQ(shownProgress(), nullptr);
  endSession();
}

// A backend that stops sending is given up on after the stall time with a message; one
// that does not even let go when stopped is left behind, and the device closes once it does.
// A backend that lets go is not waited for past that: the grace it is given is a minute.
TEST_F(SaneManagerTest, AStalledScanTimesOutWithAMessageAndTheDeviceComesBack) {
  testutil::writeSaneConfig("test\n", SlowScan::config());
  struct Case {
    const char* name;
    qint64 grace;
  };
  for (const Case c : {Case{"stops when asked", 60000}, Case{"is not waited for", 0}}) {
    SCOPED_TRACE(c.name);
    const ScanTimeouts old = setScanTimeouts(ScanTimeouts{300, 100, c.grace});
    open();
    asker.answer(gui::Ok);
    QElapsedTimer took;
    took.start();
    TW_HANDLE h = nullptr;
    EXPECT_EQ(transferWatched(h, [] {}), TWRC_FAILURE);
    if (c.grace > 0) EXPECT_LT(took.elapsed(), c.grace / 2);  // it let go: the grace was not waited out
    EXPECT_EQ(h, nullptr);
    TW_STATUS status{};
    ASSERT_EQ(ds(DG_CONTROL, DAT_STATUS, MSG_GET, &status), TWRC_SUCCESS);
    EXPECT_EQ(status.ConditionCode, TWCC_CHECKDEVICEONLINE);
    ASSERT_EQ(asker.asked.size(), 1u);
    EXPECT_TRUE(asker.asked[0].text.startsWith("The scanner has sent nothing for")) << asker.asked[0].text.toStdString();
    asker.asked.clear();
    // Not waited for, the device is the reader's until it comes out: the source knows no options.
    EXPECT_EQ(getFix(ICAP_XRESOLUTION), c.grace > 0 ? SlowScan::kDpi : -1.0);
    endSession();
    manager.reset();
    setScanTimeouts(old);
    // A reader left behind closes the device when it comes out; then it opens again.
    EXPECT_TRUE(QTest::qWaitFor([&] { return opens(); }, 60000));
    open();
    EXPECT_EQ(ds(DG_CONTROL, DAT_IDENTITY, MSG_CLOSEDS, &source), TWRC_SUCCESS);
    manager.reset();
  }
}
