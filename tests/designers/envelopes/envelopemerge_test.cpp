// Envelopes merge-printed through the print button: the merge road's selection, jobs and
// address list under the envelope's names, and the merge placement against the plain one.

#include <QPrintDialog>
#include <QPrinter>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

#include "envelopeshell.h"

#include "addressbook/dlgfileselect.h"
#include "addressbook/mergedlg1.h"
#include "addressbook/scripted.h"
#include "canvas/contextmenu.h"
#include "canvas/multirich.h"
#include "designers/common/canvasmouse.h"
#include "designers/common/mailmerge.h"
#include "draw/recording.h"
#include "merge/addressrecord.h"
#include "merge/mergerequest.h"
#include "merge/mergesource.h"
#include "print/printingdevice.h"
#include "designers/envelopes/enprintdlg.h"
#include "shell/mytoolbar.h"
#include "support/pdfwords.h"
#include "support/testutil.h"

#include "support/qstringprint.h"

using namespace designers;
using addressbook::DLGFILESELECT;
using addressbook::MERGEDLG1;
using addresstest::acting;
using addresstest::click;
using layouts::Descriptor;

namespace {

// Runs the pdfinfo tool on the file and returns what follows "Title:", trimmed; an empty string
// when no such line comes back.
QString pdfTitle(const QString& pdf) {
  const auto r = testutil::run("pdfinfo", {pdf});
  for (const QString& line : QString::fromUtf8(r.out).split('\n'))
    if (line.startsWith("Title:")) return line.mid(6).trimmed();
  return {};
}

// A page's lines, top to bottom, each its words joined.
QStringList linesOf(std::vector<testutil::PdfWord> ws) {
  // Words whose tops lie within 1 point of each other count as one line and sort left to right;
  // otherwise the higher word (smaller yMin) comes first.
  std::sort(ws.begin(), ws.end(), [](const auto& a, const auto& b) {
    return std::abs(a.yMin - b.yMin) > 1 ? a.yMin < b.yMin : a.xMin < b.xMin;
  });
  QStringList lines;
  // Starts far from any word's top, so the first word opens the first line.
  double y = -100;
  for (const auto& w : ws) {
    // Each word is compared with the previous word, not with the line's first, so a new line
    // starts only on a jump of more than 1 point.
    if (std::abs(w.yMin - y) > 1) lines << QString();
    y = w.yMin;
    lines.last() += (lines.last().isEmpty() ? "" : " ") + w.text;
  }
  return lines;
}

// Preferences are reset both before and after each test, so a test that changes them leaves
// nothing behind for the next.
class EnvelopeMerge : public EnvelopeShell {
 protected:
  void SetUp() override {
    EnvelopeShell::SetUp();
    layouts::SETDEFAULTPREFERENCES();
  }
  void TearDown() override {
    layouts::SETDEFAULTPREFERENCES();
    EnvelopeShell::TearDown();
  }
  // "maildata.dbf" with `n` addresses: Ann Adams, 1 Main, Apt 2, Adamsville, TX 73300; Ann Baker ...
  void addresses(int n) {
    // Names cycle every four rows; row i gets house number i + 1 and ZIP "7330" followed by i, so
    // i = 2 gives "3 Main", "Clarkville" and 73302.
    static const char* const last[] = {"Adams", "Baker", "Clark", "Davis"};
    QString error;
    const QString path = dir.filePath("maildata.dbf");
    ASSERT_TRUE(db::Table::create(path, merge::ADDRESSSTRUCTURE(), &error)) << error.toStdString();
    db::Table t;
    ASSERT_TRUE(t.open(path, false, false));
    for (int i = 0; i < n; ++i) {
      const QString name = QString::fromLatin1(last[i % 4]);
      // Fields are put by position `f`, so this order has to match the structure the table was
      // created with.
      const QStringList row = {"A",   "Ann", name, QString(), QStringLiteral("%1 Main").arg(i + 1), "Apt 2",
                               name + "ville", "TX", "7330" + QString::number(i), "555"};
      ASSERT_TRUE(t.append());
      for (int f = 0; f < row.size(); ++f) ASSERT_TRUE(t.put(f, row[f]));
    }
    // An ASSERT in this void helper only leaves the helper, which is why callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(t.commit());
  }
  void answerSetup(const QString& pdf, int dpi = 300) {
    // Queues the reply for the next dialog, which must be a QPrintDialog: output becomes a PDF at
    // `dpi`, and 1 accepts it.
    asker.answerDialog([pdf, dpi](QDialog& setup) {
      QPrinter* p = dynamic_cast<QPrintDialog&>(setup).printer();
      p->setOutputFormat(QPrinter::PdfFormat);
      p->setOutputFileName(pdf);
      p->setResolution(dpi);
      return 1;
    });
  }
  // Where "Env" lies when a copy of `d` is played into `rect` (device pixels) at `dpi`.
  testutil::PdfWord reference(ENVELOPES* d, const QRect& rect, int dpi) {
    // Plays the layout's recording straight into `rect` on a fresh device, giving the expected
    // word position without going through the print path under test.
    print::PRINTINGDEVICE device;
    device.setPdfFile(dir.filePath("reference.pdf"));
    device.printer().setResolution(dpi);
    {
      // The painter lives in its own block so it ends, and the PDF is finished, before the file is
      // read.
      QPainter p(&device.printer());
      d->METAGET()->play(p, QRectF(rect));
    }
    return onlyWord(dir.filePath("reference.pdf"));
  }
  static testutil::PdfWord onlyWord(const QString& pdf) {
    const auto pages = testutil::pdfWords(pdf);
    // Anything but one page holding one word records a failure and returns an empty word, so the
    // later comparisons fail instead of indexing past the end.
    if (pages.size() != 1 || pages[0].words.size() != 1) {
      ADD_FAILURE() << "not one word on one page in " << pdf.toStdString();
      return {};
    }
    return pages[0].words[0];
  }
};

}  // namespace

