// The label's text blocks drawn from their slots: what is typed prints without a save, a
// drawing of the slots alone is the designer's copy, and a print run that lays each block
// out once draws every copy as a fresh drawing would.

#include <QPdfWriter>
#include <gtest/gtest.h>

#include "labelshell.h"

#include "render/blocklayouts.h"
#include "render/layoutrender.h"
#include "render/richblocks.h"
#include "draw/recording.h"
#include "layouts/layoutdocument.h"
#include "richedit/richedit20.h"
#include "merge/mergetokens.h"
#include "richtext/rtf.h"
#include "support/documentdescription.h"
#include "support/pdfwords.h"

using namespace designers;
using layouts::Descriptor;

namespace {

merge::MergeRecord address(const QString& last, const QString& company) {
  merge::MergeRecord r;
  r.fields = {{"FIRSTNAME", "Jo"},   {"LASTNAME", last}, {"COMPANY", company}, {"ADDRESS1", "1 Main St"},
              {"ADDRESS2", ""},      {"CITY", "Dover"},  {"STATE", "DE"},      {"ZIP", "19901"}};
  return r;
}

QImage drawn(const layouts::LayoutSlots& layout, int width, int height, const CopyContext& copy) {
  ObjectDraws draws = standardDraws();
  draws['R'] = drawMergeBlockSlot;
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  renderLayout(p, layout, draws, height, copy, {}, {});
  return image;
}

}  // namespace

class LabelBlocks : public LabelShell {};

TEST_F(LabelBlocks, WhatIsTypedPrintsUnsavedAndTheSlotsAloneDrawTheDesignersCopy) {
  LABELS* d = openNew();
  ASSERT_NE(d, nullptr);
  QWidget* block = d->ADDOBJECT(Descriptor::newTextBlock(10, 60), rtf("Stored"));
  ASSERT_NE(block, nullptr);
  Descriptor addressBlock = Descriptor::newAddressBlock(150, 10);
  ASSERT_NE(d->ADDOBJECT(addressBlock, layouts::newAddressBlockText()), nullptr);
  d->EDITFORM();
  auto* field = qobject_cast<richedit::RICHEDIT20*>(block);
  ASSERT_NE(field, nullptr);
  field->setFocus();
  field->moveCursor(QTextCursor::End);
  QTest::keyClicks(field, " Typed");
  d->FORMVIEW();

  // A copy recorded now, with an address and no save, shows what was typed.
  const merge::MergeRecord baker = address("Baker", "");
  CopyContext copy;
  copy.copy = 0;
  copy.record = &baker;
  std::unique_ptr<draw::Recording> recording = d->METAGET(copy);
  ASSERT_NE(recording, nullptr);
  const QString pdf = dir.filePath("copy.pdf");
  {
    QPdfWriter writer(pdf);
    writer.setResolution(300);
    QPainter p(&writer);
    recording->play(p, QRectF(0, 0, 1500, 600));
  }
  QStringList words;
  for (const auto& page : testutil::pdfWords(pdf))
    for (const auto& w : page.words) words << w.text;
  EXPECT_TRUE(words.contains("Stored") && words.contains("Typed")) << words.join(' ').toStdString();
  // The address block took the address and closed its empty company and second lines.
  EXPECT_TRUE(words.contains("Baker") && words.contains("19901")) << words.join(' ').toStdString();
  EXPECT_FALSE(words.join(' ').contains("<|"));

  const int width = d->NENDX(), height = d->NTOPY();
  QImage designed(width, height, QImage::Format_RGB32);
  designed.fill(Qt::white);
  {
    QPainter p(&designed);
    d->RENDER(p, Designer::Everything, copy);
  }
  layouts::LayoutDocument doc;
  for (int n = 1; n <= 2; ++n) doc.ADD(d->DOC.ALAYOUT[n].descriptor, d->DOC.ALAYOUT[n].text);
  EXPECT_TRUE(doc.ALAYOUT[1].text.contains("Typed"));
  closeUnsaved(d);
  // Drawn with the designer gone, making no widget of its own.
  const qsizetype widgets = QApplication::allWidgets().size();
  const QImage alone = drawn(doc.ALAYOUT, width, height, copy);
  EXPECT_EQ(QApplication::allWidgets().size(), widgets);
  EXPECT_EQ(alone, designed);
}

