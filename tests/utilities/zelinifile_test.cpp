/*
 * Checks ZELINIFILE profile handling: reading without rewriting, creating missing entries with
 * their default, keeping each file's own encoding, refusing names and values that would break a
 * line, and keeping every entry when two writers run at once. It then checks the windows-profile
 * variant ZELWININIFILE, and, for ZELINIFILE and ZELREGISTRY alike, that a failed write leaves the
 * old file whole and that a name holding no readable file is refused with its reason.
 * TwoWritersLoseNoEntry runs this same test binary twice as child processes filtered to
 * IniChild.WritesItsEntries, which skips itself unless the environment names a file. Tests that
 * move the registry file or the windows folder set them back at their end.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "support/testutil.h"
#include "support/unprivileged.h"
#include "utilities/zelinifile.h"
#include "utilities/zelwininifile.h"

using namespace utilities;

TEST(ZelIniFile, ReadingNeverRewritesTheFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath("app.ini");
  QByteArray text = "; settings of the test\r\n[Main]\r\n";
  // The 46 Entry lines plus Quoted, Number, Long and Spaced make the 50 names GETENTRIES must
  // find; the Entry lines carry two trailing blanks that reading must drop.
  for (int i = 0; i < 46; ++i) text += "Entry" + QByteArray::number(i) + " = value " + QByteArray::number(i) + "  \r\n";
  text += "Quoted=\"  keep my quotes  \"\r\n";
  text += "Number=abc\r\n";
  // A 3000-byte value checks that long lines are read whole.
  text += "Long=" + QByteArray(3000, 'L') + "\r\n";
  text += "  Spaced   =   x y   \r\n";
  text += "\r\n[Other]\r\n; a comment kept\r\nk=v\r\n";
  ASSERT_TRUE(testutil::writeFile(path, text));

  ZELINIFILE ini(path);
  const QStringList names = ini.GETENTRIES("main");
  ASSERT_EQ(names.size(), 50);
  // Every read path runs before the byte-for-byte comparison, so a rewrite by any of them would
  // show there.
  for (const QString& name : names) ini.GETSTRING("Main", name);
  ini.GETSECTION("MAIN");
  // A value that is not a number reads as 0, not as the default: "abc" and "value 3" both give 0.
  EXPECT_EQ(ini.GETINT("Main", "Number", 5), 0);
  EXPECT_EQ(ini.GETINT("Main", "Entry3", 5), 0);
  EXPECT_EQ(testutil::readFile(path), text);  // byte for byte

  EXPECT_EQ(ini.GETSTRING("Main", "Quoted"), "  keep my quotes");  // quotes gone, trailing blanks trimmed
  EXPECT_EQ(ini.GETSTRING("Main", "Long").size(), 3000);
  // Section and entry names match without regard to case, and blanks around both the name and the
  // value are dropped.
  EXPECT_EQ(ini.GETSTRING("main", "spaced"), "x y");
  EXPECT_EQ(ini.GETSTRING("Main", "Entry7"), "value 7");
  EXPECT_EQ(ini.GETSECTIONS(), (QStringList{"Main", "Other"}));
  const ValueArray other = ini.GETSECTION("Other");
  ASSERT_EQ(other.size(), 1);
  // Each entry of GETSECTION is an array whose element 1 holds the value.
  EXPECT_EQ(other[0].toArray()->at(1).text(), "v");
}

TEST(ZelIniFile, MissingEntriesAreCreatedWithTheirDefault) {
  QTemporaryDir dir;
  const QString path = dir.filePath("sub/new.ini");
  ZELINIFILE ini(path);
  // FILENAME is the bare file name and FULLPATH the path as given; the sub folder does not exist
  // yet.
  EXPECT_EQ(ini.FILENAME(), "new.ini");
  EXPECT_EQ(ini.FULLPATH(), path);

  // Reading a missing entry writes it with its default, creating the folder, the file and a new
  // [S] section in CR LF lines.
  EXPECT_EQ(ini.GETINT("S", "entry", 5), 5);
  EXPECT_EQ(testutil::readFile(path), "[S]\r\nentry=5\r\n");
  EXPECT_EQ(ini.GETSTRING("S", "blank"), "");
  // The default is trimmed before it is stored and returned: "dflt  " becomes "dflt".
  EXPECT_EQ(ini.GETSTRING("S", "given", QStringLiteral("dflt  ")), "dflt");
  EXPECT_EQ(testutil::readFile(path), "[S]\r\nentry=5\r\nblank=\r\ngiven=dflt\r\n");

  ini.WRITEINT("S", "neg", -12);
  EXPECT_EQ(ini.GETSTRING("S", "neg"), "-12");
  EXPECT_EQ(ini.GETINT("S", "neg"), -12);
  ini.WRITESTRING("T", "x", "1");
  // Writing an existing entry replaces its value.
  ini.WRITESTRING("S", "given", "again");
  EXPECT_EQ(ini.GETSTRING("S", "given"), "again");

  ini.DELETEENTRY("S", "blank");
  EXPECT_FALSE(ini.GETENTRIES("S").contains("blank"));
  ini.DELETESECTION("T");
  EXPECT_EQ(ini.GETSECTIONS(), QStringList{"S"});

  // Typed values and byte buffers of the store base.
  ini.WRITEVALUE("V", "on", Value(true));
  // GETVALUE converts the stored text to the default's type: lower-case .t. counts as true, while
  // "yes" gives false.
  EXPECT_TRUE(ini.GETVALUE("V", "on", Value(false)).toLogic());
  ini.WRITESTRING("V", "lower", ".t.");
  EXPECT_TRUE(ini.GETVALUE("V", "lower", Value(false)).toLogic());
  ini.WRITESTRING("V", "yes", "yes");
  EXPECT_FALSE(ini.GETVALUE("V", "yes", Value(true)).toLogic());
  EXPECT_EQ(ini.GETVALUE("V", "count", Value(42)).toInt(), 42);
  // A fourth argument overrides the default's type: 7, the text code of Value::type(), returns "7"
  // as text, while 5, the array code, gives nil for a logical entry.
  EXPECT_EQ(ini.GETVALUE("V", "count2", Value(7), 7).text(), "7");
  EXPECT_TRUE(ini.GETVALUE("V", "on", Value(1), 5).isNil());
  ini.WRITEVALUE("V", "day", Value(QDate(2024, 2, 29)));
  // Dates are stored as eight digits in year, month, day order and read back into a date.
  EXPECT_EQ(ini.GETSTRING("V", "day"), "20240229");
  EXPECT_EQ(ini.GETVALUE("V", "day", Value(QDate())).toDate(), QDate(2024, 2, 29));

  const unsigned char bytes[] = {0x01, 0xAB, 0xFF};
  ini.WRITEBINARY("B", "buf", bytes, 3);
  // WRITEBINARY stores two upper-case hex digits per byte.
  EXPECT_EQ(ini.GETSTRING("B", "buf"), "01ABFF");
  unsigned char back[4] = {9, 9, 9, 9};
  // GETBINARY returns the hex text, fills the buffer from it, and zeroes the byte after the three
  // it decoded, overwriting the 9 placed there.
  EXPECT_EQ(ini.GETBINARY("B", "buf", back, 4), "01ABFF");
  EXPECT_EQ(back[0], 0x01);
  EXPECT_EQ(back[1], 0xAB);
  EXPECT_EQ(back[2], 0xFF);
  EXPECT_EQ(back[3], 0);
  ini.WRITEBINARY("B", "none", bytes, 0);
  // A zero-length buffer writes an empty value, so the default "x" is not used.
  EXPECT_EQ(ini.GETSTRING("B", "none", QStringLiteral("x")), "");
}

TEST(ZelIniFile, EachFileIsReadAndWrittenInItsOwnEncoding) {
  QTemporaryDir dir;
  const QByteArray bom = "\xEF\xBB\xBF";
  // Each file is written back in the encoding its existing bytes were read in: UTF-8 stays UTF-8,
  // with a byte-order mark kept where there was one, and the Windows-1252 file stays single-byte.
  struct Case {
    const char* what;
    QByteArray before;
    bool tokyoFits;  // whether "東京" can be written into it
    QByteArray after;   // the file after writing Zoë (and 東京 when it fits)
  } cases[] = {
      {"UTF-8", "[Main]\r\nname=J\xC3\xBCrgen\r\n", true,
       "[Main]\r\nname=J\xC3\xBCrgen\r\nnew=Zo\xC3\xAB\r\ncity=\xE6\x9D\xB1\xE4\xBA\xAC\r\n"},
      {"UTF-8 with a byte-order mark", bom + "[Main]\r\nname=J\xC3\xBCrgen\r\n", true,
       bom + "[Main]\r\nname=J\xC3\xBCrgen\r\nnew=Zo\xC3\xAB\r\ncity=\xE6\x9D\xB1\xE4\xBA\xAC\r\n"},
      {"Windows-1252", "[Main]\r\nname=J\xFCrgen\r\n", false, "[Main]\r\nname=J\xFCrgen\r\nnew=Zo\xEB\r\n"},
  };
  for (const Case& c : cases) {
    const QString path = dir.filePath(QString::fromLatin1(c.what) + ".ini");
    ASSERT_TRUE(testutil::writeFile(path, c.before));
    ZELINIFILE ini(path);
    EXPECT_EQ(ini.GETSTRING("Main", "name", QStringLiteral("default")), "Jürgen") << c.what;
    EXPECT_EQ(ini.GETSECTIONS(), QStringList{"Main"}) << c.what;
    EXPECT_TRUE(ini.WRITESTRING("Main", "new", "Zoë")) << c.what;
    // A text the file's encoding cannot hold is refused with lastError set, and the file stays as
    // the Zoë write left it.
    EXPECT_EQ(ini.WRITESTRING("Main", "city", "東京"), c.tokyoFits) << c.what;
    EXPECT_EQ(ini.lastError().isEmpty(), c.tokyoFits) << c.what;
    EXPECT_EQ(testutil::readFile(path), c.after) << c.what;
    EXPECT_EQ(ini.GETSTRING("Main", "new"), "Zoë") << c.what;
  }
  // A new file is UTF-8.
  ZELINIFILE fresh(dir.filePath("new.ini"));
  // A file that does not exist yet is written in UTF-8 without a byte-order mark.
  ASSERT_TRUE(fresh.WRITESTRING("Orte", "Stadt", "Москва"));
  EXPECT_EQ(testutil::readFile(dir.filePath("new.ini")), "[Orte]\r\nStadt=\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0\r\n");
  EXPECT_EQ(fresh.GETSTRING("orte", "stadt"), "Москва");
}

TEST(ZelIniFile, NamesAndValuesThatWouldBreakTheirLineAreRefused) {
  QTemporaryDir dir;
  const QString path = dir.filePath("safe.ini");
  const QByteArray text = "[A]\r\nnote=kept\r\n";
  ASSERT_TRUE(testutil::writeFile(path, text));
  ZELINIFILE ini(path);
  // Each of these writes would add or cut a line: a CR or LF anywhere, an = in an entry name, an
  // entry name starting with [ or ;, a blank entry name, or a section containing CR LF or ].
  const struct {
    QString section, entry, value;
  } refused[] = {
      {"A", "note", "first line\r\n[Evil]\r\nk=2"},
      {"A", "note", "a\nb"},
      {"A", "a=b", "c"},
      {"A", "two\nlines", "x"},
      {"A", "[Evil]", "x"},
      {"A", ";hidden", "x"},
      {"A", "  ", "x"},
      {"B\r\n[Evil", "k", "v"},
      {"B]x", "k", "v"},
  };
  for (const auto& r : refused) {
    EXPECT_FALSE(ini.WRITESTRING(r.section, r.entry, r.value)) << r.entry.toStdString() << r.value.toStdString();
    EXPECT_FALSE(ini.lastError().isEmpty());
  }
  // DELETEENTRY checks the section name the same way and refuses one containing a newline.
  EXPECT_FALSE(ini.DELETEENTRY("A\nB", "note"));
  EXPECT_EQ(testutil::readFile(path), text);
  EXPECT_EQ(ini.GETSECTIONS(), QStringList{"A"});
  EXPECT_TRUE(ini.WRITESTRING("A", "note", "a = b; [c]"));  // "=" and brackets are fine in a value
  EXPECT_EQ(ini.GETSTRING("A", "note"), "a = b; [c]");
  EXPECT_TRUE(ini.lastError().isEmpty());
}

TEST(ZelIniFile, NamesWithWhiteSpaceAtTheirEdgesOrAnEmptySectionAreRefusedAndReadsWriteNothing) {
  QTemporaryDir dir;
  const QString path = dir.filePath("edges.ini");
  const QByteArray text = "[Main]\r\npw=secret\r\nk=v\r\n";
  ASSERT_TRUE(testutil::writeFile(path, text));
  ZELINIFILE ini(path);
  // White space at either edge of a name, including no-break space and the Unicode line and
  // paragraph separators, and an empty or blank section are refused; a read of such a name must
  // give the default rather than match the value of the trimmed name.
  const struct {
    QString section, entry;
  } refused[] = {
      {" Main", "pw"}, {"Main ", "pw"}, {"\tMain", "pw"}, {"", "pw"}, {"  ", "pw"},
      {"Main", " pw"}, {"Main", "pw "}, {"Main", QStringLiteral("k\u2028")}, {"Main", QStringLiteral("\u00A0k")},
      {QStringLiteral("Main\u00A0"), "k"}, {QStringLiteral("\u2029Main"), "k"},
  };
  for (const auto& r : refused) {
    const std::string name = (r.section + '/' + r.entry).toStdString();
    EXPECT_FALSE(ini.WRITESTRING(r.section, r.entry, "other")) << name;
    EXPECT_FALSE(ini.lastError().isEmpty()) << name;
    EXPECT_FALSE(ini.DELETEENTRY(r.section, r.entry)) << name;
    EXPECT_EQ(ini.GETSTRING(r.section, r.entry, QStringLiteral("dflt")), "dflt") << name;  // never another's value
    EXPECT_EQ(ini.GETINT(r.section, r.entry, 7), 7) << name;
    // Even a read records in lastError why the name was refused.
    EXPECT_FALSE(ini.lastError().isEmpty()) << name;
  }
  EXPECT_FALSE(ini.DELETESECTION(" Main"));
  EXPECT_FALSE(ini.DELETESECTION(""));
  EXPECT_EQ(testutil::readFile(path), text);  // no line added, none changed
  EXPECT_EQ(ini.GETSTRING("Main", "pw"), "secret");
  // White space inside a name is kept, and matching still ignores case.
  EXPECT_TRUE(ini.WRITESTRING("Main", "p w", "inner blanks are fine"));
  EXPECT_EQ(ini.GETSTRING("main", "P W"), "inner blanks are fine");
}

TEST(ZelIniFile, AByteOrderMarkHidesNoSectionAndNoLockFileIsLeft) {
  QTemporaryDir dir;
  const QString path = dir.filePath("user.ini");
  const QByteArray text = "\xEF\xBB\xBF[Main]\r\nName=Mine\r\n";
  ASSERT_TRUE(testutil::writeFile(path, text));
  ZELINIFILE ini(path);
  EXPECT_EQ(ini.GETSTRING("Main", "Name", QStringLiteral("default")), "Mine");
  EXPECT_EQ(testutil::readFile(path), text);  // no second [Main] with the default
  EXPECT_TRUE(ini.WRITESTRING("Main", "Name", "Changed"));
  // Deleting an entry from a missing section succeeds without changing the file.
  EXPECT_TRUE(ini.DELETEENTRY("Missing", "x"));
  EXPECT_TRUE(ZELINIFILE(dir.filePath("other.ini")).DELETESECTION("None"));  // nothing to write: no file made
  EXPECT_EQ(testutil::readFile(path), "\xEF\xBB\xBF[Main]\r\nName=Changed\r\n");
  // Hidden files are listed too, so a lock file left behind would show up next to user.ini.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"user.ini"});
}

// Run by TwoWritersLoseNoEntry in two child processes at once.
TEST(IniChild, WritesItsEntries) {
  const QByteArray file = qgetenv("STN_INI_CHILD_FILE");
  // Skipped when it runs as part of the normal suite.
  if (file.isEmpty()) GTEST_SKIP() << "runs only as a child process";
  const QString prefix = QString::fromLocal8Bit(qgetenv("STN_INI_CHILD_PREFIX"));
  ZELINIFILE ini(QString::fromLocal8Bit(file));
  // Each child writes 60 entries; with two prefixes the parent expects 120 in all.
  for (int i = 0; i < 60; ++i) ASSERT_TRUE(ini.WRITEINT("Load", prefix + QString::number(i), i));
}

TEST(ZelIniFile, TwoWritersLoseNoEntry) {
  QTemporaryDir dir;
  const QString file = dir.filePath("shared.ini");
  // The path of the running test binary, resolved through /proc, so the children run the same
  // build.
  const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
  QList<QProcess*> children;
  for (const char* prefix : {"P", "Q"}) {
    auto* p = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("STN_INI_CHILD_FILE", file);
    env.insert("STN_INI_CHILD_PREFIX", prefix);
    p->setProcessEnvironment(env);
    // The filter makes each child run only IniChild.WritesItsEntries, each with its own prefix, P
    // or Q.
    p->start(self, {"--gtest_filter=IniChild.WritesItsEntries"});
    children << p;
  }
  for (QProcess* p : children) {
    // Each child gets two minutes, and a failing child's output is printed with its exit code.
    EXPECT_TRUE(p->waitForFinished(120000));
    EXPECT_EQ(p->exitCode(), 0) << p->readAll().toStdString();
    delete p;
  }
  ZELINIFILE ini(file);
  EXPECT_EQ(ini.GETENTRIES("Load").size(), 120);
  // The last entry of the Q child can still be read, so that writer's final write survived the
  // other writer.
  EXPECT_EQ(ini.GETINT("Load", "Q59", -1), 59);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"shared.ini"});
}

TEST(ZelWinIniFile, ReadsNeverWrite) {
  QTemporaryDir dir;
  const QString keep = ZELWININIFILE::folder();
  // setFolder changes where ZELWININIFILE looks, so the old folder is saved here and put back at
  // the end.
  ZELWININIFILE::setFolder(dir.path());
  ASSERT_TRUE(testutil::writeFile(dir.filePath("win.ini"), "[windows]\r\nbig=4294967295\r\ntrail=abc   \r\n"));
  ZELWININIFILE win;
  EXPECT_EQ(win.FULLPATH(), dir.filePath("win.ini"));
  // Unlike ZELINIFILE, a missing entry returns the default without being written, as the byte
  // comparison below checks.
  EXPECT_EQ(win.GETINT("windows", "missing", 5), 5);
  // GETINT is wider than 32 bits here: 4294967295 comes back whole.
  EXPECT_EQ(win.GETINT("windows", "big"), 4294967295LL);
  EXPECT_EQ(win.GETSTRING("windows", "trail"), "abc");
  EXPECT_EQ(win.GETSTRING("windows", "nothing"), "");
  EXPECT_EQ(testutil::readFile(dir.filePath("win.ini")), "[windows]\r\nbig=4294967295\r\ntrail=abc   \r\n");
  win.WRITESTRING("windows", "new", "1");
  EXPECT_EQ(win.GETSTRING("windows", "new"), "1");
  ZELWININIFILE::setFolder(keep);
}

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "utilities/zelregistry.h"

namespace {
// Runs `write` in a child process that can open no further file (its descriptors are
// used up): 0 when `write` reported success, 1 when it reported failure, -1 when the child
// ended any other way (a crash, or a sanitizer's report, whose exit code is often 1).
int withoutDescriptors(const std::function<bool()>& write) {
  constexpr int kWrote = 40, kRefused = 41;
  const pid_t pid = ::fork();
  if (pid == 0) {
    // dup returns the lowest free descriptor. Closing it again and setting the soft limit to that
    // number means any later open would need a descriptor at or above the limit and fails; _exit
    // then keeps the child from running the test process's destructors and exit handlers.
    const int lowestFree = ::dup(0);
    ::close(lowestFree);
    struct rlimit lim {};
    ::getrlimit(RLIMIT_NOFILE, &lim);
    lim.rlim_cur = rlim_t(lowestFree);
    ::setrlimit(RLIMIT_NOFILE, &lim);
    ::_exit(write() ? kWrote : kRefused);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (!WIFEXITED(status)) return -1;
  return WEXITSTATUS(status) == kWrote ? 0 : WEXITSTATUS(status) == kRefused ? 1 : -1;
}
}  // namespace

TEST(ConfigurationStores, AFailedWriteLeavesTheOldFileWhole) {
  QTemporaryDir dir;
  const QString path = dir.filePath("user.ini");
  const QByteArray text = "; mine\r\n[S]\r\nk=v\r\n";
  ASSERT_TRUE(testutil::writeFile(path, text));
  // The same calls once here first: the undefined-behaviour sanitizer checks an object's type
  // through a pipe the child cannot open, and a type it has seen before it does not check again.
  ASSERT_TRUE(ZELINIFILE(path).WRITESTRING("S", "k", "v"));
  ASSERT_EQ(testutil::readFile(path), text);
  // With no descriptor free, the write must report failure (1), and the file must keep its old
  // text byte for byte.
  EXPECT_EQ(withoutDescriptors([&] { return ZELINIFILE(path).WRITESTRING("S", "big", QString(500, 'b')); }), 1);
  EXPECT_EQ(testutil::readFile(path), text);

  // The user registry is moved into the temporary folder, and at the end it is pointed at an
  // unused name there.
  RegistryStore::setUserFile(dir.filePath("registry"));
  ZELREGISTRY r(Value("Keep"), RegistryStore::HKEY_CURRENT_USER);
  // A first write in the parent creates the registry file that the failed write must then leave as
  // it was.
  ASSERT_TRUE(r.WRITESTRING("", "a", "1"));
  const QByteArray before = testutil::readFile(dir.filePath("registry"));
  EXPECT_EQ(withoutDescriptors([&] { return r.WRITESTRING("", "big", QString(500, 'b')); }), 1);
  EXPECT_EQ(testutil::readFile(dir.filePath("registry")), before);
  EXPECT_EQ(r.GETSTRING("", "a"), "1");
  RegistryStore::setUserFile(dir.filePath("unused"));
}

// A profile written, or a key restored, from a name that holds no readable file is refused
// with the reason, at once for a pipe, and the name is left as it was.
TEST(ConfigurationStores, ANameThatHoldsNoReadableFileIsRefusedWithItsReason) {
  QTemporaryDir dir;
  ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
  const QString fifo = dir.filePath("pipe"), folder = dir.filePath("folder"), closed = dir.filePath("closed");
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
  ASSERT_TRUE(QDir().mkdir(folder));
  ASSERT_TRUE(testutil::writeFile(closed, "[S]\r\nk=v\r\n"));
  ASSERT_EQ(::chmod(QFile::encodeName(closed).constData(), 0), 0);
  RegistryStore::setUserFile(dir.filePath("registry"));
  ZELREGISTRY saved(Value("Saved"), RegistryStore::HKEY_CURRENT_USER);
  ASSERT_TRUE(saved.WRITESTRING("", "a", "1"));
  // Every line: how the profile write ended, and the registry's code for a restore.
  const auto outcome = [](const QString& name) {
    // Each outcome tries both stores on the same name: the profile write's result or error text,
    // then the code a registry restore from that name leaves.
    ZELINIFILE ini(name);
    const bool wrote = ini.WRITESTRING("S", "k", "new");
    ZELREGISTRY r(Value("Saved"), RegistryStore::HKEY_CURRENT_USER);
    r.RESTOREKEY(name);
    return QStringLiteral("%1 / %2").arg(wrote ? QStringLiteral("written") : ini.lastError()).arg(r.LASTERROR());
  };
  ::alarm(20);  // a pipe that held an open up would end the whole run here, not hang it
  EXPECT_EQ(outcome(fifo), fifo + " is not a regular file but a pipe, socket or device / 222");
  EXPECT_EQ(outcome(folder), folder + " is a folder, not a file / 336");
  ::alarm(0);
  ZELREGISTRY r(Value("Saved"), RegistryStore::HKEY_CURRENT_USER);
  // A missing file gives 2 and a file in a missing folder gives 3, and neither refused restore
  // changes the saved key's value.
  EXPECT_FALSE(r.RESTOREKEY(dir.filePath("missing.hive")));
  EXPECT_EQ(r.LASTERROR(), 2);
  EXPECT_FALSE(r.RESTOREKEY(dir.filePath("no/such.hive")));
  EXPECT_EQ(r.LASTERROR(), 3);
  EXPECT_EQ(r.GETSTRING("", "a"), "1");
  // For a reader without privileges, a file with mode 0 fails at the lock step with the system's
  // permission error, and the restore leaves code 5.
  EXPECT_EQ(testutil::unprivileged([&] { return outcome(closed).toUtf8(); }).toStdString(),
            (closed + " cannot be locked: Permission denied / 5").toStdString());
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(fifo).constData(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  RegistryStore::setUserFile(dir.filePath("unused"));
}
