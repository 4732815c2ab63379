#pragma once
// ZELMAPPEDFILE: a read-only file object over a memory map of the whole file. Reads copy
// from the file at a position in the map and move it; every write is refused with code
// 29. A file shortened under the map reads short, with code 30 (read fault).

#include "utilities/zelfilebin.h"

namespace utilities {

class ZELMAPPEDFILE : public ZELFILEBIN {
 public:
  using ZELFILEBIN::ZELFILEBIN;
  using ZELFILEBIN::DATECHANGED;
  using ZELFILEBIN::TIMECHANGED;
  ~ZELMAPPEDFILE() override;

  uint32_t READBLOCK(void* memory, uint32_t count) override;
  uint32_t WRITEBLOCK(const void* memory, uint32_t count) override;
  uint32_t COPYFROM(ZELFILEBIN& source, uint32_t count) override;
  int32_t CLOSE() override;
  int64_t HANDLE() override;  // -1: there is no handle for the plain file calls
  int32_t COMMIT() override;
  // A line ends only at CR LF, which is consumed and not returned; every other CR and
  // every bare LF belongs to the line. `maximum` counts bytes taken, line ends included.
  QByteArray READLINE(uint32_t maximum = 256) override;
  bool EOF_() override;
  int64_t FILEHANDLE() override;
  int64_t POSITION() override;
  // Positions from 0 to the size are taken, a negative one as 0; a larger one is ignored.
  int64_t POSITION(int64_t position) override;
  int64_t SIZE() override;
  int64_t GOBOTTOM() override;  // the last byte
  int64_t GOTO(int64_t position) override;
  int64_t GOTOP() override;
  uint32_t READBUFFER(void* memory, uint32_t count) override;
  QByteArray READSTR(uint32_t count = 2048) override;
  uint32_t READTEXT(QByteArray& buffer, uint32_t count) override;
  void REWIND() override;
  // Origin 0 from the start, 1 from the position, 2 from the end; the result stays
  // between 0 and the size.
  int64_t SEEK(int64_t offset, uint32_t origin = 0) override;
  uint32_t WRITEBUFFER(const void* memory, uint32_t count) override;
  // Maps the whole file; -1 always, ISOPEN tells whether it worked, and the error code why
  // not (an empty file, a device, a folder or a pipe is refused). An open object is
  // closed first.
  int64_t OPEN(uint32_t mode = 0) override;
  int64_t TELL() override;

  int64_t CREATE(uint32_t attributes = 0) override;
  uint32_t READ(QByteArray& buffer, std::optional<uint32_t> count = std::nullopt) override;
  uint32_t WRITE(const QByteArray& text, std::optional<uint32_t> count = std::nullopt) override;
  uint32_t WRITELINE(const QByteArray& text, std::optional<uint32_t> count = std::nullopt) override;
  uint32_t WRITETEXT(const QByteArray& text, std::optional<uint32_t> count = std::nullopt) override;

 protected:
  int32_t UPDATEERROR_() override;

 private:
  uint32_t refuseWrite();
  void release();
  int64_t available() const { return NVIEWSIZE - position_; }
  // Copies up to `count` bytes from `offset` and tells how many there were. The bytes come
  // through the descriptor, not the map: touching a mapped page that another program cut
  // off the file ends the whole process with a bus error.
  int64_t fetch(char* memory, int64_t offset, int64_t count);
  // Leaves code 0, or 30 when a read found the file shorter than its map.
  void noteRead();
  bool readFault_ = false;
  size_t mapLength_ = 0;

  const char* PVIEW = nullptr;
  int64_t position_ = 0;  // the next byte to read, 0 to NVIEWSIZE
  int64_t NVIEWSIZE = 0;
};

}  // namespace utilities
