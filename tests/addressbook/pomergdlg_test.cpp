#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QHeaderView>
#include <QTableView>

#include "addressbook/mergelimitdlg.h"
#include "addressbook/pomergdat.h"
#include "addressbook/pomergdlg.h"
#include "addressbook/scripted.h"
#include "addressbook/standinowner.h"
#include "merge/fixture.h"
#include "print/printingdevice.h"
#include "support/testutil.h"

using namespace addresstest;
using addressbook::POMERGDLG;

namespace {

// TYPE FIRSTNAME LASTNAME COMPANY ADDRESS1 ADDRESS2 CITY STATE ZIP PHONE EMAIL
Address row(const QString& last, const QString& address1, const QString& city, const QString& zip,
            const QString& type = "A") {
  return {type, "Al", last, QString(), address1, QString(), city, "NY", zip, QString(), QString()};
}

// Reads LIST from each record in file order, one T or F per record, so "TTFTT" means the third
// record is unmarked. A table that cannot be opened gives "<not open>".
QString marks(const QString& path) {
  db::Table t;
  if (!t.open(path, true, true)) return "<not open>";
  QString out;
  for (qint64 r = 1; r <= t.recCount(); ++r) {
    t.goTo(r);
    out += t.logical("LIST") ? 'T' : 'F';
  }
  return out;
}

// Last names of a table in file order as Debian's dbfread reads it.
QString dbfreadNames(const QString& file) {
  const auto r = testutil::run(testutil::debianPython(),
                               {"-c",
                                "import sys, dbfread\n"
                                "print(','.join(r['LASTNAME'] for r in dbfread.DBF(sys.argv[1])))",
                                file});
  // Error output is appended so that a failing read shows up in the compared string instead of
  // being lost.
  return QString::fromUtf8(r.out).trimmed() + QString::fromUtf8(r.err).trimmed();
}

class OlderSelection : public DataFolder {
 protected:
  void SetUp() override {
    DataFolder::SetUp();
    // Adams lacks a city, Baker lacks an address line, and Smith has type B and a nine-digit ZIP.
    writeTable(path("clients.dbf"), {row("Young", "1 Elm", "York", "10001"), row("Adams", "2 Oak", "", "73301"),
                                     row("Miller", "3 Ash", "Mesa", "85201"), row("Baker", "", "Boston", "02134"),
                                     row("Smith", "5 Fir", "Salem", "02101-1234", "B")});
    owner.OPDEV = &device;
    device.setPdfFile(path("out.pdf"));
  }
  static QStringList browseNames(POMERGDLG& d) {
    QAbstractItemModel* m = d.DATA->BROWSER()->model();
    // Looks up the LASTNAME column by its header. If none is found, c ends at columnCount and
    // every name read is empty.
    int c = 0;
    while (c < m->columnCount() && m->headerData(c, Qt::Horizontal).toString() != "LASTNAME") ++c;
    QStringList out;
    for (int r = 0; r < m->rowCount(); ++r) out << m->index(r, c).data().toString().trimmed();
    return out;
  }
  static void clickRow(POMERGDLG& d, const QString& last) {
    // Pending events are handled first so the browse shows the current rows before the row is
    // looked up.
    QApplication::processEvents();
    const int r = int(browseNames(d).indexOf(last));
    ASSERT_GE(r, 0) << last.toStdString();
    QTableView* v = d.DATA->BROWSER();
    const QModelIndex at = v->model()->index(r, 0);
    // Scrolling first makes visualRect give an on-screen rectangle for the click.
    v->scrollTo(at);
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(at).center());
  }
  QStringList messages() const {
    QStringList out;
    for (const auto& a : asker.asked)
      if (a.kind == "message") out << a.caption + " / " + a.text;
    return out;
  }

  gui::ScriptedAsker asker;
  StandInOwner owner;
  print::PRINTINGDEVICE device;
};

}  // namespace

