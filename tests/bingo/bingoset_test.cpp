// Loading a bingo display set from the sets table, and the installed sets.

#include <QFile>
#include <gtest/gtest.h>

#include "bingofixtures.h"
#include "gui/ask.h"
#include "support/testutil.h"
#include "support/testpaths.h"

using namespace bingofix;
using bingo::BingoSet;

namespace {

// Fills the sets table with Standard's five columns mixed among decoy records.
class SetLoading : public DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    // "Standard" stored 5, 3, 1, 4, 2 among other sets; "Pets" lacks column 4; names that
    // differ only in case, by a suffix, or that are deleted must not be taken.
    ColumnRecord wrongCase = numbered(QStringLiteral("standard"), 1, QStringLiteral("x"));
    ColumnRecord longer = numbered(QStringLiteral("Standard2"), 3, QStringLiteral("y"));
    ColumnRecord deleted = numbered(QStringLiteral("Standard"), 1, QStringLiteral("z"));
    deleted.deleted = true;
    // Column 3 is expected from this padded record and not from the later "w" one. So leading
    // blanks of a stored name are ignored, and the first record for a column is taken.
    ColumnRecord padded = numbered(QStringLiteral("  Standard"), 3);
    ColumnRecord later = numbered(QStringLiteral("Standard"), 3, QStringLiteral("w"));
    writeSets(dir.path(), {wrongCase, numbered(QStringLiteral("Standard"), 5), numbered(QStringLiteral("Pets"), 1, QStringLiteral("p")),
                           longer, padded, deleted, numbered(QStringLiteral("Pets"), 2, QStringLiteral("p")),
                           numbered(QStringLiteral("Standard"), 1), numbered(QStringLiteral("Pets"), 3, QStringLiteral("p")),
                           numbered(QStringLiteral("Standard"), 4), numbered(QStringLiteral("Pets"), 5, QStringLiteral("p")),
                           numbered(QStringLiteral("Standard"), 2), later,
                           numbered(QStringLiteral("Other"), 4, QStringLiteral("o"))});
  }
};

TEST_F(SetLoading, LoadsEveryColumnOfTheNamedSetWhereverItsRecordsStand) {
  BingoSet set;
  set.CSETN = QStringLiteral("Standard");
  // Every column is found although the records are stored out of order and among other sets.
  EXPECT_TRUE(set.GETSETS());
  EXPECT_TRUE(set.LSETCOMPLETE);
  for (int c = 1; c <= 5; ++c) {
    EXPECT_EQ(set.AHEAD[size_t(c - 1)].text, QString(QLatin1Char("BINGO"[c - 1])));
    for (int r = 1; r <= 15; ++r) {
      const bingo::BingoEntry& e = set.ACOL[size_t(c - 1)][size_t(r - 1)];
      EXPECT_EQ(e.text, QString::number(15 * (c - 1) + r)) << c << "/" << r;
      EXPECT_EQ(e.column, c);
      EXPECT_EQ(e.row, r);
      EXPECT_EQ(e.textDescriptor.size(), 72);  // character fields keep their padding
    }
  }
  // entryOf looks a number up across the columns: 75 is the last entry of column 5 and 31 the
  // first of column 3.
  EXPECT_EQ(set.entryOf(75)->text, QStringLiteral("75"));
  EXPECT_EQ(set.entryOf(31)->text, QStringLiteral("31"));
}

TEST_F(SetLoading, ASetLackingAColumnKeepsThatColumnAndReplacesTheRest) {
  BingoSet set;
  set.CSETN = QStringLiteral("Standard");
  ASSERT_TRUE(set.GETSETS());
  set.CSETN = QStringLiteral("Pets");
  // Pets lacks column 4, so GETSETS reports false, yet it still takes the four columns Pets has
  // and its name.
  EXPECT_FALSE(set.GETSETS());
  EXPECT_EQ(set.CSETN, QStringLiteral("Pets"));
  for (int c : {1, 2, 3, 5}) {
    EXPECT_EQ(set.AHEAD[size_t(c - 1)].text, QStringLiteral("p") + QLatin1Char("BINGO"[c - 1]));
    EXPECT_EQ(set.ACOL[size_t(c - 1)][0].text, QStringLiteral("p") + QString::number(15 * (c - 1) + 1));
  }
  // Column 4 keeps what Standard loaded.
  EXPECT_EQ(set.AHEAD[3].text, QStringLiteral("G"));
  EXPECT_EQ(set.ACOL[3][0].text, QStringLiteral("46"));

  // A set the table lacks entirely changes nothing and leaves the flag TRUE.
  set.CSETN = QStringLiteral("Nowhere");
  // The flag is cleared first to show that the failed load sets it back to true.
  set.LSETCOMPLETE = false;
  EXPECT_FALSE(set.GETSETS());
  EXPECT_TRUE(set.LSETCOMPLETE);
  EXPECT_EQ(set.ACOL[0][0].text, QStringLiteral("p1"));
}

