/*
 * Tests MergeList, a list of address items added through NEWLVITEM. The list keeps a selection
 * state for each item, sorts on header clicks, and hands the selected items out as a
 * MergeListSource. It also tests MergeListModel, which shows that list in a view. Item positions
 * in text, item, recNo, setSelected, isSelected and GETNEXTITEM count from 1, while a
 * MergeListSource's record() counts from 0. The helpers listOf and column build a list and read
 * one field back in list order.
 */
#include <gtest/gtest.h>

#include "merge/mergelist.h"
#include "merge/mergelistmodel.h"

using merge::MergeList;
using merge::MergeRecord;

namespace {

// A list of items with last names `names` (and the other fields empty), in that order.
MergeList listOf(const QStringList& names, const QStringList& cities = {}) {
  // Record numbers are i + 1, so before any sort an item's RECNO equals its position.
  MergeList l;
  for (int i = 0; i < names.size(); ++i)
    l.NEWLVITEM("T", "F", names[i], {}, {}, {}, {}, {}, cities.value(i), {}, {}, i + 1);
  return l;
}

// Reads positions 1 to count, matching the list's one-based numbering.
QStringList column(const MergeList& l, const QString& key) {
  QStringList out;
  for (int i = 1; i <= l.count(); ++i) out << l.text(i, key);
  return out;
}

}  // namespace

TEST(MergeList, ItemsHoldTheTrimmedFieldsAndRecordNumberAndNamelessAddressesAreLeftOut) {
  MergeList l;
  EXPECT_TRUE(l.NEWLVITEM(" A ", "Ann ", " Lee", "", "1 Main St  ", "", "555", "a@x", "Oslo ", "NY", "10001", 7));
  // First name, last name and company are all blank after trimming, so the item is refused and the
  // count does not grow.
  EXPECT_FALSE(l.NEWLVITEM("B", "  ", "", " ", "2 Elm", "", "", "", "Rome", "", "", 8));
  EXPECT_TRUE(l.NEWLVITEM("", "", "", "Acme", "", "", "", "", "", "", "", 9));  // a company alone is listed
  ASSERT_EQ(l.count(), 2);
  // Each item holds twelve fields: the eleven address values plus RECNO.
  EXPECT_EQ(l.item(1).fields.size(), 12);
  EXPECT_EQ(l.text(1, "TYPE"), QString("A"));
  EXPECT_EQ(l.text(1, "FIRSTNAME"), QString("Ann"));
  EXPECT_EQ(l.text(1, "ADDRESS1"), QString("1 Main St"));
  EXPECT_EQ(l.text(1, "PHONE"), QString("555"));
  EXPECT_EQ(l.text(1, "EMAIL"), QString("a@x"));
  EXPECT_EQ(l.text(1, "RECNO"), QString("7"));
  // The company-only item becomes position 2, because the nameless one was never added.
  EXPECT_EQ(l.recNo(2), 9);
}

TEST(MergeList, NextSelectedItemIsOneBasedWithZeroBeforeTheFirstAndAnExplicitNone) {
  MergeList l = listOf({"A", "B", "C", "D"});
  // Empty criteria select all four items; deselecting 1 and 3 leaves 2 and 4.
  l.SETSELECTS({}, false);
  l.setSelected(1, false);
  l.setSelected(3, false);
  EXPECT_EQ(l.SELECTEDCOUNT(), 2);
  // GETNEXTITEM returns the first selected position after the one given, so 0 starts before item
  // 1: 0 gives 2, 2 gives 4, and 4 gives none.
  EXPECT_EQ(l.GETNEXTITEM(0), 2);
  EXPECT_EQ(l.GETNEXTITEM(2), 4);
  EXPECT_EQ(l.GETNEXTITEM(4), std::nullopt);
  l.setSelected(2, false);
  l.setSelected(4, false);
  EXPECT_EQ(l.GETNEXTITEM(0), std::nullopt);
}

