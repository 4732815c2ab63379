// Every installed form of every kind printed through its own print dialog into a PDF file
// the test names, in a data folder filled from the installed data (forms, preferences,
// bingo boards): every copy of every sheet is found by a marker word and must stand within
// a hundredth of an inch of where the reference printer puts it on the paper, on a device
// whose printable area is the whole paper and on one with 0.17 inch margins alike.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QRadioButton>
#include <map>

#include "everykindshell.h"
#include "designers/bookmarks/bookmarks.h"

#include "designers/bingo/bingo.h"
#include "designers/calendars/calendars.h"
#include "designers/cards/cards.h"
#include "designers/envelopes/envelopes.h"
#include "designers/hangers/hangers.h"
#include "designers/labels/labels.h"
#include "designers/postcards/postcards.h"
#include "designers/common/mailmergedesigner.h"
#include "designers/tickets/tickets.h"
#include "layouts/preferences.h"
#include "merge/mergerequest.h"
#include "print/printingdevice.h"
#include "support/pdfwords.h"

using namespace designers;
using layouts::Descriptor;

namespace {

constexpr double kPt = 72.0;
constexpr double kTol = 0.72;  // 0.01 inch

enum class Rule { Inset, Shifted, LabelGrid };

struct Form {
  const char* foid;
  const char* designer;
  Rule rule;
};

// The installed forms, each with the kind that prints it and the rule its printer places by.
const Form kForms[] = {
    {"BK01", "BOOKMARKS", Rule::Inset},   {"CA01", "CALENDARS", Rule::Shifted}, {"CA02", "CALENDARS", Rule::Shifted},
    {"PO01", "POSTCARDS", Rule::Shifted}, {"PO02", "POSTCARDS", Rule::Shifted}, {"EN01", "ENVELOPES", Rule::Inset},
    {"LA01", "LABELS", Rule::LabelGrid},  {"HA01", "HANGERS", Rule::Shifted},   {"HA02", "HANGERS", Rule::Shifted},
    {"HA03", "HANGERS", Rule::Shifted},   {"HA04", "HANGERS", Rule::Shifted},   {"BC01", "CARDS", Rule::Shifted},
    {"BI01", "BINGO", Rule::Shifted},     {"T001", "TICKETS", Rule::Shifted},   {"T881", "TICKETS", Rule::Shifted},
    {"T808", "TICKETS", Rule::Shifted},   {"TC01", "TICKETS", Rule::Shifted},   {"T101", "TICKETS", Rule::Shifted},
    {"T102", "TICKETS", Rule::Shifted},   {"T103", "TICKETS", Rule::Shifted},   {"T301", "TICKETS", Rule::Shifted},
    {"T302", "TICKETS", Rule::Shifted},   {"T501", "TICKETS", Rule::Shifted},   {"T502", "TICKETS", Rule::Shifted},
    {"T601", "TICKETS", Rule::Shifted},   {"T602", "TICKETS", Rule::Shifted},   {"T603", "TICKETS", Rule::Shifted},
    {"T604", "TICKETS", Rule::Shifted},   {"T661", "TICKETS", Rule::Shifted},   {"T662", "TICKETS", Rule::Shifted},
};

// A copy's place on the paper, inches from the paper's top-left corner.
struct Place {
  double left, top, width, height;
};

class EveryForm : public EveryKindShell {
 protected:
  void SetUp() override { showShellWithEveryKind(); }

