// Merge printing of post cards through the print button: the merge run (address file,
// selection, "New database"), one copy per chosen address in the sheets' slots, the
// printed address list, and what Cancel and too few addresses do to a run.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "postcardshell.h"

#include "addressbook/dlgfileselect.h"
#include "addressbook/mergedlg1.h"
#include "addressbook/scripted.h"
#include "designers/common/mailmerge.h"
#include "merge/addressrecord.h"
#include "print/printingdevice.h"
#include "printing/printabort.h"
#include "shell/mytoolbar.h"
#include "support/pdfwords.h"
#include "support/testutil.h"

using namespace designers;
using addressbook::DLGFILESELECT;
using addressbook::MERGEDLG1;
using addresstest::acting;
using addresstest::click;
using layouts::Descriptor;

namespace {

// The post card designer, noting the setup of each job of merged copies.
class JobsPostcards : public POSTCARDS {
 public:
  using POSTCARDS::POSTCARDS;
  std::unique_ptr<printing::NupPrinter> makeMergePrinter(print::PageDevice& device, const PrintSetup& setup,
                                                         CopyRecorder recorder) override {
    setups.push_back(setup);
    return POSTCARDS::makeMergePrinter(device, setup, std::move(recorder));
  }
  std::vector<PrintSetup> setups;
};

using Address = QStringList;

// An address file holding `rows`, each its fields in file order.
void writeAddresses(const QString& path, const std::vector<Address>& rows) {
  QString error;
  ASSERT_TRUE(db::Table::create(path, merge::ADDRESSSTRUCTURE(), &error)) << error.toStdString();
  db::Table t;
  ASSERT_TRUE(t.open(path, false, false)) << t.error().toStdString();
  for (const Address& row : rows) {
    ASSERT_TRUE(t.append());
    for (int i = 0; i < row.size() && i < t.fieldCount(); ++i) ASSERT_TRUE(t.put(i, row[i]));
  }
  ASSERT_TRUE(t.commit());
}

// TYPE FIRSTNAME LASTNAME COMPANY ADDRESS1 ADDRESS2 CITY STATE ZIP PHONE EMAIL
Address person(int i) {
  static const char* const last[] = {"Adams", "Baker", "Clark", "Davis", "Evans", "Frost", "Grant", "Hayes",
                                     "Irwin", "Jones", "Keller", "Lopez", "Moore", "Nolan", "Owens", "Price",
                                     "Quinn", "Reyes", "Stone", "Tyler"};
  const QString name = QString::fromLatin1(last[i % 20]);
  return {"A", "Ann", name, QString(), QString("%1 Main").arg(i + 1), "Apt 2", name + "ville", "TX", "7330" + QString::number(i % 10),
          "555", ""};
}

QString pdfTitle(const QString& pdf) {
  const auto r = testutil::run("pdfinfo", {pdf});
  for (const QString& line : QString::fromUtf8(r.out).split('\n'))
    if (line.startsWith("Title:")) return line.mid(6).trimmed();
  return {};
}

class MergePrint : public PostcardShell {
 protected:
  void SetUp() override {
    PostcardShell::SetUp();
    shell::registerDesigner("POSTCARDS", [](shell::STANDARDSHELLWINDOW* owner, const QString& p) {
      return new JobsPostcards(owner, p);
    });
    ASSERT_NO_FATAL_FAILURE(writeAddresses(dir.filePath("address.str"), {}));
  }
  void addresses(int n) {
    std::vector<Address> rows;
    for (int i = 0; i < n; ++i) rows.push_back(person(i));
    ASSERT_NO_FATAL_FAILURE(writeAddresses(dir.filePath("maildata.dbf"), rows));
  }
  // A post card whose form puts four cards (3 x 2.5 inches) one under another, with the
  // default address field at (20, 100); the layout counts as unchanged.
  JobsPostcards* openFourUp() {
    auto* p = static_cast<JobsPostcards*>(open("PO01"));
    if (!p) return nullptr;
    auto& a = p->DOC.APRINTS;
    a[26] = 4;
    a[24] = 2.5;
    a[25] = 3.0;
    const double y[] = {8.25, 5.75, 3.25, 0.75};
    for (int i = 0; i < 4; ++i) {
      a[2 * i + 1] = 1.0;
      a[2 * i + 2] = y[i];
    }
    Descriptor block = Descriptor::newAddressBlock(20, 100);
    p->DOC.ALAYOUT[1].descriptor = block;
    p->DOC.ALAYOUT[1].text = addressFieldText();
    p->RELOAD_();
    p->DOC.LCHANGE = false;
    return p;
  }
  void pressPrint() {
    QTest::mouseClick(shell->shellToolBar()->button(13117), Qt::LeftButton);
    settle();
  }
  // The address file "maildata.dbf" opened in the file choice.
  void openAddressFile() {
    asker.answerDialog(acting<DLGFILESELECT>([](DLGFILESELECT& f) {
      f.SETFILE("maildata.dbf");
      click(f.PUSHBUTTON1);
    }));
  }
  // The printer setup of a print button: PDF at `dpi`.
  void answerSetup(const QString& pdf, int dpi) {
    asker.answerDialog([pdf, dpi](QDialog& setup) {
      auto& s = dynamic_cast<QPrintDialog&>(setup);
      s.printer()->setOutputFormat(QPrinter::PdfFormat);
      s.printer()->setOutputFileName(pdf);
      s.printer()->setResolution(dpi);
      return 1;
    });
  }
  // The selection: every address is selected on opening; `button` prints, then "&Close".
  void printFromSelection(bool list, const QString& pdf, int dpi = 300) {
    asker.answerDialog(acting<MERGEDLG1>([this, list, pdf, dpi](MERGEDLG1& d) {
      answerSetup(pdf, dpi);
      click(list ? d.PUSHBUTTON3 : d.PUSHBUTTON6);
      click(d.PUSHBUTTON7);
    }));
  }
  std::vector<testutil::PdfPage> words(const QString& pdf) { return testutil::pdfWords(pdf); }

