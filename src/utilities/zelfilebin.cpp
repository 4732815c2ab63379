/*
 * Implements file access over POSIX descriptors. HFILE holds the open descriptor or -1. Each
 * system call's errno goes through noteErrno into lastFileError_, and UPDATEERROR_ copies that
 * into NERROR, the code callers read. Block reads and writes loop over read(2) and write(2) until
 * the count is met, the file ends or an error occurs; writes then remeasure NFILESIZE by seeking
 * to the end and back. String and number reads go through readUpTo and the virtual READBUFFER, so
 * a subclass replacing these or the positioning calls changes them too. Last-write stamps convert
 * between the file's modification time and DOS date and time words.
 */
#include "utilities/zelfilebin.h"

#include <QDateTime>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "utilities/dosdate.h"
#include "utilities/doserror.h"
#include "utilities/fileopen.h"

namespace utilities {

namespace {

// Unpacks DOS fields: year 1980 plus bits 9-15, month bits 5-8, day bits 0-4; hours bits 11-15,
// minutes bits 5-10, seconds halved in bits 0-4. Example: time 28079 is (13<<11)|(45<<5)|15,
// giving 13:45:30. A field out of range, such as month 0, gives an invalid result.
QDateTime fromDos(uint16_t date, uint16_t time) {
  const QDate d(1980 + (date >> 9), (date >> 5) & 0x0F, date & 0x1F);
  const QTime t((time >> 11) & 0x1F, (time >> 5) & 0x3F, (time & 0x1F) * 2);
  if (!d.isValid() || !t.isValid()) return {};
  return QDateTime(d, t);  // local time
}

}  // namespace

int ZELFILEBIN::openNamed(int flags, mode_t mode) {
  // A missing specification or an empty path records code 2 without any system call.
  if (!OFILESPEC || OFILESPEC->FULLPATH().isEmpty()) {
    lastFileError_ = 2;
    return -1;
  }
  return openNamedFile(OFILESPEC->FULLPATH(), flags, mode, &lastFileError_);
}

int32_t MAKELONGPAIR(int64_t low, int64_t high) {
  // Example: MAKELONGPAIR(0x1234, 0x5678) is 0x56781234. A high word of 0x8000 or more makes the
  // result negative.
  const uint32_t v = (uint32_t(high) & 0xFFFFu) << 16 | (uint32_t(low) & 0xFFFFu);
  return static_cast<int32_t>(v);
}

ZELFILEBIN::ZELFILEBIN(const files::FILESPEC& file) : OFILESPEC(file) {}

ZELFILEBIN::ZELFILEBIN(const QString& file) : OFILESPEC(files::FILESPEC(file)) {}

ZELFILEBIN::~ZELFILEBIN() {
  // Closes without recording any error, since the object is going away.
  if (HFILE != -1) ::close(int(HFILE));
}

bool ZELFILEBIN::requireOpen() {
  if (ISOPEN()) return true;
  // Sets NERROR directly and leaves lastFileError_ untouched, so a later UPDATEERROR_ would
  // replace this 6 with the last real file call's code.
  NERROR = 6;
  return false;
}

// Callers pass 0 after a successful call to record success.
void ZELFILEBIN::noteErrno(int err) { lastFileError_ = dosErrorFromErrno(err); }

void ZELFILEBIN::closeDescriptor() {
  if (HFILE == -1) return;
  noteErrno(::close(int(HFILE)) == 0 ? 0 : errno);
  HFILE = -1;
}

int32_t ZELFILEBIN::UPDATEERROR_() {
  NERROR = lastFileError_;
  return NERROR;
}

// Measures the size by seeking to the end and back. The seeks overwrite lastFileError_, but NERROR
// is restored, so the caller's code survives the measurement.
int64_t ZELFILEBIN::UPDATESIZE_() {
  const int32_t keep = NERROR;
  const int64_t at = POSITION();
  NFILESIZE = GOBOTTOM();
  GOTO(at);
  NERROR = keep;
  return NFILESIZE;
}

uint32_t ZELFILEBIN::READBLOCK(void* memory, uint32_t count) {
  // A zero count returns before READBUFFER, so the error code from the previous call stays.
  if (count == 0) return 0;
  return READBUFFER(memory, count);
}

uint32_t ZELFILEBIN::READBUFFER(void* memory, uint32_t count) {
  if (!requireOpen()) return 0;
  uint32_t done = 0;
  int err = 0;
  // Short reads keep looping; an interrupted call (EINTR) is retried. The loop stops on 0 (end of
  // file) or an error. Example: count 100 with 60 bytes left reads 60, then gets 0, returning 60
  // with no error.
  while (done < count) {
    const ssize_t n = ::read(int(HFILE), static_cast<char*>(memory) + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) err = errno;
    if (n <= 0) break;
    done += uint32_t(n);
  }
  noteErrno(err);
  UPDATEERROR_();
  return done;
}

uint32_t ZELFILEBIN::WRITEBLOCK(const void* memory, uint32_t count) {
  if (count == 0) return 0;
  return WRITEBUFFER(memory, count);
}

uint32_t ZELFILEBIN::WRITEBUFFER(const void* memory, uint32_t count) {
  if (!requireOpen()) return 0;
  uint32_t done = 0;
  int err = 0;
  while (done < count) {
    const ssize_t n = ::write(int(HFILE), static_cast<const char*>(memory) + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) err = errno;
    if (n <= 0) break;
    done += uint32_t(n);
  }
  noteErrno(err);
  UPDATEERROR_();
  // UPDATEERROR_ must run before UPDATESIZE_, whose seeks overwrite lastFileError_.
  UPDATESIZE_();
  return done;
}

uint32_t ZELFILEBIN::COPYFROM(ZELFILEBIN& source, uint32_t count) {
  if (!source.ISOPEN()) return 0;
  // Example: a count of 70000 copies in chunks of 32000, 32000 and 6000. The result counts the
  // bytes written, not the bytes read.
  QByteArray buffer(32000, Qt::Uninitialized);
  uint32_t copied = 0;
  while (copied < count && !source.EOF_()) {
    const uint32_t chunk = std::min<uint32_t>(32000, count - copied);
    const uint32_t got = source.READBLOCK(buffer.data(), chunk);
    if (got == 0) break;
    const uint32_t put = WRITEBLOCK(buffer.constData(), got);
    copied += put;
    // A short write ends the copy, leaving the source past bytes that never reached this file.
    if (put < got) break;
  }
  return copied;
}

int32_t ZELFILEBIN::CLOSE() {
  if (ISOPEN()) {
    closeDescriptor();
    NFILESIZE = 0;
  }
  // On a file already closed, this just repeats the last file call's code.
  return UPDATEERROR_();
}

int32_t ZELFILEBIN::DESTROY() { return CLOSE(); }

int64_t ZELFILEBIN::HANDLE() { return HFILE; }
int64_t ZELFILEBIN::FILEHANDLE() { return HFILE; }

int32_t ZELFILEBIN::COMMIT() {
  if (!requireOpen()) return NERROR;
  // fsync flushes the descriptor's data and metadata to the device.
  noteErrno(::fsync(int(HFILE)) == 0 ? 0 : errno);
  return UPDATEERROR_();
}

QByteArray ZELFILEBIN::READLINE(uint32_t maximum) {
  if (!requireOpen()) return {};
  // A zero maximum reads nothing but records success.
  if (maximum == 0) {
    noteErrno(0);
    UPDATEERROR_();
    return {};
  }
  const int64_t start = TELL();
  // Up to two bytes more than the line may hold, to see a CR LF that follows it; read
  // in steps, so a huge maximum costs no more memory than the line itself.
  const qsizetype want = qsizetype(std::min<int64_t>(int64_t(maximum) + 2, readableBytes()));
  QByteArray chunk;
  int err = 0;
  while (chunk.size() < want && !chunk.contains('\n')) {
    const qsizetype step = std::min<qsizetype>(want - chunk.size(), 4096);
    const qsizetype had = chunk.size();
    chunk.resize(had + step);
    const ssize_t n = ::read(int(HFILE), chunk.data() + had, size_t(step));
    if (n < 0 && errno == EINTR) {
      chunk.resize(had);
      continue;
    }
    if (n < 0) err = errno;
    // Trims the buffer to what was really read, so an error or end of file leaves no garbage
    // bytes.
    chunk.resize(had + std::max<ssize_t>(n, 0));
    if (n <= 0) break;
  }
  QByteArray line;
  qsizetype consumed = 0;
  const qsizetype lf = chunk.indexOf('\n');
  if (lf >= 0) {
    line = chunk.left(lf);
    if (line.endsWith('\r')) line.chop(1);
    consumed = lf + 1;
  }
  // With no LF found, or a line longer than `maximum`, only `maximum` bytes are taken, and the
  // rest is returned by the next call. Example: maximum 4 over "abcdef\r\n" returns "abcd", then
  // "ef".
  if (lf < 0 || line.size() > qsizetype(maximum)) {
    line = chunk.left(maximum);
    consumed = line.size();
  }
  ::lseek(int(HFILE), start + consumed, SEEK_SET);
  noteErrno(err);
  UPDATEERROR_();
  return line;
}

bool ZELFILEBIN::EOF_() {
  if (!requireOpen()) return true;
  struct stat st {};
  if (::fstat(int(HFILE), &st) != 0) return true;
  const off_t at = ::lseek(int(HFILE), 0, SEEK_CUR);
  // pread reads at an offset without moving the position, so probing leaves TELL unchanged.
  if (S_ISREG(st.st_mode) && st.st_size == 0) {  // no size reported: look for a next byte
    char c;
    return ::pread(int(HFILE), &c, 1, at) <= 0;
  }
  return at >= st.st_size;
}

bool ZELFILEBIN::ERROR() { return NERROR != 0; }
int32_t ZELFILEBIN::ERRORCODE() { return NERROR; }
QString ZELFILEBIN::ERRSTRING() { return dosErrorText(ERRORCODE()); }

const std::optional<files::FILESPEC>& ZELFILEBIN::FILESPEC() { return OFILESPEC; }

bool ZELFILEBIN::ISOPEN() { return HFILE != -1; }

bool ZELFILEBIN::EXIST() { return OFILESPEC && OFILESPEC->FIND(); }

int64_t ZELFILEBIN::POSITION() { return TELL(); }
int64_t ZELFILEBIN::POSITION(int64_t position) { return SEEK(position, 0); }
int64_t ZELFILEBIN::SIZE() { return NFILESIZE; }

QDate ZELFILEBIN::DATECHANGED() { return OFILESPEC ? OFILESPEC->DATECHANGED() : QDate(); }
QString ZELFILEBIN::TIMECHANGED() { return OFILESPEC ? OFILESPEC->TIMECHANGED() : QString(); }

QDate ZELFILEBIN::DATECHANGED(const QDate& date) {
  if (!OFILESPEC) return {};
  // A closed file is opened read-only just for the stamp change and closed again afterwards. The
  // time of day is read back from TIMECHANGED first, so it is kept. If opening fails, the result
  // is an empty date.
  const bool wasOpen = ISOPEN();
  if (!wasOpen) OPEN(0);
  if (!ISOPEN()) return {};
  SETDATETIME2_(DATETODOSDATE(date), TIMETODOSTIME(TIMECHANGED()));
  if (!wasOpen) CLOSE();
  return OFILESPEC->DATECHANGED();
}

QString ZELFILEBIN::TIMECHANGED(const QString& time) {
  // Without a specification, the given time comes back unchanged. If opening fails, the result is
  // an empty text.
  if (!OFILESPEC) return time;
  const bool wasOpen = ISOPEN();
  if (!wasOpen) OPEN(0);
  if (!ISOPEN()) return {};
  SETDATETIME2_(DATETODOSDATE(DATECHANGED()), TIMETODOSTIME(time));
  if (!wasOpen) CLOSE();
  return OFILESPEC->TIMECHANGED();
}

int32_t ZELFILEBIN::GETDATETIME_() {
  if (HFILE == -1) return 0;
  struct stat st {};
  if (::fstat(int(HFILE), &st) != 0) return 0;
  // The modification second is taken in local time, matching fromDos when the stamp is written
  // back.
  const QDateTime local = QDateTime::fromSecsSinceEpoch(st.st_mtim.tv_sec);
  const uint16_t date = DATETODOSDATE(local.date());
  // A DOS date of 0 makes the whole stamp 0, as for a closed file.
  if (date == 0) return 0;
  return MAKELONGPAIR(TIMETODOSTIME(local.time().toString(QStringLiteral("HH:mm:ss"))), date);
}

bool ZELFILEBIN::SETDATETIME_(uint32_t packed) {
  if (HFILE == -1) return false;
  const QDateTime when = fromDos(uint16_t(packed >> 16), uint16_t(packed & 0xFFFF));
  if (!when.isValid()) return false;
  struct timespec times[2];
  times[0].tv_sec = 0;
  // With UTIME_OMIT in tv_nsec, the kernel ignores tv_sec for that entry.
  times[0].tv_nsec = UTIME_OMIT;  // the last access stays
  times[1].tv_sec = when.toSecsSinceEpoch();
  times[1].tv_nsec = 0;
  return ::futimens(int(HFILE), times) == 0;
}

bool ZELFILEBIN::SETDATETIME2_(uint16_t date, uint16_t time) {
  return SETDATETIME_(uint32_t(MAKELONGPAIR(time, date)));
}

// SEEK returns the new offset, so moving to the end yields the size.
int64_t ZELFILEBIN::GOBOTTOM() { return SEEK(0, 2); }
int64_t ZELFILEBIN::GOTO(int64_t position) { return SEEK(position, 0); }
int64_t ZELFILEBIN::GOTOP() { return SEEK(0, 0); }

int64_t ZELFILEBIN::readableBytes() {
  struct stat st {};
  // Size 0 is what /proc and similar files report whatever they hold.
  if (HFILE == -1 || ::fstat(int(HFILE), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size == 0) return INT64_MAX;
  return std::max<int64_t>(0, st.st_size - ::lseek(int(HFILE), 0, SEEK_CUR));
}

QByteArray ZELFILEBIN::readUpTo(uint32_t count) {
  // A buffer no larger than what the file still holds, however large the count; where
  // the size is unknown it grows as bytes arrive.
  const int64_t known = readableBytes();
  QByteArray bytes;
  uint32_t got = 0;
  while (got < count) {
    // Example: count 2048 with 10 bytes known reads 10. The next step is min(2038, 0) = 0, which
    // ends the loop. An unknown size reads in steps of 65536 until a short read.
    const uint32_t step = uint32_t(std::min<int64_t>(count - got, known == INT64_MAX ? 65536 : known - got));
    if (step == 0) break;
    bytes.resize(qsizetype(got) + step);
    const uint32_t n = READBUFFER(bytes.data() + got, step);
    got += n;
    if (n < step) break;
  }
  bytes.truncate(got);
  // With no bytes to read, the loop never called READBUFFER. This zero-length call runs no read
  // and records success.
  if (count == 0 || known == 0) READBUFFER(nullptr, 0);  // leaves this call's code
  return bytes;
}

QByteArray ZELFILEBIN::READSTR(uint32_t count) {
  if (!requireOpen()) return {};
  return readUpTo(count);
}

uint32_t ZELFILEBIN::READTEXT(QByteArray& buffer, uint32_t count) {
  // Text in files is taken as it stands: this platform has no second (OEM) code page.
  if (!requireOpen()) return 0;
  return READ(buffer, count);
}

void ZELFILEBIN::REWIND() {
  if (!requireOpen()) return;
  noteErrno(::lseek(int(HFILE), 0, SEEK_SET) < 0 ? errno : 0);
  UPDATEERROR_();
}

int64_t ZELFILEBIN::SEEK(int64_t offset, uint32_t origin) {
  if (!requireOpen()) return 0;
  const int whence = origin == 1 ? SEEK_CUR : origin == 2 ? SEEK_END : SEEK_SET;
  const off_t at = ::lseek(int(HFILE), off_t(offset), whence);
  if (at < 0) {
    // On failure, the position stays where it was and that position is returned. Example:
    // SEEK(-10, 0) fails with EINVAL, which is recorded as ESPIPE's code.
    noteErrno(errno == EINVAL ? ESPIPE : errno);  // a move before the start is a seek error
    UPDATEERROR_();
    return ::lseek(int(HFILE), 0, SEEK_CUR);
  }
  noteErrno(0);
  UPDATEERROR_();
  return at;
}

int64_t ZELFILEBIN::TELL() {
  if (!requireOpen()) return 0;
  // A successful TELL leaves the error code untouched.
  return ::lseek(int(HFILE), 0, SEEK_CUR);
}

int64_t ZELFILEBIN::OPEN(uint32_t mode) {
  // Any file already open is closed first. Mode bits 3 (both set) fall to read-only. O_CREAT is
  // absent, so a missing file fails.
  CLOSE();
  const int access = (mode & 3) == 1 ? O_WRONLY : (mode & 3) == 2 ? O_RDWR : O_RDONLY;
  HFILE = openNamed(access, 0);
  UPDATEERROR_();
  if (ISOPEN()) UPDATESIZE_();
  return FILEHANDLE();
}

int64_t ZELFILEBIN::CREATE(uint32_t attributes) {
  CLOSE();
  // O_TRUNC empties an existing file. Bit 0 asks for permissions 0444, which the process umask can
  // narrow further.
  HFILE = openNamed(O_RDWR | O_CREAT | O_TRUNC, (attributes & 1) ? 0444 : 0666);
  UPDATEERROR_();
  if (ISOPEN()) UPDATESIZE_();
  return FILEHANDLE();
}

uint32_t ZELFILEBIN::READ(QByteArray& buffer, std::optional<uint32_t> count) {
  if (!requireOpen()) return 0;
  // An explicit count of 0 reads nothing, while an empty buffer with no count reads 2048. The
  // buffer is replaced, so its old contents are lost.
  uint32_t n = count ? *count : uint32_t(buffer.size());
  if (!count && n == 0) n = 2048;
  buffer = readUpTo(n);
  return uint32_t(buffer.size());
}

uint32_t ZELFILEBIN::WRITE(const QByteArray& text, std::optional<uint32_t> count) {
  if (!requireOpen()) return 0;
  // A count above the text's length is cut to that length.
  const uint32_t n = std::min<uint32_t>(count.value_or(uint32_t(text.size())), uint32_t(text.size()));
  return WRITEBUFFER(text.constData(), n);
}

uint32_t ZELFILEBIN::WRITELINE(const QByteArray& text, std::optional<uint32_t> count) {
  if (!requireOpen()) return 0;
  const uint32_t n = std::min<uint32_t>(count.value_or(uint32_t(text.size())), uint32_t(text.size()));
  // The CR LF is added after cutting, so it is always written whole with the chosen bytes.
  const QByteArray line = text.left(n) + "\r\n";
  return WRITEBUFFER(line.constData(), uint32_t(line.size()));
}

uint32_t ZELFILEBIN::WRITETEXT(const QByteArray& text, std::optional<uint32_t> count) { return WRITE(text, count); }

int32_t ZELFILEBIN::READBYTE() {
  const QByteArray b = READSTR(1);
  // 0 both for a zero byte and for no byte; ERROR and EOF_ tell them apart.
  return b.isEmpty() ? 0 : uint8_t(b[0]);
}

namespace {
// Little-endian; bytes a short read did not find count 0.
uint32_t littleEndian(const QByteArray& b) {
  // Builds from the last byte down. Example: bytes 0x34 0x12 give 0x1234; a single byte 0x7F gives
  // 0x7F.
  uint32_t v = 0;
  for (qsizetype i = b.size() - 1; i >= 0; --i) v = v << 8 | uint8_t(b[i]);
  return v;
}
}  // namespace

// The int16 cast sign-extends: bytes FF FF give -1.
int32_t ZELFILEBIN::READSHORT() { return int16_t(uint16_t(littleEndian(READSTR(2)))); }
int32_t ZELFILEBIN::READWORD() { return int16_t(uint16_t(littleEndian(READSTR(2)))); }
int32_t ZELFILEBIN::READLONG() { return int32_t(littleEndian(READSTR(4))); }
int32_t ZELFILEBIN::READDWORD() { return int32_t(littleEndian(READSTR(4))); }

}  // namespace utilities
