#include "db/table.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QThread>
#include <QtEndian>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

#include "files/codepage.h"
#include "db/lockoffsets.h"
#include "db/ntx.h"
#include "db/tableclaim.h"
#include "files/datafolder.h"
#include "files/plainfile.h"
#include "files/workfile.h"

namespace db {
using files::fromCp1252;
using files::toCp1252;


namespace {

bool& exclusiveSetting() {
  static bool on = false;
  return on;
}

bool& hideDeletedSetting() {
  static bool on = false;
  return on;
}

std::function<bool(const WriteAttempt&)>& writeFault() {
  static std::function<bool(const WriteAttempt&)> hook;
  return hook;
}
std::function<void(const QString&)>& renameHook() {
  static std::function<void(const QString&)> hook;
  return hook;
}
bool faulted(WriteKind kind, const QString& file, const QString& field = {}) {
  if (!writeFault() || !writeFault()(WriteAttempt{kind, file, field})) return false;
  errno = ENOSPC;
  return true;
}

using lockoffsets::kClaimByte;
using lockoffsets::kLockBase;
using lockoffsets::kLockSpan;
using lockoffsets::kOpenByte;
constexpr int kMemoBlock = 512;

// Open-file-description lock; never waits.
bool ofdLock(int fd, short type, off_t start, off_t len) { return files::rangeLock(fd, type, start, len); }
void ofdUnlock(int fd, off_t start, off_t len) { ofdLock(fd, F_UNLCK, start, len); }

bool preadAll(int fd, char* buf, qint64 size, qint64 offset) {
  while (size > 0) {
    const ssize_t n = ::pread(fd, buf, static_cast<size_t>(size), offset);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    buf += n;
    size -= n;
    offset += n;
  }
  return true;
}
bool pwriteAll(int fd, const char* buf, qint64 size, qint64 offset) {
  while (size > 0) {
    const ssize_t n = ::pwrite(fd, buf, static_cast<size_t>(size), offset);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    buf += n;
    size -= n;
    offset += n;
  }
  return true;
}
// Puts a file back to `size` after a write that failed part-way; errno stays the write's.
void cutBack(int fd, qint64 size) {
  const int saved = errno;
  if (size >= 0 && ftruncate(fd, size) != 0) errno = saved;
  errno = saved;
}
qint64 fileSize(int fd) {
  struct stat st;
  return fstat(fd, &st) == 0 ? static_cast<qint64>(st.st_size) : -1;
}

QString sysError() { return QString::fromLocal8Bit(std::strerror(errno)); }

// The memo file beside a table: same name, ".dbt" in the letter case of the extension.
QString memoPathFor(const QString& table) {
  const QFileInfo fi(table);
  const QString suffix = fi.suffix();
  const bool upper = !suffix.isEmpty() && suffix == suffix.toUpper() && suffix != suffix.toLower();
  const QString base = suffix.isEmpty() ? table : table.left(table.size() - suffix.size() - 1);
  return base + (upper ? QStringLiteral(".DBT") : QStringLiteral(".dbt"));
}

// Relative names are the data folder's (which is the working folder of the program).
QString located(const QString& path) {
  const QString p = files::fromStoredName(path);
  return QDir::isRelativePath(p) ? files::inDataFolder(p) : files::resolve(p);
}

bool validType(char t) { return t == 'C' || t == 'N' || t == 'L' || t == 'D' || t == 'M'; }

// The widths and decimals the engine makes for each type: a table opened with any other would
// have its records written with bytes the field's value does not fill.
bool fitsItsType(const FieldInfo& f) {
  switch (f.type) {
    case 'C': return f.width >= 1 && f.width <= 254 && f.decimals == 0;
    case 'N': return f.width >= 1 && f.width <= 20 && f.decimals >= 0 && (f.decimals == 0 || f.decimals <= f.width - 2);
    case 'L': return f.width == 1;
    case 'D': return f.width == 8;
    case 'M': return f.width == 10;
  }
  return false;
}

QString checkStructure(const Structure& s) {
  if (s.empty()) return QStringLiteral("the structure has no fields");
  if (s.size() > 1024) return QStringLiteral("the structure has too many fields");
  std::set<QString> names;
  int length = 1;
  for (const FieldInfo& f : s) {
    const QString n = f.name.trimmed().toUpper();
    if (n.isEmpty() || n.size() > 10 || toCp1252(n).contains('?'))
      return QStringLiteral("the field name \"%1\" is not valid").arg(f.name);
    if (!names.insert(n).second) return QStringLiteral("the field %1 appears twice").arg(n);
    if (!validType(f.type)) return QStringLiteral("the field %1 has an unknown type").arg(n);
    if (!fitsItsType(f)) return QStringLiteral("the field %1 has a width or decimals its type cannot take").arg(n);
    length += f.width;
  }
  if (length > 65535) return QStringLiteral("the record is too long");
  return {};
}

bool hasMemo(const Structure& s) {
  return std::any_of(s.begin(), s.end(), [](const FieldInfo& f) { return f.type == 'M'; });
}

// `mark` is the language-driver byte (29) naming the code page of the records.
QByteArray headerBytes(const Structure& s, qint64 count, unsigned char mark = files::kMark1252) {
  const int n = static_cast<int>(s.size());
  const int headerLength = 32 + 32 * n + 1;
  int recordLength = 1;
  for (const FieldInfo& f : s) recordLength += f.width;
  QByteArray h(headerLength, '\0');
  char* p = h.data();
  p[0] = hasMemo(s) ? char(0x83) : char(0x03);
  const QDate today = QDate::currentDate();
  p[1] = static_cast<char>(today.year() - 1900);
  p[2] = static_cast<char>(today.month());
  p[3] = static_cast<char>(today.day());
  qToLittleEndian<quint32>(static_cast<quint32>(count), p + 4);
  qToLittleEndian<quint16>(static_cast<quint16>(headerLength), p + 8);
  qToLittleEndian<quint16>(static_cast<quint16>(recordLength), p + 10);
  p[29] = static_cast<char>(mark);
  for (int i = 0; i < n; ++i) {
    char* d = p + 32 + 32 * i;
    const QByteArray name = toCp1252(s[i].name.trimmed().toUpper());
    std::memcpy(d, name.constData(), name.size());
    d[11] = s[i].type;
    d[16] = static_cast<char>(s[i].width);
    d[17] = static_cast<char>(s[i].decimals);
  }
  p[headerLength - 1] = 0x0D;
  return h;
}

QByteArray memoHeader() {
  QByteArray m(kMemoBlock, '\0');
  qToLittleEndian<quint32>(1, m.data());
  m[16] = 0x03;
  return m;
}

// Why a QFile operation just failed: the system's own reason when it gave one (QFile
// reports a full disk only as an unknown error).
QString fileError(const QFile& f) { return errno != 0 ? sysError() : f.errorString(); }

// Writes `bytes` to the new, empty work file open as `fd` (named `path` for messages) and syncs
// it. Through that descriptor only: its name may meanwhile be a link another party put there.
bool writeWhole(int fd, const QString& path, const QByteArray& bytes, QString& error) {
  for (qsizetype done = 0; done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), sysError());
      return false;
    }
    done += n;
  }
  if (::fsync(fd) != 0) {
    error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), sysError());
    return false;
  }
  return true;
}

// True when `path` is a plain file that holds exactly `bytes`.
bool indexFileHolds(const QString& path, const QByteArray& bytes) {
  struct stat st {};
  const int fd = files::openPlainAs(path, O_RDONLY, nullptr, &st);
  if (fd < 0) return false;
  QByteArray held;
  const bool same = st.st_size == bytes.size() && files::readOwnFd(fd, bytes.size(), held) && held == bytes;
  ::close(fd);
  return same;
}

bool renameOver(const QString& from, const QString& to, QString& error) {
  if (renameHook()) renameHook()(to);
  if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0) {
    error = QStringLiteral("%1 cannot be replaced: %2").arg(QDir::toNativeSeparators(to), sysError());
    return false;
  }
  return true;
}

// How exchangeOver put a file in place.
enum class Placed { Exchanged, New, Over };

// Puts `from` in the place of `to` as renameOver does, but where `to` is there, exchanges the
// two names in one step (Exchanged): the previous file then bears the name `from`, and can take
// its own back. New where nothing was there; Over where the file system cannot exchange names,
// and the previous file is gone.
bool exchangeOver(const QString& from, const QString& to, Placed& placed, QString& error) {
  if (renameHook()) renameHook()(to);
  const QByteArray a = QFile::encodeName(from), b = QFile::encodeName(to);
  placed = Placed::Exchanged;
  if (::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_EXCHANGE) == 0) return true;
  bool ok = false;
  if (errno == ENOENT) {
    placed = Placed::New;
    ok = files::renameNoReplace(from, to);
  } else if (errno == EINVAL || errno == ENOSYS) {
    placed = Placed::Over;
    ok = ::rename(a.constData(), b.constData()) == 0;
  }
  if (!ok) error = QStringLiteral("%1 cannot be replaced: %2").arg(QDir::toNativeSeparators(to), sysError());
  return ok;
}

// Parses "A+B+C" into field indexes; false when a part is not a field of the table.
bool parseKeyExpression(const QString& expr, const Table& t, std::vector<int>& fieldsOut) {
  fieldsOut.clear();
  for (QString part : expr.split('+')) {
    part = part.trimmed();
    const int arrow = part.indexOf(QStringLiteral("->"));
    if (arrow >= 0) part = part.mid(arrow + 2).trimmed();
    const int i = t.fieldIndex(part);
    if (i < 0 || t.structure()[i].type == 'M') return false;
    fieldsOut.push_back(i);
  }
  return !fieldsOut.empty();
}

}  // namespace

bool globalExclusive() { return exclusiveSetting(); }
void setGlobalExclusive(bool on) { exclusiveSetting() = on; }

