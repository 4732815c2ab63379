// A saved layout of each kind, holding every object kind that kind offers, printed from its
// record alone - no window made at all - gives the very pages the designer window's own print
// command gives for the same layout and the same copies.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QRadioButton>
#include <QRegularExpression>
#include <algorithm>

#include "everykindshell.h"

#include "bingo/bingoset.h"
#include "designers/bingo/bingo.h"
#include "designers/bingo/bingocardobject.h"
#include "designers/bingo/cardboards.h"
#include "designers/bingo/print/boardcopies.h"
#include "designers/bookmarks/bookmarks.h"
#include "designers/calendars/calendars.h"
#include "designers/cards/cards.h"
#include "printrun/addresscopies.h"
#include "designers/common/mailmerge.h"
#include "designers/common/mailmergedesigner.h"
#include "printrun/savedlayout.h"
#include "designers/envelopes/envelopes.h"
#include "designers/hangers/hangers.h"
#include "designers/labels/labels.h"
#include "designers/postcards/postcards.h"
#include "designers/tickets/print/ticketcopies.h"
#include "designers/tickets/tickets.h"
#include "layouts/formats.h"
#include "merge/mergerequest.h"
#include "print/printingdevice.h"
#include "printrun/placement.h"
#include "support/numberedaddresses.h"
#include "support/pdfwords.h"
#include "support/testutil.h"
#include "printrun/plaincopies.h"

using namespace designers;
using layouts::Descriptor;

namespace {

enum class Copies { Plain, Numbered, Boards, Addresses };

struct Kind {
  const char* foid;
  const char* designer;
  Copies copies;
  int count;  // copies, or addresses
};

// Each kind with more copies than one sheet holds, so that every run spans sheets.
const Kind kKinds[] = {
    {"BK01", "BOOKMARKS", Copies::Plain, 7},     {"BC01", "CARDS", Copies::Plain, 12},
    {"CA01", "CALENDARS", Copies::Plain, 5},     {"HA02", "HANGERS", Copies::Plain, 3},
    {"T881", "TICKETS", Copies::Numbered, 11},   {"BI01", "BINGO", Copies::Boards, 2},
    {"PO01", "POSTCARDS", Copies::Addresses, 6}, {"EN01", "ENVELOPES", Copies::Addresses, 2},
    {"LA01", "LABELS", Copies::Addresses, 33},
};

const QString kLayout = QStringLiteral("Every object");

class SavedPrint : public EveryKindShell {
 protected:
  void SetUp() override {
    useInstalledDataAndEveryKind();
    // A picture of four coloured quarters.
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 40; ++x) picture.setPixel(x, y, x < 20 ? (y < 15 ? 0xcc2222 : 0x22cc22) : 0x2222cc);
    ASSERT_TRUE(picture.save(dir.filePath("quarters.bmp")));
  }
  void TearDown() override {
    closeShell();
    KindShell::TearDown();
  }

