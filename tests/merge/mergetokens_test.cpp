#include <QTextCursor>
#include <QTextDocument>
#include <QWidget>
#include <gtest/gtest.h>

#include "canvas/multirich.h"
#include "merge/mergesource.h"
#include "merge/mergetokens.h"
#include "support/testutil.h"

using merge::GETMERGELINE;
using merge::MergeRec;

namespace {

// A record with the named fields set (the rest empty), built the way the printers build it.
MergeRec record(const QMap<QString, QString>& fields) {
  return MergeRec::fromFields([&](const QString& name) { return fields.value(name); });
}

}  // namespace

TEST(MergeRecord, IsNineTrimmedFieldsOrNone) {
  const MergeRec r = record({{"LASTNAME", "  Smith "}, {"PHONE", "555-123-4567  "}});
  ASSERT_EQ(r.values().size(), 9);
  EXPECT_EQ(r.values().at(0), QString("Smith"));
  EXPECT_EQ(r.values().at(1), QString());
  EXPECT_EQ(r.values().at(8), QString("555-123-4567"));
  EXPECT_TRUE(MergeRec::fromValues({"a", "b"}).isEmpty());
  EXPECT_TRUE(MergeRec::fromFields({}).isEmpty());
  EXPECT_EQ(MergeRec::fromValues(QStringList(9, " x ")).values(), QStringList(9, "x"));
}

// An address record's values are those its value() gives by name: names in any letter case,
// the first of two fields of one name, fields no token names, none at all.
TEST(MergeRecord, AnAddressGivesTheValuesItsFieldsHoldByName) {
  const QList<QList<QPair<QString, QString>>> cases = {
      {},
      {{"FIRSTNAME", " Ann "}, {"LASTNAME", "Adams"}, {"COMPANY", ""}, {"ZIP", "10001 "}, {"PHONE", "555"}},
      {{"lastname", "lower"}, {"LastName", "mixed"}, {"LASTNAME", "exact"}, {"city", " Dover"}},
      {{"ZIP", "first"}, {"zip", "second"}, {"NOTES", "not a token"}, {"", "unnamed"}, {"ADDRESS2", "Suite 4"}},
      {{"ADDRESS 1", "a space"}, {"ADDRESS1X", "longer"}, {"STATE", "\tNY\n"}},
  };
  for (const auto& fields : cases) {
    merge::MergeRecord address;
    address.fields = fields;
    const MergeRec byName = MergeRec::fromFields([&](const QString& n) { return address.value(n); });
    const MergeRec walked = MergeRec::fromRecord(address);
    EXPECT_EQ(walked.values(), byName.values()) << walked.values().join('|').toStdString();
    EXPECT_EQ(walked.isEmpty(), byName.isEmpty());
  }
}

