/*
 * Checks merge::SELECTIT against two address records, each read through a lambda that looks fields
 * up by name in a QMap. Each case pairs criteria and a select-all flag with the expected result
 * for each record.
 */
#include <QMap>
#include <gtest/gtest.h>

#include "merge/addresscriteria.h"

using merge::AddressCriteria;

TEST(AddresseeCriteria, AnyNonEmptyCriterionBeginningItsFieldSelects) {
  // Smith's TYPE and LASTNAME end in blanks, so the cases can show that trailing blanks of a value
  // are ignored while a leading blank in a criterion is not.
  const QMap<QString, QString> smith{
      {"TYPE", "ACME "}, {"LASTNAME", "SMITH               "}, {"ZIP", "02134-1234"}, {"COMPANY", "Globex"}};
  const QMap<QString, QString> jones{{"TYPE", "B"}, {"LASTNAME", "Jones"}, {"ZIP", "90210"}, {"COMPANY", ""}};
  struct Case {
    AddressCriteria criteria;
    bool selectAll;
    bool smithSelected, jonesSelected;
    const char* why;
  };
  // Criteria are given as type, last name, ZIP and company; a record matching any one non-empty
  // criterion is selected.
  const Case cases[] = {
      {{}, false, true, true, "empty criteria select all"},
      {{"A", "", "", ""}, false, true, false, "code begins with A"},
      {{"", "Jo", "021", ""}, false, true, true, "last name OR zip"},
      {{"", "sm", "", ""}, false, false, false, "letter case counts"},
      {{"", "SMITH", "", ""}, false, true, false, "trailing blanks of the value are ignored"},
      {{"", "SMITH JR", "", ""}, false, false, false, "a criterion longer than the value fails"},
      {{"", "", "02134", ""}, false, true, false, "five digits match the longer ZIP"},
      {{"", " SMITH", "", ""}, false, false, false, "a leading blank matches nothing"},
      {{"", "", "", "Glo"}, false, true, false, "company"},
      {{"Z", "Z", "Z", "Z"}, true, true, true, "select-all overrides"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(merge::SELECTIT(c.criteria, [&](const QString& n) { return smith.value(n); }, c.selectAll),
              c.smithSelected)
        << c.why;
    EXPECT_EQ(merge::SELECTIT(c.criteria, [&](const QString& n) { return jones.value(n); }, c.selectAll),
              c.jonesSelected)
        << c.why;
  }
}