  // Saves kLayout of `kind`'s form straight into the layouts table: a picture, a frame
  // picture, a turned text and a text block, and the kind's own objects.
  void saveLayout(const Kind& kind) {
    const QSize canvas = layouts::CANVASSIZE(QString::fromLatin1(kind.foid)).value_or(QSize());
    ASSERT_FALSE(canvas.isEmpty());
    const int w = canvas.width(), h = canvas.height();
    layouts::LayoutDocument doc;
    const auto add = [&](Descriptor d, int x, int y, int dw, int dh, const QString& text) {
      d.setGeometry(x, y, dw, dh);
      ASSERT_GT(doc.ADD(d, text), 0);
    };
    const QString rtf = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Stored \\b words\\b0\\par}");
    add(Descriptor::newImage(0, 0), w / 20, h / 20, w / 5, h / 5, dir.filePath("quarters.bmp"));
    add(Descriptor::newFramePicture(0, 0), w / 3, h / 20, w / 6, h / 6, dir.filePath("quarters.bmp"));
    add(Descriptor::newRotText(0, 0, layouts::Turn::Right), w - w / 8, h / 4, w / 10, h / 2, "Turned");
    add(Descriptor::newTextBlock(0, 0), w / 20, h / 2, w / 2, h / 5, rtf);
    switch (kind.copies) {
      case Copies::Numbered:
        add(Descriptor::newNumber(0, 0, layouts::Turn::None), w / 2, h / 4, w / 3, h / 6, {});
        break;
      case Copies::Boards:
        add(newBingoCardDescriptor(0, 0), w / 4, h / 4, w / 2, h / 2, newBingoCardText());
        break;
      case Copies::Addresses:
        add(Descriptor::newAddressBlock(0, 0), w / 2, h / 4, w / 2 - 4, h / 4, addressFieldText());
        break;
      case Copies::Plain:
        if (QLatin1String(kind.designer) == QLatin1String("CALENDARS"))
          add(Descriptor::newCalendar(0, 0, 2027), w / 2, h / 10, w / 3, h / 2, {});
        break;
    }
    layouts::LAYOUTS table;
    const std::optional<QString> extra =
        kind.copies == Copies::Boards ? std::optional<QString>(bingo::BingoSet::Standard) : std::nullopt;
    ASSERT_EQ(doc.SAVE(table, QString::fromLatin1(kind.foid), kLayout, extra),
              layouts::LAYOUTS::SaveResult::Saved);
    table.CLOSE();
  }

  void closeShell() {
    if (!shell) return;
    shell->LQUITING = true;
    for (QWidget* w : QList<QWidget*>(shell->ACHILDWINDOWS())) testutil::closeDiscarding(w);
    settle();
    delete shell.data();
    settle();
  }

  // What the designer's own run printed, for the same copies without a window.
  struct Run {
    tickets::NumberedRun plan;
    int mode = 1;
    tickets::NumberRun numbers;
    int nform = 1;
  };

  // The designer window's print of kLayout into `pdf`.
  Run printInDesigner(const Kind& kind, const merge::MemoryMergeSource& addresses, const QString& pdf) {
    Run run;
    shell = new shell::STANDARDSHELLWINDOW(&app);
    shell->resize(1200, 950);
    shell->show();
    choose("PUSHBUTTON1", kLayout, QString::fromLatin1(kind.foid));
    shell->openDesigner(QString::fromLatin1(kind.designer), QString::fromLatin1(kind.foid) + QLatin1Char('0'));
    auto* d = newestOf<Designer>();
    EXPECT_TRUE(d && d->DOC.CLAYOUT == kLayout);
    if (!d) return run;
    if (kind.copies == Copies::Addresses) {
      print::PRINTINGDEVICE device;
      device.setPdfFile(pdf);
      dynamic_cast<MailMergeDesigner&>(*d).MERGEPRINT({kind.count, 0, 0, 0, &addresses}, false, device);
      return run;
    }
    shell->PRINTER()->setPdfFile(pdf);
    asker.answerDialog([&kind](QDialog& q) {
      // Door hangers: both sides of the sheet.
      if (auto* both = q.findChild<QRadioButton*>(QStringLiteral("RADIOBUTTON3")); both && !both->isHidden())
        both->click();
      q.findChild<QLineEdit*>(QStringLiteral("SINGLELINEEDIT1"))->setText(QString::number(kind.count));
      q.findChild<QPushButton*>(QStringLiteral("PUSHBUTTON1"))->click();
      return q.result();
    });
    d->PRINTIT();
    if (auto* t = dynamic_cast<TICKETS*>(d)) {
      run.plan = t->run();
      run.mode = t->request().NPMODE;
      run.numbers = t->numberRun();
      run.numbers.randomList = nullptr;  // the layout's numbers are not random
    }
    return run;
  }

  // kLayout printed from its record alone into `pdf`, asserting that no widget is made.
  void printFromRecord(const Kind& kind, const Run& run, const merge::MemoryMergeSource& addresses,
                       const QString& pdf) {
    ASSERT_TRUE(QApplication::allWidgets().isEmpty());
    SavedLayout layout;
    ASSERT_TRUE(layout.load(QString::fromLatin1(kind.foid), kLayout));
    print::PRINTINGDEVICE device;
    device.setPdfFile(pdf);
    printing::PrintRequest request;
    request.NFORM = run.nform;
    std::unique_ptr<CopySource> source;
    std::unique_ptr<CardBoards> boards;
    switch (kind.copies) {
      case Copies::Plain:
        source = std::make_unique<PlainCopies>(kind.count);
        break;
      case Copies::Numbered:
        source = std::make_unique<TicketCopies>(run.plan, run.mode, run.numbers);
        break;
      case Copies::Addresses:
        source = std::make_unique<AddressCopies>(addresses, kind.count);
        break;
      case Copies::Boards: {
        ASSERT_NE(layout.drawing().bingoSet, nullptr);
        boards = std::make_unique<CardBoards>(*layout.drawing().bingoSet);
        const int perSheet = printing::copiesPerSheet(layout.formatEntry(26).toDouble());
        ASSERT_EQ(boards->begin(layout.layoutSlots(), kind.count, perSheet, nullptr), kind.count);
        source = std::make_unique<BoardCopies>(*boards, layout.layoutSlots(), kind.count);
        break;
      }
    }
    int left = -1;
    EXPECT_TRUE(layout.print(*source, device, request, &left));
    EXPECT_EQ(left, 0);
    if (boards) boards->end();
    EXPECT_TRUE(QApplication::allWidgets().isEmpty());
  }

  // The pages of each of `pdfs` at 40 dpi, grey, from one pdftoppm run over the files joined
  // with a one-inch blank page between them: starting the renderer costs more than a page.
  std::vector<std::vector<QImage>> pagesOfEach(const QStringList& pdfs) {
    const QString between = dir.filePath("between.pdf"), all = dir.filePath("all.pdf");
    {
      QPdfWriter writer(between);
      writer.setPageSize(QPageSize(QSizeF(1, 1), QPageSize::Inch));
      writer.setPageMargins({});
      QPainter p(&writer);
    }
    QStringList args;
    for (const QString& pdf : pdfs) args << pdf << between;
    const auto joined = testutil::run("pdfunite", args << all);
    EXPECT_EQ(joined.exitCode, 0) << joined.err.toStdString();
    const QString prefix = all + QStringLiteral("-page");
    const auto r = testutil::run("pdftoppm", {"-r", "40", "-gray", all, prefix});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    std::vector<std::vector<QImage>> out(1);
    for (const QString& f :
         QDir(dir.path()).entryList({QFileInfo(prefix).fileName() + "*.pgm"}, QDir::Files, QDir::Name)) {
      QImage page(dir.filePath(f));
      if (page.size() == QSize(40, 40)) out.emplace_back();
      else out.back().push_back(std::move(page));
    }
    out.pop_back();
    return out;
  }
};

}  // namespace

