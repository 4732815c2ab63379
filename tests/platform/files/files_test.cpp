#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "files/datafolder.h"
#include "files/filespec.h"
#include "support/testutil.h"

using namespace files;

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    setDataFolder(dir.path());
    QDir(dir.path()).mkdir("Assets");
    testutil::writeFile(dir.filePath("formats.dbf"), "F");
    testutil::writeFile(dir.filePath("SAMPLE.DBF"), "S");
    testutil::writeFile(dir.filePath("Assets/FreeSpot.BMP"), "B");
    testutil::writeFile(dir.filePath("notes.txt"), "T");
  }
  QTemporaryDir dir;
};

TEST_F(FilesTest, DataFolderKeepsTrailingSeparator) {
  EXPECT_TRUE(dataFolder().endsWith('/'));
  EXPECT_EQ(dataFolder(), QDir(dir.path()).absolutePath() + "/");
}

TEST_F(FilesTest, NamesResolveExactFirstThenIgnoringCase) {
  struct Case {
    const char* stored;
    const char* expected;  // relative to the data folder
  } cases[] = {
      {"formats.dbf", "formats.dbf"},
      {"Formats.DBF", "formats.dbf"},
      {"sample.dbf", "SAMPLE.DBF"},
      {"assets\\freespot.bmp", "Assets/FreeSpot.BMP"},
      {"ASSETS/FREESPOT.bmp", "Assets/FreeSpot.BMP"},
      {"newfile.dbf", "newfile.dbf"},            // not there: kept as written
      {"assets\\New.bmp", "Assets/New.bmp"},    // existing folder found, new name kept
  };
  for (const Case& c : cases)
    EXPECT_EQ(inDataFolder(c.stored), dataFolder() + c.expected) << c.stored;
}

TEST_F(FilesTest, ExactSpellingWinsOverAnotherCase) {
  testutil::writeFile(dir.filePath("Formats.dbf"), "G");
  EXPECT_EQ(inDataFolder("Formats.dbf"), dataFolder() + "Formats.dbf");
  EXPECT_EQ(inDataFolder("formats.dbf"), dataFolder() + "formats.dbf");
}

TEST_F(FilesTest, EntryNamesListEveryNameOnceAndNothingForAMissingFolder) {
  testutil::writeFile(dir.filePath(".hidden"), "H");
  QStringList names = entryNames(dataFolder());
  names.sort();
  EXPECT_EQ(names, QStringList({".hidden", "Assets", "SAMPLE.DBF", "formats.dbf", "notes.txt"}));
  EXPECT_TRUE(entryNames(dataFolder() + "missing").isEmpty());
}

TEST_F(FilesTest, GlobMatchesIgnoringCase) {
  const QStringList dbfs = glob(dataFolder(), "*.dbf");
  ASSERT_EQ(dbfs.size(), 2);
  EXPECT_TRUE(dbfs[0].endsWith("SAMPLE.DBF"));
  EXPECT_TRUE(dbfs[1].endsWith("formats.dbf"));
  EXPECT_EQ(glob(dataFolder(), "sample.???").size(), 1);
  EXPECT_TRUE(glob(dataFolder() + "missing", "*").isEmpty());
}

TEST_F(FilesTest, FilespecFindsFilesNotFolders) {
  EXPECT_TRUE(FILESPEC(dataFolder() + "Sample.dbf").FIND());
  EXPECT_FALSE(FILESPEC(dataFolder() + "assets").FIND());
  EXPECT_FALSE(FILESPEC(dataFolder() + "nothing.dbf").FIND());
  EXPECT_FALSE(FILESPEC().FIND());
  EXPECT_EQ(FILESPEC(dataFolder() + "sample.dbf").FULLPATH(), dataFolder() + "SAMPLE.DBF");
}

TEST_F(FilesTest, CopyReplacesWholeAndKeepsTime) {
  FILESPEC src(dataFolder() + "formats.dbf");
  QDir(dir.path()).mkdir("backup");
  testutil::writeFile(dir.filePath("backup/formats.dbf"), "old contents");
  ASSERT_TRUE(src.COPY(dataFolder() + "backup"));
  EXPECT_EQ(testutil::readFile(dir.filePath("backup/formats.dbf")), "F");
  FILESPEC copy(dataFolder() + "backup/formats.dbf");
  EXPECT_EQ(copy.DATECHANGED(), src.DATECHANGED());
  EXPECT_EQ(copy.TIMECHANGED(), src.TIMECHANGED());
  EXPECT_FALSE(FILESPEC(dataFolder() + "missing.dbf").COPY(dataFolder() + "backup"));
  EXPECT_FALSE(src.COPY(dataFolder() + "no/such/folder/x.dbf"));
}