bool hideDeleted() { return hideDeletedSetting(); }
void setHideDeleted(bool on) { hideDeletedSetting() = on; }
void setWriteFault(std::function<bool(const WriteAttempt&)> hook) { writeFault() = std::move(hook); }
void setRenameHook(std::function<void(const QString& target)> hook) { renameHook() = std::move(hook); }

// --------------------------------------------------------------------------------------

struct Table::Impl {
  struct Order {
    QString path;
    QString expression;
    int keyLength = 0;
    bool unique = false;
    KeyFunction key;                 // empty: the key cannot be computed here (kept as read)
    std::vector<ntx::Entry> entries;  // sorted
    QHash<quint32, QByteArray> keyOf;
    bool dirty = false;
  };

  const Table* owner = nullptr;
  int fd = -1;
  int memoFd = -1;
  QString path, memoPath;
  bool shared = true, readOnly = false, writable = false;
  int headerLength = 0, recordLength = 0;
  qint64 count = 0;
  Structure fields;
  std::vector<int> offsets;
  QHash<QString, int> byName;
  files::CodePage codePage = files::CodePage::Cp1252;  // of the texts, as the header marks it

  QByteArray rec;
  qint64 recNo = 0;
  // The current record as it was read, locked or committed, for rollback(); `touched`
  // once a write of the changed record has reached (or may have reached) the file.
  QByteArray clean;
  bool touched = false;
  qint64 appended = 0;           // the current record, appended by this handle, not committed
  qint64 countBeforeAppend = 0;  // exclusive use: the record count it was appended to
  qint64 pos = 0;  // position in the current order
  bool eof = true, bof = true;
  bool dirty = false;
  bool pendingNew = false;  // appended, not yet written
  // Shared use: the header lock is held from an append until its record is written and
  // counted, so no other handle takes the same record number meanwhile.
  bool headerHeld = false;
  bool headerTouched = false;
  // Exclusive use: the record count, end-of-file byte and the memo file's next free block
  // are kept here and written by syncTail(), after the records they count.
  bool countDirty = false;
  qint64 memoNext = -1;
  bool memoNextDirty = false;
  QString error;
  bool inUse = false;  // the last open was refused by another handle's open lock
  bool unwritable = false;  // the last open for writing was refused: the file can only be read

  Condition filter;
  Condition lastLocate;
  std::set<qint64> locks;
  bool fileLock = false;
  qint64 tempLock = 0;

  std::vector<Order> orders;
  int order = 0;
  bool found = false;

  // ---- helpers ----
  bool fail(const QString& message) {
    error = message;
    return false;
  }
  // A lock asked of a handle that can only read: it could never be for a write.
  bool failReadOnly() { return fail(QStringLiteral("%1 is open read-only").arg(QDir::toNativeSeparators(path))); }
  qint64 recordOffset(qint64 r) const { return headerLength + (r - 1) * static_cast<qint64>(recordLength); }
  // A write to the table (or memo) file that the write-fault seam may fail; a failed
  // one leaves part of its bytes, as a disk that fills up half-way does.
  bool writeAt(WriteKind kind, int file, const char* buf, qint64 size, qint64 offset, const QString& field = {}) {
    if (faulted(kind, file == memoFd ? memoPath : path, field)) {
      const int saved = errno;
      pwriteAll(file, buf, size / 2, offset);
      errno = saved;
      return false;
    }
    return pwriteAll(file, buf, size, offset);
  }
  QByteArray blank() const { return QByteArray(recordLength, ' '); }

  void refreshCount() {
    if (!shared || fd < 0 || pendingNew) return;
    char b[4];
    if (preadAll(fd, b, 4, 4)) count = qFromLittleEndian<quint32>(b);
  }
  bool lockHeader() {
    if (!shared) return true;
    for (int i = 0; i < 200; ++i) {  // held only for a moment by another appender
      if (ofdLock(fd, F_WRLCK, kLockBase, 1)) return true;
      QThread::msleep(5);
    }
    return false;
  }
  void unlockHeader() {
    if (shared && !fileLock && !headerHeld) ofdUnlock(fd, kLockBase, 1);
  }
  void releaseHeader() {
    headerHeld = false;
    unlockHeader();
  }
  bool holds(qint64 r) const { return !shared || fileLock || locks.count(r) || tempLock == r; }

  qint64 orderSize() const { return order ? static_cast<qint64>(orders[order - 1].entries.size()) : count; }
  qint64 recAt(qint64 p) const { return order ? orders[order - 1].entries[p].recNo : p + 1; }
  qint64 posOf(qint64 r) const {
    if (!order) return r - 1;
    const Order& o = orders[order - 1];
    auto it = o.keyOf.find(static_cast<quint32>(r));
    if (it == o.keyOf.end()) return -1;
    auto lo = std::lower_bound(o.entries.begin(), o.entries.end(), *it,
                               [](const ntx::Entry& e, const QByteArray& k) { return ntx::keyLess(e.key, k); });
    for (; lo != o.entries.end() && lo->key == *it; ++lo)
      if (lo->recNo == r) return lo - o.entries.begin();
    return -1;
  }

  bool load(qint64 r) {
    // The clean copy of the last record is let go first: `rec` is then its buffer's only
    // holder, and the read lands in it without copying the old record.
    clean = QByteArray();
    rec.resize(recordLength);
    if (!preadAll(fd, rec.data(), recordLength, recordOffset(r))) {
      clean = rec;
      return fail(QStringLiteral("record %1 of %2 cannot be read").arg(r).arg(QDir::toNativeSeparators(path)));
    }
    recNo = r;
    clean = rec;
    touched = false;
    if (r != appended) appended = 0;
    return true;
  }
  void setEof() {
    refreshCount();
    rec = blank();
    recNo = count + 1;
    pos = orderSize();
    eof = true;
  }

  QByteArrayView fieldBytes(int f) const { return QByteArrayView(rec).sliced(offsets[f], fields[f].width); }

  // Puts records first..last in turn into the record buffer, read from the file many at a
  // time, and calls each(r) on record r; a whole-table job then costs a few reads, not one
  // per record. The current record, its buffer and position are as before afterwards.
  // Returns the first record the file could not give (last + 1 when it gave them all).
  template <class Each>
  qint64 scan(qint64 first, qint64 last, Each each) {
    const QByteArray keptRec = rec;
    const qint64 keptRecNo = recNo, keptPos = pos;
    const bool keptEof = eof, keptBof = bof;
    rec = blank();
    eof = bof = false;
    const qint64 perRead = std::max<qint64>(1, (qint64(1) << 18) / recordLength);
    QByteArray block;
    qint64 r = first;
    while (r <= last) {
      const qint64 n = std::min(perRead, last - r + 1);
      block.resize(n * recordLength);
      const bool whole = preadAll(fd, block.data(), block.size(), recordOffset(r));
      const qint64 end = r + n;
      for (; r < end; ++r) {
        // A block the file ends inside is read again record by record, to stop at the first missing one.
        if (whole) std::memcpy(rec.data(), block.constData() + (r + n - end) * recordLength, recordLength);
        else if (!preadAll(fd, rec.data(), recordLength, recordOffset(r))) break;
        recNo = r;
        each(r);
      }
      if (r < end) break;
    }
    rec = keptRec;
    recNo = keptRecNo;
    pos = keptPos;
    eof = keptEof;
    bof = keptBof;
    return r;
  }

  QByteArray keyFor(const Order& o, const Table& t) const {
    QByteArray k = files::encode(o.key(t), codePage);
    if (k.size() < o.keyLength) k.append(QByteArray(o.keyLength - k.size(), ' '));
    k.truncate(o.keyLength);
    return k;
  }
  static void insertEntry(Order& o, const QByteArray& key, quint32 r) {
    if (o.unique) {
      auto lo = std::lower_bound(o.entries.begin(), o.entries.end(), key,
                                 [](const ntx::Entry& e, const QByteArray& k) { return ntx::keyLess(e.key, k); });
      if (lo != o.entries.end() && lo->key == key) return;  // the first record of a key keeps it
    }
    ntx::Entry e{key, r};
    auto at = std::upper_bound(o.entries.begin(), o.entries.end(), e, [](const ntx::Entry& a, const ntx::Entry& b) {
      if (a.key != b.key) return ntx::keyLess(a.key, b.key);
      return a.recNo < b.recNo;
    });
    o.entries.insert(at, e);
    o.keyOf.insert(r, key);
  }
  static void removeEntry(Order& o, quint32 r) {
    auto it = o.keyOf.find(r);
    if (it == o.keyOf.end()) return;
    const QByteArray key = *it;
    o.keyOf.erase(it);
    auto lo = std::lower_bound(o.entries.begin(), o.entries.end(), key,
                               [](const ntx::Entry& e, const QByteArray& k) { return ntx::keyLess(e.key, k); });
    for (; lo != o.entries.end() && lo->key == key; ++lo)
      if (lo->recNo == r) {
        o.entries.erase(lo);
        return;
      }
  }
  // The open indexes follow the record buffer of record `r`.
  void updateKeys(qint64 r);
  bool syncTail() {
    bool ok = true;
    // The memo file's next free block first: a stop before the count leaves unused
    // blocks, never a counted record whose memo the next writer may overwrite.
    if (memoNextDirty) {
      char c[4];
      qToLittleEndian<quint32>(static_cast<quint32>(memoNext), c);
      ok = writeAt(WriteKind::Header, memoFd, c, 4, 0);
      memoNextDirty = !ok;
    }
    if (ok && countDirty) {
      const char eofByte = 0x1A;
      char c[4];
      qToLittleEndian<quint32>(static_cast<quint32>(count), c);
      ok = pwriteAll(fd, &eofByte, 1, recordOffset(count + 1)) && writeAt(WriteKind::Header, fd, c, 4, 4);
      countDirty = !ok;
    }
    if (!ok) return fail(QStringLiteral("%1 cannot be written: %2").arg(QDir::toNativeSeparators(path), sysError()));
    return true;
  }
  bool writeOrder(Order& o) {
    ntx::IndexFile file;
    file.expression = o.expression;
    file.keyLength = o.keyLength;
    file.unique = o.unique;
    // The entries are lent to the file's builder, not copied.
    file.entries = std::move(o.entries);
    const QByteArray bytes = ntx::build(file);
    o.entries = std::move(file.entries);
    // An index rebuilt over an unchanged table (the recent index, at every start) finds its
    // file as it would write it: a durable write of the same bytes would only make the user wait.
    if (indexFileHolds(o.path, bytes)) {
      o.dirty = false;
      return true;
    }
    files::WorkFile work;
    if (!work.create(o.path, QStringLiteral("ntx"))) return fail(work.error());
    QString err;
    if (!writeWhole(work.fd(), work.path(), bytes, err) || !work.stillNamed(o.path) ||
        !renameOver(work.path(), o.path, err)) {
      work.remove();
      return fail(err.isEmpty() ? work.error() : err);
    }
    work.release();
    o.dirty = false;
    return true;
  }
};