TEST_F(SavedPrint, EveryKindPrintsFromItsRecordAloneTheDesignersOwnPages) {
  const merge::MemoryMergeSource addresses(testutil::numberedAddresses(40));
  // Every kind printed both ways first, then all the files read at once.
  QStringList recorded, both;  // both: per kind the designer's file, then the record's
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.foid);
    saveLayout(kind);
    // The working bingo pool as it was, so that the second run takes the same boards.
    const QString pool = dir.filePath("boards.dbf");
    const bool hadPool = QFile::exists(pool);
    QByteArray poolBytes;
    if (QFile f(pool); hadPool && f.open(QIODevice::ReadOnly)) poolBytes = f.readAll();

    const QString designed = dir.filePath(QStringLiteral("designer-%1.pdf").arg(kind.foid));
    const Run run = printInDesigner(kind, addresses, designed);
    closeShell();
    ASSERT_TRUE(QApplication::allWidgets().isEmpty()) << QApplication::allWidgets().size();

    if (!hadPool) QFile::remove(pool);
    else if (QFile f(pool); f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(poolBytes);
    recorded << dir.filePath(QStringLiteral("record-%1.pdf").arg(kind.foid));
    printFromRecord(kind, run, addresses, recorded.back());
    both << designed << recorded.back();
  }

  const auto words = testutil::pdfWordsOfEach(recorded);
  const auto pages = pagesOfEach(both);
  ASSERT_EQ(words.size(), std::size(kKinds));
  ASSERT_EQ(pages.size(), 2 * std::size(kKinds));
  for (size_t k = 0; k < std::size(kKinds); ++k) {
    const Kind& kind = kKinds[k];
    SCOPED_TRACE(kind.foid);
    // The stored words are there, and each copy's address.
    QString text;
    for (const auto& page : words[k])
      for (const auto& w : page.words) text += w.text + ' ';
    EXPECT_TRUE(text.contains("Stored")) << text.toStdString();
    if (kind.copies == Copies::Addresses) {
      for (int i = 0; i < kind.count; ++i)
        EXPECT_TRUE(text.contains(testutil::numberedName(i))) << i;
    }

    const std::vector<QImage>& expected = pages[2 * k];
    const std::vector<QImage>& got = pages[2 * k + 1];
    ASSERT_FALSE(expected.empty());
    ASSERT_EQ(got.size(), expected.size());
    for (size_t p = 0; p < got.size(); ++p) {
      ASSERT_EQ(got[p].size(), expected[p].size()) << "page " << p + 1;
      int differing = 0;
      for (int y = 0; y < got[p].height(); ++y)
        for (int x = 0; x < got[p].width(); ++x)
          if (std::abs(qGray(got[p].pixel(x, y)) - qGray(expected[p].pixel(x, y))) > 8) ++differing;
      EXPECT_EQ(differing, 0) << "page " << p + 1;
      // And the pages are not blank alike.
      int dark = 0;
      for (int y = 0; y < got[p].height(); ++y)
        for (int x = 0; x < got[p].width(); ++x) dark += qGray(got[p].pixel(x, y)) < 128;
      EXPECT_GT(dark, 0) << "page " << p + 1;
    }
  }
}

