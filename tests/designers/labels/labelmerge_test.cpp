// Merged labels and the label print list, through the print command, the address file
// choice and the merge selection, printed into PDF files.

#include <QPrintDialog>
#include <QPrinter>
#include <QTreeWidget>
#include <algorithm>
#include <gtest/gtest.h>

#include "labelshell.h"

#include "../../addressbook/scripted.h"
#include "../../merge/fixture.h"
#include "addressbook/dlgfileselect.h"
#include "addressbook/mergedlg1.h"
#include "canvas/multirich.h"
#include "designers/common/mailmerge.h"
#include "print/printingdevice.h"
#include "richedit/richedit20.h"
#include "support/pdfwords.h"

using namespace designers;
using addresstest::acting;
using addresstest::Address;

namespace {

constexpr double kPt = 72.0;

// TYPE FIRSTNAME LASTNAME COMPANY ADDRESS1 ADDRESS2 CITY STATE ZIP PHONE EMAIL
Address person(const QString& last, const QString& company, const QString& address2 = {}) {
  return {"A", "Jo", last, company, "1 Main St", address2, "Dover", "DE", "19901", "555", ""};
}

class LabelMerge : public LabelShell {
 protected:
  void SetUp() override {
    LabelShell::SetUp();
    layouts::SETDEFAULTPREFERENCES();
    addresstest::writeTable(dir.filePath("address.str"), {});
  }

  // A new label with one address block added through the canvas menu.
  LABELS* openWithAddressBlock() {
    LABELS* d = openNew();
    if (!d) return nullptr;
    canvas::ContextMenu* menu = canvasMenuAt(d, {10, 110});
    EXPECT_TRUE(menu && menu->isItemEnabled(kAddAddressFieldItem));
    if (!menu) return d;
    menu->item(kAddAddressFieldItem)->trigger();
    menu->close();
    d->EDITLAYOUT();
    return d;
  }

  // The merge run's answers: the address file `file`, then in the selection the button
  // `button` (labels "PUSHBUTTON6", list "PUSHBUTTON3") with the device set up to print
  // into `pdf` at `dpi` on paper `height` inches high (the sheet's by default); then "&Close".
  void answerMerge(const QString& file, QPushButton* addressbook::MERGEDLG1::*button, const QString& pdf,
                   int dpi = 0, double height = 0, bool failing = false) {
    asker.answerDialog(acting<addressbook::DLGFILESELECT>([file](addressbook::DLGFILESELECT& f) {
      f.SETFILE(file);
      addresstest::click(f.PUSHBUTTON1);
    }));
    asker.answerDialog(acting<addressbook::MERGEDLG1>([=, this](addressbook::MERGEDLG1& m) {
      asker.answerDialog([=](QDialog& setup) {
        auto& s = dynamic_cast<QPrintDialog&>(setup);
        s.printer()->setOutputFormat(QPrinter::PdfFormat);
        s.printer()->setOutputFileName(pdf);
        if (dpi) s.printer()->setResolution(dpi);
        if (height > 0) s.printer()->setPageSize(QPageSize(QSizeF(8.5, height), QPageSize::Inch));
        return 1;
      });
      // A job that cannot print: its error box.
      if (failing) asker.answer(gui::Ok);
      addresstest::click(m.*button);
      addresstest::click(m.PUSHBUTTON7);
    }));
  }

  static std::vector<testutil::PdfWord> named(const testutil::PdfPage& page, const QString& text) {
    std::vector<testutil::PdfWord> out;
    for (const auto& w : page.words)
      if (w.text == text) out.push_back(w);
    return out;
  }
};

}  // namespace

