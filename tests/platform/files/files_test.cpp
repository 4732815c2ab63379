#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/datafolder.h"
#include "files/filespec.h"
#include "files/folderlisting.h"
#include "files/plainfile.h"
#include "files/workfile.h"
#include "support/testutil.h"
#include "support/unprivileged.h"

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

// A listing finds each entry by its exact spelling, also where another spelling of it is
// listed first, and any other spelling as the first entry listed; nothing else.
TEST_F(FilesTest, AListingFindsNamesAsResolveDoes) {
  testutil::writeFile(dir.filePath("Formats.dbf"), "G");
  const FolderListing listing(dataFolder());
  EXPECT_EQ(listing.size(), 5);
  EXPECT_EQ(listing.find("formats.dbf"), "formats.dbf");
  EXPECT_EQ(listing.find("Formats.dbf"), "Formats.dbf");
  const QString first = entryNames(dataFolder()).filter("formats.dbf", Qt::CaseInsensitive).first();
  EXPECT_EQ(listing.find("FORMATS.DBF"), first);
  EXPECT_EQ(listing.find("sample.dbf"), "SAMPLE.DBF");
  EXPECT_EQ(listing.find("assets"), "Assets");
  for (const char* none : {"missing.dbf", "", "SAMPLE.DB", "Assets/FreeSpot.BMP"})
    EXPECT_EQ(listing.find(none), "") << none;
  EXPECT_EQ(FolderListing(dataFolder() + "missing").size(), 0);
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

// A work file is made new: a name that is taken (a copy with the same process number in another
// namespace, a killed run's leftover) is passed over, and the memo file beside a table's shares
// its number. Removing it touches the name only while it is still this work file's.
TEST_F(FilesTest, AWorkFileTakesAFreeNameAndRemovesOnlyItself) {
  const QString target = dir.filePath("t.dbf");
  WorkFile probe;
  ASSERT_TRUE(probe.create(target, "dbf"));
  // The next numbers are taken: the table's by a file, the memo's by a link.
  const QString next = QString(probe.path()).replace(QRegularExpression("-(\\d+)-t\\.dbf$"), "-%1-t.");
  const int n = QRegularExpression("-(\\d+)-t\\.dbf$").match(probe.path()).captured(1).toInt();
  ASSERT_TRUE(testutil::writeFile(next.arg(n + 1) + "dbf", "someone's"));
  ASSERT_EQ(::symlink("t.dbf", QFile::encodeName(next.arg(n + 2) + "dbt").constData()), 0);
  WorkFile work;
  ASSERT_TRUE(work.create(target, "dbf", "dbt")) << work.error().toStdString();
  EXPECT_EQ(work.path(), next.arg(n + 3) + "dbf");
  EXPECT_EQ(work.companionPath(), next.arg(n + 3) + "dbt");
  EXPECT_EQ(testutil::readFile(next.arg(n + 1) + "dbf"), "someone's");
  EXPECT_FALSE(QFileInfo::exists(next.arg(n + 2) + "dbf"));

  // Renamed into place, and its old name taken again by another copy's work file.
  const QString table = work.path(), memo = work.companionPath();
  ASSERT_TRUE(QFile::rename(table, target));
  ASSERT_TRUE(testutil::writeFile(table, "another copy's"));
  work.remove();
  EXPECT_EQ(testutil::readFile(table), "another copy's");
  EXPECT_TRUE(QFileInfo::exists(target));
  EXPECT_FALSE(QFileInfo::exists(memo));
  probe.remove();
  EXPECT_TRUE(work.path().isEmpty() && probe.path().isEmpty());
}

// The sweep removes what nobody holds, and only plain files of a work file's name: a link or a
// pipe named like one stays, and its opening does not wait on the pipe.
TEST_F(FilesTest, TheSweepRemovesOnlyPlainWorkFilesNobodyHolds) {
  WorkFile held;
  ASSERT_TRUE(held.create(dir.filePath("a.pdf"), "pdf"));
  ASSERT_TRUE(testutil::writeFile(dir.filePath(".stn7-1-a.pdf"), "left by a killed run"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath(".stn7-2-a.pdf")).constData(), 0600), 0);
  ASSERT_EQ(::symlink("notes.txt", QFile::encodeName(dir.filePath(".stn7-3-a.pdf")).constData()), 0);
  EXPECT_EQ(removeDeadWorkFiles(dir.path()), QStringList{".stn7-1-a.pdf"});
  EXPECT_TRUE(QFileInfo::exists(held.path()));
  EXPECT_TRUE(QFileInfo(dir.filePath(".stn7-3-a.pdf")).isSymLink());
  EXPECT_EQ(testutil::readFile(dir.filePath("notes.txt")), "T");
  EXPECT_TRUE(QFileInfo::exists(dir.filePath(".stn7-2-a.pdf")));
  const QString name = QFileInfo(held.path()).fileName();
  held.release();
  EXPECT_EQ(removeDeadWorkFiles(dir.path()), QStringList{name});
}

