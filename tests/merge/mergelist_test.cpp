#include <gtest/gtest.h>

#include "merge/mergelist.h"

using merge::MERGELIST;
using merge::MergeRecord;

namespace {

// A list of items with last names `names` (and the other fields empty), in that order.
MERGELIST listOf(const QStringList& names, const QStringList& cities = {}) {
  MERGELIST l;
  for (int i = 0; i < names.size(); ++i)
    l.NEWLVITEM("T", "F", names[i], {}, {}, {}, {}, {}, cities.value(i), {}, {}, i + 1);
  return l;
}

QStringList column(const MERGELIST& l, const QString& key) {
  QStringList out;
  for (int i = 1; i <= l.count(); ++i) out << l.text(i, key);
  return out;
}

}  // namespace

TEST(MergeList, ItemsHoldTheTrimmedFieldsAndRecordNumberAndNamelessAddressesAreLeftOut) {
  MERGELIST l;
  EXPECT_TRUE(l.NEWLVITEM(" A ", "Ann ", " Lee", "", "1 Main St  ", "", "555", "a@x", "Oslo ", "NY", "10001", 7));
  EXPECT_FALSE(l.NEWLVITEM("B", "  ", "", " ", "2 Elm", "", "", "", "Rome", "", "", 8));
  EXPECT_TRUE(l.NEWLVITEM("", "", "", "Acme", "", "", "", "", "", "", "", 9));  // a company alone is listed
  ASSERT_EQ(l.count(), 2);
  EXPECT_EQ(l.item(1).fields.size(), 12);
  EXPECT_EQ(l.text(1, "TYPE"), QString("A"));
  EXPECT_EQ(l.text(1, "FIRSTNAME"), QString("Ann"));
  EXPECT_EQ(l.text(1, "ADDRESS1"), QString("1 Main St"));
  EXPECT_EQ(l.text(1, "PHONE"), QString("555"));
  EXPECT_EQ(l.text(1, "EMAIL"), QString("a@x"));
  EXPECT_EQ(l.text(1, "RECNO"), QString("7"));
  EXPECT_EQ(l.recNo(2), 9);
}

TEST(MergeList, NextSelectedItemIsOneBasedWithZeroBeforeTheFirstAndAnExplicitNone) {
  MERGELIST l = listOf({"A", "B", "C", "D"});
  l.SETSELECTS({}, false);
  l.setSelected(1, false);
  l.setSelected(3, false);
  EXPECT_EQ(l.SELECTEDCOUNT(), 2);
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
  for (const Case& c : cases) EXPECT_EQ(MERGELIST::COMPARE(rec(c.a), rec(c.b), "CITY"), c.expected) << c.a << "|" << c.b;
}

TEST(MergeList, HeaderClicksSortStablyKeepingSelectionAndUnsortableKeysReuseTheLastComparison) {
  MERGELIST l = listOf({"N1", "N2", "N3", "N4", "N5", "N6"}, {"", "B", "A", "", "B", "A"});
  l.SETSELECTS({}, false);
  l.setSelected(2, false);  // N2
  EXPECT_EQ(l.COLUMNCLICK("FIRSTNAME"), QString());  // no comparison chosen yet: order unchanged
  EXPECT_EQ(column(l, "LASTNAME"), QStringList({"N1", "N2", "N3", "N4", "N5", "N6"}));
  EXPECT_EQ(l.COLUMNCLICK("CITY"), QString("CITY"));
  EXPECT_EQ(column(l, "CITY"), QStringList({"", "", "A", "A", "B", "B"}));
  EXPECT_EQ(column(l, "LASTNAME"), QStringList({"N1", "N4", "N3", "N6", "N2", "N5"}));  // stable
  EXPECT_FALSE(l.isSelected(5));                                                     // N2 kept its state
  EXPECT_EQ(l.COLUMNCLICK("LASTNAME"), QString("LASTNAME"));
  EXPECT_EQ(column(l, "LASTNAME"), QStringList({"N1", "N2", "N3", "N4", "N5", "N6"}));
  l.COLUMNCLICK("CITY");
  EXPECT_EQ(l.COLUMNCLICK("FIRSTNAME"), QString("CITY"));  // FirstName after City sorts by city again
  EXPECT_EQ(column(l, "LASTNAME"), QStringList({"N1", "N4", "N3", "N6", "N2", "N5"}));
}

TEST(MergeList, SelectedAddressesAreAMergeSourceInListOrder) {
  MERGELIST l = listOf({"Cole", "Abel", "Burr"}, {"C", "A", "B"});
  l.SETSELECTS({"", "", "", ""}, false);
  l.setSelected(1, false);
  l.COLUMNCLICK("CITY");  // Abel, Burr, Cole
  const merge::MemoryMergeSource chosen = l.SELECTEDADDRESSES();
  ASSERT_EQ(chosen.count(), 2);
  EXPECT_EQ(chosen.record(0).value("LASTNAME"), QString("Abel"));
  EXPECT_EQ(chosen.record(1).value("LASTNAME"), QString("Burr"));
  EXPECT_EQ(chosen.record(1).value("RECNO"), QString("3"));
  l.SETSELECTS({"", "Zz", "", ""}, true);  // select-all overrides the criteria
  EXPECT_EQ(l.SELECTEDCOUNT(), 3);
}