  JobsPostcards* d = nullptr;
};

// The words of each slot of a page (the cards stand at their form places: slot i spans 180
// points from 18 + 180 i down).
std::map<int, std::vector<testutil::PdfWord>> bySlot(const testutil::PdfPage& page) {
  std::map<int, std::vector<testutil::PdfWord>> out;
  for (const auto& w : page.words) out[int((w.yMin - 18) / 180)].push_back(w);
  return out;
}

// The slot's lines, top to bottom, each its words joined.
QStringList linesOf(std::vector<testutil::PdfWord> ws) {
  std::sort(ws.begin(), ws.end(), [](const auto& a, const auto& b) {
    return std::abs(a.yMin - b.yMin) > 1 ? a.yMin < b.yMin : a.xMin < b.xMin;
  });
  QStringList lines;
  double y = -100;
  for (const auto& w : ws) {
    if (std::abs(w.yMin - y) > 1) lines << QString();
    y = w.yMin;
    lines.last() += (lines.last().isEmpty() ? "" : " ") + w.text;
  }
  return lines;
}

}  // namespace

TEST_F(MergePrint, PrintOnATokenLayoutAsksForTheAddressFileAndEachRunReleasesItsDeviceOnce) {
  d = openFourUp();
  ASSERT_NE(d, nullptr);
  ASSERT_NO_FATAL_FAILURE(addresses(2));
  int made = 0, released = 0;
  d->setMergeDeviceMaker([&] {
    ++made;
    return std::shared_ptr<print::PRINTINGDEVICE>(new print::PRINTINGDEVICE, [&](print::PRINTINGDEVICE* p) {
      ++released;
      delete p;
    });
  });
  // "&Return": no selection, no print dialog.
  QString fileTitle;
  asker.answerDialog(acting<DLGFILESELECT>([&](DLGFILESELECT& f) {
    fileTitle = f.windowTitle();
    click(f.PUSHBUTTON2);
  }));
  pressPrint();
  EXPECT_EQ(fileTitle, "Select address file");
  EXPECT_EQ(made, 1);
  EXPECT_EQ(released, 1);
  EXPECT_EQ(asker.unanswered, 0);
  EXPECT_EQ(d->OPDEV, nullptr);

  // "New database" shows the file choice again, with a device of its own.
  openAddressFile();
  asker.answerDialog(acting<MERGEDLG1>([](MERGEDLG1& s) { click(s.PUSHBUTTON8); }));
  asker.answerDialog(acting<DLGFILESELECT>([](DLGFILESELECT& f) { click(f.PUSHBUTTON2); }));
  pressPrint();
  EXPECT_EQ(made, 3);
  EXPECT_EQ(released, 3);
  EXPECT_EQ(asker.unanswered, 0);
  for (const auto& a : asker.asked) EXPECT_NE(a.caption, "Print PostCards");
  EXPECT_TRUE(d->setups.empty());
}

