#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>
#include <unistd.h>

#include "files/workfile.h"
#include "merge/addressfiles.h"
#include "merge/fixture.h"
#include "support/testutil.h"

using namespace addresstest;

namespace {

class AddressFiles : public DataFolder {
 protected:
  QStringList folder() const {
    QStringList names = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    return names;
  }
};

// Renames the first field as it is stored in the header, which the engine always writes in upper case.
void storeFirstFieldName(const QString& path, const QByteArray& name) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  f.seek(32);
  QByteArray bytes = name;
  bytes.append(QByteArray(11 - name.size(), '\0'));
  f.write(bytes);
}

}  // namespace

TEST_F(AddressFiles, OnlyTablesNamedDbfWithTheTwelveAddressFieldsAreAddressFiles) {
  writeTable(path("a.dbf"), {address("Avery")});
  writeTable(path("b.dbf"), {});
  storeFirstFieldName(path("b.dbf"), "type");
  writeTable(path("Types.dbf"), {});
  storeFirstFieldName(path("Types.dbf"), "TYPES");
  db::Structure eleven = merge::ADDRESSSTRUCTURE();
  eleven.erase(eleven.begin() + 5);
  writeTable(path("c.dbf"), {}, {}, eleven);
  db::Structure thirteen = merge::ADDRESSSTRUCTURE();
  thirteen.insert(thirteen.begin() + 3, {"EXTRA", 'N', 4, 0});
  writeTable(path("e.dbf"), {}, {}, thirteen);
  // Other middle fields: an editor would write text over numbers, so it is no address file.
  db::Structure other{{"TYPE", 'C', 1, 0}};
  for (int i = 2; i <= 11; ++i) other.push_back({QStringLiteral("F%1").arg(i), 'N', 3, 0});
  other.push_back({"LIST", 'L', 1, 0});
  writeTable(path("d.dbf"), {}, {}, other);
  writeTable(path("address.str"), {});
  writeTable(path("SAMPLE.DBF"), {address("Sample")});
  testutil::writeFile(path("garbage.dbf"), QByteArray(200, 'x'));

  QStringList listed = merge::ADDRESSFILES();
  listed.sort(Qt::CaseInsensitive);
  EXPECT_EQ(listed, QStringList({"a.dbf", "SAMPLE.DBF"}));
  // Listing opened nothing for writing: the files are byte for byte as they were.
  EXPECT_EQ(testutil::readFile(path("garbage.dbf")), QByteArray(200, 'x'));
}

TEST_F(AddressFiles, TypedNamesBecomeFileNamesOfTheDataFolder) {
  const struct {
    const char* typed;
    const char* name;
    bool valid;
  } cases[] = {
      {"clients", "clients.dbf", true},       {"Clients.DBF", "Clients.DBF", true},
      {"list.txt", "list.txt.dbf", true},     {"  spaced  ", "spaced.dbf", true},
      {"x.Dbf", "x.Dbf", true},               {"", ".dbf", true},
      {"../outside", "../outside.dbf", false}, {"sub/inside", "sub/inside.dbf", false},
      {"c:\\other", "c:\\other.dbf", false},   {"..", "...dbf", false},
  };
  for (const auto& c : cases) {
    const QString name = merge::NEWFILENAME(QString::fromLatin1(c.typed));
    EXPECT_EQ(name, QString::fromLatin1(c.name)) << c.typed;
    EXPECT_EQ(merge::VALIDFILENAME(name), c.valid) << c.typed;
  }
  EXPECT_FALSE(merge::VALIDFILENAME(QString()));
}