TEST_F(EnvelopeMerge, AnAddressedEnvelopePrintsOncePerChosenAddressAndTheListUnderTheEnvelopeTitle) {
  ENVELOPES* d = openNew(QStringLiteral("EN03"));
  ASSERT_NE(d, nullptr);
  d->EDITLAYOUT();
  // "Add &address field" from a right press on free canvas.
  const QPoint at = d->frame().toWidget(QPoint(20, 250));
  QTest::mousePress(d->canvasWidget(), Qt::RightButton, {}, at);
  canvas::ContextMenu* menu = d->mouseEditing()->menu();
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(menu->isItemEnabled(kAddAddressFieldItem));
  menu->item(kAddAddressFieldItem)->trigger();
  menu->close();
  auto* block = qobject_cast<canvas::MULTIRICH*>(d->slotControl(1));
  ASSERT_NE(block, nullptr);
  // An envelope's text field offers no single merge field.
  ASSERT_NE(block->CONTEXTMENU(), nullptr);
  EXPECT_EQ(block->CONTEXTMENU()->item(canvas::MULTIRICH::MergeItem), nullptr);
  // The change flag is cleared here, so the final check shows that merge printing leaves the
  // layout unchanged.
  d->DOC.LCHANGE = false;

  ASSERT_NO_FATAL_FAILURE(addresses(3));
  const QString copies = dir.filePath("copies.pdf"), list = dir.filePath("list.pdf");
  QString button;
  // Replies are used in order: the file selection takes maildata.dbf, then the merge dialog does
  // its work.
  asker.answerDialog(acting<DLGFILESELECT>([](DLGFILESELECT& f) {
    f.SETFILE("maildata.dbf");
    click(f.PUSHBUTTON1);
  }));
  asker.answerDialog(acting<MERGEDLG1>([&](MERGEDLG1& m) {
    button = m.PUSHBUTTON6->text().remove(QLatin1Char('&'));
    // Each setup reply is queued just before the click that opens that print setup, so the
    // envelopes go to copies.pdf and the list to list.pdf.
    answerSetup(copies);
    click(m.PUSHBUTTON6);
    answerSetup(list);
    click(m.PUSHBUTTON3);
    click(m.PUSHBUTTON7);
  }));
  // 13117 is the toolbar's print button, the same id the print tests use.
  QTest::mouseClick(shell->shellToolBar()->button(13117), Qt::LeftButton);
  settle();
  EXPECT_EQ(asker.unanswered, 0);
  // The envelope's own print dialog must never appear on the merge road.
  for (const auto& q : asker.asked) EXPECT_NE(q.caption, "Print Envelopes");  // never the plain dialog
  EXPECT_EQ(button, "Print envelopes");

  EXPECT_EQ(pdfTitle(copies), "Envelopes");
  const auto pages = testutil::pdfWords(copies);
  // Three addresses give three envelopes, one page each.
  ASSERT_EQ(pages.size(), 3u);
  const QStringList wanted[3] = {{"Ann Adams", "1 Main", "Apt 2", "Adamsville, TX 73300"},
                                 {"Ann Baker", "2 Main", "Apt 2", "Bakerville, TX 73301"},
                                 {"Ann Clark", "3 Main", "Apt 2", "Clarkville, TX 73302"}};
  // Each envelope carries four lines, the last being city, comma, state and ZIP.
  for (int p = 0; p < 3; ++p) EXPECT_EQ(linesOf(pages[p].words), wanted[p]) << "envelope " << p;

  EXPECT_EQ(pdfTitle(list), "Address List");
  const auto listPages = testutil::pdfWords(list);
  ASSERT_EQ(listPages.size(), 1u);
  EXPECT_TRUE(linesOf(listPages[0].words).join('\n').contains("Envelope Print List"));
  EXPECT_FALSE(d->DOC.LCHANGE);
}