// A layout whose texts hold merge tokens never prints unmerged, from its record as from its
// window; a layout or a form that is not there prints nothing.
TEST_F(SavedPrint, UnmergedTokensAndMissingLayoutsPrintNothing) {
  saveLayout(kKinds[8]);
  const QString pdf = dir.filePath("refused.pdf");
  {
    SavedLayout layout;
    ASSERT_TRUE(layout.load(QStringLiteral("LA01"), kLayout));
    print::PRINTINGDEVICE device;
    device.setPdfFile(pdf);
    PlainCopies plain(3);
    int left = -1;
    EXPECT_FALSE(layout.print(plain, device, {}, &left));
    EXPECT_EQ(left, 3);
    EXPECT_FALSE(QFile::exists(pdf));
  }
  EXPECT_FALSE(SavedLayout().load(QStringLiteral("LA01"), QStringLiteral("No such layout")));
  EXPECT_FALSE(SavedLayout().load(QStringLiteral("ZZ01"), kLayout));
  EXPECT_TRUE(QApplication::allWidgets().isEmpty());
}

// A text block of some thousands of characters in several paragraphs prints every one of its
// lines into the one PDF file, from the designer's window and from its record alike; on a
// merge designer too, where the block holds a token and is merged for each copy.
TEST_F(SavedPrint, ALongBlockPrintsEveryLine) {
  // Six paragraphs of numbered words at five points: about 3,300 characters, about seventy lines
  // on a bookmark, all of which it has room for.
  QStringList words;
  QString rtf = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs10 ");
  for (int p = 0; p < 6; ++p) {
    for (int i = 0; i < 110; ++i) {
      words << QStringLiteral("w%1").arg(p * 110 + i, 3, 10, QLatin1Char('0'));
      rtf += words.last() + QLatin1Char(' ');
    }
    rtf += QStringLiteral("\\par ");
  }
  ASSERT_GT(words.join(' ').size(), 3000);
  const QString merged = rtf + QStringLiteral("<|FIRSTNAME|>\\par}");
  rtf += QLatin1Char('}');

  const merge::MemoryMergeSource addresses(QList<merge::MergeRecord>{{{{"FIRSTNAME", "Zelda"}}}});
  for (const Kind& kind : {Kind{"BK01", "BOOKMARKS", Copies::Plain, 1}, Kind{"PO01", "POSTCARDS", Copies::Addresses, 1}}) {
    SCOPED_TRACE(kind.foid);
    const bool merges = kind.copies == Copies::Addresses;
    const QSize canvas = layouts::CANVASSIZE(QString::fromLatin1(kind.foid)).value_or(QSize());
    ASSERT_FALSE(canvas.isEmpty());
    {
      layouts::LayoutDocument doc;
      Descriptor d = merges ? Descriptor::newAddressBlock(0, 0) : Descriptor::newTextBlock(0, 0);
      d.setGeometry(4, 4, canvas.width() - 8, canvas.height() - 8);
      ASSERT_GT(doc.ADD(d, merges ? merged : rtf), 0);
      layouts::LAYOUTS table;
      ASSERT_EQ(doc.SAVE(table, QString::fromLatin1(kind.foid), kLayout, std::nullopt),
                layouts::LAYOUTS::SaveResult::Saved);
      table.CLOSE();
    }
    {
      SavedLayout stored;
      ASSERT_TRUE(stored.load(QString::fromLatin1(kind.foid), kLayout));
      int found = 0;
      for (int n = 1; n <= layouts::LayoutSlots::Count; ++n)
        if (!stored.layoutSlots()[n].isFree()) {
          ++found;
          EXPECT_EQ(stored.layoutSlots()[n].text.size(), (merges ? merged : rtf).size());
        }
      EXPECT_EQ(found, 1);
    }
    const QString designed = dir.filePath(QStringLiteral("long-designer-%1.pdf").arg(kind.foid));
    const Run run = printInDesigner(kind, addresses, designed);
    closeShell();
    const QString recorded = dir.filePath(QStringLiteral("long-record-%1.pdf").arg(kind.foid));
    printFromRecord(kind, run, addresses, recorded);

    for (const QString& pdf : {designed, recorded}) {
      SCOPED_TRACE(pdf.toStdString());
      const auto text = testutil::run("pdftotext", {pdf, "-"});
      ASSERT_EQ(text.exitCode, 0);
      QStringList printed = QString::fromUtf8(text.out).split(QRegularExpression(QStringLiteral("\\s+")),
                                                               Qt::SkipEmptyParts);
      const QStringList numbered = printed.filter(QRegularExpression(QStringLiteral("^w\\d{3}$")));
      QStringList missing;
      for (const QString& w : words)
        if (!numbered.contains(w)) missing << w;
      EXPECT_TRUE(missing.isEmpty()) << missing.size() << " words missing, from " << missing.value(0).toStdString()
                                     << " to " << missing.value(missing.size() - 1).toStdString();
      EXPECT_EQ(numbered, words);
      EXPECT_EQ(printed.contains(QStringLiteral("Zelda")), merges);
    }
  }
}

