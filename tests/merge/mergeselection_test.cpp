/*
 * Tests MergeSelection, which opens an address table (maildata.dbf when given an empty name),
 * clears the LIST marks, and fills its LIST with the named addresses. It also tests sorting,
 * selection by criteria, reading and writing one address, and the fallback to read-only when the
 * file is held or cannot be written. The Selection fixture writes twelve marked records and an
 * empty address.str template. After CLOSE, the helpers marks and digest read the file on disk to
 * check what was written. The last two tests check the free functions LISTIT and VALIDADDRESS.
 */
#include <QCryptographicHash>
#include <QFile>
#include <cerrno>
#include <cstring>

#include "merge/fixture.h"
#include "merge/mergecopy.h"
#include "merge/mergeselection.h"
#include "merge/otherprocess.h"

using namespace addresstest;
using merge::MergeSelection;

namespace {

// TYPE FIRSTNAME LASTNAME COMPANY ADDRESS1 ADDRESS2 CITY STATE ZIP PHONE EMAIL
Address full(const QString& type, const QString& first, const QString& last, const QString& company,
             const QString& address1, const QString& city, const QString& state, const QString& zip) {
  // ADDRESS2, PHONE and EMAIL are left empty, following the field order listed above.
  return {type, first, last, company, address1, QString(), city, state, zip, QString(), QString()};
}

QStringList column(const merge::MergeList& l, const QString& key) {
  QStringList out;
  for (int i = 1; i <= l.count(); ++i) out << l.text(i, key);
  return out;
}

// The LIST marks of a table in record order ("T"/"F").
QString marks(const QString& path) {
  db::Table t;
  // Returns a marker string instead of failing, so a table that will not open shows up in the
  // assertion's output.
  if (!t.open(path, true, true)) return "<not open>";
  QString out;
  for (qint64 r = 1; r <= t.recCount(); ++r) {
    t.goTo(r);
    // One letter for each record, in record order, so twelve records give twelve letters.
    out += t.logical("LIST") ? 'T' : 'F';
  }
  return out;
}

void setMarks(const QString& path, bool on) {
  db::Table t;
  ASSERT_TRUE(t.open(path, false, false));
  // Sets every record's mark, so a later all-F string shows the selection cleared them.
  for (t.goTop(); !t.eof(); t.skip()) t.put("LIST", on);
  ASSERT_TRUE(t.commit());
}

QByteArray digest(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  // A SHA-256 digest of the whole file, used to prove it is unchanged byte for byte; an unreadable
  // file gives an empty array.
  return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

class Selection : public DataFolder {
 protected:
  void SetUp() override {
    DataFolder::SetUp();
    // An empty template sits beside the data file, as the default-file case expects.
    writeTable(path("address.str"), {});
    // Twelve records, two of them without first name, last name and company.
    std::vector<Address> rows;
    // Records 4 and 8 have no last name, and first name and company are empty for all, so only ten
    // are listed.
    const char* lasts[] = {"Young", "Adams", "Miller", "", "Baker", "Smith", "Clark", "", "Davis", "Evans", "Ford",
                           "Green"};
    const char* codes[] = {"B", "C", "A", "A", "B", "A", "C", "B", "A", "B", "C", "A"};
    const char* cities[] = {"York", "Austin", "Mesa", "Nowhere", "Boston", "Salem", "Camden", "Nil", "Dover", "Erie",
                            "Fargo", "Gary"};
    for (int i = 0; i < 12; ++i)
      rows.push_back(full(codes[i], "", lasts[i], "", "1 Main", cities[i], "NY", QString("%1").arg(10000 + i)));
    writeTable(path("maildata.dbf"), rows);
    // Every record starts marked, so the tests can tell whether opening cleared the marks.
    setMarks(path("maildata.dbf"), true);
  }
};

}  // namespace

TEST_F(Selection, OpensTheDefaultFileExclusivelyClearsTheMarksAndSelectsEveryListedAddressByLastName) {
  MergeSelection s("");
  ASSERT_TRUE(s.hasTable());
  EXPECT_FALSE(s.READONLY());
  // Ten items: the two records with no name or company are left out.
  EXPECT_EQ(s.LIST.count(), 10);
  EXPECT_EQ(s.LIST.SELECTEDCOUNT(), 10);
  // The caption names the table by its base name, without the extension.
  EXPECT_EQ(s.COUNTCAPTION(s.LIST.SELECTEDCOUNT()), QString("maildata - 10 item(s) selected"));
  // Listed by last name by default, so Adams comes first and Young last.
  EXPECT_EQ(column(s.LIST, "LASTNAME").first(), QString("Adams"));
  EXPECT_EQ(column(s.LIST, "LASTNAME").last(), QString("Young"));
  EXPECT_TRUE(QFile::exists(path("psort.ntx")));
  // Held exclusively: nobody else opens it meanwhile.
  db::Table other;
  // While s holds the table, a second open fails.
  EXPECT_FALSE(other.open(path("maildata.dbf"), true, true));
  s.CLOSE();
  // After CLOSE all twelve marks are cleared, the two unlisted records included.
  EXPECT_EQ(marks(path("maildata.dbf")), QString("FFFFFFFFFFFF"));
}

TEST_F(Selection, WhileAnotherProcessHoldsTheFileItOpensReadOnlyAndWritesNothing) {
  const QByteArray before = digest(path("maildata.dbf"));
  OtherProcess other;
  // With the file held by another process, MergeSelection can only open it read-only.
  ASSERT_TRUE(other.holdOpen(path("maildata.dbf")));
  MergeSelection s("maildata.dbf");
  ASSERT_TRUE(s.hasTable());
  EXPECT_TRUE(s.READONLY());
  EXPECT_EQ(s.COUNTCAPTION(10), QString("maildata - 10 item(s) selected (read-only)"));
  EXPECT_EQ(s.LIST.SELECTEDCOUNT(), 10);
  // A read-only selection refuses the write.
  EXPECT_FALSE(s.WRITEADDRESS(s.LIST.recNo(1), QStringList(11, "X")));
  // Sorting writes nothing either, so the digest and the T marks below still match the file as it
  // was written.
  s.SETSORT(3);
  s.CLOSE();
  other.release();
  EXPECT_EQ(digest(path("maildata.dbf")), before);
  EXPECT_EQ(marks(path("maildata.dbf")), QString("TTTTTTTTTTTT"));
}

// Marks the disk does not take: the record is put back whole, the file is shown read-only
// and the reason is kept for the dialog to tell.
TEST_F(Selection, MarksThatCannotBeClearedLeaveTheFileAsItWasAndReadOnly) {
  const QByteArray before = digest(path("maildata.dbf"));
  // Fails every record write during construction only, and is reset at once so the marks helper
  // can later read the file normally.
  db::setWriteFault([](const db::WriteAttempt& w) { return w.kind == db::WriteKind::Record; });
  MergeSelection s("maildata.dbf");
  db::setWriteFault({});
  ASSERT_TRUE(s.hasTable());
  EXPECT_TRUE(s.READONLY());
  // The kept reason ends with the system's message text for ENOSPC.
  EXPECT_TRUE(s.WRITEERROR().endsWith(QString::fromLocal8Bit(std::strerror(ENOSPC)))) << s.WRITEERROR().toStdString();
  EXPECT_TRUE(s.COUNTCAPTION(10).endsWith(" (read-only)"));
  EXPECT_EQ(s.LIST.SELECTEDCOUNT(), 10);
  s.CLOSE();
  EXPECT_EQ(digest(path("maildata.dbf")), before);
  EXPECT_EQ(marks(path("maildata.dbf")), QString("TTTTTTTTTTTT"));
}

TEST_F(Selection, SortChoicesOrderTheListAndRestoreTheCriteriaSelection) {
  MergeSelection s("maildata.dbf");
  s.CRITERIA.CSLIM = "A";
  s.SETSELECTS();
  // Code A belongs to Miller, the unnamed fourth record, Smith, Davis and Green, so four listed
  // items match.
  EXPECT_EQ(s.LIST.SELECTEDCOUNT(), 4);  // Miller, Smith, Davis, Green
  // Adams, code C, was already unselected, so the count stays at four after the re-sort.
  s.LIST.setSelected(1, false);           // by hand
  s.SETSORT(1);
  EXPECT_EQ(column(s.LIST, "LASTNAME"),
            QStringList({"Young", "Adams", "Miller", "Baker", "Smith", "Clark", "Davis", "Evans", "Ford", "Green"}));
  EXPECT_EQ(s.LIST.SELECTEDCOUNT(), 4);
  s.SETSORT(3);  // CODE
  EXPECT_EQ(column(s.LIST, "TYPE"), QStringList({"A", "A", "A", "A", "B", "B", "B", "C", "C", "C"}));
  // An unknown choice keeps the previous one, 3.
  s.SETSORT(9);  // not a choice: nothing changes
  EXPECT_EQ(s.sortChoice(), 3);
}

TEST_F(Selection, AnAddressEditIsWrittenToItsRecordAndAPastTheEndRecordIsRefused) {
  MergeSelection s("maildata.dbf");
  // Adams is the second record in the file, and comes first by last name.
  const qint64 rec = s.LIST.recNo(1);  // Adams
  std::optional<QStringList> values = s.READADDRESS(rec);
  ASSERT_TRUE(values);
  EXPECT_EQ(values->at(0).trimmed(), QString("Adams"));
  (*values)[0] = "Abbott";
  EXPECT_TRUE(s.WRITEADDRESS(rec, *values));
  // Record 99 lies past the twelve records, so both the read and the write are refused.
  EXPECT_FALSE(s.READADDRESS(99));
  EXPECT_FALSE(s.WRITEADDRESS(99, *values));
  // The list is rebuilt from the table so the edited name shows.
  s.BUILDLISTVIEWITEMS();
  EXPECT_TRUE(column(s.LIST, "LASTNAME").contains("Abbott"));
  s.CLOSE();
  // lastNames counts from 0 and record numbers count from 1, hence rec - 1.
  EXPECT_EQ(lastNames(path("maildata.dbf")).at(int(rec - 1)), QString("Abbott"));
}

TEST_F(Selection, WithoutTheDefaultFileOrItsTemplateThereIsNoTable) {
  QFile::remove(path("maildata.dbf"));
  QFile::remove(path("address.str"));
  MergeSelection s("");
  // With neither file present no table is opened, and the calls below must do nothing.
  EXPECT_FALSE(s.hasTable());
  EXPECT_EQ(s.LIST.count(), 0);
  EXPECT_EQ(s.RECSCOUNT(), 0);
  s.SETSORT(5);
  s.SETSELECTS(true);
  EXPECT_EQ(s.LIST.count(), 0);
}

TEST(OlderSelectionRules, EveryNonEmptyCriterionMustMatch) {
  // Values keep their padding, as stored fields do, so matching must cope with trailing blanks.
  const QMap<QString, QString> smith{{"TYPE", "ACME "}, {"LASTNAME", "SMITH  "}, {"ZIP", "02134-1234"}, {"COMPANY", ""}};
  const auto field = [&](const QString& n) { return smith.value(n); };
  struct Case {
    merge::AddressCriteria c;
    bool listed;
  } cases[] = {{{}, true},
               {{"", "SM", "021", ""}, true},
               {{"", "SM", "9", ""}, false},  // ZIP fails although the last name matches
               {{"", "SMITHS", "", ""}, false},
               {{"", "sm", "", ""}, false},
               {{"AC", "", "", ""}, true},
               {{"", "", "", "G"}, false}};
  // As the cases use them, the slots are type, last name, ZIP and company. An empty slot is
  // ignored, the match is case-sensitive ("sm" fails), a criterion longer than the value fails
  // ("SMITHS"), and any non-empty criterion against an empty field fails ("G").
  for (const Case& c : cases) EXPECT_EQ(merge::LISTIT(c.c, field), c.listed) << c.c.CLLIM.toStdString();
}

TEST(OlderSelectionRules, AnAddressIsCompleteWithANameAnAddressLineCityStateAndZip) {
  const QMap<QString, QString> base{{"LASTNAME", "Lee"}, {"COMPANY", ""}, {"ADDRESS1", "1 Main"},
                                    {"ADDRESS2", ""},    {"CITY", "Oslo"}, {"STATE", "NY"}, {"ZIP", "10001"}};
  const auto valid = [&](const QString& key, const QString& value) {
    QMap<QString, QString> m = base;
    // An empty key leaves the complete base address unchanged.
    if (!key.isEmpty()) m[key] = value;
    return merge::VALIDADDRESS([&](const QString& n) { return m.value(n); });
  };
  EXPECT_TRUE(valid("", ""));
  // A last name of blanks counts as missing, because the company is empty too.
  EXPECT_FALSE(valid("LASTNAME", "  "));
  EXPECT_FALSE(valid("ADDRESS1", ""));
  EXPECT_FALSE(valid("CITY", " "));
  EXPECT_FALSE(valid("STATE", ""));
  EXPECT_FALSE(valid("ZIP", ""));
}
