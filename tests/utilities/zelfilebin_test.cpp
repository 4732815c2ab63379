/*
 * Exercises three file objects: ZELFILEBIN, its 64-bit variant ZELFILEBIN64, and the memory-mapped
 * ZELMAPPEDFILE, whose writes the tests expect to be refused. The tests cover round trips, the
 * codes left by closed objects and failed calls, sparse files past 2 and 4 GiB, a file cut short
 * under its map, folders, /proc files, FIFOs and files the reader may not open. sparseFile makes
 * the multi-gigabyte files, which cost almost no disk. Any open that could block on a pipe runs in
 * a forked child with an alarm (withinSeconds) or under a process alarm, so a hang ends the run
 * rather than stalling it. The opener table and disagreements check each object's open result,
 * open state, code and reason text in one pass, and reasonOf supplies the expected text for each
 * code.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <map>
#include <memory>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/testutil.h"
#include "support/unprivileged.h"
#include "utilities/zelfilebin.h"
#include "utilities/zelfilebin64.h"
#include "utilities/zelinifile.h"
#include "utilities/zelmappedfile.h"

using namespace utilities;

namespace {

// Three GiB lies past the signed 32-bit limit of 2 GiB, so positions near the end fit only in 64
// bits.
constexpr int64_t k3GiB = 3LL << 30;

// A sparse file of `size` bytes whose last bytes are `tail`; removed with its folder.
QString sparseFile(const QTemporaryDir& dir, const QString& name, int64_t size, const QByteArray& tail) {
  const QString path = dir.filePath(name);
  // ftruncate grows the file with a hole and pwrite places the tail at its last bytes, so only the
  // tail takes disk space.
  const int fd = ::open(path.toLocal8Bit().constData(), O_RDWR | O_CREAT | O_TRUNC, 0644);
  EXPECT_GE(fd, 0);
  // The helper uses EXPECT rather than ASSERT because gtest's ASSERT macros can only return from
  // functions returning void.
  EXPECT_EQ(::ftruncate(fd, size), 0);
  // For a size of 3 GiB and the tail XYZ, the write lands at offset 3221225472 - 3 = 3221225469,
  // which holds the last three bytes.
  EXPECT_EQ(::pwrite(fd, tail.constData(), size_t(tail.size()), size - tail.size()), tail.size());
  ::close(fd);
  return path;
}

}  // namespace

TEST(ZelFileBin, RoundTripOfBlocksLinesAndNumbers) {
  QTemporaryDir dir;
  const QString path = dir.filePath("data.bin");
  {
    ZELFILEBIN f(path);
    EXPECT_NE(f.CREATE(), -1);
    EXPECT_TRUE(f.ISOPEN());
    EXPECT_EQ(f.WRITE("head"), 4u);
    // Each WRITELINE returns the bytes written including its CR LF: "first line" gives 10 + 2 =
    // 12, and "cut here" cut to 3 gives 3 + 2 = 5.
    EXPECT_EQ(f.WRITELINE("first line"), 12u);
    EXPECT_EQ(f.WRITELINE("ends\r\n"), 8u);  // its own CR LF and one more: an empty line follows
    EXPECT_EQ(f.WRITELINE(""), 2u);
    EXPECT_EQ(f.WRITELINE("cut here", 3), 5u);
    // Thirteen bytes, read back below as a short, a word, a long, a dword and a byte: 2 + 2 + 4 +
    // 4 + 1.
    const unsigned char numbers[] = {0x34, 0x12, 0xFF, 0xFF, 0x78, 0x56, 0x34, 0x12, 0xFF, 0xFF, 0xFF, 0xFF, 0x80};
    EXPECT_EQ(f.WRITEBLOCK(numbers, sizeof numbers), sizeof numbers);
    EXPECT_EQ(f.SIZE(), 4 + 12 + 8 + 2 + 5 + 13);  // measured after every write
    EXPECT_EQ(f.ERRORCODE(), 0);
    // After CLOSE this object's SIZE reports 0, whereas ZELFILEBIN64 keeps the size after closing,
    // as the sparse-file test checks.
    EXPECT_EQ(f.CLOSE(), 0);
    EXPECT_EQ(f.SIZE(), 0);
  }
  ZELFILEBIN f(path);
  f.OPEN(0);
  ASSERT_TRUE(f.ISOPEN());
  EXPECT_EQ(f.SIZE(), 44);
  EXPECT_EQ(f.READSTR(4), "head");
  EXPECT_EQ(f.READLINE(), "first line");
  // The line written as "ends\r\n" reads back as "ends" followed by one empty line, and
  // WRITELINE("") adds a second empty line.
  EXPECT_EQ(f.READLINE(), "ends");
  EXPECT_EQ(f.READLINE(), "");
  EXPECT_EQ(f.READLINE(), "");
  EXPECT_EQ(f.READLINE(), "cut");
  EXPECT_EQ(f.READSHORT(), 0x1234);
  EXPECT_EQ(f.READWORD(), -1);  // signed as READSHORT
  EXPECT_EQ(f.READLONG(), 0x12345678);
  EXPECT_EQ(f.READDWORD(), -1);
  EXPECT_EQ(f.READBYTE(), 0x80);
  EXPECT_TRUE(f.EOF_());
  QByteArray buffer("keep");
  EXPECT_EQ(f.READ(buffer), 0u);  // at the end the buffer empties
  EXPECT_TRUE(buffer.isEmpty());

  f.GOTOP();
  buffer.clear();
  EXPECT_EQ(f.READ(buffer), 44u);  // an empty buffer reads up to 2048
  f.GOTO(4);
  // A count of 0 empties the buffer and moves nothing, so TELL still reads 4.
  EXPECT_EQ(f.READ(buffer, 0), 0u);
  EXPECT_TRUE(buffer.isEmpty());
  EXPECT_EQ(f.TELL(), 4);
  EXPECT_EQ(f.READLINE(5), "first");  // a longer line comes in pieces
  EXPECT_EQ(f.READLINE(), " line");
  // The largest counts cost no more than what the file holds.
  EXPECT_EQ(f.READLINE(UINT32_MAX), "ends");
  // GOTO(4), then "first" (5 bytes), " line\r\n" (7) and "ends\r\n" (6), leave the position at 22,
  // so 44 - 22 bytes remain.
  EXPECT_EQ(f.READSTR(UINT32_MAX).size(), 44 - 22);
}

TEST(ZelFileBin, DateAndTimeWritesOnAClosedFileKeepTheOtherHalf) {
  QTemporaryDir dir;
  const QString path = dir.filePath("stamp.txt");
  ASSERT_TRUE(testutil::writeFile(path, "x"));
  {
    QFile q(path);
    ASSERT_TRUE(q.open(QIODevice::ReadWrite));
    // The stamp gives a known time of day, which the date-only change below must keep.
    ASSERT_TRUE(q.setFileTime(QDateTime(QDate(2020, 5, 6), QTime(13, 24, 36)), QFileDevice::FileModificationTime));
  }
  ZELFILEBIN f(path);
  EXPECT_EQ(f.DATECHANGED(), QDate(2020, 5, 6));
  // Changing only the date keeps 13:24:36; TIMECHANGED below keeps the new date in the same way.
  EXPECT_EQ(f.DATECHANGED(QDate(2021, 7, 8)), QDate(2021, 7, 8));
  EXPECT_FALSE(f.ISOPEN());  // opened for the change and closed again
  EXPECT_EQ(QFileInfo(path).lastModified(), QDateTime(QDate(2021, 7, 8), QTime(13, 24, 36)));

  EXPECT_EQ(f.TIMECHANGED(QStringLiteral("08:09:10")), "08:09:10");
  EXPECT_EQ(QFileInfo(path).lastModified(), QDateTime(QDate(2021, 7, 8), QTime(8, 9, 10)));

  // On an open object the file stays open; the packed stamp reads back.
  f.OPEN(0);
  f.DATECHANGED(QDate(2022, 1, 31));
  EXPECT_TRUE(f.ISOPEN());
  EXPECT_EQ(QFileInfo(path).lastModified().date(), QDate(2022, 1, 31));

  // An object made with no path has no file: DATECHANGED gives an invalid date, while TIMECHANGED
  // still returns its argument.
  ZELFILEBIN none;
  EXPECT_FALSE(none.DATECHANGED(QDate(2022, 1, 1)).isValid());
  EXPECT_EQ(none.TIMECHANGED(QStringLiteral("01:02:04")), "01:02:04");
}

TEST(ZelFileBin, ClosedObjectsAndFailedCallsReportTheirCodes) {
  QTemporaryDir dir;
  ZELFILEBIN f(dir.filePath("missing.bin"));
  EXPECT_EQ(f.OPEN(0), -1);
  EXPECT_FALSE(f.ISOPEN());
  EXPECT_EQ(f.SIZE(), 0);
  // A missing file leaves code 2, which reasonOf below pairs with "File not found".
  EXPECT_EQ(f.ERRORCODE(), 2);
  EXPECT_TRUE(f.ERROR());

  char buf[4] = {'a', 'b', 'c', 'd'};
  QByteArray text("kept");
  // Every read of a closed object gives its empty result and code 6, buffers untouched.
  EXPECT_EQ(f.READBLOCK(buf, 4), 0u);
  EXPECT_EQ(f.ERRORCODE(), 6);
  EXPECT_EQ(f.READ(text, 2), 0u);
  EXPECT_EQ(text, "kept");
  EXPECT_EQ(f.READSTR(3), "");
  EXPECT_EQ(f.READLINE(), "");
  // SEEK on a closed object returns 0 and EOF_ is true, so a read loop over it stops at once.
  EXPECT_EQ(f.SEEK(3, 0), 0);
  EXPECT_TRUE(f.EOF_());
  EXPECT_EQ(f.ERRORCODE(), 6);
  EXPECT_EQ(f.WRITE("x"), 0u);
  // COMMIT returns the code itself rather than a count.
  EXPECT_EQ(f.COMMIT(), 6);

  // A count of 0: READBLOCK leaves the code, READBUFFER goes to the file.
  const QString path = dir.filePath("some.bin");
  ASSERT_TRUE(testutil::writeFile(path, "abc"));
  ZELFILEBIN g(path);
  g.OPEN(0);
  g.READBLOCK(buf, 0);
  EXPECT_EQ(g.ERRORCODE(), 0);
  g.CLOSE();
  // On a closed object, only a count above 0 makes READBLOCK set code 6.
  g.READBLOCK(buf, 1);
  EXPECT_EQ(g.ERRORCODE(), 6);
  g.OPEN(0);
  g.READBUFFER(buf, 0);
  EXPECT_EQ(g.ERRORCODE(), 0);
  // A write on a file opened for reading fails with the system's refusal.
  EXPECT_EQ(g.WRITE("zz"), 0u);
  EXPECT_EQ(g.ERRORCODE(), 6);  // EBADF: the handle has no write access
  EXPECT_EQ(testutil::readFile(path), "abc");
  EXPECT_EQ(g.DESTROY(), 0);
  EXPECT_EQ(g.DESTROY(), 0);  // harmless when repeated


  // A subclass reaches the protected NERROR so ERRSTRING can be checked for codes that none of
  // these file calls produce.
  struct Probe : ZELFILEBIN {
    void setCode(int32_t code) { NERROR = code; }
  } probe;
  probe.setCode(257);
  EXPECT_EQ(probe.ERRSTRING(), "EOF was already reached when a read was tried");
  probe.setCode(256);
  EXPECT_EQ(probe.ERRSTRING(), "Disk Full");
}

TEST(ZelFileBin, AFullDiskShowsInTheResultAndTheCode) {
  // /dev/full opens for writing but refuses every byte, so WRITE returns 0 and leaves the code
  // this test expects for a full disk.
  ZELFILEBIN f(QStringLiteral("/dev/full"));
  f.OPEN(1);
  ASSERT_TRUE(f.ISOPEN());
  EXPECT_EQ(f.WRITE("abc"), 0u);
  EXPECT_EQ(f.ERRORCODE(), 112);
  // WRITELINE fails the same way, and ERROR() then reports the failure.
  EXPECT_EQ(f.WRITELINE("abc"), 0u);
  EXPECT_TRUE(f.ERROR());
}

TEST(ZelFileBin, CopyFromMovesChunksUpToTheCountOrTheEnd) {
  QTemporaryDir dir;
  // The last byte differs from the rest, so the comparison below shows whether the tail of the
  // copy came across.
  QByteArray big(70000, 'q');
  big[69999] = 'z';
  ASSERT_TRUE(testutil::writeFile(dir.filePath("src"), big));
  ZELFILEBIN src(dir.filePath("src")), dst(dir.filePath("dst"));
  EXPECT_EQ(dst.COPYFROM(src, 10), 0u);  // source not open
  src.OPEN(0);
  dst.CREATE();
  // Asking for 100000 bytes copies only the 70000 that the source holds.
  EXPECT_EQ(dst.COPYFROM(src, 100000), 70000u);
  dst.CLOSE();
  EXPECT_EQ(testutil::readFile(dir.filePath("dst")), big);
}

TEST(ZelFileBin, MakeLongPairKeepsTheLowWordsOfBoth) {
  // Only the low 16 bits of each argument count, and the second argument becomes the high half:
  // 0x12345 gives 0x2345, 0x1ABCD gives 0xABCD, so the result is 0xABCD2345.
  EXPECT_EQ(uint32_t(MAKELONGPAIR(0x12345, 0x1ABCD)), 0xABCD2345u);
  EXPECT_EQ(MAKELONGPAIR(1, 2), 0x00020001);
  EXPECT_EQ(uint32_t(MAKELONGPAIR(-1, -1)), 0xFFFFFFFFu);
}

TEST(ZelFileBin64, SparseFilesPast2And4GiBSeekAndReadWithWholePositions) {
  QTemporaryDir dir;
  const QString path = sparseFile(dir, "big.bin", k3GiB, "XYZ");
  {
    ZELFILEBIN64 f(path);
    f.OPEN(0);
    ASSERT_TRUE(f.ISOPEN());
    EXPECT_EQ(f.SIZE(), k3GiB);
    // GOBOTTOM here returns the size itself, 3 << 30, whereas ZELMAPPEDFILE's GOBOTTOM returns the
    // offset of the last byte.
    EXPECT_EQ(f.GOBOTTOM(), 3221225472);
    EXPECT_EQ(f.SEEK64(-1, 2), k3GiB - 1);
    EXPECT_EQ(f.POSITION(), k3GiB - 1);
    EXPECT_EQ(f.READBYTE(), 'Z');
    EXPECT_EQ(f.GOTO(k3GiB - 3), k3GiB - 3);
    EXPECT_EQ(f.READSTR(3), "XYZ");
    EXPECT_EQ(f.ERRORCODE(), 0);
    EXPECT_EQ(f.SEEK64(-1, 0), -1);  // refused
    EXPECT_EQ(f.ERRORCODE(), 25);
    f.CLOSE();
    EXPECT_FALSE(f.ISOPEN());
    EXPECT_EQ(f.SIZE(), k3GiB);  // kept after closing
    // After CLOSE, TELL gives 0 and the code is 6, the same code that reads on a closed object
    // leave.
    EXPECT_EQ(f.TELL(), 0);
    EXPECT_EQ(f.ERRORCODE(), 6);
  }
  {
    // The plain object's positions are as wide.
    ZELFILEBIN f(path);
    f.OPEN(0);
    EXPECT_EQ(f.SIZE(), k3GiB);
    EXPECT_EQ(f.SEEK(-2, 2), k3GiB - 2);
    EXPECT_EQ(f.READSTR(2), "YZ");
  }
  // 4 GiB + 100 crosses 2^32, so a position reduced modulo 2^32 would land near the start and read
  // the wrong bytes.
  const int64_t past4 = (4LL << 30) + 100;
  const QString huge = sparseFile(dir, "huge.bin", past4, "end");
  ZELFILEBIN64 f(huge);
  // Mode 2 is used because this object both writes and reads; mode 1 is the one the /dev/full test
  // writes with.
  f.OPEN(2);
  EXPECT_EQ(f.SIZE(), past4);
  EXPECT_EQ(f.GOTO((4LL << 30) + 5), (4LL << 30) + 5);  // not reduced modulo 2^32
  // Writing three bytes inside the hole leaves the size unchanged, as the check after the read
  // confirms.
  EXPECT_EQ(f.WRITE("mid"), 3u);
  EXPECT_EQ(f.SEEK64(-3, 2), past4 - 3);
  EXPECT_EQ(f.READSTR(3), "end");
  EXPECT_EQ(f.SIZE(), past4);
  f.GOTO((4LL << 30) + 5);
  EXPECT_EQ(f.READSTR(3), "mid");
}

TEST(ZelFileBin64, SmallFilesAndTheSplitOfLargeNumbers) {
  QTemporaryDir dir;
  ASSERT_TRUE(testutil::writeFile(dir.filePath("c.bin"), QByteArray(100, 'c')));
  ZELFILEBIN64 f(dir.filePath("c.bin"));
  // I64EXP answers even before OPEN; the test expects the largest signed 32-bit value.
  EXPECT_EQ(f.I64EXP(), 2147483647);
  f.OPEN(0);
  EXPECT_EQ(f.SEEK64(-10, 2), 90);
  EXPECT_EQ(f.FTELL64(), 90);

  // low receives the lower 32 bits as unsigned and high the upper 32 bits as signed. For example,
  // 6 << 30 = 0x180000000 gives low 0x80000000 and high 1, and -1 gives an all-ones low with high
  // -1.
  struct Case {
    int64_t n;
    uint32_t low;
    int32_t high;
  } cases[] = {
      {5, 5, 0},
      {3LL << 30, 3u << 30, 0},
      {6LL << 30, 1u << 31, 1},
      {-1, 0xFFFFFFFFu, -1},
      {-(1LL << 32), 0, -1},
      {-(1LL << 31), 1u << 31, -1},
      {-(5LL << 32), 0, -5},
      {INT64_MAX, 0xFFFFFFFFu, INT32_MAX},
      {INT64_MIN, 0, INT32_MIN},
  };
  for (const Case& c : cases) {
    // Both outputs start at 7, so a case that left either one unwritten would fail.
    uint32_t low = 7;
    int32_t high = 7;
    SPLITLARGEINT(c.n, low, high);
    EXPECT_EQ(low, c.low) << c.n;
    EXPECT_EQ(high, c.high) << c.n;
  }
}

TEST(ZelMappedFile, ReadLineKeepsEveryCrThatEndsNoLine) {
  QTemporaryDir dir;
  // Only CR LF ends a line; a lone CR or LF stays in the text. With maximum 3, "abc\r\nx" gives
  // "abc" at the limit, then "" as the CR LF is consumed, then "x"; with maximum 4, the CR LF is
  // taken in the same call as "abc".
  struct Case {
    QByteArray bytes;
    uint32_t maximum;
    QList<QByteArray> lines;  // successive READLINE results until the end
  } cases[] = {
      {"ab\r\ncd", 256, {"ab", "cd"}},
      {"ab\ncd", 256, {"ab\ncd"}},
      {"a\rb\r\n", 256, {"a\rb"}},
      {"a\r\r\n", 256, {"a\r"}},
      {"a\r\rb\r\n", 256, {"a\r\rb"}},
      {"a\r\r\r\nz", 256, {"a\r\r", "z"}},
      {"last\r", 256, {"last\r"}},
      {"\r\n\r\n", 256, {"", ""}},
      {"abc\r\nx", 3, {"abc", "", "x"}},
      {"abc\r\nx", 4, {"abc", "x"}},  // the CR LF is taken whole, never split
      {"\r\r\r", 1, {"\r", "\r", "\r"}},
  };
  int n = 0;
  for (const Case& c : cases) {
    const QString path = dir.filePath(QStringLiteral("l%1").arg(n++));
    ASSERT_TRUE(testutil::writeFile(path, c.bytes));
    ZELMAPPEDFILE f(path);
    f.OPEN();
    ASSERT_TRUE(f.ISOPEN());
    // Stopping after 10 calls keeps a READLINE that never reached EOF_ from looping forever.
    QList<QByteArray> got;
    while (!f.EOF_() && got.size() < 10) got << f.READLINE(c.maximum);
    EXPECT_EQ(got, c.lines) << c.bytes.toPercentEncoding().toStdString() << " max " << c.maximum;
  }
}

TEST(ZelMappedFile, PositionsSeeksAndRefusedWrites) {
  QTemporaryDir dir;
  const QString path = dir.filePath("m.bin");
  ASSERT_TRUE(testutil::writeFile(path, "0123456789"));
  ZELMAPPEDFILE f(path);
  EXPECT_EQ(f.OPEN(), -1);  // -1 even when it worked
  ASSERT_TRUE(f.ISOPEN());
  // A mapped object exposes no descriptor: both handle getters give -1.
  EXPECT_EQ(f.HANDLE(), -1);
  EXPECT_EQ(f.FILEHANDLE(), -1);
  EXPECT_EQ(f.SIZE(), 10);

  EXPECT_EQ(f.SEEK(0, 2), 10);  // from the end, as every file object counts
  EXPECT_EQ(f.SEEK(-1, 2), 9);
  // A seek past the end stops at the size, 10, which is itself a valid position, as GOTO(10) shows
  // below.
  EXPECT_EQ(f.SEEK(5, 2), 10);
  EXPECT_EQ(f.SEEK(-20, 1), 0);  // clamped at the start
  EXPECT_EQ(f.SEEK(3, 0), 3);
  EXPECT_EQ(f.SEEK(2, 1), 5);
  EXPECT_EQ(f.POSITION(-4), 0);
  EXPECT_EQ(f.POSITION(10), 10);
  EXPECT_EQ(f.POSITION(11), 10);
  EXPECT_EQ(f.GOTO(10), 10);
  EXPECT_EQ(f.GOTO(9), 9);
  // GOBOTTOM moves to the last byte, 9, not to the size, so EOF_ stays false until that byte has
  // been read.
  EXPECT_EQ(f.GOBOTTOM(), 9);
  EXPECT_FALSE(f.EOF_());
  EXPECT_EQ(f.READBYTE(), '9');
  EXPECT_TRUE(f.EOF_());
  QByteArray buffer("kept");
  // Unlike ZELFILEBIN, which empties the buffer at the end, the mapped READ leaves the buffer as
  // it was.
  EXPECT_EQ(f.READ(buffer), 0u);
  EXPECT_EQ(buffer, "kept");
  f.GOTOP();
  EXPECT_EQ(f.READLINE(0), "");
  EXPECT_EQ(f.READSTR(0), "");
  EXPECT_EQ(f.TELL(), 0);
  // With no count, READSTR returns everything from the position to the end.
  EXPECT_EQ(f.READSTR(), "0123456789");

  EXPECT_EQ(f.WRITE("zz"), 0u);
  // Every write path is refused with code 29: WRITE returns 0, CREATE returns -1, COMMIT returns
  // the code, and the file on disk stays unchanged.
  EXPECT_EQ(f.ERRORCODE(), 29);
  EXPECT_EQ(f.CREATE(), -1);
  EXPECT_EQ(f.COMMIT(), 29);
  EXPECT_EQ(testutil::readFile(path), "0123456789");

  // Opening again releases what the object held: no descriptor is left behind.
  const auto openDescriptors = [] { return QDir("/proc/self/fd").entryList(QDir::Files | QDir::System).size(); };
  const auto before = openDescriptors();
  f.OPEN();
  f.OPEN();
  EXPECT_EQ(openDescriptors(), before);
  EXPECT_TRUE(f.ISOPEN());

  f.CLOSE();
  EXPECT_FALSE(f.ISOPEN());
  EXPECT_EQ(f.READSTR(2), "");
  EXPECT_EQ(f.ERRORCODE(), 6);

  ASSERT_TRUE(testutil::writeFile(dir.filePath("empty"), ""));
  ZELMAPPEDFILE empty(dir.filePath("empty"));
  empty.OPEN();
  // An empty file cannot be mapped, so the object stays closed; reasonOf gives the text for its
  // code, 1006.
  EXPECT_FALSE(empty.ISOPEN());
  EXPECT_EQ(empty.GOBOTTOM(), 0);
}

TEST(ZelMappedFile, MapsAThreeGigabyteFile) {
  QTemporaryDir dir;
  // The ten-byte tail holds one line with two lone CRs, then a line ending in a CR with no LF,
  // placed exactly at the 3 GiB end.
  const QString path = sparseFile(dir, "big.bin", k3GiB, "a\r\rb\r\nend\r");
  ZELMAPPEDFILE f(path);
  f.OPEN();
  ASSERT_TRUE(f.ISOPEN());
  EXPECT_EQ(f.SIZE(), k3GiB);
  EXPECT_EQ(f.SEEK(0, 2), k3GiB);
  // -10 from the end lands on the first byte of the ten-byte tail.
  EXPECT_EQ(f.SEEK(-10, 2), k3GiB - 10);
  EXPECT_EQ(f.READLINE(), "a\r\rb");
  EXPECT_EQ(f.READLINE(), "end\r");
  EXPECT_TRUE(f.EOF_());
  // GOBOTTOM is size - 1 here as well.
  EXPECT_EQ(f.GOBOTTOM(), k3GiB - 1);
  EXPECT_EQ(f.READBYTE(), '\r');
}

TEST(ZelMappedFile, AFileShortenedUnderTheMapReadsShortWithAnError) {
  QTemporaryDir dir;
  const QString path = dir.filePath("shrinks.bin");
  QByteArray bytes;
  // Each line is "line " (5 bytes) + 8 digits + CR LF (2) = 15 bytes, so the file holds 60000
  // bytes.
  for (int i = 0; i < 4000; ++i) bytes += "line " + QByteArray::number(i).rightJustified(8, '0') + "\r\n";
  ASSERT_TRUE(testutil::writeFile(path, bytes));
  ZELMAPPEDFILE f(path);
  f.OPEN();
  ASSERT_TRUE(f.ISOPEN());
  EXPECT_EQ(f.READLINE(), "line 00000000");
  // Another program cuts the file to 100 bytes while it is mapped.
  ASSERT_EQ(testutil::run(QStringLiteral("truncate"), {"-s", "100", path}).exitCode, 0);

  // A position past the new end reads nothing and leaves code 30; reading from 90 returns the 10
  // bytes that remain, and because that read is short the code is 30 again.
  f.GOTO(50000);
  EXPECT_EQ(f.READSTR(100), "");
  EXPECT_EQ(f.ERRORCODE(), 30);
  f.GOTO(90);
  EXPECT_EQ(f.READSTR(100), bytes.mid(90, 10));  // what is left still reads
  EXPECT_EQ(f.ERRORCODE(), 30);
  char block[64];
  f.GOTO(20000);
  EXPECT_EQ(f.READBLOCK(block, sizeof block), 0u);
  QByteArray buffer;
  f.GOTOP();
  EXPECT_EQ(f.READ(buffer, 1000), 100u);
  // A loop to the end ends where the file now ends.
  f.GOTOP();
  int lines = 0;
  while (!f.EOF_() && lines < 100) {
    f.READLINE();
    ++lines;
  }
  // The 100 bytes are six whole 15-byte lines (90 bytes) plus a 10-byte remainder, so seven
  // READLINE calls reach the end.
  EXPECT_EQ(lines, 7);
  f.GOTOP();
  EXPECT_EQ(f.READSTR(10), bytes.left(10));
  // A full read afterwards sets the code back to 0.
  EXPECT_EQ(f.ERRORCODE(), 0);
}

TEST(ZelFileBin, FoldersDoNotOpenAndFilesWithoutASizeReadToTheirEnd) {
  QTemporaryDir dir;
  ZELFILEBIN folder(dir.path());
  EXPECT_EQ(folder.OPEN(), -1);
  EXPECT_FALSE(folder.ISOPEN());
  // A folder is refused with 336, for which reasonOf gives "A folder, not a file".
  EXPECT_EQ(folder.ERRORCODE(), 336);
  EXPECT_EQ(folder.SIZE(), 0);
  ZELMAPPEDFILE mapped(dir.path());
  mapped.OPEN();
  EXPECT_FALSE(mapped.ISOPEN());

  // /proc files report size 0 whatever they hold.
  const QByteArray expected = testutil::readFile(QStringLiteral("/proc/self/status"));
  ASSERT_TRUE(expected.startsWith("Name:"));
  ZELFILEBIN status(QStringLiteral("/proc/self/status"));
  status.OPEN();
  ASSERT_TRUE(status.ISOPEN());
  // EOF_ is false right after OPEN, so a reported size of 0 does not make this object treat the
  // file as empty.
  EXPECT_FALSE(status.EOF_());
  EXPECT_TRUE(status.READSTR(5).startsWith("Name:"));
  QByteArray rest;
  // One READ asking for 1 MiB takes the rest of the file, more than 100 bytes, after which EOF_
  // holds.
  EXPECT_GT(status.READ(rest, 1u << 20), 100u);
  EXPECT_TRUE(rest.contains("\nPid:"));
  EXPECT_TRUE(status.EOF_());
  status.GOTOP();
  // The cap of 1000 bounds the loop if EOF_ never became true.
  QList<QByteArray> lines;
  while (!status.EOF_() && lines.size() < 1000) lines << status.READLINE(4096);
  EXPECT_GT(lines.size(), 10);
  EXPECT_TRUE(lines[0].startsWith("Name:"));
}

namespace {
// Runs `work` in a child process given `seconds` to end: 1 when it reported success, 0
// when it reported failure, -1 when it was stopped or ended any other way.
int withinSeconds(unsigned seconds, const std::function<bool()>& work) {
  const pid_t pid = ::fork();
  // Only the child runs this branch. SIGALRM is reset to its default so that the alarm kills the
  // child, which the parent then sees as not WIFEXITED and counts as -1; _exit skips the
  // destructors and exit handlers inherited from the test process.
  if (pid == 0) {
    std::signal(SIGALRM, SIG_DFL);
    ::alarm(seconds);
    ::_exit(work() ? 40 : 41);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (!WIFEXITED(status)) return -1;
  return WEXITSTATUS(status) == 40 ? 1 : WEXITSTATUS(status) == 41 ? 0 : -1;
}
}  // namespace

TEST(ZelFileBin, AFifoWithNoOneAtItsOtherEndIsRefusedAtOnce) {
  QTemporaryDir dir;
  const QString fifo = dir.filePath("pipe");
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  // A refused open must leave the object closed and with a nonzero code.
  const auto refused = [](ZELFILEBIN& f) { return !f.ISOPEN() && f.ERRORCODE() != 0; };
  // An open of a FIFO with no process at the other end can block, so each mode runs in a child
  // that is given five seconds.
  for (uint32_t mode : {0u, 1u, 2u}) {
    EXPECT_EQ(withinSeconds(5,
                            [&] {
                              ZELFILEBIN plain(fifo);
                              ZELFILEBIN64 large(fifo);
                              ZELMAPPEDFILE mapped(fifo);
                              plain.OPEN(mode);
                              large.OPEN(mode);
                              mapped.OPEN(mode);
                              return refused(plain) && refused(large) && refused(mapped);
                            }),
              1)
        << "mode " << mode;
  }
  EXPECT_EQ(withinSeconds(5,
                          [&] {
                            ZELFILEBIN made(fifo);
                            // On the FIFO, CREATE must be refused, the profile read must fall back
                            // to its default, and the profile write must fail with a "not a
                            // regular file" error.
                            made.CREATE();
                            ZELINIFILE ini(fifo);
                            return refused(made) && ini.GETSTRING("S", "k", QStringLiteral("d")) == "d" &&
                                   !ini.WRITESTRING("S", "k", "v") && ini.lastError().contains("not a regular file");
                          }),
            1);
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(fifo).constData(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));  // left as it was
}

namespace {
// The reason each refusal is told by.
QString reasonOf(int code) {
  switch (code) {
    case 2: return "File not found";
    case 3: return "Path not found";
    case 5: return "Access denied";
    case 222: return "Not a regular file: a pipe, socket or device";
    case 336: return "A folder, not a file";
    case 1006: return "An empty file: there is nothing to map";
  }
  return QStringLiteral("code %1").arg(code);
}

// How each file object opens: its name, and whether the object is open afterwards.
struct Opener {
  const char* name;
  std::function<bool(ZELFILEBIN&)> open;
  // make builds the object type that this opener tests; open reports success by that opener's own
  // measure, because the mapped OPEN returns -1 even when it worked.
  std::function<std::unique_ptr<ZELFILEBIN>(const QString&)> make;
};

const std::vector<Opener>& openers() {
  // Built once, on first use; the names are the keys that the test cases' maps use.
  static const std::vector<Opener> all = [] {
    std::vector<Opener> v;
    const auto plain = [](const QString& p) { return std::make_unique<ZELFILEBIN>(p); };
    // One plain opener for each of the modes 0, 1 and 2.
    for (uint32_t mode : {0u, 1u, 2u})
      v.push_back({mode == 0 ? "OPEN(0)" : mode == 1 ? "OPEN(1)" : "OPEN(2)",
                   [mode](ZELFILEBIN& f) { return f.OPEN(mode) != -1; }, plain});
    v.push_back({"CREATE", [](ZELFILEBIN& f) { return f.CREATE() != -1; }, plain});
    v.push_back({"64 OPEN", [](ZELFILEBIN& f) { return f.OPEN(0) != -1; },
                 [](const QString& p) { return std::make_unique<ZELFILEBIN64>(p); }});
    v.push_back({"mapped OPEN", [](ZELFILEBIN& f) {
                   f.OPEN(0);  // -1 whatever happens
                   return f.ISOPEN();
                 },
                 [](const QString& p) { return std::make_unique<ZELMAPPEDFILE>(p); }});
    return v;
  }();
  return all;
}

// "opener=code" for every opener of `path` whose code is not `expected` (0: it opens),
// or whose open, state or reason disagrees with that code.
QString disagreements(const QString& path, const std::map<std::string, int>& expected) {
  QStringList out;
  for (const Opener& o : openers()) {
    const auto it = expected.find(o.name);
    // An opener absent from the map is skipped, so a case checks only the openers it gives an
    // answer for.
    if (it == expected.end()) continue;
    const std::unique_ptr<ZELFILEBIN> f = o.make(path);
    const bool opened = o.open(*f);
    const int code = f->ERRORCODE();
    // An expected 0 requires an open with code 0. Any other value requires a refused, closed
    // object with exactly that code, an ERRSTRING equal to reasonOf's text, and ERROR() true.
    const bool agrees = it->second == 0 ? opened && f->ISOPEN() && code == 0
                                        : !opened && !f->ISOPEN() && code == it->second &&
                                              f->ERRSTRING() == reasonOf(code) && f->ERROR();
    if (!agrees) out << QStringLiteral("%1=%2 (%3)").arg(o.name).arg(code).arg(f->ERRSTRING());
  }
  // Empty when every checked opener agrees, so callers compare the result with an empty string.
  return out.join(", ");
}
}  // namespace

// Every refused open of the file objects leaves the code of its real reason, and a pipe
// never holds an open up.
TEST(FileObjects, EveryRefusedOpenLeavesTheCodeOfItsReason) {
  QTemporaryDir dir;
  const QString fifo = dir.filePath("pipe");
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  ASSERT_TRUE(testutil::writeFile(dir.filePath("empty"), ""));
  // CREATE is left out because on a missing file in an existing folder it is not expected to be
  // refused.
  const std::map<std::string, int> all2 = {{"OPEN(0)", 2}, {"OPEN(1)", 2}, {"OPEN(2)", 2}, {"64 OPEN", 2}, {"mapped OPEN", 2}};
  const auto every = [](int code) {
    return std::map<std::string, int>{{"OPEN(0)", code}, {"OPEN(1)", code}, {"OPEN(2)", code},
                                      {"CREATE", code},  {"64 OPEN", code}, {"mapped OPEN", code}};
  };
  // Each case pairs a path with the codes its openers must leave. A missing folder gives 3 for
  // every opener, CREATE included. An empty file opens except for mapping (1006). /dev/null opens
  // in modes 0 and 2 but cannot be mapped (222).
  const struct Case {
    const char* what;
    QString path;
    std::map<std::string, int> codes;
  } cases[] = {
      {"a missing file", dir.filePath("missing.bin"), all2},
      {"a file in a missing folder", dir.filePath("no/such.bin"), every(3)},
      {"a folder", dir.path(), every(336)},
      {"a FIFO", fifo, every(222)},
      {"an empty file", dir.filePath("empty"), {{"OPEN(0)", 0}, {"64 OPEN", 0}, {"mapped OPEN", 1006}}},
      {"a device", QStringLiteral("/dev/null"), {{"OPEN(0)", 0}, {"OPEN(2)", 0}, {"mapped OPEN", 222}}},
  };
  ::alarm(20);  // a pipe that held an open up would end the whole run here, not hang it
  for (const Case& c : cases) EXPECT_EQ(disagreements(c.path, c.codes), QString()) << c.what;
  ::alarm(0);
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(fifo).constData(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));  // left as it was

  // A file its reader may not read, and one it may not write.
  ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
  // The folder was made searchable just above so the unprivileged user reaches these files, and
  // each open is refused for the file's own mode rather than for the folder's.
  const QString closed = dir.filePath("closed.bin"), readOnly = dir.filePath("readonly.bin");
  ASSERT_TRUE(testutil::writeFile(closed, "secret") && testutil::writeFile(readOnly, "kept"));
  // Mode 0 keeps every reader without privileges out, which is why the checks below run under
  // testutil::unprivileged.
  ASSERT_EQ(::chmod(QFile::encodeName(closed).constData(), 0), 0);
  ASSERT_EQ(::chmod(QFile::encodeName(readOnly).constData(), 0444), 0);
  // Each disagreements call returns an empty string when everything agrees, so a passing result is
  // only the separator "|".
  const QByteArray seen = testutil::unprivileged([&] {
    return (disagreements(closed, every(5)) + "|" +
            disagreements(readOnly, {{"OPEN(0)", 0}, {"OPEN(1)", 5}, {"OPEN(2)", 5}, {"CREATE", 5}, {"mapped OPEN", 0}}))
        .toUtf8();
  });
  EXPECT_EQ(seen.toStdString(), "|");
  // The refused writes leave the read-only file unchanged.
  EXPECT_EQ(testutil::readFile(readOnly), "kept");
}