TEST_F(MergePrint, SixAddressesFourUpFillOnePdfFileEachSlotItsAddressWhateverTheSpooling) {
  ASSERT_NO_FATAL_FAILURE(addresses(6));
  d = openFourUp();
  ASSERT_NE(d, nullptr);
  for (const bool spool : {false, true}) {
    d->setups.clear();
    // Spooling governs printers only: a PDF file is one job, which a second would overwrite.
    layouts::CURRENTPREFERENCES().LPJSPOOL = spool;
    const QString pdf = dir.filePath(spool ? "spool.pdf" : "sheets.pdf");
    openAddressFile();
    printFromSelection(false, pdf);
    pressPrint();
    ASSERT_EQ(asker.unanswered, 0);

    EXPECT_EQ(d->setups.size(), 1u) << spool;
    EXPECT_EQ(pdfTitle(pdf), "PostCards");
    const std::vector<testutil::PdfPage> pages = words(pdf);
    ASSERT_EQ(pages.size(), 2u) << spool;
    const QStringList wanted[2][4] = {
        {{"Ann Adams", "1 Main", "Apt 2", "Adamsville, TX 73300"},
         {"Ann Baker", "2 Main", "Apt 2", "Bakerville, TX 73301"},
         {"Ann Clark", "3 Main", "Apt 2", "Clarkville, TX 73302"},
         {"Ann Davis", "4 Main", "Apt 2", "Davisville, TX 73303"}},
        {{"Ann Evans", "5 Main", "Apt 2", "Evansville, TX 73304"},
         {"Ann Frost", "6 Main", "Apt 2", "Frostville, TX 73305"}}};
    for (int p = 0; p < 2; ++p) {
      auto inSlot = bySlot(pages[p]);
      for (int s = 0; s < 4; ++s) EXPECT_EQ(linesOf(inSlot[s]), wanted[p][s]) << spool << " page " << p << " slot " << s;
    }
    // The canvas still shows the tokens, and nothing counts as changed.
    auto* block = qobject_cast<QTextEdit*>(d->slotControl(1));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->toPlainText(), QString(addressFieldText()).replace("\r\n", "\n"));
    EXPECT_FALSE(d->DOC.LCHANGE);
    EXPECT_EQ(d->NMODE, int(Mode::PreviewMode));
  }
}

TEST_F(MergePrint, CancelDuringTheFirstJobEndsTheWholeRun) {
  ASSERT_NO_FATAL_FAILURE(addresses(9));
  d = openFourUp();
  ASSERT_NE(d, nullptr);
  // Cancel in "Printing . . ." as soon as the first job shows it.
  bool cancelled = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* p = qobject_cast<printing::PRINTABORTDLG*>(w); p && p->isVisible() && !cancelled) {
        cancelled = true;
        QTest::mouseClick(p->PUSHBUTTON1, Qt::LeftButton);
      }
  });
  poll.start(0);
  openAddressFile();
  printFromSelection(false, dir.filePath("setup.pdf"));
  pressPrint();
  poll.stop();
  EXPECT_TRUE(cancelled);
  // One job only; nothing of the addresses of the jobs that would have followed.
  EXPECT_EQ(d->setups.size(), 1u);
  EXPECT_GE(d->NLEFT, 5);  // no more than the first sheet printed
  EXPECT_LE(words(dir.filePath("setup.pdf")).size(), 1u);
  EXPECT_FALSE(d->isPrinting());
}

