/*
 * Tests MergeTemplate, which takes a source document once and then gives a merged document for
 * each MergeRec. The first test checks, for every template and record, that merged() matches a
 * copy() merged in place by MERGEDOCUMENT. It compares the structure and formats through
 * describe() and also the plain text. The second test refills one kept document record after
 * record and draws it between refills, as a print run does; it compares each image and description
 * with a fresh merge. builtFromPieces and buildable tell whether a template or record can take the
 * piece-by-piece path; refill reports false for a record that cannot.
 */
#include <QBrush>
#include <QDebug>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <functional>
#include <gtest/gtest.h>

#include "merge/mergetemplate.h"
#include "merge/mergetokens.h"
#include "richedit/richedit20.h"
#include "richtext/render.h"
#include "richtext/rtf.h"
#include "support/documentdescription.h"

using merge::MergeRec;
using merge::MergeTemplate;
using testutil::describe;

namespace {

MergeRec record(const QMap<QString, QString>& fields) {
  // Fields missing from the map come back as empty strings from QMap::value.
  return MergeRec::fromFields([&](const QString& name) { return fields.value(name); });
}

// A block written and read back as a layout stores it.
std::unique_ptr<QTextDocument> stored(const std::function<void(QTextCursor&)>& write) {
  QTextDocument doc;
  QTextCursor c(&doc);
  write(c);
  // Writing to RTF and reading back through valueDocument gives the document in the form a stored
  // layout has.
  return richedit::valueDocument(QString::fromLatin1(richedit::writeRtf(doc)), 0);
}

}  // namespace

// A record merged into a block built from its pieces holds exactly what the block copied and
// merged in place holds, for plain and rich blocks, tokens cut by a change of format, tokens
// that are not tokens, empty values and values that open a paragraph.
TEST(MergeTemplate, BuildsWhatACopyMergedInPlaceHolds) {
  QTextCharFormat bold, red, italic;
  bold.setFontWeight(QFont::Bold);
  red.setForeground(QBrush(Qt::red));
  red.setFontPointSize(14);
  italic.setFontItalic(true);
  QTextBlockFormat right;
  right.setAlignment(Qt::AlignRight);
  right.setLeftMargin(20);

  struct Template {
    const char* name;
    std::function<std::unique_ptr<QTextDocument>()> make;
    bool fromPieces;
  };
  // The third member states whether the template is expected to be built from pieces; the list,
  // table and empty templates are not.
  const Template templates[] = {
      {"plain address, centred",
       [] {
         return richedit::valueDocument(
             "<|FIRSTNAME|> <|LASTNAME|>\n<|COMPANY|>\n<|ADDRESS1|>\n<|ADDRESS2|>\n<|CITY|>, <|STATE|> <|ZIP|>",
             richedit::PFA_CENTER);
       },
       true},
      {"rich letter",
       [&] {
         return stored([&](QTextCursor& c) {
           c.insertText("Dear ");
           c.insertText("<|FIRSTNAME|>", bold);
           c.insertText(" of ", QTextCharFormat());
           c.insertText("<|COMPANY|>", italic);
           c.insertBlock(right);
           c.insertText("<|CITY|>", red);
           c.insertText("<|STATE|><|ZIP|>", QTextCharFormat());
         });
       },
       true},
      {"tokens cut and false",
       [&] {
         auto doc = std::make_unique<QTextDocument>();
         QTextCursor c(doc.get());
         // The block's character format differs from the inserted text's, so both formats must
         // survive the merge.
         c.setBlockCharFormat(red);
         // The token is split by a change of format: "<|CI" is bold and "TY|>" is red.
         c.insertText("<|CI", bold);
         // "<|NOPE|>" is not a token, and in "<|<|ZIP|>" only the inner "<|ZIP|>" is.
         c.insertText("TY|> <|NOPE|> <|<|ZIP|>", red);
         c.insertBlock();
         c.insertBlock(right, italic);
         c.insertText("<|PHONE|>", italic);
         c.insertBlock();
         // The text ends with a lone opener that must stay as it is.
         c.insertText("x <|", bold);
         return doc;
       },
       true},
      {"list",
       [&] {
         auto doc = std::make_unique<QTextDocument>();
         QTextCursor c(doc.get());
         c.insertList(QTextListFormat::ListDisc);
         c.insertText("<|LASTNAME|>", bold);
         c.insertBlock();
         c.insertText("<|CITY|>");
         return doc;
       },
       false},
      {"table",
       [&] {
         auto doc = std::make_unique<QTextDocument>();
         QTextCursor c(doc.get());
         c.insertText("<|LASTNAME|>");
         c.insertTable(1, 2)->cellAt(0, 1).firstCursorPosition().insertText("<|ZIP|>");
         return doc;
       },
       false},
      {"empty", [] { return richedit::valueDocument(QString(), richedit::PFA_RIGHT); }, false},
  };
  const MergeRec records[] = {
      record({{"FIRSTNAME", "Zoë"},
              {"LASTNAME", "Ørsted"},
              {"COMPANY", "<|CITY|> & Co"},
              {"ADDRESS1", "1 Main St"},
              {"CITY", "Köln"},
              {"STATE", "NY"},
              {"ZIP", "10001"},
              {"PHONE", "555"}}),
      record({{"LASTNAME", "Smith"}}),
      record({{"CITY", "Line one\nLine two"}, {"ZIP", "1\u2029 2"}}),
      MergeRec(),
  };
  for (const Template& t : templates) {
    const std::unique_ptr<QTextDocument> source = t.make();
    const MergeTemplate merging(*source);
    EXPECT_EQ(merging.builtFromPieces(), t.fromPieces) << t.name;
    for (const MergeRec& r : records) {
      std::unique_ptr<QTextDocument> expected = merging.copy();
      // An empty record leaves the expected copy untouched, so merged() must also give an
      // unchanged copy.
      if (!r.isEmpty()) merge::MERGEDOCUMENT(*expected, r);
      const std::unique_ptr<QTextDocument> merged = merging.merged(r);
      EXPECT_EQ(describe(*merged), describe(*expected)) << t.name << " / " << r.values().join('|').toStdString();
      EXPECT_EQ(merged->toPlainText(), expected->toPlainText()) << t.name;
      // Merged documents come back with undo and redo turned off.
      EXPECT_FALSE(merged->isUndoRedoEnabled()) << t.name;
    }
    // The source is left as it was.
    EXPECT_EQ(describe(*source), describe(*t.make())) << t.name;
  }
}