Table::Table() : d(std::make_unique<Impl>()) { d->owner = this; }

void Table::Impl::updateKeys(qint64 r) {
  for (auto& o : orders) {
    if (!o.key) continue;
    const QByteArray k = keyFor(o, *owner);
    auto it = o.keyOf.find(static_cast<quint32>(r));
    if (it != o.keyOf.end() && *it == k) continue;
    removeEntry(o, static_cast<quint32>(r));
    insertEntry(o, k, static_cast<quint32>(r));
    o.dirty = true;
  }
  if (order) {
    const qint64 p = posOf(r);
    pos = p >= 0 ? p : orderSize();
  }
}
Table::~Table() { close(); }

bool Table::isOpen() const { return d->fd >= 0; }
QString Table::path() const { return d->path; }
QString Table::memoPath() const { return d->memoPath; }
files::CodePage Table::codePage() const { return d->codePage; }
bool Table::isShared() const { return d->shared; }
bool Table::isReadOnly() const { return d->readOnly; }
QString Table::error() const { return d->error; }
bool Table::inUseElsewhere() const { return d->inUse; }
bool Table::cannotBeWritten() const { return d->unwritable; }
const Structure& Table::structure() const { return d->fields; }
int Table::fieldCount() const { return static_cast<int>(d->fields.size()); }
int Table::fieldIndex(const QString& name) const { return d->byName.value(name.trimmed().toUpper(), -1); }
int Table::recordLength() const { return d->recordLength; }

// ---- opening --------------------------------------------------------------------------

bool Table::open(const QString& pathIn, bool shared, bool readOnly) {
  close();
  d = std::make_unique<Impl>();
  d->owner = this;
  const QString p = located(pathIn);
  d->path = p;
  d->shared = shared;
  d->readOnly = readOnly;
  const QString shown = QDir::toNativeSeparators(p);
  // Shared and read-only opens hold a read lock on the open byte, an exclusive open a
  // write lock, so each refuses the other across handles and processes. The lock is taken
  // before a byte is read, on the file the name holds (openTableFile).
  const auto lockAs = [shared](int access) {
    return [shared, access](int f) { return ofdLock(f, !shared && access == O_RDWR ? F_WRLCK : F_RDLCK, kOpenByte, 1); };
  };
  QString why;
  bool inUse = false;
  int fd = openTableFile(p, O_RDWR, lockAs(O_RDWR), why, inUse);
  d->writable = fd >= 0;
  if (fd < 0 && !inUse && (errno == EACCES || errno == EROFS)) {
    const int refused = errno;
    const QString whyNot = why;
    if (readOnly) {
      fd = openTableFile(p, O_RDONLY, lockAs(O_RDONLY), why, inUse);
    } else if (const int readable = files::openPlainAs(p, O_RDONLY, &why); readable >= 0) {
      // It can be read, not written: the whole file system or folder, or the file alone.
      ::close(readable);
      d->unwritable = true;
      const QString folder = QFileInfo(p).absolutePath();
      const bool folderToo = refused == EROFS || ::access(QFile::encodeName(folder).constData(), W_OK) != 0;
      return d->fail(folderToo ? QStringLiteral("the folder %1 cannot be written (%2)")
                                     .arg(QDir::toNativeSeparators(folder), whyNot)
                               : QStringLiteral("%1 cannot be written (%2)").arg(shown, whyNot));
    }
  }
  if (inUse) {
    d->inUse = true;
    return d->fail(shared ? QStringLiteral("%1 is in exclusive use by another user").arg(shown)
                          : QStringLiteral("%1 is in use by another user").arg(shown));
  }
  if (fd < 0) return d->fail(QStringLiteral("%1: %2").arg(shown, why));
  auto refuse = [&](const QString& m) {
    ::close(fd);
    if (d->memoFd >= 0) ::close(d->memoFd);
    d->memoFd = -1;
    return d->fail(m);
  };

  const qint64 size = fileSize(fd);
  char h[32];
  if (size < 32 || !preadAll(fd, h, 32, 0)) return refuse(QStringLiteral("%1 is too short to be a table").arg(shown));
  const unsigned char version = static_cast<unsigned char>(h[0]);
  if (version != 0x03 && version != 0x83)
    return refuse(QStringLiteral("%1 is not a dBASE III table").arg(shown));
  const std::optional<files::CodePage> codePage = files::codePageOfMark(static_cast<unsigned char>(h[29]));
  if (!codePage)
    return refuse(QStringLiteral("%1 is written in a code page this program cannot read (language driver 0x%2)")
                      .arg(shown)
                      .arg(static_cast<unsigned char>(h[29]), 2, 16, QLatin1Char('0')));
  const qint64 count = qFromLittleEndian<quint32>(h + 4);
  const int headerLength = qFromLittleEndian<quint16>(h + 8);
  const int recordLength = qFromLittleEndian<quint16>(h + 10);
  if (headerLength < 32 + 32 + 1 || headerLength > size)
    return refuse(QStringLiteral("%1 is damaged: its header length does not fit the file").arg(shown));
  QByteArray header(headerLength, '\0');
  if (!preadAll(fd, header.data(), headerLength, 0)) return refuse(QStringLiteral("%1 cannot be read").arg(shown));
  Structure fields;
  QHash<QString, int> byName;
  std::vector<int> offsets;
  int at = 32, length = 1;
  bool terminated = false;
  while (at < headerLength) {
    if (header[at] == 0x0D) {
      terminated = true;
      break;
    }
    if (at + 32 > headerLength) break;
    const char* desc = header.constData() + at;
    QByteArray name(desc, 11);
    const int nul = name.indexOf('\0');
    if (nul >= 0) name.truncate(nul);
    FieldInfo f;
    f.name = fromCp1252(name).trimmed().toUpper();
    f.type = static_cast<char>(QChar::toUpper(static_cast<uint>(static_cast<unsigned char>(desc[11]))));
    f.width = static_cast<unsigned char>(desc[16]);
    f.decimals = f.type == 'C' ? 0 : static_cast<unsigned char>(desc[17]);
    if (f.name.isEmpty() || !validType(f.type))
      return refuse(QStringLiteral("%1 is damaged: field %2 is not valid").arg(shown).arg(fields.size() + 1));
    // A number needs room for its point and decimals; two fields of one name leave
    // every reader guessing which one is meant.
    if (f.type == 'N' && f.decimals > 0 && f.decimals >= f.width)
      return refuse(QStringLiteral("%1 is damaged: field %2 has more decimals than its width holds").arg(shown, f.name));
    if (!fitsItsType(f))
      return refuse(QStringLiteral("%1 is damaged: the field %2 has a width or decimals its type cannot take")
                        .arg(shown, f.name));
    if (byName.contains(f.name))
      return refuse(QStringLiteral("%1 is damaged: the field %2 appears twice").arg(shown, f.name));
    byName.insert(f.name, int(fields.size()));
    offsets.push_back(length);
    length += f.width;
    fields.push_back(f);
    at += 32;
  }
  if (!terminated || fields.empty())
    return refuse(QStringLiteral("%1 is damaged: its header length does not fit the fields").arg(shown));
  if (length != recordLength)
    return refuse(QStringLiteral("%1 is damaged: its record length does not match its fields").arg(shown));
  if (headerLength + count * static_cast<qint64>(recordLength) > size)
    return refuse(QStringLiteral("%1 is damaged: it counts more records than the file holds").arg(shown));

  if (hasMemo(fields)) {
    const QString mp = files::resolve(memoPathFor(p));
    QString memoWhy;
    const int mfd = files::openPlainAs(mp, d->writable ? O_RDWR : O_RDONLY, &memoWhy);
    if (mfd < 0)
      return refuse(QStringLiteral("the memo file %1 cannot be opened: %2").arg(QDir::toNativeSeparators(mp), memoWhy));
    d->memoFd = mfd;
    d->memoPath = mp;
    if (fileSize(mfd) < kMemoBlock)
      return refuse(QStringLiteral("the memo file %1 is damaged: it is too short").arg(QDir::toNativeSeparators(mp)));
  }

  d->fd = fd;
  d->codePage = *codePage;
  d->count = count;
  d->headerLength = headerLength;
  d->recordLength = recordLength;
  d->fields = std::move(fields);
  d->offsets = std::move(offsets);
  d->byName = std::move(byName);
  d->error.clear();
  goTop();
  d->error.clear();
  return true;
}

void Table::close() {
  if (!d || d->fd < 0) return;
  writeRecord();
  d->syncTail();
  for (auto& o : d->orders)
    if (o.dirty) d->writeOrder(o);
  ::close(d->fd);  // drops every lock of this handle, and only those
  if (d->memoFd >= 0) ::close(d->memoFd);
  d->fd = d->memoFd = -1;
  d->orders.clear();
  d->order = 0;
  d->locks.clear();
  d->fileLock = false;
  d->headerHeld = false;
}

// ---- navigation -----------------------------------------------------------------------

namespace {
bool visibleNow(const Table& t, const Table::Condition& filter) {
  if (hideDeletedSetting() && t.deleted()) return false;
  return !filter || filter(t);
}
}  // namespace

