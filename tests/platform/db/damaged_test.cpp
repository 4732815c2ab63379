// Damaged tables, memos and indexes are refused with a clear reason and never written.
#include <QDir>
#include <QFile>
#include <QtEndian>
#include <functional>
#include <gtest/gtest.h>

#include "fixture.h"
#include "support/testutil.h"
#include "support/widefield.h"

using db::Table;

namespace {
// Stores v little-endian at byte offset at, the byte order of the numbers in dBASE headers and
// Clipper index pages.
void setU16(QByteArray& b, int at, quint16 v) { qToLittleEndian<quint16>(v, b.data() + at); }
void setU32(QByteArray& b, int at, quint32 v) { qToLittleEndian<quint32>(v, b.data() + at); }
}  // namespace

TEST_F(DbTest, DamagedTablesAreRefusedAndLeftAsTheyWere) {
  makeNames("good.dbf", {"Ann", "Ben"});
  const QByteArray good = testutil::readFile(at("good.dbf"));
  const int headerLength = qFromLittleEndian<quint16>(good.constData() + 8);
  // Each case damages a copy of the good file. Byte 4 holds the record count, 8 the header length,
  // 10 the record length; field descriptors start at 32, 32 bytes each, type at 11 and decimals at
  // 17, so 32 + 32 + 17 is QTY's decimals and 32 + 64 renames COUNT to QTY. Six fields need a
  // header of 32 + 6 × 32 + 1 = 225 bytes, so 80 cuts into the second descriptor; a record needs 1
  // + 12 + 6 + 5 + 1 + 8 + 10 = 43 bytes, not 7.
  struct Case {
    const char* what;
    std::function<void(QByteArray&)> damage;
    const char* reason;
  } cases[] = {
      {"header length beyond the file", [](QByteArray& b) { setU16(b, 8, 0xFFF0); }, "header length"},
      {"header length cutting the fields", [](QByteArray& b) { setU16(b, 8, 80); }, "header length"},
      {"header terminator missing",
       [&](QByteArray& b) { b[headerLength - 1] = 'X'; }, "header length"},
      {"record count beyond the file", [](QByteArray& b) { setU32(b, 4, 1000); }, "more records"},
      {"record length not the fields'", [](QByteArray& b) { setU16(b, 10, 7); }, "record length"},
      {"field of unknown type", [](QByteArray& b) { b[32 + 11] = 'Q'; }, "field 1"},
      {"truncated to a few bytes", [](QByteArray& b) { b.truncate(10); }, "too short"},
      {"not a table at all", [](QByteArray& b) { b.replace(0, 6, "GIF89a"); }, "not a dBASE III table"},
      {"more decimals than the width", [](QByteArray& b) { b[32 + 32 + 17] = 7; }, "more decimals than its width"},
      {"two fields of one name", [](QByteArray& b) { b.replace(32 + 64, 5, QByteArray("QTY\0\0", 5)); },
       "the field QTY appears twice"},
  };
  for (const Case& c : cases) {
    QByteArray bytes = good;
    c.damage(bytes);
    ASSERT_TRUE(testutil::writeFile(at("bad.dbf"), bytes));
    for (bool shared : {true, false}) {
      Table t;
      EXPECT_FALSE(t.open(at("bad.dbf"), shared)) << c.what;
      EXPECT_TRUE(t.error().contains(c.reason)) << c.what << ": " << t.error().toStdString();
      EXPECT_FALSE(t.isOpen());
      EXPECT_FALSE(t.append());
    }
    // The damaged bytes are still exactly as written after both refused opens.
    EXPECT_EQ(testutil::readFile(at("bad.dbf")), bytes) << c.what;
  }
  // good.dbf has a memo field, so without its .dbt the open must fail and name the memo file.
  QFile::remove(at("good.dbt"));
  Table t;
  EXPECT_FALSE(t.open(at("good.dbf")));
  EXPECT_TRUE(t.error().contains("memo file")) << t.error().toStdString();
}