TEST_F(OlderSelection, OpeningListsEveryRecordInTheFileAndDeselectTakesOneOut) {
  POMERGDLG d(owner, 0, nullptr, "clients.dbf");
  d.show();
  EXPECT_EQ(d.windowTitle(), QString("Address Book selections for mail merge print"));
  EXPECT_EQ(marks(path("clients.dbf")), QString("TTTTT"));
  // The browse lists the names alphabetically, while the table holds them as Young, Adams, Miller,
  // Baker, Smith.
  EXPECT_EQ(browseNames(d), QStringList({"Adams", "Baker", "Miller", "Smith", "Young"}));
  QStringList headers;
  QAbstractItemModel* m = d.DATA->BROWSER()->model();
  for (int c = 0; c < m->columnCount(); ++c) headers << m->headerData(c, Qt::Horizontal).toString();
  EXPECT_EQ(headers.first(), QString("CODE"));
  EXPECT_FALSE(headers.contains("LIST"));
  EXPECT_FALSE(d.CHECKBOX1->isVisible());

  clickRow(d, "Miller");
  // A Cancel to the remove question leaves every mark set.
  asker.answer(gui::Cancel);
  click(d.PUSHBUTTON2);
  EXPECT_EQ(marks(path("clients.dbf")), QString("TTTTT"));
  clickRow(d, "Miller");
  asker.answer(gui::Ok);
  click(d.PUSHBUTTON2);
  EXPECT_EQ(messages().last(), QString("Temporally remove selected item? / Remove this item from list until the next sort."));
  // Miller is the third record in the file, so the third mark is cleared and Miller leaves the
  // browse.
  EXPECT_EQ(marks(path("clients.dbf")), QString("TTFTT"));
  EXPECT_EQ(browseNames(d), QStringList({"Adams", "Baker", "Smith", "Young"}));
}

TEST_F(OlderSelection, PrintWritesOnlyTheListedCompleteAddressesAndHandsExactlyThoseToTheRun) {
  POMERGDLG d(owner, 0, nullptr, "clients.dbf");
  d.show();
  clickRow(d, "Young");
  asker.answer(gui::Ok);
  click(d.PUSHBUTTON2);  // Young out

  asker.answer(1);  // printer setup
  click(d.PUSHBUTTON6);
  // Adams has no city, Baker no address line, Young is not listed.
  EXPECT_EQ(dbfreadNames(path("merge.dbf")), QString("Miller,Smith"));
  ASSERT_EQ(owner.prints.size(), 1u);
  EXPECT_FALSE(owner.prints[0].list);
  EXPECT_EQ(owner.prints[0].NCARDS, 2);
  EXPECT_EQ(owner.prints[0].lastNames, QStringList({"Miller", "Smith"}));
  EXPECT_EQ(d.NCARDS, 2);
  // RESULT is 1 after a merge print, 2 after a list print, and 0 after PUSHBUTTON7 closes the
  // dialog.
  EXPECT_EQ(d.RESULT(), 1);
  EXPECT_EQ(browseNames(d), QStringList({"Adams", "Baker", "Miller", "Smith"})) << "the listing is as before";

  asker.answer(1);
  click(d.PUSHBUTTON3);
  ASSERT_EQ(owner.prints.size(), 2u);
  EXPECT_TRUE(owner.prints[1].list);
  EXPECT_EQ(d.RESULT(), 2);
  click(d.PUSHBUTTON7);
  EXPECT_EQ(d.RESULT(), 0);
  EXPECT_FALSE(d.isVisible());
}