bool Table::goTop() {
  d->error.clear();
  if (!isOpen()) return d->fail(QStringLiteral("the table is not open"));
  if (!writeRecord()) return false;
  d->refreshCount();
  d->found = false;
  for (qint64 p = 0; p < d->orderSize(); ++p) {
    if (!d->load(d->recAt(p))) break;
    d->pos = p;
    d->eof = d->bof = false;
    if (visibleNow(*this, d->filter)) return true;
  }
  d->setEof();
  d->bof = true;
  return true;
}

bool Table::goBottom() {
  d->error.clear();
  if (!isOpen()) return d->fail(QStringLiteral("the table is not open"));
  if (!writeRecord()) return false;
  d->refreshCount();
  d->found = false;
  for (qint64 p = d->orderSize() - 1; p >= 0; --p) {
    if (!d->load(d->recAt(p))) break;
    d->pos = p;
    d->eof = d->bof = false;
    if (visibleNow(*this, d->filter)) return true;
  }
  d->setEof();
  d->bof = true;
  return true;
}

bool Table::skip(qint64 n) {
  d->error.clear();
  if (!isOpen()) return d->fail(QStringLiteral("the table is not open"));
  if (!writeRecord()) return false;
  d->found = false;
  if (n == 0) {
    if (!d->eof) d->load(d->recNo);
    return true;
  }
  if (n > 0) {
    d->bof = false;
    for (; n > 0; --n) {
      if (d->eof) return true;
      bool moved = false;
      // The record count is read again only where the walk reaches its end, not at every
      // step: records appended elsewhere meanwhile are still walked onto.
      for (qint64 p = d->pos + 1;; ++p) {
        if (p >= d->orderSize()) {
          d->refreshCount();
          if (p >= d->orderSize()) break;
        }
        if (!d->load(d->recAt(p))) break;
        d->pos = p;
        if (visibleNow(*this, d->filter)) {
          moved = true;
          break;
        }
      }
      if (!moved) {
        d->setEof();
        return true;
      }
    }
    return true;
  }
  if (d->eof) d->refreshCount();
  for (; n < 0; ++n) {
    const qint64 start = d->eof ? d->orderSize() - 1 : d->pos - 1;
    const qint64 from = d->pos;
    const bool wasEof = d->eof;
    bool moved = false;
    for (qint64 p = start; p >= 0; --p) {
      if (!d->load(d->recAt(p))) break;
      d->pos = p;
      d->eof = false;  // the loaded record is judged as a record, not as the end of file
      if (visibleNow(*this, d->filter)) {
        moved = true;
        break;
      }
    }
    if (!moved) {
      // Before the first record: stand on the first visible one with BOF set.
      if (wasEof) {
        d->setEof();
        d->bof = true;
        return true;
      }
      d->pos = from;
      goTop();
      d->bof = true;
      return true;
    }
    d->eof = false;
    d->bof = false;
  }
  return true;
}

bool Table::goTo(qint64 r) {
  d->error.clear();
  if (!isOpen()) return d->fail(QStringLiteral("the table is not open"));
  if (!writeRecord()) return false;
  d->refreshCount();
  d->found = false;
  if (r < 1 || r > d->count) {
    d->setEof();
    return true;
  }
  if (!d->load(r)) {
    d->setEof();
    return false;
  }
  const qint64 p = d->posOf(r);
  d->pos = p >= 0 ? p : d->orderSize();
  d->eof = d->bof = false;
  return true;
}

bool Table::visibleRecords(std::vector<qint64>& out) {
  out.clear();
  d->error.clear();
  if (!isOpen()) return d->fail(QStringLiteral("the table is not open"));
  if (!writeRecord()) return false;
  d->refreshCount();
  // Which records show is judged in record order, a block at a time; the order then
  // only lists them. A record the file cannot give ends the list, as it ends a walk.
  const qint64 n = d->count;
  std::vector<bool> shows(static_cast<size_t>(n) + 1, false);
  const qint64 reached = d->scan(1, n, [&](qint64 r) { shows[r] = visibleNow(*this, d->filter); });
  if (!d->order) {
    for (qint64 r = 1; r < reached; ++r)
      if (shows[r]) out.push_back(r);
    return true;
  }
  for (const ntx::Entry& e : d->orders[d->order - 1].entries) {
    if (e.recNo < 1 || e.recNo >= reached) break;
    if (shows[e.recNo]) out.push_back(e.recNo);
  }
  return true;
}

bool Table::visitRecords(const std::function<void(const Table&)>& visit) {
  d->error.clear();
  if (!isOpen()) return d->fail(QStringLiteral("the table is not open"));
  if (!writeRecord()) return false;
  d->refreshCount();
  d->scan(1, d->count, [&](qint64) {
    if (visibleNow(*this, d->filter)) visit(*this);
  });
  return true;
}

bool Table::eof() const { return d->eof; }
bool Table::bof() const { return d->bof; }
qint64 Table::recNo() const { return d->recNo; }
qint64 Table::recCount() const {
  d->refreshCount();
  return d->count;
}
bool Table::deleted() const { return !d->eof && !d->rec.isEmpty() && d->rec.at(0) == '*'; }

void Table::setFilter(Condition condition) { d->filter = std::move(condition); }
void Table::clearFilter() { d->filter = nullptr; }

bool Table::locate(const Condition& condition) {
  d->error.clear();
  d->lastLocate = condition;
  if (!isOpen()) return d->fail(QStringLiteral("the table is not open"));
  if (!writeRecord()) return false;
  d->found = false;
  if (d->eof) return false;
  if (visibleNow(*this, d->filter) && condition(*this)) return d->found = true;
  return continueLocate();
}

bool Table::continueLocate() {
  d->error.clear();
  if (!d->lastLocate) return false;
  const Condition c = d->lastLocate;
  for (;;) {
    skip(1);
    if (d->eof) return d->found = false;
    if (c(*this)) return d->found = true;
  }
}

// ---- fields ---------------------------------------------------------------------------

QVariant Table::get(const QString& name) const {
  const int i = fieldIndex(name);
  if (i < 0) {
    d->error = QStringLiteral("the table has no field %1").arg(name);
    return {};
  }
  return get(i);
}

QVariant Table::get(int f) const {
  d->error.clear();
  if (f < 0 || f >= fieldCount() || d->rec.size() != d->recordLength) return {};
  const FieldInfo& fi = d->fields[f];
  const QByteArray b = d->fieldBytes(f).toByteArray();
  switch (fi.type) {
    case 'C': return files::decode(b, d->codePage);
    case 'N': {
      const QByteArray t = b.trimmed();
      if (fi.decimals == 0) {
        bool ok = false;
        const qint64 v = t.toLongLong(&ok);
        if (ok || t.isEmpty()) return QVariant::fromValue<qint64>(ok ? v : 0);
      }
      return t.toDouble();
    }
    case 'L': {
      const char c = b.isEmpty() ? ' ' : b[0];
      return c == 'T' || c == 't' || c == 'Y' || c == 'y';
    }
    case 'D': {
      const QDate date = QDate::fromString(QString::fromLatin1(b), QStringLiteral("yyyyMMdd"));
      return date;
    }
    case 'M': {
      const QByteArray t = b.trimmed();
      bool ok = false;
      const qint64 block = t.toLongLong(&ok);
      if (t.isEmpty() || (ok && block == 0)) return QString();
      if (!ok || block < 0 || d->memoFd < 0) {
        d->error = QStringLiteral("the memo of field %1 in record %2 is damaged").arg(fi.name).arg(d->recNo);
        return QString();
      }
      const qint64 size = fileSize(d->memoFd);
      if (block * kMemoBlock >= size) {
        d->error = QStringLiteral("the memo of field %1 in record %2 points beyond the memo file %3")
                       .arg(fi.name)
                       .arg(d->recNo)
                       .arg(QDir::toNativeSeparators(d->memoPath));
        return QString();
      }
      QByteArray text;
      qint64 offset = block * kMemoBlock;
      char buf[kMemoBlock];
      bool ended = false;
      while (offset < size) {
        const qint64 n = std::min<qint64>(kMemoBlock, size - offset);
        if (!preadAll(d->memoFd, buf, n, offset)) {
          d->error = QStringLiteral("the memo of field %1 in record %2 cannot be read from %3: %4")
                         .arg(fi.name)
                         .arg(d->recNo)
                         .arg(QDir::toNativeSeparators(d->memoPath), sysError());
          return QString();
        }
        const void* end = std::memchr(buf, 0x1A, static_cast<size_t>(n));
        if (end) {
          text.append(buf, static_cast<const char*>(end) - buf);
          ended = true;
          break;
        }
        text.append(buf, n);
        offset += n;
      }
      // Part of a text is no text: the rest was lost with the end of the file.
      if (!ended) {
        d->error = QStringLiteral("the memo of field %1 in record %2 is cut short by the end of the memo file %3")
                       .arg(fi.name)
                       .arg(d->recNo)
                       .arg(QDir::toNativeSeparators(d->memoPath));
        return QString();
      }
      return files::decode(text, d->codePage);
    }
  }
  return {};
}

QString Table::raw(const QString& name) const { return raw(fieldIndex(name)); }
QString Table::raw(int f) const {
  if (f < 0 || f >= fieldCount() || d->rec.size() != d->recordLength) return {};
  return files::decode(d->fieldBytes(f), d->codePage);
}

QString Table::text(const QString& name) const {
  QString s = get(name).toString();
  qsizetype n = s.size();
  while (n > 0 && s.at(n - 1) == ' ') --n;
  s.truncate(n);
  return s;
}
double Table::number(const QString& name) const { return get(name).toDouble(); }
bool Table::logical(const QString& name) const { return get(name).toBool(); }
QDate Table::date(const QString& name) const { return get(name).toDate(); }