// One run's copies against each drawn on its own: an unchanging block (the same text in a
// wide and a narrow box, which break it differently), a background-only block, and an address
// block whose copies each take their own address, the first again at the end.
TEST_F(LabelBlocks, ARunLaysEachBlockOutOnceAndStillDrawsEveryCopyAsItsOwn) {
  const QString text = rtf("Every copy carries this sentence which wraps in a narrow box");
  layouts::LayoutDocument doc;
  Descriptor wide = Descriptor::newTextBlock(0, 0);
  wide.setGeometry(5, 90, 320, 30);
  Descriptor narrow = wide;
  narrow.setGeometry(5, 40, 120, 45);
  Descriptor coloured = Descriptor::newTextBlock(0, 0);
  coloured.setGeometry(130, 40, 40, 40);
  ASSERT_TRUE(layouts::applyEdit(coloured, layouts::Edit::BgColor, {}, QColor(200, 230, 255)));
  Descriptor addressBlock = Descriptor::newAddressBlock(180, 5);
  ASSERT_GT(doc.ADD(wide, text), 0);
  ASSERT_GT(doc.ADD(narrow, text), 0);
  ASSERT_GT(doc.ADD(coloured, {}), 0);
  ASSERT_GT(doc.ADD(addressBlock, layouts::newAddressBlockText()), 0);

  const std::vector<merge::MergeRecord> records = {address("Adams", "Acme"), address("Baker", ""),
                                            address("Clark", "Cl\u00e9 {Co}"), address("Adams", "Acme")};
  BlockLayouts run;
  std::vector<QImage> copies;
  for (size_t i = 0; i < records.size(); ++i) {
    CopyContext copy;
    copy.copy = int(i);
    copy.record = &records[i];
    CopyContext alone = copy;
    copy.layouts = &run;
    copies.push_back(drawn(doc.ALAYOUT, 336, 128, copy));
    EXPECT_EQ(copies.back(), drawn(doc.ALAYOUT, 336, 128, alone)) << i;
  }
  EXPECT_NE(copies[0], copies[1]);
  EXPECT_NE(copies[1], copies[2]);
  EXPECT_EQ(copies[0], copies[3]);
  // The unchanging block was laid out once for both its boxes, not once per copy.
  const richedit::LaidText& first = run.laid(text, richedit::PFA_LEFT, false, QSizeF(314, 24), 96, 96);
  EXPECT_EQ(&first, &run.laid(text, richedit::PFA_LEFT, false, QSizeF(314, 24), 96, 96));
  EXPECT_NE(first.result().lines, run.laid(text, richedit::PFA_LEFT, false, QSizeF(114, 39), 96, 96).result().lines);
}

// Drawn from its slot, a block is what its own editor draws of the same text and box.
TEST_F(LabelBlocks, ABlockDrawnFromItsSlotIsWhatItsEditorDraws) {
  LABELS* d = openNew();
  ASSERT_NE(d, nullptr);
  const QString mixed = QStringLiteral(
      "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1 Times New Roman;}}{\\colortbl;\\red200\\green0\\blue0;}"
      "\\qc\\f0\\fs28\\b Bold centred\\b0\\par\\ql\\f1\\fs20\\cf1 red and \\i long enough to wrap inside its box\\i0"
      "\\par\\qr\\f0\\fs16 right\\par}");
  struct Case {
    const char* name;
    char align;
    QString text;
    QColor background;
  } cases[] = {
      {"plain left", 'L', QStringLiteral("Plain text that wraps\r\nsecond line"), {}},
      {"plain centred", 'C', QStringLiteral("Centred plain text"), {}},
      {"plain right", 'R', QStringLiteral("Right"), QColor(255, 240, 200)},
      {"formatted", 'L', mixed, {}},
      {"empty with a background", 'L', QString(), QColor(200, 230, 255)},
  };
  for (const Case& c : cases) {
    Descriptor block = Descriptor::newTextBlock(0, 0);
    block.setGeometry(20, 20, 200, 80);
    block.set(72, c.align);
    if (c.background.isValid()) block.setBackgroundColour(c.background);
    auto* field = qobject_cast<richedit::RICHEDIT20*>(d->ADDOBJECT(block, c.text));
    ASSERT_NE(field, nullptr) << c.name;
    const int n = d->GETLAYOUTBYOBJECT_(field);
    ASSERT_GT(n, 0) << c.name;
    const int width = d->NENDX(), height = d->NTOPY();
    QImage fromSlot(width, height, QImage::Format_RGB32), fromEditor(width, height, QImage::Format_RGB32);
    fromSlot.fill(Qt::white);
    fromEditor.fill(Qt::white);
    {
      QPainter p(&fromSlot);
      renderLayout(p, d->DOC.ALAYOUT, {{'R', drawMergeBlockSlot}}, height, CopyContext{},
                   [&](int k) { return k == n; }, {});
    }
    {
      QPainter p(&fromEditor);
      p.translate(field->pos() + QPoint(3, 3));
      richedit::RICHEDIT20::SETFORMAT(*field, p);
    }
    EXPECT_EQ(fromSlot, fromEditor) << c.name;
    int ink = 0;
    for (int y = field->y(); y < field->y() + field->height(); ++y)
      for (int x = field->x(); x < field->x() + field->width(); ++x) ink += fromSlot.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_GT(ink, 20) << c.name;
    d->DOC.DELETEOBJECT(n);
  }
}