TEST_F(OlderSelection, CriteriaMustAllMatchAndRemarkEveryRecordSoADeselectedOneComesBack) {
  POMERGDLG d(owner, 0, nullptr, "clients.dbf");
  d.show();
  clickRow(d, "Smith");
  asker.answer(gui::Ok);
  click(d.PUSHBUTTON2);
  ASSERT_EQ(marks(path("clients.dbf")), QString("TTTTF"));
  asker.answerDialog(acting<addressbook::MERGELIMITDLG>([](addressbook::MERGELIMITDLG& c) {
    // Smith alone passes both the name and the ZIP criteria; Baker passes only the ZIP one.
    QTest::keyClicks(c.SINGLELINEEDIT2, "S");
    c.SINGLELINEEDIT3->setFocus();
    c.SINGLELINEEDIT3->setCursorPosition(0);
    QTest::keyClicks(c.SINGLELINEEDIT3, "021");
    click(c.PUSHBUTTON1);
  }));
  // Select re-marks every record from the criteria, so the deselected Smith comes back while the
  // other four are unmarked.
  click(d.PUSHBUTTON1);
  EXPECT_EQ(marks(path("clients.dbf")), QString("FFFFT"));  // Baker's ZIP matches but not the name
  EXPECT_EQ(browseNames(d), QStringList({"Smith"}));

  asker.answerDialog(acting<addressbook::MERGELIMITDLG>([](addressbook::MERGELIMITDLG& c) {
    c.SINGLELINEEDIT2->clear();
    c.SINGLELINEEDIT3->clear();
    QTest::keyClicks(c.SINGLELINEEDIT1, "Z");
    click(c.PUSHBUTTON1);
  }));
  click(d.PUSHBUTTON1);
  // With only edit 1 holding "Z", no record passes and every mark is cleared.
  EXPECT_EQ(marks(path("clients.dbf")), QString("FFFFF"));
  // The Ok answers the no-selection message that stops the print.
  asker.answer(1).answer(gui::Ok);
  click(d.PUSHBUTTON6);
  EXPECT_EQ(messages().last(), QString("No addresses selected / An address item must be selected to continue print job."));
  EXPECT_TRUE(owner.prints.empty());
}

TEST_F(OlderSelection, AMergeCopyThatCannotBeWrittenPrintsNothingAndSaysSo) {
  POMERGDLG d(owner, 0, nullptr, "clients.dbf");
  d.show();
  // Another user holds the previous merge copy open: it cannot be replaced.
  writeTable(path("merge.dbf"), {row("Old", "1 Elm", "York", "10001")});
  // The test keeps this handle open through the print.
  db::Table holder;
  ASSERT_TRUE(holder.open(path("merge.dbf"), true, true));
  asker.answer(1).answer(gui::Ok);
  click(d.PUSHBUTTON6);
  EXPECT_TRUE(owner.prints.empty()) << "no stale count or old addresses are printed";
  ASSERT_FALSE(messages().isEmpty());
  EXPECT_TRUE(messages().last().startsWith("Merge print / The addresses could not be copied to merge.dbf."))
      << messages().last().toStdString();
  // NCARDS stays 0 rather than carrying a count for cards that were never written.
  EXPECT_EQ(d.NCARDS, 0);
}

TEST_F(OlderSelection, SortChoicesOrderTheBrowse) {
  POMERGDLG d(owner, 0, nullptr, "clients.dbf");
  d.show();
  d.COMBOBOX1->setFocus();
  // Four steps up reach the first entry, which shows the browse in file order.
  for (int i = 0; i < 4; ++i) QTest::keyClick(d.COMBOBOX1, Qt::Key_Up);  // "<none>"
  EXPECT_EQ(d.CSPAR1, QString("<none>"));
  EXPECT_EQ(browseNames(d), QStringList({"Young", "Adams", "Miller", "Baker", "Smith"}));
  QTest::keyClick(d.COMBOBOX1, Qt::Key_Down);  // CITY
  // By CITY, Adams with an empty city sorts first, then Boston, Mesa, Salem and York.
  EXPECT_EQ(browseNames(d), QStringList({"Adams", "Baker", "Miller", "Smith", "Young"}));
  // Sorting by a field leaves an esort.ntx index in the data folder.
  EXPECT_TRUE(QFile::exists(path("esort.ntx")));
}
