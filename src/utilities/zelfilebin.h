#pragma once
// ZELFILEBIN: a file object over one file specification: block, string, line and number
// reads, writes, positioning, the last-write stamp and an error code every operation
// leaves behind. Operations are virtual and build on one another, so the large-file and
// memory-mapped subclasses change everything built on what they replace.
//
// Positions and sizes are 64-bit, so a file past 2 GiB reads and seeks correctly.

#include <QByteArray>
#include <QDate>
#include <QString>
#include <cstdint>
#include <optional>
#include <sys/types.h>

#include "files/filespec.h"

namespace utilities {

// A 32-bit value whose low word is the low 16 bits of `low` and whose high word the low
// 16 bits of `high`.
int32_t MAKELONGPAIR(int64_t low, int64_t high);

class ZELFILEBIN {
 public:
  ZELFILEBIN() = default;  // no file specification: OPEN and CREATE fail with code 2
  explicit ZELFILEBIN(const files::FILESPEC& file);
  explicit ZELFILEBIN(const QString& file);
  ZELFILEBIN(const ZELFILEBIN&) = delete;
  ZELFILEBIN& operator=(const ZELFILEBIN&) = delete;
  // The finaliser: closes a file still open.
  virtual ~ZELFILEBIN();

  virtual uint32_t READBLOCK(void* memory, uint32_t count);
  virtual uint32_t WRITEBLOCK(const void* memory, uint32_t count);
  // Copies up to `count` bytes from the source's position in chunks of 32000 bytes.
  virtual uint32_t COPYFROM(ZELFILEBIN& source, uint32_t count);
  virtual int32_t CLOSE();
  virtual int64_t HANDLE();
  virtual int32_t COMMIT();
  // One line of at most `maximum` bytes. A line ends at LF or CR LF; the end is consumed
  // and not returned. A longer line comes back in pieces of `maximum` bytes.
  virtual QByteArray READLINE(uint32_t maximum = 256);
  // End of file (EOF itself is a C macro). TRUE, with code 6, when no file is open.
  virtual bool EOF_();
  virtual bool ERROR();
  virtual int32_t ERRORCODE();
  virtual QString ERRSTRING();
  virtual int64_t FILEHANDLE();
  virtual const std::optional<files::FILESPEC>& FILESPEC();
  virtual bool ISOPEN();
  virtual QDate DATECHANGED();
  virtual bool EXIST();
  virtual int64_t POSITION();
  virtual int64_t SIZE();
  virtual QString TIMECHANGED();
  // Sets the file's last-write date, keeping its time of day; the date the file then has.
  virtual QDate DATECHANGED(const QDate& date);
  virtual int64_t POSITION(int64_t position);
  // Sets the file's last-write time of day ("hh:mm:ss"), keeping its date.
  virtual QString TIMECHANGED(const QString& time);
  virtual int32_t DESTROY();  // CLOSE; harmless when repeated
  virtual int64_t GOBOTTOM();
  virtual int64_t GOTO(int64_t position);
  virtual int64_t GOTOP();
  virtual uint32_t READBUFFER(void* memory, uint32_t count);
  virtual QByteArray READSTR(uint32_t count = 2048);
  virtual uint32_t READTEXT(QByteArray& buffer, uint32_t count);
  virtual void REWIND();
  // Origin 0 from the start, 1 from the current position, 2 from the end.
  virtual int64_t SEEK(int64_t offset, uint32_t origin = 0);
  virtual uint32_t WRITEBUFFER(const void* memory, uint32_t count);
  // Mode 0 reads, 1 writes, 2 reads and writes. The new handle, -1 on failure.
  virtual int64_t OPEN(uint32_t mode = 0);
  virtual int32_t READBYTE();
  virtual int32_t READDWORD();  // signed, as READLONG
  virtual int32_t READLONG();
  virtual int32_t READSHORT();
  virtual int32_t READWORD();  // signed, as READSHORT
  virtual int64_t TELL();

  // Creates (or empties) the file and leaves it open for reading and writing; attribute
  // bit 0 makes it read-only for later openers.
  virtual int64_t CREATE(uint32_t attributes = 0);
  // Reads `count` bytes (none: the buffer's length, 2048 for an empty buffer); the buffer
  // receives exactly the bytes read.
  virtual uint32_t READ(QByteArray& buffer, std::optional<uint32_t> count = std::nullopt);
  virtual uint32_t WRITE(const QByteArray& text, std::optional<uint32_t> count = std::nullopt);
  // The first `count` bytes of the text and CR LF; the bytes written, line end included.
  virtual uint32_t WRITELINE(const QByteArray& text, std::optional<uint32_t> count = std::nullopt);
  virtual uint32_t WRITETEXT(const QByteArray& text, std::optional<uint32_t> count = std::nullopt);

 protected:
  // The open file's last-write stamp as DOS date (high word) and time (low word), local
  // time; 0 when closed or unreadable.
  virtual int32_t GETDATETIME_();
  virtual bool SETDATETIME_(uint32_t packed);
  virtual bool SETDATETIME2_(uint16_t date, uint16_t time);
  // NERROR := the last file error of this object's own last file call.
  virtual int32_t UPDATEERROR_();
  virtual int64_t UPDATESIZE_();

  // Opens the file specification's file with open(2)'s flags and mode, never waiting; the
  // descriptor, or -1 with the reason as the last file error (2 without a file named; a
  // folder, pipe or socket is refused by its type).
  int openNamed(int flags, mode_t mode);
  // TRUE when a file is open; otherwise records code 6.
  bool requireOpen();
  // Records the errno of the call just made as the last file error.
  void noteErrno(int err);
  void closeDescriptor();
  // Bytes from the position to the end of a regular file; unbounded for anything else.
  int64_t readableBytes();
  // Up to `count` bytes from the position, as far as the file goes.
  QByteArray readUpTo(uint32_t count);

  std::optional<files::FILESPEC> OFILESPEC;
  int64_t HFILE = -1;
  int32_t NERROR = 0;
  int64_t NFILESIZE = 0;
  int lastFileError_ = 0;  // DOS code of the last file call
};

}  // namespace utilities