TEST_F(AddressFiles, MakingCopiesUndeletedRecordsAndNeverReplacesAFile) {
  writeTable(path("source.dbf"), {address("Kept"), address("Gone"), address("Also kept")}, {2});
  QString error;
  ASSERT_TRUE(merge::MAKEADDRESSFILE("copy.dbf", path("source.dbf"), &error)) << error.toStdString();
  EXPECT_EQ(lastNames(path("copy.dbf")), QStringList({"Kept", "Also kept"}));

  // A name that exists in any letter case is refused and the file stays as it was.
  const QByteArray before = testutil::readFile(path("copy.dbf"));
  EXPECT_FALSE(merge::MAKEADDRESSFILE("COPY.DBF", merge::TEMPLATEPATH(), &error));
  EXPECT_EQ(testutil::readFile(path("copy.dbf")), before);

  // A missing template or a source that is no address file makes nothing.
  EXPECT_FALSE(merge::MAKEADDRESSFILE("new.dbf", merge::TEMPLATEPATH(), &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_FALSE(merge::MAKEADDRESSFILE("new.dbf", path("layout.dbf"), &error));
  EXPECT_FALSE(merge::MAKEADDRESSFILE("../escape.dbf", path("source.dbf"), &error));
  EXPECT_FALSE(QFile::exists(path("new.dbf")));
  EXPECT_FALSE(QFile::exists(QFileInfo(dir.path()).absolutePath() + "/escape.dbf"));
  // No temporary is left behind.
  EXPECT_EQ(folder(), QStringList({"copy.dbf", "layout.dbf", "source.dbf"}));
}

TEST_F(AddressFiles, RenameAndEraseTouchOnlyTheirFileAndNeverOneInUse) {
  writeTable(path("a.dbf"), {address("Avery")});
  writeTable(path("B.dbf"), {address("Baker")});
  const QByteArray b = testutil::readFile(path("B.dbf"));
  QString error;
  for (const char* taken : {"B.dbf", "b.DBF", "../a.dbf", "sub/a.dbf", ""}) {
    EXPECT_FALSE(merge::RENAMEADDRESSFILE("a.dbf", QString::fromLatin1(taken), &error)) << taken;
    EXPECT_FALSE(error.isEmpty()) << taken;
  }
  EXPECT_EQ(testutil::readFile(path("B.dbf")), b);
  EXPECT_TRUE(QFile::exists(path("a.dbf")));

  {
    // Another handle, as another workstation holds it: neither renamed nor erased.
    db::Table other;
    ASSERT_TRUE(other.open(path("a.dbf"), true, false));
    EXPECT_FALSE(merge::RENAMEADDRESSFILE("a.dbf", "c.dbf", &error));
    EXPECT_FALSE(merge::ERASEADDRESSFILE("a.dbf"));
    EXPECT_TRUE(QFile::exists(path("a.dbf")));
  }
  ASSERT_TRUE(merge::RENAMEADDRESSFILE("A.DBF", "c.dbf", &error)) << error.toStdString();
  ASSERT_TRUE(merge::RENAMEADDRESSFILE("c.dbf", "C.dbf", &error)) << error.toStdString();
  EXPECT_EQ(folder(), QStringList({"B.dbf", "C.dbf", "layout.dbf"}));
  EXPECT_EQ(lastNames(path("C.dbf")), QStringList({"Avery"}));

  EXPECT_FALSE(merge::ERASEADDRESSFILE("missing.dbf"));
  EXPECT_TRUE(merge::ERASEADDRESSFILE("c.DBF"));
  EXPECT_EQ(folder(), QStringList({"B.dbf", "layout.dbf"}));
}

// A Copy to killed at a write part-way, early or late, leaves only work files, which no list
// shows, and the next start's sweep of the data folder takes them away: the folder is as it was. The child dies at
// the write that crosses a file size limit, as a kill would stop it there.
TEST_F(AddressFiles, ACopyKilledPartWayLeavesNothingAfterTheNextStart) {
  std::vector<Address> rows;
  for (int i = 0; i < 300; ++i) rows.push_back(address(QStringLiteral("Name%1").arg(i)));
  writeTable(path("source.dbf"), rows);
  const QStringList before = folder();
  const qint64 whole = testutil::readFile(path("source.dbf")).size();
  for (const qint64 limit : {qint64(0), qint64(417), whole / 2, whole - 1}) {
    ASSERT_TRUE(testutil::killedAtFileSize(limit, [this] { merge::MAKEADDRESSFILE("copy.dbf", path("source.dbf")); }))
        << limit;
    EXPECT_NE(folder(), before) << limit;
    EXPECT_EQ(merge::ADDRESSFILES(), QStringList{"source.dbf"}) << limit;  // no work file is listed
    EXPECT_FALSE(files::removeDeadWorkFiles(files::dataFolder()).isEmpty()) << limit;
    EXPECT_EQ(folder(), before) << limit;
  }
  // Let run, the copy is made whole and nothing else is left.
  QString error;
  ASSERT_TRUE(merge::MAKEADDRESSFILE("copy.dbf", path("source.dbf"), &error)) << error.toStdString();
  EXPECT_EQ(testutil::readFile(path("copy.dbf")), testutil::readFile(path("source.dbf")));
  QStringList made = before;
  made << "copy.dbf";
  made.sort();
  EXPECT_EQ(folder(), made);
}

// A pipe put at the name of the work file that Copy to and New address book write the new file
// into, after it was made: the job writes only through the work file's own descriptor, so it
// never waits on the pipe. It refuses, saying the new file was taken away, and puts nothing in
// place. Run in a process of its own, so a job that hangs fails the test instead of stopping it.
TEST_F(AddressFiles, APipePutAtTheWorkFilesNameIsRefusedWithoutWaitingOnIt) {
  writeTable(path("source.dbf"), {address("Kept")});
  writeTable(merge::TEMPLATEPATH(), {});
  const QStringList before = folder();
  for (const QString& source : {path("source.dbf"), merge::TEMPLATEPATH()}) {
    SCOPED_TRACE(source.toStdString());
    const QString result = testutil::textFromChild(
        [&] {
          bool piped = false;
          files::setWorkFileMadeHook([&](const QString& work) {
            if (!piped && QFileInfo(work).fileName().contains("-copy."))
              piped = QFile::remove(work) && ::mkfifo(QFile::encodeName(work).constData(), 0600) == 0;
          });
          QString error;
          const bool made = merge::MAKEADDRESSFILE("copy.dbf", source, &error);
          return QString(piped ? "" : "no pipe was put: ") + (made ? "made" : error);
        },
        30000);
    EXPECT_EQ(result, path("copy.dbf") + " was not written: its new file was taken away while it was written");
    // Nothing is left but the pipe, which is not the job's to remove.
    EXPECT_EQ(folder(), before);
    for (const QString& pipe : QDir(dir.path()).entryList({".stn*"}, QDir::System | QDir::Hidden))
      QFile::remove(path(pipe));
  }
}