// One document refilled record after record, laid out and drawn in between as a print run
// draws it, holds and draws what a document merged afresh for each record does; a record that
// cannot be built from the pieces leaves it as it was.
TEST(MergeTemplate, ARefilledDocumentHoldsAndDrawsWhatAFreshOneDoes) {
  const std::unique_ptr<QTextDocument> source = richedit::valueDocument(
      "<|FIRSTNAME|> <|LASTNAME|>\n<|COMPANY|>\n<|CITY|>, <|STATE|> <|ZIP|>", richedit::PFA_CENTER);
  const MergeTemplate merging(*source);
  // A white image of the drawing size, used to show that something was actually drawn.
  QImage blank(300, 120, QImage::Format_RGB32);
  blank.fill(Qt::white);
  const auto drawn = [&](QTextDocument& doc) { return testutil::drawnScratch(doc, blank.size()); };
  const MergeRec records[] = {
      record({{"FIRSTNAME", "Ann"}, {"LASTNAME", "Adams"}, {"COMPANY", "Acme Widgets"}, {"CITY", "Dover"},
              {"STATE", "NY"}, {"ZIP", "10001"}}),
      record({{"LASTNAME", "Bo"}}),
      record({{"FIRSTNAME", "Carla"}, {"COMPANY", "A company whose name is long enough to wrap in the box"},
              {"CITY", "Salem"}, {"ZIP", "97301"}}),
  };
  ASSERT_TRUE(merging.buildable(records[0]));
  const std::unique_ptr<QTextDocument> kept = merging.merged(records[0]);
  // Drawn once before refilling, so the document has already been laid out, as in a print run.
  drawn(*kept);
  for (const MergeRec& r : records) {
    // Starts again with records[0], so refilling the same record it was merged from must also
    // hold.
    ASSERT_TRUE(merging.refill(*kept, r));
    const std::unique_ptr<QTextDocument> fresh = merging.merged(r);
    const QImage keptImage = drawn(*kept);
    EXPECT_EQ(keptImage, drawn(*fresh)) << r.values().join('|').toStdString();
    EXPECT_NE(keptImage, blank) << "nothing was drawn";
    EXPECT_EQ(describe(*kept), describe(*fresh)) << r.values().join('|').toStdString();
  }
  const QString before = describe(*kept);
  const MergeRec opening = record({{"CITY", "Line one\nLine two"}});
  // A value with a newline would open a paragraph, so the record is not buildable and refill
  // refuses it.
  EXPECT_FALSE(merging.buildable(opening));
  EXPECT_FALSE(merging.refill(*kept, opening));
  // The refused refill leaves the kept document exactly as it was.
  EXPECT_EQ(describe(*kept), before);
}