TEST_F(LabelMerge, SevenAddressesFillTheTopRowFirstEachWithItsOwnAddress) {
  std::vector<Address> rows;
  const QStringList names = {"Adams", "Baker", "Clark", "Davis", "Evans", "Ford", "Green"};
  for (const QString& n : names) rows.push_back(person(n, n + "Co", "Suite 9"));
  rows[3] = person("Davis", "", "");                        // no company, no second line
  rows[5] = person("Fo\\{x}", "Caf\u00e9 {Lab}", "");  // RTF's own characters, non-ASCII
  addresstest::writeTable(dir.filePath("maildata.dbf"), rows);

  LABELS* d = openWithAddressBlock();
  ASSERT_NE(d, nullptr);
  const layouts::Descriptor block = d->DOC.ALAYOUT[1].descriptor;
  EXPECT_EQ(block.at(72), 'M');
  EXPECT_EQ(block.geometry().size(), QSize(300, 100));
  EXPECT_EQ(block.kindLetter(), 'R');
  auto* field = qobject_cast<richedit::RICHEDIT20*>(d->slotControl(1));
  ASSERT_NE(field, nullptr);
  const QString tokens = field->toPlainText();
  // A label's text fields offer no "Insert merge field": tokens come with the address field.
  auto* rich = qobject_cast<canvas::MULTIRICH*>(field);
  ASSERT_NE(rich, nullptr);
  ASSERT_NE(rich->CONTEXTMENU(), nullptr);
  EXPECT_EQ(rich->CONTEXTMENU()->item(24620), nullptr);
  EXPECT_TRUE(tokens.contains("<|COMPANY|>"));
  d->DOC.LCHANGE = false;

  answerMerge(QStringLiteral("maildata.dbf"), &addressbook::MERGEDLG1::PUSHBUTTON6, dir.filePath("merged.pdf"));
  d->PRINTIT();
  EXPECT_EQ(asker.unanswered, 0);
  EXPECT_EQ(d->NMODE, Designer::PreviewMode);
  // The designer's block keeps its tokens and the layout stays unchanged.
  EXPECT_EQ(field->toPlainText(), tokens);
  EXPECT_FALSE(d->DOC.LCHANGE);

  const auto pages = testutil::pdfWords(dir.filePath("merged.pdf"));
  ASSERT_EQ(pages.size(), 1u);
  const auto& page = pages[0];
  // Grid entries 1 to 7, top row first: {0,9} {2.75,9} {5.5,9} {0,8} {2.75,8} {5.5,8} {0,7}.
  const QPointF grid[7] = {{0, 9}, {2.75, 9}, {5.5, 9}, {0, 8}, {2.75, 8}, {5.5, 8}, {0, 7}};
  const auto first = named(page, "Adams");
  ASSERT_EQ(first.size(), 1u);
  // The top row's labels span 0.4 to 1.4 inches below the page's top (the printable area's
  // bottom a quarter inch up, then 9.35 + 1 up).
  EXPECT_GT(first[0].yMin, 0.4 * kPt);
  EXPECT_LT(first[0].yMax, 1.4 * kPt);
  EXPECT_LT(first[0].xMin, 0.75 * kPt);
  const QStringList shownNames = {"Adams", "Baker", "Clark", "Davis", "Evans", "Fo\\{x}", "Green"};
  for (int k = 0; k < 7; ++k) {
    const auto w = named(page, shownNames[k]);
    ASSERT_EQ(w.size(), 1u) << shownNames[k].toStdString();
    EXPECT_NEAR(w[0].xMin - first[0].xMin, (grid[k].x() - grid[0].x()) * kPt, 0.72) << k;
    EXPECT_NEAR(w[0].yMin - first[0].yMin, (grid[0].y() - grid[k].y()) * kPt, 0.72) << k;
  }
  EXPECT_EQ(named(page, "Caf\u00e9").size(), 1u);
  EXPECT_EQ(named(page, "{Lab}").size(), 1u);
  EXPECT_EQ(named(page, "Jo").size(), 7u);
  for (const auto& w : page.words) EXPECT_FALSE(w.text.contains("<|")) << w.text.toStdString();

  // Davis's label (second row, left) has three lines: name, street, city.
  const auto davis = named(page, "Davis");
  ASSERT_EQ(davis.size(), 1u);
  std::vector<double> lines;
  for (const auto& w : page.words)
    if (w.xMin >= davis[0].xMin - 1 && w.xMin < davis[0].xMin + 2.5 * kPt && w.yMin > davis[0].yMin - 1 &&
        w.yMin < davis[0].yMin + 0.9 * kPt &&
        std::none_of(lines.begin(), lines.end(), [&](double y) { return std::abs(y - w.yMin) < 2; }))
      lines.push_back(w.yMin);
  EXPECT_EQ(lines.size(), 3u);
}