// A copy that may only read a file holds it as surely as one that writes it: what nobody holds
// goes, and a file held either way stays, whether the sweeping copy may write the file or, like
// another user, only read it.
TEST_F(FilesTest, AFileHeldOnlyForReadingIsKeptAsOneHeldForWriting) {
  ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);  // the other user removes there too
  const QString path = dir.filePath(".stn7-9-a.dbf");
  const QString name = QFileInfo(path).fileName();
  for (const int access : {O_RDWR, O_RDONLY}) {
    for (const bool mayWrite : {true, false}) {
      SCOPED_TRACE(QString("held %1, swept by one who may %2")
                       .arg(access == O_RDWR ? "for writing" : "for reading", mayWrite ? "write it" : "only read it")
                       .toStdString());
      ASSERT_TRUE(testutil::writeFile(path, "held"));
      ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);
      auto sweep = [&] {
        return mayWrite ? removeDeadWorkFiles(dir.path()).join(',').toUtf8()
                        : testutil::unprivileged([&] { return removeDeadWorkFiles(dir.path()).join(',').toUtf8(); });
      };
      const int fd = ::open(QFile::encodeName(path).constData(), access | O_CLOEXEC);
      ASSERT_TRUE(fd >= 0 && holdOpenFile(fd));
      EXPECT_EQ(sweep(), "");
      EXPECT_FALSE(removeUnheld(path));
      EXPECT_TRUE(QFileInfo::exists(path));
      ::close(fd);
      EXPECT_EQ(sweep(), name.toUtf8());
      EXPECT_FALSE(QFileInfo::exists(path));
    }
  }
}

// A file is known again by its identity without being held open: the same file under another
// name is it, and neither a copy of it with the same bytes and date nor a link to it is.
TEST_F(FilesTest, AFileIsToldFromAnotherPutInItsPlace) {
  const QString path = dir.filePath("t.dbf"), moved = dir.filePath("u.dbf");
  ASSERT_TRUE(testutil::writeFile(path, "the table"));
  const FileId id = fileIdAt(path);
  ASSERT_TRUE(id.valid());
  EXPECT_TRUE(isFile(path, id));
  ASSERT_TRUE(QFile::rename(path, moved));
  EXPECT_TRUE(isFile(moved, id));
  EXPECT_FALSE(isFile(path, id));
  // Another put in its place, alike in bytes and date.
  ASSERT_TRUE(QFile::copy(moved, path));
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(moved).constData(), &st), 0);
  const timespec times[2] = {st.st_atim, st.st_mtim};
  ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
  EXPECT_FALSE(isFile(path, id));
  ASSERT_TRUE(QFile::remove(path) && QFile::link(moved, path));
  EXPECT_FALSE(isFile(path, id));
  EXPECT_FALSE(fileIdAt(path).valid());
  // Changed where it is.
  ASSERT_TRUE(testutil::writeFile(moved, "the table, changed"));
  EXPECT_FALSE(isFile(moved, id));
}