// Words wider than their blocks, stored and printed from their records, break inside their
// blocks where they no longer fit, as the release before printed them (its print, checked by
// eye, kept here word for word): a sans, a serif and a mono face; left, centred and right.
TEST_F(SavedPrint, WordsWiderThanTheirBlocksBreakWhereTheyNoLongerFit) {
  const auto rtf = [](const char* face, int halfPoints, const char* align, QString body) {
    body.replace(QLatin1Char('\n'), QLatin1String("\\par "));
    return QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 %1;}}\\pard%2\\f0\\fs%3 %4\\par}")
        .arg(QLatin1String(face), QLatin1String(align))
        .arg(halfPoints)
        .arg(body);
  };
  const QString congratulations = QStringLiteral("Congratulations Ann");
  const QString mail = QStringLiteral("Write to bartholomew.wollstonecraft@example-mailhost.org today");
  const QString street = QStringLiteral("Ann Example\nBahnhofstrassenunterführungsweg 12\nDover");
  struct Wide {
    const char* foid;
    QRect box;  // x, y from the bottom, w, h
    QString text;
    int copies, across, down;  // printed; side by side and one below another on the first sheet
    QStringList lines;         // of each copy
  };
  const Wide cases[] = {
      // A new block, 50 x 50, as typed.
      {"BK01", {20, 600, 50, 50}, congratulations, 5, 5, 1, {"Congra", "tulation"}},
      {"BK01", {20, 600, 50, 50}, rtf("Times New Roman", 20, "\\qc", congratulations), 5, 5, 1,
       {"Congrat", "ulations"}},
      {"BK01", {20, 600, 50, 50}, rtf("Courier New", 20, "\\qr", congratulations), 5, 5, 1, {"Congr", "atula"}},
      {"BK01", {10, 600, 140, 80}, rtf("Times New Roman", 24, "\\qc", mail), 5, 5, 1,
       {"Write to", "bartholomew.wollst", "onecraft@example-", "mailhost.org today"}},
      {"BK01", {10, 600, 140, 80}, rtf("Courier New", 20, "\\qr", mail), 5, 5, 1,
       {"Write to", "bartholomew.woll", "stonecraft@examp", "le-mailhost.org"}},
      // A 34-character street on a sheet of thirty labels: not into the next label nor off the sheet.
      {"LA01", {20, 14, 300, 100}, rtf("Courier New", 28, "\\qr", street), 1, 3, 10,
       {"Ann Example", "Bahnhofstrassenunterführun", "gsweg 12", "Dover"}},
      {"LA01", {20, 14, 300, 100}, rtf("Times New Roman", 36, "\\qc", street), 1, 3, 10,
       {"Ann Example", "Bahnhofstrassenunterführungs", "weg 12"}},
  };
  QStringList pdfs;
  for (const Wide& c : cases) {
    const QString name = QStringLiteral("Wide words %1").arg(pdfs.size());
    layouts::LayoutDocument doc;
    Descriptor d = Descriptor::newTextBlock(0, 0);
    d.setGeometry(c.box.x(), c.box.y(), c.box.width(), c.box.height());
    ASSERT_GT(doc.ADD(d, c.text), 0);
    {
      layouts::LAYOUTS table;
      ASSERT_EQ(doc.SAVE(table, QString::fromLatin1(c.foid), name, std::nullopt), layouts::LAYOUTS::SaveResult::Saved);
      table.CLOSE();
    }
    SavedLayout layout;
    ASSERT_TRUE(layout.load(QString::fromLatin1(c.foid), name));
    pdfs << dir.filePath(name + QStringLiteral(".pdf"));
    print::PRINTINGDEVICE device;
    device.setPdfFile(pdfs.back());
    PlainCopies copies(c.copies);
    EXPECT_TRUE(layout.print(copies, device));
  }
  const auto printed = testutil::pdfWordsOfEach(pdfs);
  ASSERT_EQ(printed.size(), std::size(cases));
  for (size_t k = 0; k < std::size(cases); ++k) {
    const Wide& c = cases[k];
    SCOPED_TRACE(c.text.toStdString());
    ASSERT_FALSE(printed[k].empty());
    const testutil::PdfPage& page = printed[k][0];
    // The first sheet's lines, top down, each read left to right across the copies beside each other.
    std::vector<testutil::PdfWord> words = page.words;
    std::sort(words.begin(), words.end(), [](const auto& a, const auto& b) {
      return std::abs(a.yMin - b.yMin) > 2 ? a.yMin < b.yMin : a.xMin < b.xMin;
    });
    QStringList lines;
    double top = -100;
    for (const testutil::PdfWord& w : words) {
      EXPECT_TRUE(w.xMin >= 0 && w.xMax <= page.width) << w.text.toStdString() << " off the sheet";
      if (std::abs(w.yMin - top) > 2) lines << QString();
      else lines.last() += QLatin1Char(' ');
      lines.last() += w.text;
      top = w.yMin;
    }
    QStringList expected;
    for (int row = 0; row < c.down; ++row)
      for (const QString& line : c.lines) expected << QStringList(c.across, line).join(QLatin1Char(' '));
    EXPECT_EQ(lines, expected);
  }
}