// A run's address block, refilled copy after copy, holds and draws what the block merged and
// closed on its own does, whichever of its lines come out blank: the first ones, some in the
// middle, the last, all of them; in a plain block and in one whose every paragraph has
// formats of its own.
TEST_F(LabelBlocks, ARunsAddressBlockClosesItsBlankLinesAsABlockOfItsOwnDoes) {
  QTextDocument rich;
  {
    QTextCursor c(&rich);
    const auto paragraph = [&](bool first, Qt::Alignment align, qreal margin, const char* text, auto setChar) {
      QTextBlockFormat block;
      block.setAlignment(align);
      block.setLeftMargin(margin);
      QTextCharFormat chars;
      setChar(chars);
      if (first) {
        c.setBlockFormat(block);
        c.setBlockCharFormat(chars);
      } else {
        c.insertBlock(block, chars);
      }
      c.insertText(QString::fromLatin1(text), chars);
    };
    paragraph(true, Qt::AlignHCenter, 0, "<|FIRSTNAME|> <|LASTNAME|>",
              [](QTextCharFormat& f) { f.setFontWeight(QFont::Bold); });
    paragraph(false, Qt::AlignRight, 10, "<|COMPANY|>", [](QTextCharFormat& f) { f.setFontItalic(true); });
    paragraph(false, Qt::AlignLeft, 4, "<|ADDRESS1|>", [](QTextCharFormat& f) {
      f.setForeground(QBrush(Qt::red));
      f.setFontPointSize(14);
    });
    paragraph(false, Qt::AlignJustify, 20, "<|ADDRESS2|>", [](QTextCharFormat& f) { f.setFontPointSize(6); });
    paragraph(false, Qt::AlignRight, 2, "<|ZIP|>", [](QTextCharFormat& f) { f.setFontUnderline(true); });
  }
  const QString texts[] = {layouts::newAddressBlockText(), QString::fromLatin1(richedit::writeRtf(rich))};
  const auto record = [](const char* first, const char* company, const char* street, const char* second,
                         const char* zip) {
    return merge::MergeRec::fromFields([=](const QString& n) {
      const char* v = n == "FIRSTNAME" ? first : n == "COMPANY" ? company : n == "ADDRESS1" ? street
                    : n == "ADDRESS2" ? second : n == "ZIP" ? zip : n == "CITY" ? "Dover" : "";
      return QString::fromUtf8(v);
    });
  };
  const merge::MergeRec records[] = {
      record("", "", "1 Main St", "", "19901"),           // the first two blank, one in the middle
      record("Ann", "Acme", "1 Main St", "Suite 4", "19901"),  // none blank
      record("Bo", "", "", "", "19901"),                  // three in a row
      record("Carla", "Cl\u00e9 Co", "2 Elm St", "", ""),  // the last two
      record("", "", "", "", ""),                         // all of them
      record("Dev", "", "3 Oak St", "Floor 2 of a building whose name wraps in the box", "1"),
      record("", "Edith Inc", "", "", ""),                // all but one in the middle
  };
  const auto drawn = [](QTextDocument& doc) { return testutil::drawnScratch(doc, QSize(300, 120)); };
  for (const QString& text : texts) {
    const BlockLayouts::Text run = readBlockText(text, richedit::PFA_CENTER, false);
    ASSERT_TRUE(run.hasMergeToken);
    for (const merge::MergeRec& r : records) {
      BlockLayouts::Text own = readBlockText(text, richedit::PFA_CENTER, false);
      merge::MERGEDOCUMENT(*own.document, r);
      REMOVEBLANKLINES(*own.document);
      QTextDocument& kept = run.mergedInPlace(r, true);
      const QImage image = drawn(kept);
      EXPECT_EQ(image, drawn(*own.document)) << r.values().join('|').toStdString();
      EXPECT_EQ(testutil::describe(kept), testutil::describe(*own.document)) << r.values().join('|').toStdString();
    }
  }
}