TEST_F(SetLoading, UsableEntriesNeedATextOrAnImageDescriptor) {
  ColumnRecord c1 = numbered(QStringLiteral("Gaps"), 1);
  c1.texts[2] = QStringLiteral("   ");  // blank text, picture only: usable
  c1.imageDescriptors[2] = QString(51, QLatin1Char(' ')) + QStringLiteral("00004000040014000140 ");
  c1.imageFiles[2] = QStringLiteral("cat.bmp");
  c1.texts[6].clear();  // file name alone: not usable
  c1.imageFiles[6] = QStringLiteral("dog.bmp");
  std::vector<ColumnRecord> records{c1};
  for (int c = 2; c <= 5; ++c) records.push_back(numbered(QStringLiteral("Gaps"), c));
  writeSets(dir.path(), records);

  BingoSet set;
  // The name is matched with its surrounding blanks ignored.
  set.CSETN = QStringLiteral(" Gaps ");
  EXPECT_TRUE(set.GETSETS());
  // One unusable entry, the seventh of column 1, makes the set incomplete even though it loads.
  EXPECT_FALSE(set.LSETCOMPLETE);
  EXPECT_TRUE(set.ACOL[0][2].usable());
  EXPECT_FALSE(set.ACOL[0][6].usable());

  struct Case {
    int n;
    bool shown;
  };
  // CHECKCOL accepts 0 and the numbers tested from 1 to 75 whose entry is usable. -1 and 76 lie
  // outside the range, and 7 is the unusable entry.
  for (const Case& k : {Case{0, true}, Case{-1, false}, Case{76, false}, Case{1, true}, Case{3, true},
                        Case{7, false}, Case{75, true}, Case{16, true}})
    EXPECT_EQ(set.CHECKCOL(k.n), k.shown) << k.n;
  // entryOf has no entry for 0 or 76.
  EXPECT_EQ(set.entryOf(0), nullptr);
  EXPECT_EQ(set.entryOf(76), nullptr);
}

TEST_F(SetLoading, ALayoutNamingAMissingSetWarnsAndShowsStandardWhereTheSetHasNothing) {
  BingoSet set;
  // Another set loaded before: its columns must not leak into the layout's cards.
  set.CSETN = QStringLiteral("Other");
  // Other holds only column 4, so this load fills just that column.
  set.GETSETS();
  ASSERT_EQ(set.ACOL[3][0].text, QStringLiteral("o46"));

  // The layout's name is trimmed and kept although Pets is short of a column. Its missing column 4
  // comes from Standard, not from Other.
  EXPECT_FALSE(set.LOADLAYOUTSET(QStringLiteral(" Pets ")));
  EXPECT_TRUE(set.missingSetNotice().contains(QStringLiteral("\"Pets\""))) << qPrintable(set.missingSetNotice());
  EXPECT_EQ(set.CSETN, QStringLiteral("Pets"));  // saving the layout keeps its set
  EXPECT_EQ(set.ACOL[3][0].text, QStringLiteral("46"));
  EXPECT_EQ(set.AHEAD[3].text, QStringLiteral("G"));
  EXPECT_EQ(set.ACOL[0][0].text, QStringLiteral("p1"));
  EXPECT_TRUE(set.LSETCOMPLETE);

  EXPECT_FALSE(set.LOADLAYOUTSET(QStringLiteral("Nowhere")));
  EXPECT_TRUE(set.missingSetNotice().contains(QStringLiteral("\"Nowhere\"")));
  // For a set absent altogether, column 1 shows Standard's "1".
  EXPECT_EQ(set.ACOL[0][0].text, QStringLiteral("1"));

  // A set that is there loads without a word; so does a layout naming none.
  EXPECT_TRUE(set.LOADLAYOUTSET(QStringLiteral("Standard")));
  EXPECT_TRUE(set.missingSetNotice().isEmpty());
  set.LOADLAYOUTSET(QStringLiteral("Other"));
  // A blank name returns false with no notice, and column 4 is Standard's again after Other had
  // replaced it.
  EXPECT_FALSE(set.LOADLAYOUTSET(QStringLiteral("  ")));
  EXPECT_TRUE(set.missingSetNotice().isEmpty());
  EXPECT_EQ(set.ACOL[3][0].text, QStringLiteral("46"));
}