TEST_F(LabelMerge, SeventeenAddressesListOnTwoPagesSixteenThenOneAtEveryResolution) {
  std::vector<Address> rows;
  for (int i = 0; i < 17; ++i) rows.push_back(person(QStringLiteral("Zed%1").arg(i + 1, 2, 10, QLatin1Char('0')), ""));
  addresstest::writeTable(dir.filePath("maildata.dbf"), rows);
  LABELS* d = openWithAddressBlock();
  ASSERT_NE(d, nullptr);
  // 10.5 inches of printable height (3150 pixels at 300 dpi). Both lines of the sixteenth
  // address stay above the page's foot band at either resolution.
  for (int dpi : {300, 600}) {
    const QString pdf = dir.filePath(QStringLiteral("list%1.pdf").arg(dpi));
    answerMerge(QStringLiteral("maildata.dbf"), &addressbook::MERGEDLG1::PUSHBUTTON3, pdf, dpi, 10.5);
    d->PRINTIT();
    EXPECT_EQ(asker.unanswered, 0);
    const auto pages = testutil::pdfWords(pdf);
    ASSERT_EQ(pages.size(), 2u) << dpi;
    auto count = [](const testutil::PdfPage& p) {
      return std::count_if(p.words.begin(), p.words.end(), [](const auto& w) { return w.text.startsWith("Zed"); });
    };
    EXPECT_EQ(count(pages[0]), 16) << dpi;
    EXPECT_EQ(count(pages[1]), 1) << dpi;
    for (size_t p = 0; p < 2; ++p) {
      QStringList texts;
      double lowest = 0;
      for (const auto& w : pages[p].words) {
        texts << w.text;
        if (w.text.startsWith("Zed") || w.text == "Dover") lowest = std::max(lowest, w.yMax);
      }
      const QString all = texts.join(' ');
      EXPECT_TRUE(all.contains("Label Print List")) << dpi << " page " << p;
      EXPECT_TRUE(all.contains(QStringLiteral("Page %1").arg(p + 1))) << dpi << " page " << p;
      // Clear of the foot band (a third of an inch) but for the descent of the last line.
      EXPECT_LT(lowest, pages[p].height - 0.25 * kPt) << dpi << " page " << p;
    }
  }
}

TEST_F(LabelMerge, APrinterThatCannotPrintEndsTheRunWithOneErrorBox) {
  std::vector<Address> rows;
  for (int i = 0; i < 40; ++i) rows.push_back(person(QStringLiteral("N%1").arg(i), "Co"));
  addresstest::writeTable(dir.filePath("maildata.dbf"), rows);
  LABELS* d = openWithAddressBlock();
  ASSERT_NE(d, nullptr);
  answerMerge(QStringLiteral("maildata.dbf"), &addressbook::MERGEDLG1::PUSHBUTTON6,
              dir.filePath("no/such/folder/x.pdf"), 0, 0, true);
  d->PRINTIT();
  int errors = 0;
  for (const auto& a : asker.asked) errors += a.kind == "message";
  EXPECT_EQ(errors, 1);
  EXPECT_FALSE(d->isPrinting());
  EXPECT_EQ(d->NLEFT, 40);  // nothing printed: the run did not go on to a second job
}