TEST_F(MergePrint, MoreCopiesThanAddressesEndWithTheAddressesAndNeverPrintTokens) {
  d = openFourUp();
  ASSERT_NE(d, nullptr);
  const QString pdf = dir.filePath("short.pdf");
  const auto rec = [](const QString& last, const QString& city) {
    merge::MergeRecord r;
    r.fields = {{"LASTNAME", last}, {"CITY", city}};
    return r;
  };
  merge::MemoryMergeSource three({rec("Adams", "Austin"), rec("Baker", "Boston"), rec("Clark", "Camden")});
  print::PRINTINGDEVICE device;
  device.setPdfFile(pdf);
  d->MERGEPRINT({5, 0, 0, 0, &three}, false, device);
  ASSERT_EQ(d->setups.size(), 1u);
  EXPECT_EQ(d->setups[0].copies, 3);
  const auto pages = words(pdf);
  ASSERT_EQ(pages.size(), 1u);
  QStringList all;
  for (const auto& w : pages[0].words) all << w.text;
  EXPECT_TRUE(all.contains("Adams") && all.contains("Baker") && all.contains("Clark")) << all.join(' ').toStdString();
  EXPECT_FALSE(all.join(' ').contains("<|")) << all.join(' ').toStdString();
  EXPECT_EQ(d->NLEFT, 0);
}

TEST_F(MergePrint, MergeAdjustmentStopsAtOneInchAndSmallSheetsAreShifted) {
  d = openFourUp();
  ASSERT_NE(d, nullptr);
  merge::MergeRecord adams;
  adams.fields = {{"LASTNAME", "Adams"}};
  merge::MemoryMergeSource one({adams});
  struct Case {
    const char* what;
    QString fori;
    double fhig, fwid;
    bool ritedge, mfedge;
    int nsadj, nhadj;
    double scale, h, v;
  } cases[] = {
      {"shift beyond the limit", "P", 11, 8.5, true, true, 0, 40, 1.0, 0.0, 0.0},
      {"one inch left", "P", 11, 8.5, true, true, 0, -32, 1.0, -1.0, 0.0},
      {"scale beyond the limit", "P", 11, 8.5, true, true, 25, 0, 1.0, 0.0, 0.0},
      {"landscape 10 x 8, right edge first, centred feed", "L", 8, 10, true, false, 0, 0, 1.0, 1.0, 0.25},
      {"portrait 4 x 6, centred feed", "P", 6, 4, true, false, 0, 0, 1.0, 2.25, 5.0},
  };
  for (const Case& c : cases) {
    d->DOC.APRINTS[21] = c.fori;
    d->DOC.APRINTS[22] = c.fhig;
    d->DOC.APRINTS[23] = c.fwid;
    auto& prefs = layouts::CURRENTPREFERENCES();
    prefs.LRITEDGE = c.ritedge;
    prefs.LPMFEDGE = c.mfedge;
    prefs.LPSETSIZ = false;
    d->setups.clear();
    print::PRINTINGDEVICE device;
    device.setPdfFile(dir.filePath("adjust.pdf"));
    device.keepOwnPaper(true);  // the feed corrections are a letter printer's
    d->MERGEPRINT({1, c.nsadj, c.nhadj, 0, &one}, false, device);
    ASSERT_EQ(d->setups.size(), 1u) << c.what;
    EXPECT_DOUBLE_EQ(d->setups[0].adjustment.scale, c.scale) << c.what;
    EXPECT_DOUBLE_EQ(d->setups[0].adjustment.h.value(), c.h) << c.what;
    EXPECT_DOUBLE_EQ(d->setups[0].adjustment.v.value(), c.v) << c.what;
    EXPECT_EQ(device.ORIENTATION(), c.fori == "L" ? 2 : 1) << c.what;
  }
}