TEST_F(SetLoading, AMissingTableIsReportedOnceAndChangesNothing) {
  BingoSet set;
  set.CSETN = QStringLiteral("Standard");
  ASSERT_TRUE(set.GETSETS());
  QFile::remove(path(QStringLiteral("bsets.dbf")));
  gui::ScriptedAsker asker;
  // Ignore answers the engine's report that the table is missing.
  asker.answer(gui::Ignore);
  EXPECT_FALSE(set.LOADLAYOUTSET(QStringLiteral("Pets")));
  EXPECT_EQ(asker.asked.size(), 1u);  // the engine's report alone
  // No missing-set notice is added on top of the table report, and column 1 keeps Standard's "1".
  EXPECT_TRUE(set.missingSetNotice().isEmpty());
  EXPECT_EQ(set.ACOL[0][0].text, QStringLiteral("1"));
}

TEST_F(SetLoading, AColumnWhoseMemoIsCutShortKeepsWhatItHeldAndTheFaultNamesTheTable) {
  BingoSet set;
  set.CSETN = QStringLiteral("Standard");
  ASSERT_TRUE(set.GETSETS());
  EXPECT_TRUE(set.fault().isEmpty());
  const BingoSet before = set;
  {
    QFile memo(path(QStringLiteral("bsets.dbt")));
    ASSERT_TRUE(memo.open(QIODevice::ReadWrite));
    // Halving the memo file cuts off part of the stored texts.
    ASSERT_TRUE(memo.resize(memo.size() / 2));
  }
  // The reread meets the truncated memo; its fault names the table in quotes and also the memo
  // file.
  set.GETSETS();
  EXPECT_TRUE(set.fault().contains(QStringLiteral("\"bsets.dbf\""))) << qPrintable(set.fault());
  EXPECT_TRUE(set.fault().contains(QStringLiteral("bsets.dbt"))) << qPrintable(set.fault());
  // Not one entry emptied by the lost part of the memo.
  EXPECT_EQ(set.ACOL, before.ACOL);
  EXPECT_EQ(set.AHEAD, before.AHEAD);
  // The flag keeps its earlier true value.
  EXPECT_TRUE(set.LSETCOMPLETE);

  // A set never read at all is a fault too.
  BingoSet none;
  none.CSETN = QStringLiteral("Nowhere");
  // A fresh set asking for a name the table lacks gets false and a fault that quotes that name.
  EXPECT_FALSE(none.GETSETS());
  EXPECT_TRUE(none.fault().contains(QStringLiteral("\"Nowhere\""))) << qPrintable(none.fault());
}

TEST(InstalledSets, OtherReadersSeeStandardAndThePictureSetWithItsPictures) {
  const QString data = testpaths::build("/data");
  // The script reads the installed table with dbfread in cp1252. It asserts that Standard has
  // columns 1 to 5 headed BINGO with texts 1 to 75, that some set carries pictures whose files all
  // exist under assets, and that freespot.bmp is there.
  const QString script = QStringLiteral(
      "import sys, os, dbfread\n"
      "t = dbfread.DBF(sys.argv[1] + '/bsets.dbf', encoding='cp1252')\n"
      "sets = {}\n"
      "for r in t:\n"
      "  sets.setdefault(r['SETN'].strip(), {})[r['SETC']] = r\n"
      "std = sets['Standard']\n"
      "assert sorted(std) == ['1','2','3','4','5'], sorted(std)\n"
      "assert ''.join(std[c]['TTH'] for c in '12345') == 'BINGO'\n"
      "for c in range(1, 6):\n"
      "  for n in range(1, 16):\n"
      "    assert std[str(c)]['TT%d' % n] == str(15 * (c - 1) + n)\n"
      "pictures = [s for s in sets.values() if any(r['IM1'].strip() for r in s.values())]\n"
      "assert pictures, 'no picture set'\n"
      "for s in pictures:\n"
      "  for r in s.values():\n"
      "    for n in range(1, 16):\n"
      "      assert os.path.isfile(sys.argv[1] + '/assets/' + r['IT%d' % n]), r['IT%d' % n]\n"
      "assert os.path.isfile(sys.argv[1] + '/assets/freespot.bmp')\n"
      "print('ok', len(sets))\n");
  const auto r = testutil::run(testutil::debianPython(), {QStringLiteral("-c"), script, data});
  // Any failed assertion makes Python exit nonzero, and its output is printed with the failure.
  EXPECT_EQ(r.exitCode, 0) << r.out.constData() << r.err.constData();
}