// A field the engine would never make: the record is written field by field from values of
// the type's own width, so such a table is refused whole, by the table's and the field's names.
TEST_F(DbTest, AFieldOfAWidthItsTypeCannotTakeIsRefusedAndLeftAsItWas) {
  makeNames("good.dbf", {"Ann", "Ben"});
  const QByteArray good = testutil::readFile(at("good.dbf"));
  // NAME C(12), QTY N(6,2), COUNT N(5), OK L, WHEN D, NOTE M
  const struct {
    // Index of the field in the header, counted from 0 in the order above.
    int field;
    int width;
    const char* name;
  } cases[] = {
      {3, 10, "OK"}, {4, 9, "WHEN"}, {4, 7, "WHEN"}, {5, 4, "NOTE"}, {5, 200, "NOTE"},
      {2, 21, "COUNT"}, {0, 255, "NAME"}, {0, 0, "NAME"},
  };
  for (const auto& c : cases) {
    // Each case gives a field a width the engine never makes for its type: OK not 1, WHEN not 8,
    // NOTE not 10, COUNT at 21, NAME at 0 or 255.
    const QByteArray bytes = testutil::withFieldWidth(good, c.field, c.width);
    ASSERT_TRUE(testutil::writeFile(at("bad.dbf"), bytes));
    // Each bad table needs its memo file; the copy fails once bad.dbt exists from an earlier case,
    // which is accepted.
    ASSERT_TRUE(QFile::copy(at("good.dbt"), at("bad.dbt")) || QFile::exists(at("bad.dbt")));
    for (bool shared : {true, false}) {
      Table t;
      EXPECT_FALSE(t.open(at("bad.dbf"), shared)) << c.name << c.width;
      // The error is the whole sentence, naming the table by its native path and the field by
      // name.
      EXPECT_EQ(t.error(), QDir::toNativeSeparators(at("bad.dbf")) + " is damaged: the field " + c.name +
                               " has a width or decimals its type cannot take");
      EXPECT_FALSE(t.put(c.name, QString("T")));
    }
    EXPECT_EQ(testutil::readFile(at("bad.dbf")), bytes) << c.name << c.width;
  }
  // The helper keeps the file whole: the widths the engine makes open as before.
  Table t;
  // COUNT at 20, one below the refused 21, opens and reads record 1 as before, so the refusals
  // above come from the width alone.
  ASSERT_TRUE(testutil::writeFile(at("bad.dbf"), testutil::withFieldWidth(good, 2, 20)));
  ASSERT_TRUE(t.open(at("bad.dbf"), false)) << t.error().toStdString();
  EXPECT_EQ(t.get("COUNT").toInt(), 1);
  EXPECT_EQ(t.get("NAME").toString().trimmed(), "Ann");
}

TEST_F(DbTest, AMemoBlockBeyondTheMemoFileIsAFailureNotACrash) {
  ASSERT_TRUE(Table::create(at("m.dbf"), people()));
  {
    Table t;
    ASSERT_TRUE(t.open(at("m.dbf"), false));
    t.append();
    t.put("NAME", QString("Ann"));
    t.put("NOTE", QString("kept"));
    t.append();
    t.put("NAME", QString("Ben"));
    t.put("NOTE", QString("lost"));
  }
  QByteArray dbf = testutil::readFile(at("m.dbf"));
  const int headerLength = qFromLittleEndian<quint16>(dbf.constData() + 8);
  const int recordLength = qFromLittleEndian<quint16>(dbf.constData() + 10);
  const int noteAt = headerLength + recordLength + 1 + 12 + 6 + 5 + 1 + 8;  // record 2's NOTE
  // The memo pointer is a right-aligned block number in ten characters; record 2's memo starts at
  // block 2.
  ASSERT_EQ(dbf.mid(noteAt, 10), "         2");
  // Block 99999 lies far past the end of the small memo file.
  dbf.replace(noteAt, 10, "     99999");
  ASSERT_TRUE(testutil::writeFile(at("m.dbf"), dbf));
  const QByteArray dbt = testutil::readFile(at("m.dbt"));

  Table t;
  ASSERT_TRUE(t.open(at("m.dbf"), true, true));
  EXPECT_EQ(t.get("NOTE").toString(), "kept");
  t.skip();
  // The bad pointer yields empty text with an error, not a crash or stray bytes.
  EXPECT_EQ(t.get("NOTE").toString(), "");
  EXPECT_TRUE(t.error().contains("beyond the memo file")) << t.error().toStdString();
  EXPECT_EQ(t.text("NAME"), "Ben");
  t.close();
  EXPECT_EQ(testutil::readFile(at("m.dbf")), dbf);
  EXPECT_EQ(testutil::readFile(at("m.dbt")), dbt);
}

TEST_F(DbTest, AStaleNextFreeBlockNeverOverwritesMemos) {
  ASSERT_TRUE(Table::create(at("f.dbf"), people()));
  Table t;
  ASSERT_TRUE(t.open(at("f.dbf"), false));
  t.append();
  t.put("NOTE", QString("first memo"));
  t.append();
  t.put("NOTE", QString("second memo"));
  t.close();
  QFile memo(at("f.dbt"));
  ASSERT_TRUE(memo.open(QIODevice::ReadWrite));
  const char one[4] = {1, 0, 0, 0};
  memo.write(one, 4);  // next free block points back at the first memo
  memo.close();
  // On reopening, the third memo must go past both existing memos even though the header offers
  // block 1.
  ASSERT_TRUE(t.open(at("f.dbf"), false));
  t.append();
  t.put("NOTE", QString("third memo"));
  t.goTop();
  EXPECT_EQ(t.get("NOTE").toString(), "first memo");
  t.skip();
  EXPECT_EQ(t.get("NOTE").toString(), "second memo");
  t.skip();
  EXPECT_EQ(t.get("NOTE").toString(), "third memo");
}