TEST(MergeList, ColumnComparisonIsAStrictWeakOrderWithEmptiesFirst) {
  const auto rec = [](const QString& v) { return MergeRecord{{{"CITY", v}}}; };
  struct Case {
    const char *a, *b;
    int expected;
  } cases[] = {{"", "", 0}, {"", "B", -1}, {"B", "", 1}, {"A", "B", -1}, {"B", "A", 1}, {" B ", "B", 0},
               {"b", "B", 1}};
  // Empty sorts before any text, blanks are trimmed (" B " equals "B"), and letters compare by
  // character code, so "b" (98) follows "B" (66).
  for (const Case& c : cases) EXPECT_EQ(MergeList::COMPARE(rec(c.a), rec(c.b), "CITY"), c.expected) << c.a << "|" << c.b;
}

TEST(MergeList, HeaderClicksSortStablyKeepingSelectionAndUnsortableKeysReuseTheLastComparison) {
  MergeList l = listOf({"N1", "N2", "N3", "N4", "N5", "N6"}, {"", "B", "A", "", "B", "A"});
  l.SETSELECTS({}, false);
  l.setSelected(2, false);  // N2
  // No comparison has been chosen yet, so the click returns an empty key and leaves the order as
  // it was.
  EXPECT_EQ(l.COLUMNCLICK("FIRSTNAME"), QString());  // no comparison chosen yet: order unchanged
  EXPECT_EQ(column(l, "LASTNAME"), QStringList({"N1", "N2", "N3", "N4", "N5", "N6"}));
  EXPECT_EQ(l.COLUMNCLICK("CITY"), QString("CITY"));
  EXPECT_EQ(column(l, "CITY"), QStringList({"", "", "A", "A", "B", "B"}));
  // Cities are "", B, A, "", B, A for N1 to N6, so a stable sort gives the empties N1 and N4, then
  // A with N3 and N6, then B with N2 and N5, each group in its original order.
  EXPECT_EQ(column(l, "LASTNAME"), QStringList({"N1", "N4", "N3", "N6", "N2", "N5"}));  // stable
  // N2 has moved to position 5, and its deselected state moved with it.
  EXPECT_FALSE(l.isSelected(5));                                                     // N2 kept its state
  EXPECT_EQ(l.COLUMNCLICK("LASTNAME"), QString("LASTNAME"));
  EXPECT_EQ(column(l, "LASTNAME"), QStringList({"N1", "N2", "N3", "N4", "N5", "N6"}));
  l.COLUMNCLICK("CITY");
  // FIRSTNAME cannot sort by itself, so it reuses the last comparison, CITY, and returns that key.
  EXPECT_EQ(l.COLUMNCLICK("FIRSTNAME"), QString("CITY"));  // FirstName after City sorts by city again
  EXPECT_EQ(column(l, "LASTNAME"), QStringList({"N1", "N4", "N3", "N6", "N2", "N5"}));
}

TEST(MergeList, SelectedAddressesAreAMergeSourceInListOrder) {
  MergeList l = listOf({"Cole", "Abel", "Burr"}, {"C", "A", "B"});
  l.SETSELECTS({"", "", "", ""}, false);
  l.setSelected(1, false);
  l.COLUMNCLICK("CITY");  // Abel, Burr, Cole
  const merge::MergeListSource chosen = l.SELECTEDADDRESSES();
  ASSERT_EQ(chosen.count(), 2);
  EXPECT_EQ(chosen.record(0).value("LASTNAME"), QString("Abel"));
  EXPECT_EQ(chosen.record(1).value("LASTNAME"), QString("Burr"));
  // Burr was the third item added, so its RECNO is 3.
  EXPECT_EQ(chosen.record(1).value("RECNO"), QString("3"));
  // The criterion "Zz" would match no one, but the select-all flag overrides it.
  l.SETSELECTS({"", "Zz", "", ""}, true);  // select-all overrides the criteria
  EXPECT_EQ(l.SELECTEDCOUNT(), 3);
}