namespace {
QByteArray numberText(const QVariant& v, const FieldInfo& f) {
  QByteArray t;
  if (f.decimals == 0 && (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int ||
                          v.typeId() == QMetaType::UInt || v.typeId() == QMetaType::ULongLong)) {
    t = QByteArray::number(v.toLongLong());
  } else {
    bool ok = true;
    double x = v.typeId() == QMetaType::QString ? v.toString().trimmed().toDouble(&ok) : v.toDouble(&ok);
    if (!ok || !std::isfinite(x)) x = 0;
    t = QByteArray::number(x, 'f', f.decimals);
    if (t.startsWith("-0") && t.toDouble() == 0) t = t.mid(1);
  }
  if (t.size() > f.width) return QByteArray(f.width, '*');
  return QByteArray(f.width - t.size(), ' ') + t;
}
}  // namespace

bool Table::put(const QString& name, const QVariant& value) {
  const int i = fieldIndex(name);
  if (i < 0) return d->fail(QStringLiteral("the table has no field %1").arg(name));
  return put(i, value);
}

bool Table::put(int f, const QVariant& value) {
  if (!isOpen()) return d->fail(QStringLiteral("the table is not open"));
  if (f < 0 || f >= fieldCount()) return d->fail(QStringLiteral("the table has no field number %1").arg(f + 1));
  if (d->readOnly) return d->fail(QStringLiteral("%1 is open read-only").arg(QDir::toNativeSeparators(d->path)));
  if (d->eof) return d->fail(QStringLiteral("there is no record to write at the end of the file"));
  if (!d->holds(d->recNo)) {
    // A write without a lock takes the record's lock for this write only, so a record
    // another user holds is never overwritten.
    if (!ofdLock(d->fd, F_WRLCK, kLockBase + d->recNo, 1))
      return d->fail(QStringLiteral("record %1 is locked by another user").arg(d->recNo));
    d->tempLock = d->recNo;
  }
  const FieldInfo& fi = d->fields[f];
  if (faulted(WriteKind::Field, d->path, fi.name))
    return d->fail(QStringLiteral("%1 cannot be written: %2").arg(QDir::toNativeSeparators(d->path), sysError()));
  // A character the table's code page has no byte for would be stored as another one.
  if (fi.type == 'C' || fi.type == 'M') {
    const QString bad = files::firstUnmappable(value.toString(), d->codePage);
    if (!bad.isEmpty())
      return d->fail(QStringLiteral("the field %1 cannot hold the character \"%2\" (%3)")
                         .arg(fi.name, bad, files::codePageName(d->codePage)));
  }
  QByteArray bytes;
  switch (fi.type) {
    case 'C': {
      bytes = files::encode(value.toString(), d->codePage).left(fi.width);
      bytes.append(QByteArray(fi.width - bytes.size(), ' '));
      break;
    }
    case 'N': bytes = numberText(value, fi); break;
    case 'L': {
      bool on = value.toBool();
      if (value.typeId() == QMetaType::QString) {
        const QString s = value.toString().trimmed().toUpper();
        on = s == "T" || s == "Y" || s == ".T." || s == "TRUE";
      }
      bytes = on ? "T" : "F";
      break;
    }
    case 'D': {
      QDate date = value.toDate();
      if (value.typeId() == QMetaType::QString)
        date = QDate::fromString(value.toString().trimmed(), QStringLiteral("yyyyMMdd"));
      bytes = date.isValid() ? date.toString(QStringLiteral("yyyyMMdd")).toLatin1() : QByteArray(8, ' ');
      break;
    }
    case 'M': {
      const QString text = value.toString();
      if (get(f).toString() == text && d->error.isEmpty()) return true;
      d->error.clear();
      if (text.isEmpty()) {
        bytes = QByteArray(10, ' ');
        break;
      }
      if (d->memoFd < 0) return d->fail(QStringLiteral("the table has no memo file"));
      QByteArray data = files::encode(text, d->codePage);
      data.append("\x1A\x1A", 2);
      if (!d->lockHeader()) return d->fail(QStringLiteral("the memo file is busy"));
      char head[4];
      qint64 next = d->memoNext;
      if (d->shared || next < 0) {
        const qint64 size = fileSize(d->memoFd);
        next = preadAll(d->memoFd, head, 4, 0) ? qFromLittleEndian<quint32>(head) : 0;
        // A next-free pointer that is not at or past the data would overwrite memos.
        const qint64 used = (size + kMemoBlock - 1) / kMemoBlock;
        if (next < used) next = std::max<qint64>(used, 1);
      }
      const qint64 blocks = (data.size() + kMemoBlock - 1) / kMemoBlock;
      data.append(QByteArray(blocks * kMemoBlock - data.size(), '\0'));
      const qint64 memoSizeBefore = fileSize(d->memoFd);
      char headBefore[4];
      const bool hadHead = d->shared && preadAll(d->memoFd, headBefore, 4, 0);
      bool ok = d->writeAt(WriteKind::Memo, d->memoFd, data.constData(), data.size(), next * kMemoBlock, fi.name);
      if (ok && d->shared) {
        qToLittleEndian<quint32>(static_cast<quint32>(next + blocks), head);
        ok = d->writeAt(WriteKind::Header, d->memoFd, head, 4, 0);
        if (!ok && hadHead) {
          const int saved = errno;
          pwriteAll(d->memoFd, headBefore, 4, 0);
          errno = saved;
        }
      } else if (ok) {
        d->memoNext = next + blocks;
        d->memoNextDirty = true;
      }
      // Nothing points at the new blocks of a failed write: the memo file keeps its length.
      if (!ok && memoSizeBefore >= 0 && memoSizeBefore <= next * kMemoBlock) cutBack(d->memoFd, memoSizeBefore);
      d->unlockHeader();
      if (!ok) return d->fail(QStringLiteral("the memo file %1 cannot be written: %2")
                                  .arg(QDir::toNativeSeparators(d->memoPath), sysError()));
      bytes = QByteArray::number(next).rightJustified(10, ' ');
      break;
    }
  }
  // Open refuses a field its value cannot fill; should one slip past, nothing beyond the value is copied.
  if (bytes.size() != fi.width)
    return d->fail(QStringLiteral("the field %1 of %2 cannot be written: its width does not fit its type")
                       .arg(fi.name, QDir::toNativeSeparators(d->path)));
  std::memcpy(d->rec.data() + d->offsets[f], bytes.constData(), fi.width);
  d->dirty = true;
  d->error.clear();
  return true;
}

// ---- records --------------------------------------------------------------------------

bool Table::commit() {
  if (!writeRecord() || (isOpen() && !d->syncTail())) return false;
  if (isOpen() && !d->readOnly) {
    // What was written reaches the disk, so another workstation reading the share sees it.
    if (faulted(WriteKind::Sync, d->path) || fdatasync(d->fd) != 0 || (d->memoFd >= 0 && fdatasync(d->memoFd) != 0))
      return d->fail(QStringLiteral("%1 cannot be written: %2").arg(QDir::toNativeSeparators(d->path), sysError()));
    if (!d->eof) {
      d->clean = d->rec;
      d->touched = false;
      d->appended = 0;
    }
  }
  return true;
}

bool Table::rollback() {
  if (!isOpen()) return true;
  d->error.clear();
  if (d->readOnly || d->eof) {
    d->dirty = false;
    return true;
  }
  const qint64 r = d->recNo;
  bool ok = true;
  if (d->appended == r && (!d->shared || d->pendingNew)) {
    // Ours alone (exclusive use, or a shared append not yet counted, whose number the
    // header lock still keeps): the record leaves the table, and the header counts it no more.
    d->count = d->countBeforeAppend;
    d->dirty = d->pendingNew = false;
    d->countDirty = true;
    if (ftruncate(d->fd, d->recordOffset(d->count + 1)) != 0) ok = false;
    ok = d->syncTail() && ok;
    if (d->shared) {
      if (!d->fileLock) ofdUnlock(d->fd, kLockBase + r, 1);
      d->locks.erase(r);
      d->releaseHeader();
    }
    for (auto& o : d->orders)
      if (o.keyOf.contains(static_cast<quint32>(r))) {
        Impl::removeEntry(o, static_cast<quint32>(r));
        o.dirty = true;
      }
    d->appended = 0;
    d->setEof();
  } else {
    QByteArray stored = d->clean;
    // Others may have appended after it: the record stays, blank and deleted.
    if (d->appended == r) {
      stored = d->blank();
      stored[0] = '*';
    }
    if (d->touched || d->appended == r) ok = pwriteAll(d->fd, stored.constData(), d->recordLength, d->recordOffset(r));
    d->rec = stored;
    d->clean = stored;
    d->dirty = false;
    d->touched = !ok;
    d->appended = 0;
    d->updateKeys(r);
  }
  if (d->tempLock) {
    if (!d->locks.count(d->tempLock)) ofdUnlock(d->fd, kLockBase + d->tempLock, 1);
    d->tempLock = 0;
  }
  if (!ok) return d->fail(QStringLiteral("%1 cannot be written: %2").arg(QDir::toNativeSeparators(d->path), sysError()));
  return true;
}