  // A new layout of `form` with the word "MK" in a text block a quarter of the way in.
  Designer* openWithMarker(const Form& form) {
    Designer* d = openNewLayout(form.foid, form.designer);
    if (!d) return nullptr;
    Descriptor b = Descriptor::newTextBlock(0, 0);
    b.setGeometry(d->NENDX() / 4, d->NTOPY() / 4, 60, 30);
    if (!d->ADDOBJECT(b, QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 MK\\par}"))) return nullptr;
    d->FORMVIEW();
    return d;
  }

  // `d`'s copy played at (1 in, 1 in) at `w` x `h` inches into `pdf`: the reference copy.
  static void drawReference(Designer* d, double w, double h, const QString& pdf) {
    print::PRINTINGDEVICE device;
    device.setPdfFile(pdf);
    QPainter p(&device.printer());
    const double dpi = device.printer().logicalDpiX();
    d->METAGET(CopyContext{0})->play(p, QRectF(dpi, dpi, w * dpi, h * dpi));
  }

  // Where "MK" lies in the reference copy: its offset from the copy's top-left corner, points.
  static QPointF markerIn(const std::vector<testutil::PdfPage>& reference) {
    for (const auto& page : reference)
      for (const auto& word : page.words)
        if (word.text == "MK") return {word.xMin - kPt, word.yMin - kPt};
    ADD_FAILURE() << "no marker in the reference";
    return {};
  }

  QPointF markerOffset(Designer* d, double w, double h) {
    const QString pdf = dir.filePath(QStringLiteral("reference.pdf"));
    drawReference(d, w, h, pdf);
    return markerIn(testutil::pdfWords(pdf));
  }

  // The places of a sheet's copies on the reference printer's paper.
  static std::vector<Place> places(const Form& form, const Designer& d) {
    const auto& a = d.DOC.APRINTS;
    const double sheetH = a[22].toDouble(), subH = a[24].toDouble(), subW = a[25].toDouble();
    const int nsub = a[26].toInt();
    std::vector<Place> out;
    auto at = [&](double x, double y, double w, double h) { out.push_back({x, sheetH - (y + h), w, h}); };
    if (form.rule == Rule::LabelGrid) {
      // 3 across 2.75 in apart, 10 rows 1 in apart, from the printable area's corner, lifted.
      for (int row = 0; row < 10; ++row)
        for (int c = 0; c < 3; ++c) at(0.25 + 2.75 * c, 0.25 + row + LABELS::kDefaultLift, subW, subH);
      return out;
    }
    const bool tall = QLatin1String(form.foid) == QLatin1String("T808");
    for (int i = 0; i < (tall ? 16 : nsub); ++i) {
      const int p = tall ? i % 8 : i;
      const double x = a[1 + 2 * p].toDouble(), y = a[2 + 2 * p].toDouble() + (tall && i >= 8 ? 8.5 : 0.0);
      if (form.rule == Rule::Inset) at(x + 0.25, y + 0.25, subW - 0.5, subH - 0.5);
      else at(x, y, subW, subH);
    }
    return out;
  }

  // Prints `copies` of `d` through its print dialog into `pdf` on the shell's device with
  // `margin` inches of unprintable paper on each side.
  void print(Designer* d, int copies, const QString& pdf, double margin) {
    print::PRINTINGDEVICE& device = *shell->PRINTER();
    device.setPdfFile(pdf);
    device.printer().setPageMargins(QMarginsF(margin, margin, margin, margin), QPageLayout::Inch);
    asker.answerDialog([copies](QDialog& q) {
      // Door hangers: both sides of the sheet (a choice that proposes a count of its own).
      if (auto* both = q.findChild<QRadioButton*>(QStringLiteral("RADIOBUTTON3")); both && !both->isHidden())
        both->click();
      q.findChild<QLineEdit*>(QStringLiteral("SINGLELINEEDIT1"))->setText(QString::number(copies));
      q.findChild<QPushButton*>(QStringLiteral("PUSHBUTTON1"))->click();
      return q.result();
    });
    d->PRINTIT();
  }
};

}  // namespace

TEST_F(EveryForm, EveryCopyOfEverySheetStandsWhereTheReferencePrinterPutsItOnEveryDevice) {
  // Every form's reference and prints first, then all the files read at once.
  struct Printed {
    const Form* form;
    std::vector<Place> sheet;
    double sheetW, sheetH;
    bool landscape;
    size_t sheets;
  };
  std::vector<Printed> printed;
  QStringList pdfs;  // per form: the reference, then the print at each margin
  const double kMargins[] = {0.0, 0.17};
  for (const Form& form : kForms) {
    SCOPED_TRACE(form.foid);
    Designer* d = openWithMarker(form);
    ASSERT_NE(d, nullptr);
    const std::vector<Place> sheet = places(form, *d);
    ASSERT_FALSE(sheet.empty());
    pdfs << dir.filePath(QStringLiteral("%1-reference.pdf").arg(QLatin1String(form.foid)));
    drawReference(d, sheet[0].width, sheet[0].height, pdfs.back());
    // Two sheets' worth: the second sheet is whole too (a bingo layout without cards
    // allows one sheet's worth).
    const size_t sheets = QLatin1String(form.foid) == QLatin1String("BI01") ? 1 : 2;
    printed.push_back({&form, sheet, d->DOC.APRINTS[23].toDouble(), d->DOC.APRINTS[22].toDouble(),
                       d->DOC.APRINTS[21].toString().trimmed() == QLatin1String("L"), sheets});
    for (const double margin : kMargins) {
      pdfs << dir.filePath(QStringLiteral("%1-%2.pdf").arg(QLatin1String(form.foid)).arg(margin));
      print(d, int(sheets * sheet.size()), pdfs.back(), margin);
    }
    closeUnsaved(d);
  }

  const auto files = testutil::pdfWordsOfEach(pdfs);
  ASSERT_EQ(files.size(), size_t(pdfs.size()));
  auto file = files.begin();
  for (const Printed& f : printed) {
    SCOPED_TRACE(f.form->foid);
    const std::vector<Place>& sheet = f.sheet;
    const QPointF marker = markerIn(*file++);
    for (const double margin : kMargins) {
      const auto& pages = *file++;
      ASSERT_EQ(pages.size(), f.sheets) << margin;
      for (size_t p = 0; p < pages.size(); ++p) {
        // The page is the form's sheet, as it stands.
        EXPECT_NEAR(pages[p].width, f.sheetW * kPt, 1) << margin << " " << f.landscape;
        EXPECT_NEAR(pages[p].height, f.sheetH * kPt, 1) << margin;
        std::vector<testutil::PdfWord> found;
        for (const auto& w : pages[p].words)
          if (w.text == "MK") found.push_back(w);
        EXPECT_EQ(found.size(), sheet.size()) << margin << " page " << p + 1;
        for (size_t i = 0; i < sheet.size(); ++i) {
          const double x = sheet[i].left * kPt + marker.x(), y = sheet[i].top * kPt + marker.y();
          const bool there = std::any_of(found.begin(), found.end(), [&](const testutil::PdfWord& w) {
            return std::abs(w.xMin - x) < kTol && std::abs(w.yMin - y) < kTol;
          });
          EXPECT_TRUE(there) << margin << " page " << p + 1 << " copy " << i + 1 << " at " << x << ", " << y;
        }
      }
    }
  }
}

// Merged post cards, envelopes and labels for 12 and for 100 addresses into one PDF file
// each: every address once, in order, at its copy's place; spooling on and off give the
// same pages.
TEST_F(EveryForm, EveryMergedAddressPrintsOnceInOrderAtItsPlaceWhateverTheSpooling) {
  struct Merged {
    Form form;
    int perSheet;
  };
  const Merged kinds[] = {{{"PO01", "POSTCARDS", Rule::Shifted}, 4},
                          {{"EN01", "ENVELOPES", Rule::Shifted}, 1},
                          {{"LA01", "LABELS", Rule::LabelGrid}, 30}};
  for (const Merged& m : kinds) {
    SCOPED_TRACE(m.form.foid);
    choose("PUSHBUTTON5", {}, QString::fromLatin1(m.form.foid));
    shell->openDesigner(QString::fromLatin1(m.form.designer), QString::fromLatin1(m.form.foid) + QLatin1Char('0'));
    auto* d = newestOf<MailMergeDesigner>();
    ASSERT_NE(d, nullptr);
    d->OADPOINT = QPoint(10, d->NTOPY() - 20);
    ASSERT_TRUE(d->perform(QStringLiteral("ADDRADDRESSFIELD")));
    d->FORMVIEW();
    // Merged labels fill the top row first; the other kinds their form's places.
    std::vector<Place> sheet = places(m.form, *d);
    if (m.form.rule == Rule::LabelGrid)
      for (int row = 0; row < 5; ++row)
        for (int c = 0; c < 3; ++c) std::swap(sheet[size_t(3 * row + c)], sheet[size_t(3 * (9 - row) + c)]);
    ASSERT_EQ(int(sheet.size()), m.perSheet);

    // Both counts printed first, then their files read at once.
    const int kCounts[] = {12, 100};
    QStringList pdfs;  // per count: the reference, then the run unspooled and spooled
    for (const int count : kCounts) {
      QList<merge::MergeRecord> records;
      for (int i = 0; i < count; ++i)
        records.push_back({{{"FIRSTNAME", "Ann"}, {"LASTNAME", QStringLiteral("N%1").arg(i, 3, 10, QLatin1Char('0'))}}});
      const merge::MemoryMergeSource addresses(records);
      // A merged copy played at (1 in, 1 in) at the copy's size: where the name stands in it.
      {
        pdfs << dir.filePath(QStringLiteral("%1-%2-reference.pdf").arg(m.form.foid).arg(count));
        print::PRINTINGDEVICE device;
        device.setPdfFile(pdfs.back());
        QPainter p(&device.printer());
        const double dpi = device.printer().logicalDpiX();
        CopyContext copy{0};
        copy.record = &records[0];
        d->METAGET(copy)->play(p, QRectF(dpi, dpi, sheet[0].width * dpi, sheet[0].height * dpi));
        p.end();
      }
      for (const bool spool : {false, true}) {
        layouts::CURRENTPREFERENCES().LPJSPOOL = spool;
        pdfs << dir.filePath(QStringLiteral("%1-%2-%3.pdf").arg(m.form.foid).arg(count).arg(spool));
        print::PRINTINGDEVICE device;
        device.setPdfFile(pdfs.back());
        d->MERGEPRINT({count, 0, 0, 0, &addresses}, false, device);
      }
      layouts::CURRENTPREFERENCES().LPJSPOOL = false;
    }
    const auto files = testutil::pdfWordsOfEach(pdfs);
    ASSERT_EQ(files.size(), size_t(pdfs.size()));
    auto file = files.begin();
    for (const int count : kCounts) {
      QPointF marker;
      for (const auto& page : *file++)
        for (const auto& w : page.words)
          if (w.text == "N000") marker = {w.xMin - kPt, w.yMin - kPt};
      const std::vector<testutil::PdfPage> runs[2] = {*file, *(file + 1)};
      file += 2;
      const auto& pages = runs[0];
      ASSERT_EQ(int(pages.size()), (count + m.perSheet - 1) / m.perSheet) << count;
      int seen = 0;
      for (size_t p = 0; p < pages.size(); ++p)
        for (const auto& w : pages[p].words) {
          if (!w.text.startsWith('N')) continue;
          const int i = w.text.mid(1).toInt();
          ++seen;
          // Address i: sheet i / per sheet, place i % per sheet.
          EXPECT_EQ(int(p), i / m.perSheet) << w.text.toStdString();
          const Place& at = sheet[size_t(i % m.perSheet)];
          EXPECT_NEAR(w.xMin, at.left * kPt + marker.x(), kTol) << w.text.toStdString();
          EXPECT_NEAR(w.yMin, at.top * kPt + marker.y(), kTol) << w.text.toStdString();
        }
      EXPECT_EQ(seen, count);
      // Spooled, the same pages.
      ASSERT_EQ(runs[1].size(), pages.size()) << count;
      for (size_t p = 0; p < pages.size(); ++p) {
        ASSERT_EQ(runs[1][p].words.size(), pages[p].words.size());
        for (size_t k = 0; k < pages[p].words.size(); ++k) {
          EXPECT_EQ(runs[1][p].words[k].text, pages[p].words[k].text);
          EXPECT_NEAR(runs[1][p].words[k].xMin, pages[p].words[k].xMin, 0.01);
          EXPECT_NEAR(runs[1][p].words[k].yMin, pages[p].words[k].yMin, 0.01);
        }
      }
    }
    closeUnsaved(d);
  }
}

// The thirty labels of the letter label form land on a common 30-up letter label sheet:
// 2 5/8 x 1 in labels, 3 columns 2 3/4 in apart, 10 rows 1 in apart, 3/16 in side margins,
// 1/2 in top and bottom margins; each within 1/8 in.
TEST_F(EveryForm, TheLetterLabelsLandOnACommonThirtyUpSheet) {
  const Form form{"LA01", "LABELS", Rule::LabelGrid};
  Designer* d = openWithMarker(form);
  ASSERT_NE(d, nullptr);
  const std::vector<Place> labels = places(form, *d);
  // The rule's places agree with the program's own print below; here they meet the stock.
  ASSERT_EQ(labels.size(), 30u);
  for (int row = 0; row < 10; ++row)
    for (int c = 0; c < 3; ++c) {
      const Place& at = labels[size_t(3 * row + c)];
      const double stockLeft = 0.1875 + 2.75 * c, stockTop = 11.0 - 0.5 - (row + 1) * 1.0;
      EXPECT_NEAR(at.left, stockLeft, 0.125) << row << " " << c;
      EXPECT_NEAR(at.top, stockTop, 0.125) << row << " " << c;
      EXPECT_DOUBLE_EQ(at.width, 2.625);
      EXPECT_DOUBLE_EQ(at.height, 1.0);
    }
  const QPointF marker = markerOffset(d, 2.625, 1.0);
  const QString pdf = dir.filePath(QStringLiteral("labels.pdf"));
  print(d, 30, pdf, 0.0);
  const auto pages = testutil::pdfWords(pdf);
  ASSERT_EQ(pages.size(), 1u);
  std::vector<testutil::PdfWord> found;
  for (const auto& w : pages[0].words)
    if (w.text == "MK") found.push_back(w);
  ASSERT_EQ(found.size(), 30u);
  for (const Place& at : labels) {
    const bool there = std::any_of(found.begin(), found.end(), [&](const testutil::PdfWord& w) {
      return std::abs(w.xMin - (at.left * kPt + marker.x())) < kTol &&
             std::abs(w.yMin - (at.top * kPt + marker.y())) < kTol;
    });
    EXPECT_TRUE(there) << at.left << ", " << at.top;
  }
}