// The table and its memo file in either letter case, as an earlier install left them: the
// set loads whole, its texts read from the memo, and a fault names the file as it is spelled.
TEST_F(SetLoading, TheTableAndItsMemoAreFoundInEitherLetterCase) {
  // Each pair spells the table and memo differently, including mixed case in both.
  const struct {
    const char *table, *memo;
  } pairs[] = {{"BSETS.DBF", "BSETS.DBT"}, {"BSETS.DBF", "bsets.dbt"}, {"bsets.dbf", "BSETS.DBT"}, {"Bsets.Dbf", "bSets.dBt"}};
  for (const auto& p : pairs) {
    SCOPED_TRACE(p.table);
    // Returns true without renaming when the names are equal, as for the lower-case memo in the
    // second pair.
    auto respell = [this](const QString& from, const QString& to) { return from == to || QFile::rename(path(from), path(to)); };
    ASSERT_TRUE(respell(QStringLiteral("bsets.dbf"), QLatin1String(p.table)));
    ASSERT_TRUE(respell(QStringLiteral("bsets.dbt"), QLatin1String(p.memo)));
    BingoSet set;
    set.CSETN = QStringLiteral("Standard");
    EXPECT_TRUE(set.GETSETS());
    EXPECT_TRUE(set.LSETCOMPLETE);
    EXPECT_TRUE(set.fault().isEmpty()) << qPrintable(set.fault());
    EXPECT_EQ(set.AHEAD[2].text, QStringLiteral("N"));
    EXPECT_EQ(set.entryOf(75)->text, QStringLiteral("75"));
    BingoSet none;
    none.CSETN = QStringLiteral("Nowhere");
    none.GETSETS();
    // The fault spells the table exactly as it is named on disk, for example "Bsets.Dbf" for the
    // last pair.
    EXPECT_TRUE(none.fault().contains(QLatin1Char('"') + QLatin1String(p.table) + QLatin1Char('"')))
        << qPrintable(none.fault());
    // Both files go back to lower case so the next pair starts from the same names.
    ASSERT_TRUE(respell(QLatin1String(p.table), QStringLiteral("bsets.dbf")));
    ASSERT_TRUE(respell(QLatin1String(p.memo), QStringLiteral("bsets.dbt")));
  }
}

// The installed pair is lower case, so readers that look for the memo under the table's
// own name in lower case find it.
TEST(InstalledSets, AreALowerCasePair) {
  const QStringList names = QDir(testpaths::build("/data")).entryList(QDir::Files);
  QStringList sets;
  // Names are gathered case-insensitively, so an upper-case file would show up and fail the
  // comparison.
  for (const QString& n : names)
    if (n.startsWith(QLatin1String("bsets."), Qt::CaseInsensitive)) sets << n;
  sets.sort();
  EXPECT_EQ(sets, (QStringList{"bsets.dbf", "bsets.dbt"}));
}

TEST_F(SetLoading, TheInstalledStandardSetIsComplete) {
  // The installed data folder replaces the fixture's folder, and TearDown restores the previous
  // one.
  files::setDataFolder(testpaths::build("/data"));
  BingoSet set;
  // With CSETN never set, GETSETS still loads a complete set that holds 61.
  EXPECT_TRUE(set.GETSETS());
  EXPECT_TRUE(set.LSETCOMPLETE);
  EXPECT_EQ(set.entryOf(61)->text, QStringLiteral("61"));
}

}  // namespace