bool Table::writeRecord() {
  if (!isOpen()) return true;
  if (!d->dirty) return true;
  if (d->readOnly) return d->fail(QStringLiteral("the table is open read-only"));
  const qint64 r = d->recNo;
  d->touched = true;
  const qint64 sizeBefore = d->pendingNew ? fileSize(d->fd) : -1;
  // A new record goes to the file whole, with the end-of-file mark after it, in one
  // write; only then is it counted.
  QByteArray bytes = d->rec;
  if (d->pendingNew) bytes.append(char(0x1A));
  bool ok = d->writeAt(WriteKind::Record, d->fd, bytes.constData(), bytes.size(), d->recordOffset(r));
  if (!ok && sizeBefore >= 0 && sizeBefore <= d->recordOffset(r) + 1) {
    // A new record the disk took only part of: the file keeps its previous end, so no
    // reader takes the part for a record.
    const int saved = errno;
    const char eofByte = 0x1A;
    cutBack(d->fd, d->recordOffset(r));
    if (sizeBefore > d->recordOffset(r)) pwriteAll(d->fd, &eofByte, 1, d->recordOffset(r));
    errno = saved;
  }
  // Counted right after its write, before anything else: readers that read to the end of
  // the file and readers that trust the count disagree for one step at most.
  if (ok && d->pendingNew && d->shared) {
    char c[4];
    qToLittleEndian<quint32>(static_cast<quint32>(r), c);
    ok = d->writeAt(WriteKind::Header, d->fd, c, 4, 4);
    if (!ok) {
      // A count written in part would count a record that was never added.
      const int saved = errno;
      qToLittleEndian<quint32>(static_cast<quint32>(r - 1), c);
      pwriteAll(d->fd, c, 4, 4);
      errno = saved;
    } else {
      // Counted: others may append after it from here on.
      d->pendingNew = false;
      d->releaseHeader();
    }
  } else if (ok && d->pendingNew) {
    d->countDirty = true;
  }
  if (ok && !d->headerTouched) {
    const QDate today = QDate::currentDate();
    const char date[3] = {static_cast<char>(today.year() - 1900), static_cast<char>(today.month()),
                          static_cast<char>(today.day())};
    ok = d->writeAt(WriteKind::Header, d->fd, date, 3, 1);
    d->headerTouched = ok;
  }
  if (!ok) return d->fail(QStringLiteral("%1 cannot be written: %2").arg(QDir::toNativeSeparators(d->path), sysError()));
  d->pendingNew = false;
  d->dirty = false;
  d->updateKeys(r);
  if (d->tempLock) {
    if (!d->locks.count(d->tempLock)) ofdUnlock(d->fd, kLockBase + d->tempLock, 1);
    d->tempLock = 0;
  }
  return true;
}

bool Table::append() {
  if (!isOpen()) return d->fail(QStringLiteral("the table is not open"));
  if (d->readOnly) return d->fail(QStringLiteral("%1 is open read-only").arg(QDir::toNativeSeparators(d->path)));
  if (!writeRecord()) return false;
  d->found = false;
  if (!d->shared) {
    d->countBeforeAppend = d->count;
    d->count += 1;
    d->appended = d->count;
    d->touched = false;
    d->recNo = d->count;
    d->rec = d->blank();
    d->pendingNew = true;
    d->dirty = true;
    d->eof = d->bof = false;
    d->pos = d->order ? d->orderSize() : d->count - 1;
    return true;
  }
  if (!d->lockHeader()) return d->fail(QStringLiteral("%1 is busy: no record could be added").arg(QDir::toNativeSeparators(d->path)));
  d->refreshCount();
  const qint64 r = d->count + 1;
  // The new record's lock replaces the record locks held before.
  if (!d->fileLock && !ofdLock(d->fd, F_WRLCK, kLockBase + r, 1)) {
    d->unlockHeader();
    return d->fail(QStringLiteral("record %1 is locked by another user").arg(r));
  }
  // Nothing is written yet: a record stopped half-way would be counted blank or in part.
  // The record is written whole and counted at its first write; until then the header
  // lock keeps its number for this handle.
  d->headerHeld = true;
  for (qint64 held : d->locks) ofdUnlock(d->fd, kLockBase + held, 1);
  d->locks.clear();
  if (!d->fileLock) d->locks.insert(r);
  d->countBeforeAppend = r - 1;
  d->count = r;
  d->recNo = r;
  d->rec = d->blank();
  d->clean = d->rec;
  d->touched = false;
  d->appended = r;
  d->pendingNew = true;
  d->dirty = true;
  d->eof = d->bof = false;
  d->pos = d->order ? d->orderSize() : r - 1;
  return true;
}

namespace {
bool markRecord(Table& t, Table::Impl& d, char mark) {
  if (!t.isOpen()) return d.fail(QStringLiteral("the table is not open"));
  if (d.readOnly) return d.fail(QStringLiteral("the table is open read-only"));
  if (d.eof) return d.fail(QStringLiteral("there is no record at the end of the file"));
  if (!d.holds(d.recNo)) {
    if (!ofdLock(d.fd, F_WRLCK, kLockBase + d.recNo, 1))
      return d.fail(QStringLiteral("record %1 is locked by another user").arg(d.recNo));
    d.tempLock = d.recNo;
  }
  d.rec[0] = mark;
  d.dirty = true;
  return true;
}
}  // namespace

bool Table::deleteRecord() { return markRecord(*this, *d, '*'); }
bool Table::recall() { return markRecord(*this, *d, ' '); }

// ---- locks ----------------------------------------------------------------------------

bool Table::rlock() {
  if (!isOpen()) return d->fail(QStringLiteral("the table is not open"));
  if (d->eof) return d->fail(QStringLiteral("there is no record to lock at the end of the file"));
  if (!writeRecord()) return false;
  const qint64 r = d->recNo;
  if (!d->shared) return true;
  if (!d->writable) return d->failReadOnly();
  const bool had = d->locks.count(r) > 0;
  if (!had && !d->fileLock && !ofdLock(d->fd, F_WRLCK, kLockBase + r, 1))
    return d->fail(QStringLiteral("record %1 is locked by another user").arg(r));
  for (qint64 held : d->locks)
    if (held != r) ofdUnlock(d->fd, kLockBase + held, 1);
  d->locks.clear();
  if (!d->fileLock) d->locks.insert(r);
  if (!d->eof) d->load(r);  // what the last holder wrote
  return true;
}

bool Table::rlock(qint64 r) {
  if (!isOpen()) return d->fail(QStringLiteral("the table is not open"));
  if (r < 1) return d->fail(QStringLiteral("record %1 does not exist").arg(r));
  if (!d->shared || d->fileLock || d->locks.count(r)) return true;
  if (!d->writable) return d->failReadOnly();
  if (!ofdLock(d->fd, F_WRLCK, kLockBase + r, 1)) return d->fail(QStringLiteral("record %1 is locked by another user").arg(r));
  d->locks.insert(r);
  return true;
}

bool Table::flock() {
  if (!isOpen()) return d->fail(QStringLiteral("the table is not open"));
  if (!d->shared || d->fileLock) return true;
  if (!d->writable) return d->failReadOnly();
  if (!writeRecord()) return false;
  // Records locked by this handle lie inside the range; an OFD lock replaces them in place.
  if (!ofdLock(d->fd, F_WRLCK, kLockBase, kLockSpan))
    return d->fail(QStringLiteral("%1 is locked by another user").arg(QDir::toNativeSeparators(d->path)));
  d->fileLock = true;
  d->locks.clear();
  return true;
}

void Table::unlock() {
  d->error.clear();
  if (!isOpen()) return;
  writeRecord();
  if (!d->shared) return;
  if (d->fileLock) ofdUnlock(d->fd, kLockBase, kLockSpan);
  for (qint64 r : d->locks) ofdUnlock(d->fd, kLockBase + r, 1);
  d->locks.clear();
  d->fileLock = false;
  // A new record that could not be written keeps its number until it is rolled back.
  if (d->headerHeld) ofdLock(d->fd, F_WRLCK, kLockBase, 1);
}

void Table::unlock(qint64 r) {
  if (!isOpen() || !d->shared) return;
  if (r == d->recNo) writeRecord();
  if (d->locks.erase(r)) ofdUnlock(d->fd, kLockBase + r, 1);
}

bool Table::isLocked(qint64 r) const { return isOpen() && d->shared && (d->fileLock || d->locks.count(r)); }
bool Table::hasFileLock() const { return isOpen() && d->shared && d->fileLock; }

// ---- indexes --------------------------------------------------------------------------

bool Table::createIndex(const QString& path, const QString& keyExpression, bool unique) {
  std::vector<int> parts;
  if (!isOpen()) return d->fail(QStringLiteral("the table is not open"));
  if (!parseKeyExpression(keyExpression, *this, parts))
    return d->fail(QStringLiteral("the key \"%1\" names no fields of the table").arg(keyExpression));
  int length = 0;
  for (int i : parts) length += d->fields[i].width;
  if (length > 250) return d->fail(QStringLiteral("the key \"%1\" is too long").arg(keyExpression));
  KeyFunction key = [parts](const Table& t) {
    QString k;
    for (int i : parts) k += t.raw(i);
    return k;
  };
  return createIndex(path, keyExpression, key, length, unique);
}

bool Table::createIndex(const QString& pathIn, const QString& keyExpression, const KeyFunction& key, int keyLength,
                        bool unique) {
  if (!isOpen()) return d->fail(QStringLiteral("the table is not open"));
  if (!key || keyLength < 1 || keyLength > 250) return d->fail(QStringLiteral("the index key is not valid"));
  if (!writeRecord()) return false;
  QString path = pathIn;
  if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".ntx");
  path = located(path);
  clearIndex();
  Impl::Order o;
  o.path = path;
  o.expression = keyExpression;
  o.keyLength = keyLength;
  o.unique = unique;
  o.key = key;
  d->refreshCount();
  // Keys are taken in record order, so a stable sort keeps record order within a key and
  // a unique index keeps the first record of each key.
  const qint64 n = d->count;
  o.entries.reserve(static_cast<size_t>(n));
  const qint64 reached =
      d->scan(1, n, [&](qint64 r) { o.entries.push_back({d->keyFor(o, *this), static_cast<uint32_t>(r)}); });
  if (reached <= n)
    return d->fail(QStringLiteral("record %1 of %2 cannot be read").arg(reached).arg(QDir::toNativeSeparators(d->path)));
  std::stable_sort(o.entries.begin(), o.entries.end(),
                   [](const ntx::Entry& a, const ntx::Entry& b) { return ntx::keyLess(a.key, b.key); });
  if (unique)
    o.entries.erase(std::unique(o.entries.begin(), o.entries.end(),
                                [](const ntx::Entry& a, const ntx::Entry& b) { return a.key == b.key; }),
                    o.entries.end());
  o.keyOf.reserve(static_cast<qsizetype>(o.entries.size()));
  for (const auto& e : o.entries) o.keyOf.insert(e.recNo, e.key);
  if (!d->writeOrder(o)) {
    // An index only helps to find and order: when its file cannot be written (a full
    // disk) the order still serves this handle, and no earlier file of that name is
    // left to be read for it.
    QFile::remove(path);
    o.dirty = false;
  }
  d->orders.push_back(std::move(o));
  d->order = static_cast<int>(d->orders.size());
  d->error.clear();
  return goTop();
}

