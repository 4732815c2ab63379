/*
 * Tests for ZELREGISTRY, its path helpers and the file-backed RegistryStore beneath it, each run
 * against a private store file. The fixture points RegistryStore's user file into a temporary
 * folder in SetUp and away from it in TearDown, so every ZELREGISTRY built on HKCU in a test reads
 * and writes only that file. The tests cover typed reads and writes, path arithmetic, enumeration
 * and deletion, and REGEDIT4 export. They also cover copies and moves, saving and restoring keys,
 * Unicode names, reading the former file format, refusing damaged files, caching between two
 * stores on one file, and concurrent writers in two child processes.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "support/testutil.h"
#include "utilities/multisz.h"
#include "utilities/zelfilebin.h"
#include "utilities/zelregistry.h"

using namespace utilities;

namespace {

// Shorthand root for every key the tests open; it is the root whose store file the fixture
// redirects.
constexpr uint32_t HKCU = RegistryStore::HKEY_CURRENT_USER;

// Every test works on a store of its own in a temporary folder.
class Registry : public ::testing::Test {
 protected:
  // setUserFile is static, so the path holds for every object built until TearDown; the fixture's
  // QTemporaryDir is a new folder each test, so no test sees another's keys.
  void SetUp() override { RegistryStore::setUserFile(dir.filePath("registry")); }
  // Moves the static path off the test's store before the folder is removed along with the
  // fixture.
  void TearDown() override { RegistryStore::setUserFile(dir.filePath("unused")); }

  // Reads an entry's bytes exactly as stored, terminator included, by asking GETDATASIZE for the
  // length first; type, when given, receives the stored type code.
  QByteArray raw(ZELREGISTRY& r, const QString& section, const QString& entry, uint32_t* type = nullptr) {
    QByteArray data;
    r.GETDATA(section, entry, data, r.GETDATASIZE(section, entry));
    if (type) *type = uint32_t(r.GETDATATYPE(section, entry));
    return data;
  }

  QTemporaryDir dir;
};

// Inherits the constructors and exposes the protected BUILDSUBKEY so path building can be checked
// directly.
struct Probe : ZELREGISTRY {
  using ZELREGISTRY::BUILDSUBKEY;
  using ZELREGISTRY::ZELREGISTRY;
};

}  // namespace

TEST_F(Registry, TypedReadersAndWriters) {
  ZELREGISTRY r(Value("Software\\Test"), HKCU);

  // A missing entry: the one-blank default is written back and reads as empty.
  EXPECT_EQ(r.GETSTRING("S", "missing"), "");
  uint32_t type = 0;
  // The raw bytes show the blank and its terminator, which GETSTRING trims away.
  EXPECT_EQ(raw(r, "S", "missing", &type), QByteArray(" \0", 2));
  EXPECT_EQ(type, ZELREGISTRY::REG_SZ);
  // With READONLY on, the default is returned but never written back, for text and integers alike.
  r.READONLY(true);
  EXPECT_EQ(r.GETSTRING("S", "other", QStringLiteral("dflt")), "dflt");
  EXPECT_FALSE(r.ENTRYEXIST("S", "other"));
  EXPECT_EQ(r.GETINT("S", "other", 9), 9);
  EXPECT_FALSE(r.ENTRYEXIST("S", "other"));
  r.READONLY(false);

  // Four 0xFF bytes as a DWORD read back as the signed text -1.
  r.PUTDATA("S", "dw", QByteArray("\xFF\xFF\xFF\xFF", 4), ZELREGISTRY::REG_DWORD);
  EXPECT_EQ(r.GETSTRING("S", "dw"), "-1");
  r.PUTDATA("S", "bin", "ABC", ZELREGISTRY::REG_BINARY);
  EXPECT_EQ(r.GETSTRING("S", "bin"), "ABC");  // binary data has no terminator to drop
  // An empty REG_SZ, without even a terminator, still reads as an empty string.
  r.PUTDATA("S", "empty", {}, ZELREGISTRY::REG_SZ);
  EXPECT_EQ(r.GETSTRING("S", "empty"), "");
  // Big-endian 00 00 01 02 is 0x0102, which is 258.
  r.PUTDATA("S", "big", QByteArray("\0\0\x01\x02", 4), ZELREGISTRY::REG_DWORD_BIG_ENDIAN);
  EXPECT_EQ(r.GETINT("S", "big"), 258);

  // The text comes back without its trailing blanks.
  EXPECT_TRUE(r.WRITESTRING("S", "text", "hello  "));
  EXPECT_EQ(r.GETSTRING("S", "text"), "hello");
  EXPECT_EQ(r.GETINT("S", "text", 4), 0);  // wrong type: 0, nothing written
  EXPECT_EQ(r.GETSTRING("S", "text"), "hello");

  // A missing integer is written back as a little-endian REG_DWORD of its default: 7 becomes 07 00
  // 00 00.
  EXPECT_EQ(r.GETINT("S", "seven", 7), 7);
  EXPECT_EQ(raw(r, "S", "seven", &type), QByteArray("\x07\0\0\0", 4));
  EXPECT_EQ(type, ZELREGISTRY::REG_DWORD);
  // A missing key is created with the entry.
  EXPECT_EQ(r.GETINT("New\\Deeper", "n", 3), 3);
  EXPECT_TRUE(r.KEYEXIST("New\\Deeper"));

  // Strings are capped at 2048 characters: 3000 are cut to 2048 and stored with a terminator as
  // 2049 bytes, and WRITESTRING returns false; exactly 2048 fits and returns true.
  const QString long3000(3000, 'x');
  EXPECT_FALSE(r.WRITESTRING("S", "long", long3000));  // reports the cut
  EXPECT_EQ(r.GETDATASIZE("S", "long"), 2049);
  EXPECT_EQ(r.GETSTRING("S", "long"), QString(2048, 'x'));
  EXPECT_TRUE(r.WRITESTRING("S", "fits", QString(2048, 'y')));

  // Multi-string layout: each string ends in a zero, and one more zero ends the list.
  EXPECT_TRUE(r.WRITESTRINGARRAY("S", "multi", {Value("a"), Value("b")}));
  EXPECT_EQ(raw(r, "S", "multi"), QByteArray("a\0b\0\0", 5));
  EXPECT_EQ(r.GETSTRINGARRAY("S", "multi"), (QStringList{"a", "b"}));
  // An empty element would end the list for every reader: it is left out.
  r.WRITESTRINGARRAY("S", "gap", {Value("a"), Value(""), Value("b")});
  EXPECT_EQ(raw(r, "S", "gap"), QByteArray("a\0b\0\0", 5));
  EXPECT_EQ(r.GETSTRINGARRAY("S", "gap"), (QStringList{"a", "b"}));
  // A REG_SZ entry read as an array gives an empty list and leaves the entry unchanged.
  EXPECT_TRUE(r.GETSTRINGARRAY("S", "text").isEmpty());
  EXPECT_EQ(r.GETSTRING("S", "text"), "hello");

  // GETSECTION gives one array per entry in write order; the first is "missing", and its element 2
  // holds 1, the REG_SZ type code it was stored with.
  const ValueArray section = r.GETSECTION("S");
  ASSERT_FALSE(section.isEmpty());
  EXPECT_EQ(section[0].toArray()->at(0).text(), "missing");
  EXPECT_EQ(section[0].toArray()->at(2).toInt(), 1);

  // Typed values of the store base go through the text primitives.
  r.WRITEVALUE("V", "when", Value(QDate(2026, 12, 12)));
  // A date value is stored as its yyyyMMdd text and read back to an equal date through GETVALUE
  // with a date default.
  EXPECT_EQ(r.GETSTRING("V", "when"), "20261212");
  EXPECT_EQ(r.GETVALUE("V", "when", Value(QDate())).toDate(), QDate(2026, 12, 12));
}

TEST_F(Registry, PathsAndNavigation) {
  struct Join {
    const char *base, *name, *joined;
  } joins[] = {{"A/B", "C/", "A\\B\\C"}, {"A\\", "\\C", "A\\C"}, {"", "C", "C"}, {"C:", "\\", "C:\\"},
               {"A", "B", "A\\B"},      {"A", "\\B", "A\\B"}};
  for (const Join& j : joins) EXPECT_EQ(JOINPATH(j.base, j.name), j.joined) << j.base << " + " << j.name;
  // PARENTPATH drops a trailing separator and then the last part; a single part has an empty
  // parent, and a drive prefix is dropped too, so C:\A\B gives \A.
  struct Parent {
    const char *path, *parent;
  } parents[] = {{"A\\B\\C\\", "A\\B"}, {"A", ""}, {"C:\\A\\B", "\\A"}, {"A\\B", "A"}};
  for (const Parent& p : parents) EXPECT_EQ(PARENTPATH(p.path), p.parent) << p.path;

  // Surrounding blanks and a leading backslash are stripped from the subkey.
  Probe r(Value(QStringLiteral("  \\A\\B  ")), HKCU);
  EXPECT_EQ(r.SUBKEY(), "A\\B");
  // A non-text value is ignored and the subkey is kept.
  r.SUBKEY(Value(5));
  EXPECT_EQ(r.SUBKEY(), "A\\B");
  // MOVEDOWNTO appends to the subkey and returns the new path; KEYLEVEL counts its parts, here 3.
  EXPECT_EQ(r.MOVEDOWNTO("\\C"), "A\\B\\C");
  EXPECT_EQ(r.KEYLEVEL(), 3);
  // Going up fewer levels than the path has drops that many parts; going up exactly as many gives
  // the empty path; going up more leaves the path unchanged.
  struct Up {
    int levels;
    const char* path;
  } ups[] = {{2, "A"}, {3, ""}, {4, "A\\B\\C"}};
  for (const Up& u : ups) {
    r.SUBKEY(Value("A\\B\\C"));
    EXPECT_EQ(r.MOVEUPTO(u.levels), u.path) << u.levels;
  }
  Probe empty(Value(), HKCU);
  // An empty subkey still counts as level 1.
  EXPECT_EQ(empty.KEYLEVEL(), 1);
  EXPECT_EQ(empty.MOVEDOWNTO("C"), "C");
  empty.SUBKEY(Value(""));
  // With an empty subkey, BUILDSUBKEY prefixes a backslash to a name, and an empty name gives an
  // empty path.
  EXPECT_EQ(empty.BUILDSUBKEY(""), "");
  EXPECT_EQ(empty.BUILDSUBKEY("X"), "\\X");

  // An unknown root gives an empty root name, and KEYEXIST fails with LASTERROR set.
  ZELREGISTRY odd(Value("A"), 0x1234);
  EXPECT_EQ(odd.USEKEYSTRING(), "");
  EXPECT_FALSE(odd.KEYEXIST());
  EXPECT_NE(odd.LASTERROR(), 0);
  // The root defaults to HKEY_LOCAL_MACHINE; setting an unknown root through USEKEY leaves it
  // unchanged.
  ZELREGISTRY lm(Value("A"));
  EXPECT_EQ(lm.USEKEYSTRING(), "HKEY_LOCAL_MACHINE");
  lm.USEKEY(Value(0x1234));
  EXPECT_EQ(lm.USEKEY(), uint32_t(RegistryStore::HKEY_LOCAL_MACHINE));
}

TEST_F(Registry, EnumerationAndDeletion) {
  ZELREGISTRY r(Value("Top"), HKCU);
  // Listing a missing key gives an empty list without setting an error.
  EXPECT_TRUE(r.GETENTRIES("Nothing").isEmpty());
  EXPECT_EQ(r.LASTERROR(), 0);
  r.WRITESTRING("X\\Y\\Z", "deep", "1");
  r.WRITESTRING("X\\Y", "mid", "2");
  r.WRITESTRING("X", "top", "3");
  r.WRITESTRING("X\\W", "side", "4");
  // Direct children only, in the order they were created rather than sorted: Y comes before W.
  EXPECT_EQ(r.GETSECTIONS("X"), (QStringList{"Y", "W"}));
  EXPECT_EQ(r.GETENTRIES("X"), QStringList{"top"});
  // KEYINFO describes the object's own key, Top, whose one child is X; its last write date is
  // today.
  auto info = r.KEYINFO();
  ASSERT_TRUE(info.has_value());
  EXPECT_EQ(info->SUBKEYS(), 1);
  EXPECT_EQ(info->LASTWRITEDATE(), QDate::currentDate());

  EXPECT_TRUE(r.DELETEENTRY("X", "top"));
  EXPECT_FALSE(r.ENTRYEXIST("X", "top"));
  EXPECT_TRUE(r.DELETESECTION("X"));
  EXPECT_FALSE(r.KEYEXIST("X"));
  EXPECT_TRUE(r.KEYEXIST());

  // An empty full path would take every key under the root with it: refused.
  ZELREGISTRY other(Value("Other"), HKCU);
  other.WRITESTRING("", "keep", "me");
  ZELREGISTRY atRoot(Value(""), HKCU);
  EXPECT_FALSE(atRoot.DELETESECTION(""));
  // Blanks alone count as an empty path as well.
  EXPECT_FALSE(atRoot.DELETESECTION("   "));
  EXPECT_EQ(other.GETSTRING("", "keep"), "me");
  EXPECT_TRUE(r.KEYEXIST());

  // A key of its own goes with an empty section.
  EXPECT_TRUE(other.DELETESECTION(""));
  EXPECT_FALSE(other.KEYEXIST());

  // An info built from zeros and a null time reports midnight as its time text and an invalid
  // date.
  ZELREGKEYINFO zero(0, 0, 0, 0, 0, QDateTime());
  EXPECT_EQ(zero.LASTWRITETIME(), "00:00:00");
  EXPECT_FALSE(zero.LASTWRITEDATE().isValid());
}

TEST_F(Registry, ExportWritesRegedit4ByteForByte) {
  ZELREGISTRY r(Value("A"), HKCU);
  // An empty entry name is the key's default value, exported as @.
  r.WRITESTRING("", "", "x");
  r.WRITESTRING("", "B", "y");
  r.WRITEINT("", "C", 16);
  r.PUTDATA("", "D", QByteArray("\x01\x02", 2), ZELREGISTRY::REG_BINARY);
  r.WRITESTRINGARRAY("", "E", {Value("a"), Value("b")});
  const QString file = dir.filePath("out.reg");
  ASSERT_TRUE(r.EXPORTTOFILE("", file));
  // A REGEDIT4 header, CRLF line ends, and one bracketed section per key with the full root name,
  // followed by a blank line; a DWORD is eight hex digits (16 is 00000010), binary is
  // comma-separated hex, and a multi-string is hex(7).
  EXPECT_EQ(testutil::readFile(file),
            "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\A]\r\n@=\"x\"\r\n\"B\"=\"y\"\r\n\"C\"=dword:00000010\r\n"
            "\"D\"=hex:01,02\r\n\"E\"=hex(7):61,00,62,00,00\r\n\r\n");

  ZELREGISTRY e(Value("Esc"), HKCU);
  // Quotes and backslashes in names and texts are escaped with a backslash.
  e.WRITESTRING("", "q\"n\\", "a\\\"b");
  // Text holding CR LF is exported as hex(1) bytes, terminator included, rather than quoted.
  e.WRITESTRING("", "lines", "one\r\ntwo");
  e.WRITEINT("", "all", -1);
  // REG_EXPAND_SZ goes out as hex(2) with its bytes as stored.
  e.PUTDATA("", "exp", QByteArray("ab\0", 3), ZELREGISTRY::REG_EXPAND_SZ);
  e.PUTDATA("", "none", {}, ZELREGISTRY::REG_BINARY);
  e.PUTDATA("", "bin", "ABC", ZELREGISTRY::REG_SZ);  // text without its terminator keeps every byte
  // A type with no name of its own is written as hex(11), carrying its number as given.
  e.PUTDATA("", "t11", "\x05", 11);
  // Subkeys follow their parent, each as a section of its own.
  e.WRITESTRING("Sub", "s", "1");
  ASSERT_TRUE(e.EXPORTTOFILE("", dir.filePath("esc.reg")));
  const QList<QByteArray> lines = testutil::readFile(dir.filePath("esc.reg")).split('\n');
  const QList<QByteArray> want = {
      "REGEDIT4\r", "\r", "[HKEY_CURRENT_USER\\Esc]\r", "\"q\\\"n\\\"=\"a\\\\\\\"b\"\r",
      "\"lines\"=hex(1):6F,6E,65,0D,0A,74,77,6F,00\r", "\"all\"=dword:FFFFFFFF\r", "\"exp\"=hex(2):61,62,00\r",
      "\"none\"=hex:\r", "\"bin\"=\"ABC\"\r", "\"t11\"=hex(11):05\r", "\r", "[HKEY_CURRENT_USER\\Esc\\Sub]\r",
      "\"s\"=\"1\"\r", "\r", ""};
  EXPECT_EQ(lines, want);

  // Into a file object that is already open: no header, the file stays open.
  ZELFILEBIN open(dir.filePath("two.reg"));
  open.CREATE();
  ASSERT_TRUE(r.EXPORTTOFILE("", open));
  ASSERT_TRUE(r.EXPORTTOFILE("", open));
  EXPECT_TRUE(open.ISOPEN());
  open.CLOSE();
  // Only sections are written into the open file, so it begins with the section line and holds
  // both exports.
  EXPECT_TRUE(testutil::readFile(dir.filePath("two.reg")).startsWith("[HKEY_CURRENT_USER\\A]\r\n"));
  EXPECT_EQ(testutil::readFile(dir.filePath("two.reg")).count("[HKEY"), 2);

  // Exporting a missing key fails and creates no file.
  EXPECT_FALSE(r.EXPORTTOFILE("Missing", dir.filePath("none.reg")));
  EXPECT_FALSE(QFile::exists(dir.filePath("none.reg")));
}

TEST_F(Registry, CopiesAndMovesRefuseTheirOwnSubtree) {
  ZELREGISTRY r(Value("Src"), HKCU);
  r.WRITESTRING("", "own", "o");
  r.WRITESTRING("K1", "v1", "1");
  r.WRITESTRING("K1\\K2", "v2", "2");
  r.WRITESTRING("Empty\\Leaf", "v3", "3");

  ZELREGISTRY target(Value("Dst"), HKCU);
  // COPYSECTION copies the key's own values and every subkey, including a key that holds only a
  // subkey.
  ASSERT_TRUE(r.COPYSECTION("", target));
  EXPECT_EQ(target.GETSTRING("", "own"), "o");
  EXPECT_EQ(target.GETSTRING("K1", "v1"), "1");
  EXPECT_EQ(target.GETSTRING("K1\\K2", "v2"), "2");
  EXPECT_EQ(target.GETSTRING("Empty\\Leaf", "v3"), "3");

  ZELREGISTRY only(Value("Only"), HKCU);
  // COPYSECTIONS copies only the subkeys beneath the section.
  ASSERT_TRUE(r.COPYSECTIONS("", only));
  EXPECT_FALSE(only.ENTRYEXIST("", "own"));  // the section's own values stay behind
  EXPECT_EQ(only.GETSTRING("K1\\K2", "v2"), "2");

  // Into its own subtree: refused before anything is written.
  EXPECT_FALSE(r.COPYSECTION("", "K1"));
  EXPECT_FALSE(r.COPYSECTIONS("", "K1"));
  EXPECT_FALSE(r.KEYEXIST("K1\\K1"));
  EXPECT_FALSE(r.COPYSECTION("", r));  // onto itself
  // A move into its own descendant is refused as well, and the source stays.
  EXPECT_FALSE(r.MOVESECTION("", *r.CREATESUBKEYOBJECT("K1\\K2")));
  EXPECT_TRUE(r.KEYEXIST("K1\\K2"));

  // COPYENTRY copies one value into another section of the same key, creating that section.
  ASSERT_TRUE(r.COPYENTRY("K1", "Copied", "v1"));
  EXPECT_EQ(r.GETSTRING("Copied", "v1"), "1");
  // MOVEENTRY copies the value to the other object and deletes it at the source.
  ASSERT_TRUE(r.MOVEENTRY("K1", target, "v1"));
  EXPECT_FALSE(r.ENTRYEXIST("K1", "v1"));
  // MOVESECTION takes the whole subtree, K2 included, and removes K1.
  ASSERT_TRUE(r.MOVESECTION("K1", *r.CREATESUBKEYOBJECT("Moved")));
  EXPECT_FALSE(r.KEYEXIST("K1"));
  EXPECT_EQ(r.GETSTRING("Moved\\K2", "v2"), "2");
}

TEST_F(Registry, SavedKeysAreNeverLostByAFailedSave) {
  ZELREGISTRY r(Value("Saved"), HKCU);
  r.WRITESTRING("", "a", "1");
  r.WRITESTRING("Sub", "b", "2");
  const QString hive = dir.filePath("saved.hive");
  // SAVEKEY writes the key and its subkeys into one file.
  ASSERT_TRUE(r.SAVEKEY(hive));
  const QByteArray saved = testutil::readFile(hive);
  EXPECT_FALSE(saved.isEmpty());

  ZELREGISTRY missing(Value("NotThere"), HKCU);
  // Saving a missing key fails without touching an existing file at that path.
  EXPECT_FALSE(missing.SAVEKEY(hive));
  EXPECT_EQ(testutil::readFile(hive), saved);  // the earlier save is whole
  EXPECT_FALSE(r.SAVEKEY(dir.filePath("no/such/folder/x.hive")));

  r.DELETESECTION("Sub");
  r.WRITESTRING("", "a", "changed");
  // RESTOREKEY brings back the saved values, overwriting the changed one and recreating the
  // deleted subkey.
  ASSERT_TRUE(r.RESTOREKEY(hive));
  EXPECT_EQ(r.GETSTRING("", "a"), "1");
  EXPECT_EQ(r.GETSTRING("Sub", "b"), "2");

  // Replacing keeps the old content in the old file and takes the new one.
  ZELREGISTRY other(Value("Other"), HKCU);
  other.WRITESTRING("", "z", "9");
  const QString old = dir.filePath("old.hive");
  // REPLACEKEY first saves the current content to the second file, then loads the first.
  ASSERT_TRUE(other.REPLACEKEY(hive, old));
  EXPECT_EQ(other.GETSTRING("", "a"), "1");
  ASSERT_TRUE(other.RESTOREKEY(old));
  EXPECT_EQ(other.GETSTRING("", "z"), "9");
}

TEST_F(Registry, MultiStringHelpers) {
  EXPECT_EQ(MULTISZTOARRAY(QByteArray("a\0bc\0\0", 6)), (QStringList{"a", "bc"}));
  // The first empty string ends the list, so whatever follows the double zero is ignored.
  EXPECT_EQ(MULTISZTOARRAY(QByteArray("a\0\0b\0\0", 6)), QStringList{"a"});
  EXPECT_TRUE(MULTISZTOARRAY({}).isEmpty());
  // An empty array gives no value at all rather than empty bytes.
  EXPECT_FALSE(ARRAYTOMULTISZ({}).has_value());
  // Non-text values are written as their text: 12 becomes the bytes 1 and 2.
  EXPECT_EQ(*ARRAYTOMULTISZ({Value("x"), Value(12)}), QByteArray("x\0" "12\0\0", 6));
}

TEST_F(Registry, NamesAndTextsKeepEveryCharacter) {
  ZELREGISTRY r(Value("Software\\Unicode"), HKCU);
  const QStringList names = {"東京", "??", "Jürgen", "Zoë €", "emoji 😀", "Ελλάδα"};
  for (const QString& name : names) EXPECT_TRUE(r.WRITESTRING("", name, name + " value")) << name.toStdString();
  EXPECT_TRUE(r.WRITESTRING("Москва", "город", "столица"));
  r.WRITESTRINGARRAY("", "list", {Value("α"), Value("β")});

  // Another store over the same file reads what the file holds, not what memory does.
  RegistryStore fresh(dir.filePath("registry"));
  for (const QString& name : names) {
    uint32_t type = 0;
    QByteArray data;
    // The raw value is UTF-8 with one terminating zero, which chopped(1) removes.
    ASSERT_EQ(fresh.queryValue(HKCU, "Software\\Unicode", name, &type, &data), 0) << name.toStdString();
    EXPECT_EQ(QString::fromUtf8(data.chopped(1)), name + " value");
    EXPECT_EQ(r.GETSTRING("", name), name + " value");
  }
  // Entries are listed in write order, so the first six are the names.
  EXPECT_EQ(r.GETENTRIES().mid(0, names.size()), names);
  EXPECT_EQ(r.GETSECTIONS(), QStringList{"Москва"});
  EXPECT_EQ(r.GETSTRING("Москва", "город"), "столица");
  EXPECT_EQ(r.GETSTRINGARRAY("", "list"), (QStringList{"α", "β"}));
}

TEST_F(Registry, AStoreOfTheFormerCodePageStillReads) {
  // A name and a text in the former single-byte encoding, expected to read back as the Unicode
  // strings below.
  const QByteArray name = QByteArray("J\xFCrgen"), text = QByteArray("Gr\xFC\xDF" "e\0", 6);
  // A hand-written version-1 file: a root key record, a child key Old and one value of type 1,
  // each field written as hex after an x.
  ASSERT_TRUE(testutil::writeFile(dir.filePath("registry"),
                                  "STATIONCRAFT REGISTRY 1\n"
                                  "K 0 x" + QByteArray("80000001").toHex() + " x 0\n"
                                  "K 1 x" + QByteArray("Old").toHex() + " x 0\n"
                                  "V x" + name.toHex() + " 1 x" + text.toHex() + "\n"));
  ZELREGISTRY r(Value("Old"), HKCU);
  EXPECT_EQ(r.GETSTRING("", "Jürgen"), "Grüße");
  ASSERT_TRUE(r.WRITESTRING("", "東京", "x"));  // written back whole, in the present form
  EXPECT_TRUE(testutil::readFile(dir.filePath("registry")).startsWith("STATIONCRAFT REGISTRY 2\n"));
  // Names match regardless of case: jürgen finds Jürgen in the rewritten file.
  EXPECT_EQ(RegistryStore(dir.filePath("registry")).queryValue(HKCU, "Old", "jürgen", nullptr, nullptr), 0);
  EXPECT_EQ(r.GETSTRING("", "Jürgen"), "Grüße");
}

TEST_F(Registry, ADamagedStoreIsRefusedWhole) {
  ZELREGISTRY r(Value("Whole"), HKCU);
  // Six keys make the file long enough for many cuts to fall inside records.
  for (int i = 0; i < 6; ++i) ASSERT_TRUE(r.WRITESTRING("K" + QString::number(i), "v", "value " + QString::number(i)));
  const QString file = dir.filePath("registry");
  const QByteArray whole = testutil::readFile(file);
  // Writes the bytes as the store file and reports whether a fresh store refuses them with error
  // 1015.
  const auto refused = [&](const QByteArray& bytes) {
    EXPECT_TRUE(testutil::writeFile(file, bytes));
    RegistryStore store(file);
    QStringList names;
    return store.subKeyNames(HKCU, "Whole", &names) == 1015;
  };
  int loaded = 0;
  // Every shorter prefix, the empty file included, must be refused, so no truncated file loads as
  // a smaller store.
  for (qsizetype cut = 0; cut < whole.size(); ++cut) loaded += refused(whole.left(cut)) ? 0 : 1;
  EXPECT_EQ(loaded, 0);
  QByteArray changed = whole;
  // Swaps one digit just after the first " x" marker between 1 and 2, a same-length change that
  // must still be caught.
  changed[changed.indexOf(" x") + 3] = changed[changed.indexOf(" x") + 3] == '1' ? '2' : '1';
  EXPECT_TRUE(refused(changed));

  // Refused, the file is left as it is: no write replaces it with what little is known.
  const QByteArray cut = whole.left(whole.size() / 2);
  ASSERT_TRUE(testutil::writeFile(file, cut));
  ZELREGISTRY again(Value("Whole"), HKCU);
  // A write on a refused file fails with the same error and leaves the file byte for byte as it
  // was.
  EXPECT_FALSE(again.WRITESTRING("", "new", "x"));
  EXPECT_EQ(again.LASTERROR(), 1015);
  EXPECT_EQ(testutil::readFile(file), cut);
  // Once the file is whole again, the same object reads from it, so nothing from the failure
  // persists.
  ASSERT_TRUE(testutil::writeFile(file, whole));
  EXPECT_EQ(again.GETSTRING("K5", "v"), "value 5");
}

TEST_F(Registry, RestoreChecksTheSavedFileBeforeReplacingAnything) {
  ZELREGISTRY r(Value("Keep"), HKCU);
  r.WRITESTRING("", "a", "1");
  r.WRITESTRING("Sub", "b", "2");
  const QString hive = dir.filePath("good.hive");
  ASSERT_TRUE(r.SAVEKEY(hive));
  const QByteArray good = testutil::readFile(hive);
  // A version-1 prefix that stops inside a value record, so each bad case only appends that
  // value's hex text.
  const QByteArray legacy = "STATIONCRAFT REGISTRY 1\nK 0 x" + QByteArray("Keep").toHex() + " x 0\nV x61 1 x";
  // Each case must fail RESTOREKEY and leave both values of the key untouched.
  const struct {
    const char* what;
    QByteArray bytes;
  } bad[] = {
      {"a digit that is no hex digit", legacy + "3g00\n"},
      {"half a byte", legacy + "310\n"},
      {"a changed byte", QByteArray(good).replace("x3100", "x3900")},
      {"cut short", good.left(good.size() - 10)},
      {"no header", good.mid(24)},
  };
  for (const auto& b : bad) {
    ASSERT_TRUE(testutil::writeFile(dir.filePath("bad.hive"), b.bytes));
    EXPECT_FALSE(r.RESTOREKEY(dir.filePath("bad.hive"))) << b.what;
    EXPECT_EQ(r.GETSTRING("", "a"), "1") << b.what;
    EXPECT_EQ(r.GETSTRING("Sub", "b"), "2") << b.what;
  }
  // A well-formed version-1 file restores and replaces the whole key: the value reads 2, and Sub,
  // absent from the file, is gone.
  ASSERT_TRUE(testutil::writeFile(dir.filePath("old.hive"), legacy + "3200\n"));
  EXPECT_TRUE(r.RESTOREKEY(dir.filePath("old.hive")));  // a well-formed file of the former kind
  EXPECT_EQ(r.GETSTRING("", "a"), "2");
  EXPECT_FALSE(r.KEYEXIST("Sub"));
}

TEST_F(Registry, ReadsComeFromMemoryUntilTheFileChanges) {
  // 3,000 values, written as a store of the former kind (quicker than 3,000 saves).
  QByteArray text = "STATIONCRAFT REGISTRY 1\nK 0 x" + QByteArray("80000001").toHex() + " x 0\nK 1 x" +
                    QByteArray("Big").toHex() + " x 0\n";
  for (int i = 0; i < 3000; ++i)
    text += "V x" + ("v" + QByteArray::number(i)).toHex() + " 1 x" + QByteArray::number(i).toHex() + "\n";
  ASSERT_TRUE(testutil::writeFile(dir.filePath("registry"), text));
  // Two stores over one file, as two processes would have.
  RegistryStore a(dir.filePath("registry")), b(dir.filePath("registry"));
  // Measures CPU time and bytes read from this point on.
  const testutil::WorkDone work;
  QByteArray data;
  // A thousand lookups must come from memory: the byte bound allows at most ten reads of the whole
  // file for all of them.
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(a.queryValue(HKCU, "Big", "v2999", nullptr, &data), 0);
  // A whole read of the store each time took over 12 s of CPU time and read 1,000 stores.
  EXPECT_LT(work.cpuMs(), 3000);
  EXPECT_LT(work.bytesRead(), 10 * text.size());
  EXPECT_GE(work.bytesRead(), 0);
  EXPECT_EQ(data, "2999");

  // Either store sees what the other wrote.
  ASSERT_EQ(b.setValue(HKCU, "Big", "v2999", 1, "changed"), 0);
  ASSERT_EQ(a.queryValue(HKCU, "Big", "v2999", nullptr, &data), 0);
  EXPECT_EQ(data, "changed");
  ASSERT_EQ(a.deleteValue(HKCU, "Big", "v0"), 0);
  EXPECT_EQ(b.queryValue(HKCU, "Big", "v0", nullptr, &data), 2);
}

TEST_F(Registry, ExportKeepsEachNameOnItsLine) {
  ZELREGISTRY r(Value("Lines"), HKCU);
  // CR LF in a name is exported as the escapes \r\n, and a LF in a key path as \n, so each stays
  // on its line.
  r.WRITESTRING("", "two\r\nlines", "x");
  r.WRITESTRING("", "東京", "y");
  r.WRITESTRING("Sub\nKey", "z", "1");
  ASSERT_TRUE(r.EXPORTTOFILE("", dir.filePath("lines.reg")));
  EXPECT_EQ(testutil::readFile(dir.filePath("lines.reg")),
            "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Lines]\r\n\"two\\r\\nlines\"=\"x\"\r\n\"東京\"=\"y\"\r\n\r\n"
            "[HKEY_CURRENT_USER\\Lines\\Sub\\nKey]\r\n\"z\"=\"1\"\r\n\r\n");
  // The store needs no lock file beside it.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList{"lines.reg", "registry"}));
}

// Run by TwoProcessesLoseNoKey in two child processes at once.
TEST(RegistryChild, WritesItsKeys) {
  // The store path comes from the parent's environment; without it the test skips, so an ordinary
  // run does nothing here.
  const QByteArray store = qgetenv("STN_REGISTRY_CHILD_STORE");
  if (store.isEmpty()) GTEST_SKIP() << "runs only as a child process";
  RegistryStore::setUserFile(QString::fromLocal8Bit(store));
  const QString prefix = QString::fromLocal8Bit(qgetenv("STN_REGISTRY_CHILD_PREFIX"));
  ZELREGISTRY r(Value("Load"), HKCU);
  // Sixty keys per child, each under the child's prefix, so two children make 120 distinct
  // sections.
  for (int i = 0; i < 60; ++i) ASSERT_TRUE(r.WRITEINT(prefix + QString::number(i), "v", i));
}

TEST_F(Registry, TwoProcessesLoseNoKey) {
  // The test binary reruns itself, found through /proc/self/exe, with a filter that selects only
  // the child test.
  const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
  QList<QProcess*> children;
  for (const char* prefix : {"P", "Q"}) {
    auto* p = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("STN_REGISTRY_CHILD_STORE", dir.filePath("registry"));
    env.insert("STN_REGISTRY_CHILD_PREFIX", prefix);
    // The offscreen Qt platform lets the children run without a display.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p->setProcessEnvironment(env);
    p->start(self, {"--gtest_filter=RegistryChild.WritesItsKeys"});
    children << p;
  }
  for (QProcess* p : children) {
    // Each child gets up to two minutes, and its output is shown if it exits nonzero.
    EXPECT_TRUE(p->waitForFinished(120000));
    EXPECT_EQ(p->exitCode(), 0) << p->readAll().toStdString();
    delete p;
  }
  ZELREGISTRY r(Value("Load"), HKCU);
  // All 120 sections must be present, so neither writer overwrote the other's keys.
  EXPECT_EQ(r.GETSECTIONS().size(), 120);
  EXPECT_EQ(r.GETINT("Q59", "v", -1), 59);
  EXPECT_EQ(r.GETINT("P0", "v", -1), 0);
}
