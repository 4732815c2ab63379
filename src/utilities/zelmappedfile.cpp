#include "utilities/zelmappedfile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "utilities/doserror.h"
#include "utilities/fileopen.h"

namespace utilities {

ZELMAPPEDFILE::~ZELMAPPEDFILE() { release(); }

void ZELMAPPEDFILE::release() {
  if (HFILE == -1) return;
  int err = 0;
  if (PVIEW && ::munmap(const_cast<char*>(PVIEW), mapLength_) != 0) err = errno;
  PVIEW = nullptr;
  if (::close(int(HFILE)) != 0 && err == 0) err = errno;
  HFILE = -1;
  noteErrno(err);
}

int64_t ZELMAPPEDFILE::fetch(char* memory, int64_t offset, int64_t count) {
  int64_t done = 0;
  while (done < count) {
    const ssize_t n = ::pread(int(HFILE), memory + done, size_t(count - done), off_t(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += n;
  }
  if (done < count) {
    // The file is shorter than its map now: its end is where the bytes stopped, so
    // loops reading to the end finish.
    readFault_ = true;
    NVIEWSIZE = std::min(NVIEWSIZE, offset + done);
  }
  return done;
}

void ZELMAPPEDFILE::noteRead() {
  noteErrno(0);
  if (readFault_) lastFileError_ = 30;
  readFault_ = false;
}

int32_t ZELMAPPEDFILE::UPDATEERROR_() {
  NERROR = lastFileError_;
  return NERROR;
}

int64_t ZELMAPPEDFILE::OPEN(uint32_t) {
  CLOSE();  // never leak a map held from before
  const int fd = openNamed(O_RDONLY, 0);
  if (fd >= 0) {
    struct stat st {};
    void* view = MAP_FAILED;
    int code = 0;
    if (::fstat(fd, &st) != 0) code = dosErrorFromErrno(errno);
    else if (!S_ISREG(st.st_mode)) code = kNotAFileCode;  // a device has no size to map
    else if (st.st_size == 0) code = kEmptyFileCode;
    else if ((view = ::mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_SHARED, fd, 0)) == MAP_FAILED)
      code = dosErrorFromErrno(errno);
    if (view == MAP_FAILED) {
      ::close(fd);
      lastFileError_ = code;
    } else {
      HFILE = fd;
      PVIEW = static_cast<const char*>(view);
      NVIEWSIZE = st.st_size;
      mapLength_ = size_t(st.st_size);
      position_ = 0;
    }
  }
  // A refused open tells why; a map that worked leaves 0.
  UPDATEERROR_();
  return -1;
}

int32_t ZELMAPPEDFILE::CLOSE() {
  release();
  return UPDATEERROR_();
}

int64_t ZELMAPPEDFILE::HANDLE() { return -1; }
int64_t ZELMAPPEDFILE::FILEHANDLE() { return -1; }

uint32_t ZELMAPPEDFILE::refuseWrite() {
  NERROR = 29;
  return 0;
}

uint32_t ZELMAPPEDFILE::WRITEBLOCK(const void*, uint32_t) { return refuseWrite(); }
uint32_t ZELMAPPEDFILE::WRITEBUFFER(const void*, uint32_t) { return refuseWrite(); }
uint32_t ZELMAPPEDFILE::COPYFROM(ZELFILEBIN&, uint32_t) { return refuseWrite(); }
uint32_t ZELMAPPEDFILE::WRITE(const QByteArray&, std::optional<uint32_t>) { return refuseWrite(); }
uint32_t ZELMAPPEDFILE::WRITELINE(const QByteArray&, std::optional<uint32_t>) { return refuseWrite(); }
uint32_t ZELMAPPEDFILE::WRITETEXT(const QByteArray&, std::optional<uint32_t>) { return refuseWrite(); }

int64_t ZELMAPPEDFILE::CREATE(uint32_t) {
  NERROR = 29;
  return -1;
}

int32_t ZELMAPPEDFILE::COMMIT() {
  NERROR = 29;
  return 29;
}

bool ZELMAPPEDFILE::EOF_() {
  if (!requireOpen()) return true;
  return position_ >= NVIEWSIZE;
}

int64_t ZELMAPPEDFILE::POSITION() { return position_; }
int64_t ZELMAPPEDFILE::TELL() { return position_; }

int64_t ZELMAPPEDFILE::POSITION(int64_t position) {
  if (position < 0) position_ = 0;
  else if (position <= NVIEWSIZE) position_ = position;
  return position_;
}

int64_t ZELMAPPEDFILE::SIZE() { return NVIEWSIZE; }

int64_t ZELMAPPEDFILE::GOTOP() {
  position_ = 0;
  return position_;
}

int64_t ZELMAPPEDFILE::GOBOTTOM() {
  position_ = std::max<int64_t>(0, NVIEWSIZE - 1);
  return position_;
}

int64_t ZELMAPPEDFILE::GOTO(int64_t position) {
  if (position < 0) position_ = 0;
  else if (position <= NVIEWSIZE - 1) position_ = position;
  return position_;
}

void ZELMAPPEDFILE::REWIND() {
  if (!requireOpen()) return;
  position_ = 0;
  NERROR = 0;
}

int64_t ZELMAPPEDFILE::SEEK(int64_t offset, uint32_t origin) {
  if (!requireOpen()) return position_;
  const int64_t base = origin == 0 ? 0 : origin == 2 ? NVIEWSIZE : position_;
  // Clamped to the file: a move never leaves the map, forward or back.
  int64_t target = base + offset;
  if (offset < 0 && target > base) target = 0;  // overflowed backwards
  position_ = std::clamp<int64_t>(target, 0, NVIEWSIZE);
  noteErrno(0);
  UPDATEERROR_();
  return position_;
}

uint32_t ZELMAPPEDFILE::READ(QByteArray& buffer, std::optional<uint32_t> count) {
  if (!requireOpen()) return 0;
  uint32_t want = count ? *count : uint32_t(buffer.size());
  if (!count && want == 0) want = 2048;
  uint32_t n = uint32_t(std::min<int64_t>(want, available()));
  if (n > 0) {
    QByteArray bytes(qsizetype(n), Qt::Uninitialized);
    n = uint32_t(fetch(bytes.data(), position_, n));
    bytes.truncate(n);
    if (n > 0) buffer = bytes;
    position_ += n;
  }
  noteRead();
  UPDATEERROR_();
  return n;
}

uint32_t ZELMAPPEDFILE::READBLOCK(void* memory, uint32_t count) {
  if (!requireOpen()) return 0;
  if (count == 0) return 0;
  uint32_t n = uint32_t(std::min<int64_t>(count, available()));
  if (memory && n > 0) {
    n = uint32_t(fetch(static_cast<char*>(memory), position_, n));
    position_ += n;
    noteRead();
    UPDATEERROR_();
  }
  return n;
}

uint32_t ZELMAPPEDFILE::READBUFFER(void* memory, uint32_t count) { return READBLOCK(memory, count); }

QByteArray ZELMAPPEDFILE::READSTR(uint32_t count) {
  if (!requireOpen()) return {};
  QByteArray bytes(qsizetype(std::min<int64_t>(count, available())), Qt::Uninitialized);
  bytes.truncate(fetch(bytes.data(), position_, bytes.size()));
  position_ += bytes.size();
  noteRead();
  UPDATEERROR_();
  return bytes;
}

uint32_t ZELMAPPEDFILE::READTEXT(QByteArray& buffer, uint32_t count) {
  if (!requireOpen()) return 0;
  // Text is taken as it stands: this platform has no second (OEM) code page.
  QByteArray text;
  const uint32_t n = READ(text, count);
  buffer = n > 0 ? text : QByteArray();
  return n;
}

QByteArray ZELMAPPEDFILE::READLINE(uint32_t maximum) {
  if (!requireOpen()) return {};
  // Taken from the file in small steps, so a huge maximum costs no more than the line.
  QByteArray chunk;
  qsizetype at = 0;
  const auto next = [&](char& c) {
    if (at == chunk.size()) {
      chunk.resize(qsizetype(std::min<int64_t>(4096, available())));
      chunk.truncate(fetch(chunk.data(), position_, chunk.size()));
      at = 0;
      if (chunk.isEmpty()) return false;
    }
    c = chunk[at++];
    ++position_;
    return true;
  };
  QByteArray line;
  bool crPending = false;
  char c = 0;
  while (maximum > 0 && next(c)) {
    --maximum;
    if (crPending) {
      if (c == '\n') {
        crPending = false;
        break;  // CR LF: the line is complete
      }
      line += '\r';  // a CR not followed by LF is part of the line
      crPending = false;
    }
    if (c == '\r') crPending = true;
    else line += c;
  }
  if (crPending) {
    // The loop stopped on a CR. When it starts a CR LF, the line end is taken whole, so no
    // half of it reaches the next line; any other CR is data and stays in the line.
    if (next(c) && c != '\n') --position_;
    if (c != '\n') line += '\r';
  }
  noteRead();
  UPDATEERROR_();
  return line;
}

}  // namespace utilities