bool Table::setIndex(const QString& pathIn) {
  if (!isOpen()) return d->fail(QStringLiteral("the table is not open"));
  if (!writeRecord()) return false;
  // A name already open (with or without folder and extension) selects that order.
  const QString wanted = QFileInfo(pathIn).completeBaseName().toUpper();
  for (size_t i = 0; i < d->orders.size(); ++i) {
    const QFileInfo open(d->orders[i].path);
    if (open.completeBaseName().toUpper() == wanted &&
        (QFileInfo(pathIn).path() == "." || QFileInfo(located(pathIn)).absolutePath() == open.absolutePath())) {
      d->order = static_cast<int>(i) + 1;
      return goTop();
    }
  }
  QString path = pathIn;
  if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".ntx");
  path = located(path);
  QString err;
  const int fd = files::openPlainAs(path, O_RDONLY, &err);
  if (fd < 0) return d->fail(QStringLiteral("the index %1 cannot be opened: %2").arg(QDir::toNativeSeparators(path), err));
  // Its pages are found by 32-bit offsets: a larger file is none of this engine's.
  QByteArray bytes;
  const bool read = files::readOwnFd(fd, qint64(1) << 32, bytes, &err);
  ::close(fd);
  if (!read) return d->fail(QStringLiteral("the index %1 cannot be read: %2").arg(QDir::toNativeSeparators(path), err));
  ntx::IndexFile file;
  if (!ntx::parse(bytes, file, err))
    return d->fail(QStringLiteral("the index %1 cannot be used: %2").arg(QDir::toNativeSeparators(path), err));
  Impl::Order o;
  o.path = path;
  o.expression = file.expression;
  o.keyLength = file.keyLength;
  o.unique = file.unique;
  std::vector<int> parts;
  if (parseKeyExpression(file.expression, *this, parts)) {
    int length = 0;
    for (int i : parts) length += d->fields[i].width;
    // Keys cut or padded to another length would find the wrong records.
    if (length != file.keyLength)
      return d->fail(QStringLiteral("the index %1 does not belong to this table: its key %2 is %3 characters long, "
                                    "the table's fields give %4")
                         .arg(QDir::toNativeSeparators(path), file.expression)
                         .arg(file.keyLength)
                         .arg(length));
    o.key = [parts](const Table& t) {
      QString k;
      for (int i : parts) k += t.raw(i);
      return k;
    };
  }
  d->refreshCount();
  for (const auto& e : file.entries)
    if (e.recNo < 1 || e.recNo > d->count)
      return d->fail(QStringLiteral("the index %1 does not belong to this table").arg(QDir::toNativeSeparators(path)));
  o.entries = std::move(file.entries);
  for (const auto& e : o.entries) o.keyOf.insert(e.recNo, e.key);
  d->orders.push_back(std::move(o));
  d->order = static_cast<int>(d->orders.size());
  d->error.clear();
  return goTop();
}

bool Table::setOrder(int n) {
  if (n < 0 || n > static_cast<int>(d->orders.size()))
    return d->fail(QStringLiteral("there is no index order %1").arg(n));
  if (!writeRecord()) return false;
  d->order = n;
  if (!d->eof) {
    const qint64 p = d->posOf(d->recNo);
    d->pos = p >= 0 ? p : d->orderSize();
  }
  return true;
}
int Table::order() const { return d->order; }
QStringList Table::indexFiles() const {
  QStringList l;
  for (const auto& o : d->orders) l << o.path;
  return l;
}
QString Table::indexKey() const { return d->order ? d->orders[d->order - 1].expression : QString(); }

void Table::clearIndex() {
  if (!d) return;
  d->error.clear();
  writeRecord();
  for (auto& o : d->orders)
    if (o.dirty) d->writeOrder(o);
  d->orders.clear();
  d->order = 0;
  if (isOpen() && !d->eof) d->pos = d->recNo - 1;
}

bool Table::seek(const QString& keyText, bool softSeek) {
  d->error.clear();
  if (!isOpen()) return d->fail(QStringLiteral("the table is not open"));
  if (!d->order) return d->fail(QStringLiteral("no index order is set"));
  if (!writeRecord()) return false;
  const auto& o = d->orders[d->order - 1];
  const QByteArray key = files::encode(keyText, d->codePage).left(o.keyLength);
  auto prefixLess = [&](const ntx::Entry& e, const QByteArray& k) { return ntx::keyLess(e.key.left(k.size()), k); };
  auto it = std::lower_bound(o.entries.begin(), o.entries.end(), key, prefixLess);
  d->found = false;
  for (; it != o.entries.end(); ++it) {
    if (!d->load(it->recNo)) break;
    d->pos = it - o.entries.begin();
    d->eof = d->bof = false;
    if (!visibleNow(*this, d->filter)) continue;
    if (it->key.startsWith(key)) {
      d->found = true;
      return true;
    }
    if (softSeek) return false;
    break;
  }
  d->setEof();
  return false;
}

bool Table::found() const { return d->found; }

// ---- whole-table jobs -----------------------------------------------------------------

namespace {
// A new table and memo file written record by record to work files beside the target and
// renamed over it at the end, so a failure leaves the old files whole; or written into a work
// file of the caller's, which the caller puts in place. Every byte goes through the work files'
// own descriptors, never through their names.
//
// From the start to the last rename the target is claimed (TableClaim): the table in place,
// which an exclusive handle may hold already (pack, zap: then it is only marked claimed), and
// the new table file, locked as an exclusive open before it takes the name. So no copy of the
// program opens the new table beside the previous memo file, or the previous table beside the
// new one, and one refused meanwhile is told that the table is being updated.
struct Builder {
  const Structure& fields;
  files::CodePage codePage;
  std::vector<int> memoFields;
  std::vector<int> offsets;
  QString target;
  files::WorkFile own;
  files::WorkFile* work = &own;
  TableClaim previous;
  int heldFd = -1;  // the exclusive handle's descriptor of the table in place, marked claimed
  QFile table, memo;
  qint64 count = 0;
  qint64 memoBlocks = 1;
  bool ok = true;
  QString err;

