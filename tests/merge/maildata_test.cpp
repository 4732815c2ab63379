/*
 * Tests that MAILDATA opens the address table in the fixture's data folder: the default file and
 * its field descriptions, a switch to the network folder named in the current preferences, and a
 * missing file that is either left alone or made from the template. Each test writes tables with
 * the DataFolder helpers and builds a ScriptedAsker, which records every question put to the user.
 * It then constructs MAILDATA and checks which file and record it reached and what was asked.
 * NETPATH sits on a shared preferences object, so it must be set before construction.
 */
#include <QDir>
#include <QFile>

#include "gui/ask.h"
#include "merge/addressfiles.h"
#include "merge/fixture.h"
#include "merge/maildata.h"

using namespace addresstest;

namespace {
// Gives these tests a suite name of their own while reusing DataFolder's temporary folder and its
// path() helper.
class MailData : public DataFolder {};
}  // namespace

TEST_F(MailData, OpensTheDefaultFileWithItsFieldDescriptions) {
  writeTable(path("maildata.dbf"), {address("Lovelace", "Ada", "FRND", "London", "", "", "555-123-4567")});
  gui::ScriptedAsker asker;
  merge::MAILDATA m;
  ASSERT_TRUE(m.USED());
  EXPECT_TRUE(m.SHARED());
  EXPECT_FALSE(m.READONLY());
  EXPECT_EQ(m.LASTNAME().trimmed(), QString("Lovelace"));
  // TYPE is compared untrimmed, so the trailing blank kept by the stored field is part of the
  // expected value, while LASTNAME is trimmed first.
  EXPECT_EQ(m.TYPE(), QString("FRND "));
  EXPECT_FALSE(m.LIST());
  const auto spec = m.FIELDSPECOF("STATE");
  ASSERT_TRUE(spec);
  EXPECT_EQ(spec->CAPTION(), QString("State"));
  EXPECT_EQ(spec->HELPCONTEXT(), QString("maildata_STATE"));
  EXPECT_EQ(spec->VALTYPE(), 'C');
  EXPECT_EQ(spec->LENGTH(), 2);
  EXPECT_EQ(m.FIELDSPECOF("LIST")->VALTYPE(), 'L');
  // Opening an existing default file puts no question to the user.
  EXPECT_TRUE(asker.asked.empty());
}

TEST_F(MailData, FollowsTheNetworkFolderAndWarnsWhenItHoldsNoLayouts) {
  QDir(dir.path()).mkdir("net");
  QDir(dir.path()).mkdir("empty");
  writeTable(path("net/maildata.dbf"), {address("Networked")});
  writeTable(path("maildata.dbf"), {address("Local")});
  // Only the net folder gets a layout table; the empty folder below gets none, and that is the
  // case that draws the warning.
  db::Table::create(path("net/layout.dbf"), {{"LODE", 'C', 40, 0}});

  gui::ScriptedAsker asker;
  // The trailing slash is kept because the preference is set in that form.
  layouts::CURRENTPREFERENCES().NETPATH = path("net") + "/";
  {
    merge::MAILDATA m;
    // Canonical paths are compared so that relative and absolute spellings of the same file match.
    EXPECT_EQ(QFileInfo(m.FILESPEC()).canonicalFilePath(), QFileInfo(path("net/maildata.dbf")).canonicalFilePath());
    EXPECT_EQ(m.LASTNAME().trimmed(), QString("Networked"));
  }
  EXPECT_TRUE(asker.asked.empty());
  // The list of address files stays the data folder's.
  EXPECT_EQ(merge::ADDRESSFILES(), QStringList({"maildata.dbf"}));

  layouts::CURRENTPREFERENCES().NETPATH = path("empty") + "/";
  // Ok is queued before the constructor asks, so the single warning is answered at once and the
  // local file is used.
  asker.answer(gui::Ok);
  merge::MAILDATA local;
  EXPECT_EQ(local.LASTNAME().trimmed(), QString("Local"));
  ASSERT_EQ(asker.asked.size(), 1u);
  EXPECT_EQ(asker.asked[0].caption, QString("Invalid network path"));
  EXPECT_EQ(asker.asked[0].text, QString("No data files could be found, local data files will be used."));
}

TEST_F(MailData, AMissingFileIsNotReportedOrIsMadeFromTheTemplateWhenAsked) {
  gui::ScriptedAsker asker;
  {
    merge::MAILDATA m;
    EXPECT_FALSE(m.USED());
  }
  EXPECT_TRUE(asker.asked.empty());
  EXPECT_FALSE(QFile::exists(path("maildata.dbf")));

  writeTable(path("address.str"), {address("Template")});
  // With these arguments the missing file is made from the address.str template, unlike the
  // default construction above, which left it absent and reported nothing.
  merge::MAILDATA made(std::nullopt, true, false, std::nullopt, true);
  ASSERT_TRUE(made.USED());
  EXPECT_TRUE(made.MAKEERROR().isEmpty());
  EXPECT_EQ(lastNames(path("maildata.dbf")), QStringList({"Template"}));
  EXPECT_TRUE(asker.asked.empty());
}