TEST_F(DbTest, DamagedIndexesAreRefusedAndLeftAsTheyWere) {
  makeNames("x.dbf", {"Kim", "Abe", "Max"});
  Table t;
  ASSERT_TRUE(t.open(at("x.dbf")));
  ASSERT_TRUE(t.createIndex(at("x.ntx"), "NAME"));
  // Drops the new index again so each setIndex below starts with the table in natural order.
  t.clearIndex();
  const QByteArray good = testutil::readFile(at("x.ntx"));
  // One 1024-byte header page and one 1024-byte key page for the three keys.
  ASSERT_EQ(good.size(), 2048);
  // In the cases, bytes 1026 and 1027 give an item's offset within the root page at 1024; an item
  // starts with its child page offset, then its record number at 4 and its key at 8. A child of
  // 1024 makes the page its own child, and record 77 lies beyond the three records.
  struct Case {
    const char* what;
    std::function<void(QByteArray&)> damage;
    const char* reason;
  } cases[] = {
      {"truncated", [](QByteArray& b) { b.truncate(1500); }, "truncated"},
      {"only the header", [](QByteArray& b) { b.truncate(1024); }, "root page"},
      {"foreign", [](QByteArray& b) { b.fill('Z'); }, "not a Clipper index"},
      {"page pointing at itself", [](QByteArray& b) { setU32(b, 1024 + qFromLittleEndian<quint16>(b.constData() + 1026), 1024); }, "damaged"},
      {"item offset outside the page", [](QByteArray& b) { setU16(b, 1026, 1020); }, "damaged"},
      {"record beyond the table", [](QByteArray& b) { setU32(b, 1024 + qFromLittleEndian<quint16>(b.constData() + 1026) + 4, 77); }, "does not belong"},
      {"keys out of order", [](QByteArray& b) { b[1024 + qFromLittleEndian<quint16>(b.constData() + 1026) + 8] = 'z'; }, "out of order"},
  };
  for (const Case& c : cases) {
    QByteArray bytes = good;
    c.damage(bytes);
    ASSERT_TRUE(testutil::writeFile(at("bad.ntx"), bytes));
    EXPECT_FALSE(t.setIndex(at("bad.ntx"))) << c.what;
    EXPECT_TRUE(t.error().contains(c.reason)) << c.what << ": " << t.error().toStdString();
    // A refused index leaves no index in force: the table stays in natural order.
    EXPECT_EQ(t.order(), 0);
    EXPECT_EQ(testutil::readFile(at("bad.ntx")), bytes) << c.what;
  }
  // A sound index of another table, whose key is longer than this table's field.
  {
    ASSERT_TRUE(Table::create(at("wide.dbf"), {{"NAME", 'C', 20, 0}}));
    Table wide;
    ASSERT_TRUE(wide.open(at("wide.dbf"), false));
    for (const char* n : {"Kim", "Abe", "Max"}) ASSERT_TRUE(wide.append() && wide.put("NAME", QString(n)));
    ASSERT_TRUE(wide.createIndex(at("wide.ntx"), "NAME"));
  }
  // wide.ntx is sound but keyed on a 20-character NAME; this table's NAME is 12, so its keys
  // cannot come from this table.
  EXPECT_FALSE(t.setIndex(at("wide.ntx")));
  EXPECT_TRUE(t.error().contains("its key NAME is 20 characters long, the table's fields give 12")) << t.error().toStdString();
  EXPECT_EQ(t.order(), 0);
  // After all the refusals the sound index still sets, and its first key, Abe, leads.
  EXPECT_TRUE(t.setIndex(at("x.ntx")));
  EXPECT_EQ(t.text("NAME"), "Abe");
}

TEST_F(DbTest, AMemoCutShortByTheEndOfTheFileIsAnErrorNotPartOfItsText) {
  ASSERT_TRUE(Table::create(at("m.dbf"), people()));
  {
    Table t;
    ASSERT_TRUE(t.open(at("m.dbf"), false));
    ASSERT_TRUE(t.append() && t.put("NOTE", QString("a memo of some length")));
  }
  QFile dbt(at("m.dbt"));
  // The first 512 bytes are the memo file's header block; 8 bytes more keep only the start of the
  // memo text and cut off its end mark.
  ASSERT_TRUE(dbt.resize(512 + 8));  // the text's first eight characters, no end mark
  Table t;
  ASSERT_TRUE(t.open(at("m.dbf"), true, true));
  EXPECT_EQ(t.get("NOTE").toString(), "");
  EXPECT_TRUE(t.error().contains("memo of field NOTE in record 1 is cut short by the end of the memo file"))
      << t.error().toStdString();
}