// At 600 dpi a letter page is 11 x 600 = 6600 pixels high. Merged: left 600 (1.0 in), 5700 x 2475
// (9.5 x 4.125 in), top 6600 - 300 - 2475. Plain: a quarter inch (150) in on each side, so 5400 x
// 2175 (9.0 x 3.625 in).
TEST_F(EnvelopeMerge, MergedEnvelopesLandByTheShiftedRuleAndPlainOnesByTheInsetRule) {
  // Copies placed at (1.0, 0.5), 9.5 x 4.125 inches, one a letter sheet; 600 dpi: H = 6600.
  ENVELOPES* d = openNew(QStringLiteral("EN03"));
  ASSERT_NE(d, nullptr);
  Descriptor b = Descriptor::newTextBlock(0, 0);
  b.setGeometry(100, 200, 200, 60);
  d->DOC.ALAYOUT[1].descriptor = b;
  // The block holds the one word "Env" in Arial at 12 points (RTF \fs counts half-points).
  d->DOC.ALAYOUT[1].text = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Env\\par}");
  d->RELOAD_();
  merge::MergeRecord ann;
  ann.fields = {{"LASTNAME", "Adams"}};
  const merge::MemoryMergeSource one({ann});

  // Sets the form's kept horizontal adjustment, then prints one copy through the toolbar and the
  // plain print dialog at 600 dpi.
  auto printPlain = [&](int nhadj) {
    d->DOC.APRINTS[28] = nhadj;
    const QString pdf = dir.filePath(QStringLiteral("plain%1.pdf").arg(nhadj));
    asker.answerDialog([&](QDialog& q) {
      auto& p = dynamic_cast<designers::ENPRINTDLG&>(q);
      // The setup reply is queued before PUSHBUTTON2 opens the setup dialog.
      answerSetup(pdf, 600);
      p.PUSHBUTTON2->click();
      p.SINGLELINEEDIT1->setText("1");
      p.PUSHBUTTON1->click();
      return p.result();
    });
    QTest::mouseClick(shell->shellToolBar()->button(13117), Qt::LeftButton);
    return onlyWord(pdf);
  };
  auto printMerged = [&](int nhadj) {
    const QString pdf = dir.filePath(QStringLiteral("merged%1.pdf").arg(nhadj));
    print::PRINTINGDEVICE device;
    device.setPdfFile(pdf);
    device.printer().setResolution(600);
    // Calls the merge print directly on its own device, with `nhadj` passed in the request and the
    // one-record source.
    d->MERGEPRINT({1, 0, nhadj, 0, &one}, false, device);
    return onlyWord(pdf);
  };

  // On the paper, plain: the copy less half an inch, a quarter inch inside its place.
  const auto plainRef = reference(d, QRect(600 + 150, 6600 - 300 - 150 - 2175, 5400, 2175), 600);
  // Merged: the whole copy at its place.
  const auto mergedRef = reference(d, QRect(600, 6600 - 300 - 2475, 5700, 2475), 600);
  // Every tolerance of 0.05 point is below one device pixel, which is 0.12 point at 600 dpi.
  const auto plain = printPlain(0), merged = printMerged(0);
  EXPECT_NEAR(plain.xMin, plainRef.xMin, 0.05);
  EXPECT_NEAR(plain.yMin, plainRef.yMin, 0.05);
  EXPECT_NEAR(plain.xMax, plainRef.xMax, 0.05);
  EXPECT_NEAR(merged.xMin, mergedRef.xMin, 0.05);
  EXPECT_NEAR(merged.yMin, mergedRef.yMin, 0.05);
  EXPECT_NEAR(merged.xMax, mergedRef.xMax, 0.05);
  // The two rules place the word more than a point apart, so the test tells them apart.
  EXPECT_GT(std::abs(merged.xMin - plain.xMin), 1.0);

  // 40 steps: beyond the merge road's one inch, within the plain road's two.
  EXPECT_NEAR(printPlain(40).xMin - plain.xMin, 1.25 * 72, 0.72);
  // Past its one-inch limit the merge print leaves the shift out entirely.
  EXPECT_NEAR(printMerged(40).xMin, merged.xMin, 0.05);
  // 32 steps, exactly one inch, is still taken by the merge print.
  EXPECT_NEAR(printMerged(32).xMin - merged.xMin, 1.0 * 72, 0.72);
}