TEST(MergeList, TheSelectedAddressesStandOnTheirOwnAndEveryRecordOfALongRunIsWhole) {
  MergeList l;
  // First names run F0 to F299 and last names run L299 down to L0, so the two orders are opposite.
  for (int i = 0; i < 300; ++i)
    l.NEWLVITEM("A", QStringLiteral("F%1").arg(i), QStringLiteral("L%1").arg(299 - i), {}, "1 Main", {}, {}, {},
                QStringLiteral("C%1").arg(i % 7), "NY", "10001", i + 1);
  l.SETSELECTS({}, false);
  // Deselects F1, which leaves 299 selected items.
  l.setSelected(2, false);
  const merge::MergeListSource chosen = l.SELECTEDADDRESSES();
  // Later changes of the list reach neither the addresses nor their order.
  l.COLUMNCLICK("LASTNAME");
  // The source was taken before this sort and clear, so it keeps its own copy of the addresses and
  // their order.
  l.clear();
  ASSERT_EQ(chosen.count(), 299);
  // Forwards, then back to the start and a jump: a record is made again when asked again.
  for (int pass = 0; pass < 2; ++pass)
    for (int i = 0; i < chosen.count(); ++i) {
      // Example: i = 0 gives F0 with RECNO 1; i = 1 gives F2 with RECNO 3, because F1 is skipped.
      const int n = i == 0 ? 0 : i + 1;  // item 2 was left out
      const merge::MergeRecord& r = chosen.record(i);
      ASSERT_EQ(r.fields.size(), 12);
      EXPECT_EQ(r.value("FIRSTNAME"), QStringLiteral("F%1").arg(n)) << i;
      EXPECT_EQ(r.value("RECNO"), QString::number(n + 1)) << i;
    }
  // Two records asked for one after the other are both still whole.
  const merge::MergeRecord& a = chosen.record(5);
  // Fetching b must not spoil the reference a: record(5) is F6, whose last name is L293, and
  // record(6) is F7, whose last name is L292.
  const merge::MergeRecord& b = chosen.record(6);
  EXPECT_EQ(a.value("LASTNAME"), "L293");
  EXPECT_EQ(b.value("LASTNAME"), "L292");
}

TEST(MergeListModel, ShowsTheListsItemsAndFollowsAResort) {
  MergeList l = listOf({"Cole", "Abel", "Burr"}, {"C", "A", "B"});
  // Each pair gives a field key and its header, so the model has three columns in this order.
  merge::MergeListModel m(l, {{"LASTNAME", "LastName"}, {"CITY", "City"}, {"RECNO", "RecNo"}});
  ASSERT_EQ(m.rowCount(), 3);
  ASSERT_EQ(m.columnCount(), 3);
  EXPECT_EQ(m.headerData(1, Qt::Horizontal).toString(), "City");
  EXPECT_EQ(m.index(0, 0).data().toString(), "Cole");
  EXPECT_EQ(m.index(2, 2).data().toString(), "3");
  // Only the display role carries data; the edit role gives an invalid value.
  EXPECT_FALSE(m.index(0, 0).data(Qt::EditRole).isValid());
  int resets = 0;
  QObject::connect(&m, &QAbstractItemModel::modelReset, [&resets] { ++resets; });
  l.COLUMNCLICK("CITY");
  // The model does not see the sort until listChanged, which emits exactly one reset.
  m.listChanged();
  EXPECT_EQ(resets, 1);
  EXPECT_EQ(m.index(0, 0).data().toString(), "Abel");
  // Abel was the second item added, so its RECNO is 2.
  EXPECT_EQ(m.index(0, 2).data().toString(), "2");
  l.clear();
  m.listChanged();
  EXPECT_EQ(m.rowCount(), 0);
}

TEST(MergeList, LettersBeyondAsciiComeBackWholeAndSortByTheirCharacterCodes) {
  MergeList l = listOf({"Øst", "€uro", "Zeta", "Éclair", "apple", "ÿ"});
  EXPECT_EQ(l.text(2, "LASTNAME"), QString::fromUtf8("€uro"));
  EXPECT_EQ(l.item(1).value("LASTNAME"), QString::fromUtf8("Øst"));
  l.COLUMNCLICK("LASTNAME");
  // Sorting by code gives Z (90) < a (97) < É (201) < Ø (216) < ÿ (255) < € (8364).
  EXPECT_EQ(column(l, "LASTNAME"), (QStringList{"Zeta", "apple", QString::fromUtf8("Éclair"), QString::fromUtf8("Øst"),
                                                QString::fromUtf8("ÿ"), QString::fromUtf8("€uro")}));
}