  // Into work files of its own beside `path`, put in place by write(); `held` is the exclusive
  // handle's descriptor of the table there, or -1 when the Builder claims it itself.
  Builder(const Structure& s, const QString& path, files::CodePage page, int held = -1)
      : fields(s), codePage(page), target(path) {
    layOut();
    if (held >= 0) {
      heldFd = held;
      files::rangeLock(heldFd, F_WRLCK, kClaimByte);
    } else if (!previous.claim(target)) {
      ok = false;
      err = previous.error();
      return;
    }
    if (!own.create(path, QStringLiteral("dbf"), memoFields.empty() ? QString() : QStringLiteral("dbt"))) {
      ok = false;
      err = own.error();
      return;
    }
    // Nobody else knows the new file yet: its locks are had at once, and keep every open out of
    // it from the moment it takes the table's name.
    files::rangeLock(own.fd(), F_WRLCK, kOpenByte);
    files::rangeLock(own.fd(), F_WRLCK, kClaimByte);
    begin();
  }
  // Into `into`, a new work file of the caller's (with a companion for the memo file where the
  // structure has memo fields), which write() only completes.
  Builder(const Structure& s, files::WorkFile& into, files::CodePage page)
      : fields(s), codePage(page), target(into.path()), work(&into) {
    layOut();
    if (into.fd() < 0 || (!memoFields.empty() && into.companionFd() < 0)) {
      ok = false;
      err = QStringLiteral("%1: no work file for the table and its memo file").arg(QDir::toNativeSeparators(target));
      return;
    }
    begin();
  }
  ~Builder() {
    table.close();
    memo.close();
    if (work == &own) own.remove();  // what was not renamed into place
    if (heldFd >= 0) files::rangeLock(heldFd, F_UNLCK, kClaimByte);
  }
  void layOut() {
    int at = 1;
    for (size_t i = 0; i < fields.size(); ++i) {
      offsets.push_back(at);
      at += fields[i].width;
      if (fields[i].type == 'M') memoFields.push_back(static_cast<int>(i));
    }
  }
  void begin() {
    // Through the held descriptors, which stay the work files' own: a link put at their names
    // meanwhile is never followed.
    ok = table.open(work->fd(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle) &&
         put(table, headerBytes(fields, 0, files::markOf(codePage)));
    if (ok && !memoFields.empty())
      ok = memo.open(work->companionFd(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle) &&
           put(memo, memoHeader());
    if (!ok) failed(table.error() != QFile::NoError ? table : memo);
  }
  static bool put(QFile& f, const QByteArray& b) {
    errno = 0;
    return f.write(b) == b.size();
  }
  void failed(const QFile& f) {
    ok = false;
    if (err.isEmpty()) err = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(target), fileError(f));
  }
  // `rec` is a record of this structure; `memoText(i)` gives the text of memo field i.
  void add(QByteArray rec, const std::function<QString(int)>& memoText) {
    if (!ok) return;
    rec[0] = rec[0] == '*' ? '*' : ' ';
    for (int f : memoFields) {
      const QString t = memoText(f);
      QByteArray field(10, ' ');
      if (!t.isEmpty()) {
        QByteArray data = files::encode(t, codePage);
        data.append("\x1A\x1A", 2);
        data.append(QByteArray((kMemoBlock - data.size() % kMemoBlock) % kMemoBlock, '\0'));
        if (!put(memo, data)) return failed(memo);
        field = QByteArray::number(memoBlocks).rightJustified(10, ' ');
        memoBlocks += data.size() / kMemoBlock;
      }
      std::memcpy(rec.data() + offsets[f], field.constData(), 10);
    }
    if (!put(table, rec)) return failed(table);
    ++count;
  }
  // Completes the new files and puts them in place (a work file of the caller's is only
  // completed). With `fd`, the new table file and memo file (-1 where none) stay open there,
  // exclusive and still marked claimed, for the handle that goes on with them; otherwise every
  // claim goes with the Builder.
  bool write(QString& error, int* fd = nullptr, int* memoFd = nullptr) {
    if (ok) {
      const QByteArray header = headerBytes(fields, count, files::markOf(codePage));
      errno = 0;
      ok = put(table, QByteArray(1, char(0x1A))) && table.seek(0) && put(table, header) && table.flush() &&
           fsync(table.handle()) == 0;
      if (!ok) failed(table);
    }
    if (ok && memo.isOpen()) {
      char c[4];
      qToLittleEndian<quint32>(static_cast<quint32>(memoBlocks), c);
      errno = 0;
      ok = memo.seek(0) && memo.write(c, 4) == 4 && memo.flush() && fsync(memo.handle()) == 0;
      if (!ok) failed(memo);
    }
    table.close();
    memo.close();
    if (ok && work == &own) {
      ok = own.stillNamed(target);
      if (!ok) err = own.error();
      if (ok) ok = memoFields.empty() ? renameOver(own.path(), target, err) : putInPlace();
      if (ok && fd) own.releaseOpen(*fd, *memoFd);
      else if (ok) own.release();
    }
    error = err;
    return ok;
  }
  // Renames the new table and its memo file into place, the table first, exchanged with the
  // previous table: should the memo's rename fail, the previous table takes its name back beside
  // its own memo file, and no table is left beside a memo file of another moment. Meanwhile the
  // previous table bears the work file's name, held as a work file is, so no start's sweep takes
  // it. A file system that cannot exchange names has the table renamed over the previous one.
  bool putInPlace() {
    const QString memoTarget = files::resolve(memoPathFor(target));
    int previous = files::openToHold(target);
    if (previous >= 0 && !files::holdOpenFile(previous)) {
      ::close(previous);
      previous = -1;
    }
    const auto previousAt = [&](const QString& path) { return previous >= 0 && files::namesOpenFile(path, previous); };
    // Only a previous table held may bear the work file's name.
    Placed placed = Placed::Over;
    bool ok = previous >= 0 || files::fileKind(target) == files::FileKind::Missing
                  ? exchangeOver(own.path(), target, placed, err)
                  : renameOver(own.path(), target, err);
    if (ok && !renameOver(own.companionPath(), memoTarget, err)) {
      ok = false;
      // The new table goes where it came from; the previous one, or nothing, is the table again.
      QString why;
      if (placed == Placed::Exchanged && previousAt(own.path()))
        exchangeOver(own.path(), target, placed, why);
      else if (placed == Placed::New && files::namesOpenFile(target, own.fd()))
        ::unlink(QFile::encodeName(target).constData());
      if (!why.isEmpty()) err += QStringLiteral("; the previous table could not be put back: ") + why;
    } else if (ok && placed == Placed::Exchanged && previousAt(own.path())) {
      ::unlink(QFile::encodeName(own.path()).constData());
    }
    if (previous >= 0) ::close(previous);
    return ok;
  }
};

// Copies the records of `t` (whose state is `d`) that its order, filter and the deleted setting
// let through into `b`, memos included, and completes it.
bool copyRecords(Table& t, Table::Impl& d, Builder& b) {
  // A target in use is refused before a record is copied.
  if (!b.ok) return d.fail(b.err);
  const qint64 keep = d.eof ? 0 : d.recNo;
  QString memoError;
  for (t.goTop(); !d.eof; t.skip(1)) {
    b.add(d.rec, [&](int f) {
      const QString text = t.get(f).toString();
      if (!d.error.isEmpty() && memoError.isEmpty()) memoError = d.error;
      return text;
    });
  }
  if (keep) t.goTo(keep);
  if (!memoError.isEmpty()) return d.fail(memoError);
  QString err;
  if (!b.write(err)) return d.fail(err);
  d.error.clear();
  return true;
}
}  // namespace

bool Table::create(const QString& pathIn, const Structure& structure, QString* errorOut) {
  QString err = checkStructure(structure);
  // The empty table first: should the memo's rename fail, no record refers to it.
  if (err.isEmpty()) Builder(structure, located(pathIn), files::CodePage::Cp1252).write(err);
  if (errorOut) *errorOut = err;
  return err.isEmpty();
}

bool Table::copyTo(const QString& pathIn) {
  if (!isOpen()) return d->fail(QStringLiteral("the table is not open"));
  if (!writeRecord()) return false;
  const QString path = located(pathIn);
  if (QFileInfo(path).absoluteFilePath() == QFileInfo(d->path).absoluteFilePath())
    return d->fail(QStringLiteral("a table cannot be copied onto itself"));
  Builder b(d->fields, path, d->codePage);
  return copyRecords(*this, *d, b);
}

bool Table::copyTo(files::WorkFile& into) {
  if (!isOpen()) return d->fail(QStringLiteral("the table is not open"));
  if (!writeRecord()) return false;
  Builder b(d->fields, into, d->codePage);
  return copyRecords(*this, *d, b);
}

bool Table::appendFrom(const QString& path) {
  if (!isOpen()) return d->fail(QStringLiteral("the table is not open"));
  if (d->readOnly) return d->fail(QStringLiteral("the table is open read-only"));
  if (!writeRecord()) return false;
  Table source;
  if (!source.open(path, true, true)) return d->fail(source.error());
  std::vector<std::pair<int, int>> map;  // (here, there)
  for (int i = 0; i < fieldCount(); ++i) {
    const int j = source.fieldIndex(d->fields[i].name);
    if (j >= 0) map.push_back({i, j});
  }
  // Only the records there at the start: appending a table to itself must end.
  const qint64 last = source.recCount();
  for (source.goTop(); !source.eof() && source.recNo() <= last; source.skip(1)) {
    if (!append()) return false;
    for (auto [i, j] : map) {
      const FieldInfo& here = d->fields[i];
      const FieldInfo& there = source.structure()[j];
      bool ok;
      if (here.type == there.type && here.type != 'M' && here.width == there.width && here.decimals == there.decimals) {
        std::memcpy(d->rec.data() + d->offsets[i], source.d->rec.constData() + source.d->offsets[j], here.width);
        d->dirty = true;
        ok = true;
      } else {
        const QVariant v = source.get(j);
        if (!source.error().isEmpty()) return d->fail(source.error());
        ok = put(i, v);
      }
      if (!ok) return false;
    }
    if (source.deleted()) d->rec[0] = '*';
    if (!writeRecord()) return false;
  }
  if (!source.error().isEmpty()) return d->fail(source.error());
  d->error.clear();
  return true;
}

namespace {
// Replaces the open table's files by `b`'s, keeping this handle exclusive throughout: it goes on
// with the new files through the descriptors that wrote them, still marked claimed until the
// job's indexes are written too (endClaim).
bool replaceFiles(Table::Impl& d, Builder& b) {
  QString err;
  int fd = -1, memoFd = -1;
  if (!b.write(err, &fd, &memoFd)) return d.fail(err);
  ::close(d.fd);  // its locks and the claim's mark go with it
  b.heldFd = -1;
  d.fd = fd;
  if (d.memoFd >= 0) ::close(d.memoFd);
  d.memoFd = memoFd;
  d.count = b.count;
  d.headerLength = 32 + 32 * static_cast<int>(d.fields.size()) + 1;
  d.dirty = d.pendingNew = false;
  d.countDirty = d.memoNextDirty = false;
  d.memoNext = -1;
  return true;
}
// The whole-table job is done, its indexes written: an open refused now is refused by this
// handle's exclusive use, not by an update.
void endClaim(Table::Impl& d) {
  if (d.fd >= 0) files::rangeLock(d.fd, F_UNLCK, kClaimByte);
}
}  // namespace

bool Table::pack() {
  if (!isOpen()) return d->fail(QStringLiteral("the table is not open"));
  if (d->shared || d->readOnly) return d->fail(QStringLiteral("packing needs the table in exclusive use"));
  if (!writeRecord()) return false;
  d->refreshCount();
  Builder b(d->fields, d->path, d->codePage, d->fd);
  for (qint64 r = 1; r <= d->count; ++r) {
    if (!d->load(r)) return false;
    if (d->rec.at(0) == '*') continue;
    QString memoError;
    b.add(d->rec, [&](int f) {
      const QString t = get(f).toString();
      if (!d->error.isEmpty() && memoError.isEmpty()) memoError = d->error;
      return t;
    });
    if (!memoError.isEmpty()) return d->fail(memoError);
  }
  if (!replaceFiles(*d, b)) return false;
  // Record numbers changed: rebuild the open indexes.
  auto orders = std::move(d->orders);
  const int order = d->order;
  d->orders.clear();
  d->order = 0;
  for (auto& o : orders) {
    if (o.key) createIndex(o.path, o.expression, o.key, o.keyLength, o.unique);
  }
  if (order && order <= static_cast<int>(d->orders.size())) d->order = order;
  endClaim(*d);
  d->error.clear();
  return goTop();
}

bool Table::zap() {
  if (!isOpen()) return d->fail(QStringLiteral("the table is not open"));
  if (d->shared || d->readOnly) return d->fail(QStringLiteral("zap needs the table in exclusive use"));
  if (!writeRecord()) return false;
  Builder b(d->fields, d->path, d->codePage, d->fd);
  if (!replaceFiles(*d, b)) return false;
  for (auto& o : d->orders) {
    o.entries.clear();
    o.keyOf.clear();
    d->writeOrder(o);
  }
  endClaim(*d);
  d->error.clear();
  return goTop();
}

}  // namespace db
