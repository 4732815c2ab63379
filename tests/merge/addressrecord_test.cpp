/*
 * Checks the address schema and merge's field rules: the twelve fields' names, order and width,
 * the state code list, phone validation with its stored and shown forms, and AddressSearch's
 * last-name range and code matching.
 */
#include <gtest/gtest.h>

#include "merge/addressrecord.h"
#include "merge/addresssearch.h"

TEST(AddressRecord, TheSchemaIsTheTwelveFieldsInFileOrder) {
  QStringList names;
  int width = 0;
  for (const merge::AddressField& f : merge::ADDRESSFIELDS()) {
    names << f.name;
    width += f.width;
  }
  EXPECT_EQ(names, QStringList({"TYPE", "FIRSTNAME", "LASTNAME", "COMPANY", "ADDRESS1", "ADDRESS2", "CITY",
                                "STATE", "ZIP", "PHONE", "EMAIL", "LIST"}));
  EXPECT_EQ(width, 237);
  EXPECT_TRUE(merge::ISADDRESSSTRUCTURE(merge::ADDRESSSTRUCTURE()));
}

TEST(AddressRecord, StateIsOneOfTheCodesOrBlank) {
  EXPECT_EQ(merge::STATECODES().size(), 59u);
  for (const char* code : merge::STATECODES()) EXPECT_TRUE(merge::STATEVALID(code)) << code;
  for (const char* ok : {"", "  "}) EXPECT_TRUE(merge::STATEVALID(ok)) << ok;
  // Pairs that straddle a code and the separator of the old list text are no codes.
  for (const char* bad : {"K^", "^A", "L^", "^^", "C ", " C", "ZZ", "ca", "KA", "LA^"})
    EXPECT_FALSE(merge::STATEVALID(bad)) << bad;
}

TEST(AddressRecord, PhoneIsFullOrEmptyAndEmptyIsStoredEmpty) {
  const struct {
    const char* shown;
    bool valid;
    const char* stored;
  } cases[] = {
      {"   -   -    ", true, ""},
      {"555-123-4567", true, "555-123-4567"},
      {"555-123-45  ", false, "555-123-45"},
      {"555-1 3-4567", true, "555-1 3-4567"},
      {"", true, ""},
  };
  // A phone of only the mask's blanks and dashes is valid and stored empty; a partly typed number
  // is invalid, yet a blank inside an otherwise full number is accepted.
  for (const auto& c : cases) {
    EXPECT_EQ(merge::PHONEVALID(c.shown), c.valid) << c.shown;
    EXPECT_EQ(merge::STOREDPHONE(c.shown), QString::fromLatin1(c.stored)) << c.shown;
  }
  // Older files hold "-   -" for no phone: it shows empty.
  EXPECT_EQ(merge::SHOWNPHONE("-   -       "), QString());
  EXPECT_EQ(merge::SHOWNPHONE("555-123-4567"), QString("555-123-4567"));
}

TEST(AddressSearch, FindsByLastNameRangeAndCode) {
  // The range is inclusive and ignores letter case: "clark" and "Dodd" fall inside, since a name
  // beginning with the upper bound's letter still matches.
  const merge::AddressSearch range{"b", "d", ""};
  const struct {
    const char* last;
    bool in;
  } names[] = {{"Avery", false}, {"Baker", true}, {"clark", true}, {"D", true}, {"Dodd", true}, {"Evans", false}};
  for (const auto& n : names) EXPECT_EQ(range.matches(n.last, "X"), n.in) << n.last;
  // The code ignores case and the stored code's trailing blanks but must match it whole, so
  // "FAMILY" fails.
  const merge::AddressSearch code{"", "", "fam"};
  EXPECT_TRUE(code.matches("Any", "FAM  "));
  EXPECT_FALSE(code.matches("Any", "FAMILY"));
  EXPECT_TRUE(merge::AddressSearch{}.isEmpty());
  EXPECT_TRUE(merge::AddressSearch{}.matches("Whoever", ""));
}