TEST(MergeLine, ReplacesEveryTokenOnceAndNeverRescansAValue) {
  struct Case {
    QString text;
    QMap<QString, QString> fields;
    QString expected;
  };
  const Case cases[] = {
      {"<|FIRSTNAME|> <|LASTNAME|>", {{"LASTNAME", "Smith"}, {"FIRSTNAME", ""}}, " Smith"},
      {"<|CITY|> and <|CITY|>", {{"CITY", "Boston"}}, "Boston and Boston"},
      // An address whose text looks like a token prints as typed, whichever token comes first.
      {"<|COMPANY|>/<|CITY|>", {{"COMPANY", "<|CITY|>"}, {"CITY", "Rome"}}, "<|CITY|>/Rome"},
      {"<|CITY|>/<|COMPANY|>", {{"COMPANY", "Acme"}, {"CITY", "<|COMPANY|>"}}, "<|COMPANY|>/Acme"},
      // Not tokens: small letters, a field without token, a lone opener, a broken one.
      {"<|lastname|> <|EMAIL|> <| <|ZIP <|ZIP|>", {{"ZIP", "02134"}}, "<|lastname|> <|EMAIL|> <| <|ZIP 02134"},
      {"<|<|STATE|>|>", {{"STATE", "MA"}}, "<|MA|>"},
      {"no tokens", {}, "no tokens"},
      {"", {{"CITY", "x"}}, ""},
      {"\\{}é <|ADDRESS1|>", {{"ADDRESS1", "1 \\{Main} é"}}, "\\{}é 1 \\{Main} é"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GETMERGELINE(c.text, record(c.fields)), c.expected) << c.text.toStdString();
  EXPECT_EQ(GETMERGELINE("<|CITY|>", MergeRec()), QString());
}

TEST(MergeShow, NamesTheFirstEightTokens) {
  EXPECT_EQ(merge::GETMERGESHOW("<|ZIP|> <|PHONE|> <|ADDRESS1|>"), QString("Zip <|PHONE|> Address #1"));
}

TEST(MergeField, ADocumentHoldingATokenIs) {
  struct Case {
    QString text;
    bool expected;
  };
  const Case cases[] = {{"Dear <|ZIP|>", true},     {"<|lastname|>", false}, {"<|EMAIL|>", false},
                        {"<|", false},              {"plain", false},        {"x<|PHONE|>", true}};
  for (const Case& c : cases) {
    QTextDocument document(c.text);
    EXPECT_EQ(merge::ISMERGEFIELD(document), c.expected) << c.text.toStdString();
  }
}

TEST(MergeDocument, KeepsEachTokensFormatAndPrintsMarkupCharactersExactly) {
  QWidget owner;
  canvas::MULTIRICH block(&owner, 1, {0, 0}, {300, 80});
  QTextCursor c(block.document());
  QTextCharFormat plain, bold, italic;
  bold.setFontWeight(QFont::Bold);
  italic.setFontItalic(true);
  c.insertText("Dear ", plain);
  c.insertText("<|FIRSTNAME|>", bold);
  c.insertText(" ", plain);
  c.insertText("<|COMPANY|>", italic);
  c.insertBlock();
  c.insertText("<|CITY|>", plain);
  // Stored and read back as the layout keeps it, so the block is what a print would take.
  const QString stored = block.VALUE();
  block.setVALUE(stored);

  const MergeRec r = record({{"FIRSTNAME", "Zoë {\\b} "}, {"COMPANY", "<|CITY|>"}, {"CITY", "Köln"}});
  ASSERT_TRUE(merge::MERGEDOCUMENT(*block.document(), r));
  EXPECT_EQ(block.document()->toPlainText(), QString("Dear Zoë {\\b} <|CITY|>\nKöln"));

  // Through the stored form and back: the rendered block's text is the same.
  canvas::MULTIRICH printed(&owner, 2, {0, 0}, {300, 80});
  printed.setVALUE(block.VALUE());
  EXPECT_EQ(printed.document()->toPlainText(), QString("Dear Zoë {\\b} <|CITY|>\nKöln"));

  auto formatAt = [&](int pos) {
    QTextCursor at(printed.document());
    at.setPosition(pos + 1);
    return at.charFormat();
  };
  EXPECT_FALSE(formatAt(0).fontWeight() == QFont::Bold);
  EXPECT_EQ(formatAt(5).fontWeight(), QFont::Bold);   // "Z"
  EXPECT_EQ(formatAt(12).fontWeight(), QFont::Bold);  // "}"
  EXPECT_FALSE(formatAt(13).fontItalic());             // the blank between
  EXPECT_TRUE(formatAt(14).fontItalic());              // "<" of the company value
  EXPECT_TRUE(formatAt(21).fontItalic());

  // The empty record leaves the block alone.
  const QString before = block.document()->toPlainText();
  EXPECT_FALSE(merge::MERGEDOCUMENT(*block.document(), MergeRec()));
  EXPECT_EQ(block.document()->toPlainText(), before);
}

// Tokens are found once and replaced from the last to the first: the time grows with the
// text, not with its square (20,000 tokens once took over a minute).
TEST(MergeDocument, ManyTokensAreReplacedInOnePass) {
  QString text;
  for (int i = 0; i < 20000; ++i) text += (i % 2 ? QStringLiteral("<|CITY|>") : QStringLiteral("<|ZIP|>")) + " x ";
  QTextDocument doc;
  doc.setPlainText(text);
  MergeRec r = record({{"CITY", "Köln"}, {"ZIP", "<|CITY|>"}});
  const testutil::WorkDone work;
  ASSERT_TRUE(merge::MERGEDOCUMENT(doc, r));
  EXPECT_LT(work.cpuMs(), 10000);
  QString expected;
  for (int i = 0; i < 20000; ++i) expected += (i % 2 ? QStringLiteral("Köln") : QStringLiteral("<|CITY|>")) + " x ";
  EXPECT_EQ(doc.toPlainText(), expected);
}