// 300 u is an inch at every resolution: the list keeps its places and pages.
TEST_F(MergePrint, TheAddressListPagesUnderAFullHeaderWithTheCallersTitle) {
  ASSERT_NO_FATAL_FAILURE(addresses(18));
  d = openFourUp();
  ASSERT_NE(d, nullptr);
  for (const int dpi : {300, 600}) {
    d->DOC.APRINTS[21] = "L";  // the list is portrait whatever the form
    const QString pdf = dir.filePath(QStringLiteral("list%1.pdf").arg(dpi));
    openAddressFile();
    printFromSelection(true, pdf, dpi);
    pressPrint();
    ASSERT_EQ(asker.unanswered, 0);
    EXPECT_EQ(pdfTitle(pdf), "Address List");
    EXPECT_TRUE(d->setups.empty());
    const auto pages = words(pdf);
    ASSERT_EQ(pages.size(), 2u) << dpi;
    const double pt = 72.0 / 300;  // points per 1/300 inch
    const double m = 18;           // the printable area begins a quarter inch inside the paper
    for (size_t p = 0; p < 2; ++p) {
      const auto& page = pages[p];
      EXPECT_DOUBLE_EQ(page.width, 612);
      EXPECT_DOUBLE_EQ(page.height, 792);
      // Every text, the date, the rule and the footer included, lies whole inside the
      // printable area.
      for (const auto& w : page.words) {
        EXPECT_GE(w.xMin, m - 0.5) << w.text.toStdString();
        EXPECT_LE(w.xMax, page.width - m + 0.5) << w.text.toStdString();
        EXPECT_GE(w.yMin, m - 0.5) << w.text.toStdString();
        EXPECT_LE(w.yMax, page.height - m + 0.5) << w.text.toStdString();
      }
      std::map<QString, testutil::PdfWord> first;
      for (const auto& w : page.words)
        if (!first.count(w.text)) first[w.text] = w;
      ASSERT_TRUE(first.count("Postcard") && first.count("Print") && first.count("List")) << p;
      // Title centred on 1200 u, its top 70 u below the top of the page.
      EXPECT_NEAR((first["Postcard"].xMin + first["List"].xMax) / 2, m + 1200 * pt, 2) << dpi << " page " << p;
      EXPECT_NEAR(first["Postcard"].yMin, m + 70 * pt, 2.5);
      EXPECT_NEAR(first["Code"].xMin, m + 50 * pt, 1);
      EXPECT_NEAR(first["Code"].yMin, m + 170 * pt, 2.5);
      // "Address 1" at the end of the first row, "Address 2" at the start of the second.
      std::vector<testutil::PdfWord> address;
      for (const auto& w : page.words)
        if (w.text == "Address") address.push_back(w);
      ASSERT_EQ(address.size(), 2u);
      std::sort(address.begin(), address.end(), [](const auto& a, const auto& b) { return a.xMin > b.xMin; });
      EXPECT_NEAR(address[0].xMin, m + 1800 * pt, 1);
      EXPECT_NEAR(address[0].yMin, m + 170 * pt, 2.5);
      EXPECT_NEAR(address[1].xMin, m + 50 * pt, 1);
      EXPECT_NEAR(address[1].yMin, m + 220 * pt, 2.5);
      EXPECT_NEAR(first["Zip"].xMin, m + 1200 * pt, 1);
      EXPECT_NEAR(first["Zip"].yMin, m + 220 * pt, 2.5);
      // The footer: "Page 1", "Page 2", centred on 1200 u.
      std::vector<testutil::PdfWord> footer;
      for (const auto& w : page.words)
        if (w.yMin > page.height - m - 100 * pt) footer.push_back(w);
      ASSERT_EQ(linesOf(footer), QStringList{QStringLiteral("Page %1").arg(p + 1)}) << dpi;
      EXPECT_NEAR((footer.front().xMin + footer.back().xMax) / 2, m + 1200 * pt, 2);
    }
    // 16 addresses fit the first page's 10.5 printable inches; the 17th starts page 2, its
    // first line 120 u under the rule.
    std::vector<QString> lastNames[2];
    for (size_t p = 0; p < 2; ++p)
      for (const auto& w : pages[p].words)
        if (w.xMin > m + 299 * pt && w.xMin < m + 301 * pt && w.text != "Last") lastNames[p].push_back(w.text);
    EXPECT_EQ(lastNames[0].size(), 16u) << dpi;
    ASSERT_EQ(lastNames[1], (std::vector<QString>{"Quinn", "Reyes"})) << dpi;
    for (const auto& w : pages[1].words)
      if (w.text == "Quinn") { EXPECT_NEAR(w.yMin, m + 380 * pt, 2.5); }
  }
}

TEST_F(MergePrint, WithThePaperSetToTheSheetTheListIsPortraitLetter) {
  ASSERT_NO_FATAL_FAILURE(addresses(2));
  d = openFourUp();
  ASSERT_NE(d, nullptr);
  layouts::CURRENTPREFERENCES().LPSETSIZ = true;
  const QString pdf = dir.filePath("letter.pdf");
  openAddressFile();
  printFromSelection(true, pdf);
  pressPrint();
  const auto pages = words(pdf);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_DOUBLE_EQ(pages[0].width, 612);
  EXPECT_DOUBLE_EQ(pages[0].height, 792);
}
