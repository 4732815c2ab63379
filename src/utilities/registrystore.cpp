/*
 * Keeps a tree of keys and typed values in memory and mirrors it to one text file: Key::write and
 * Key::file turn the tree into lines that end in a SHA-256 line, and Key::read checks that line
 * before parsing a file back into a tree. Every public call goes through transact. For reads,
 * transact calls load, which parses the file again only when its stamp (device, inode, size and
 * both change times) differs from the one cached. For writes, it takes the file lock, loads, runs
 * the change, and saves through QSaveFile when the change reports one. Paths are split on
 * backslashes and matched without regard to case, under a key named by the root's hexadecimal
 * number.
 */
#include "utilities/registrystore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QCryptographicHash>
#include <cctype>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "files/codepage.h"
#include "utilities/filelock.h"
#include "utilities/fileopen.h"

namespace utilities {

namespace {

// Version 1 held Windows-1252 names and texts and no checksum; it is still read.
constexpr char kHeader1[] = "STATIONCRAFT REGISTRY 1";
constexpr char kHeader[] = "STATIONCRAFT REGISTRY 2";
constexpr int32_t kCorrupt = 1015;  // the store file cannot be read: it is left as it is

QString& userFile() {
  static QString file =
      QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/stationcraft/registry");
  return file;
}

// Names and data are written as "x" followed by hex digits, so a space or newline inside them
// cannot split a line; empty bytes give just "x".
QByteArray hexField(const QByteArray& bytes) { return "x" + bytes.toHex(); }
// Strict: a digit that is no hexadecimal digit, or half a byte, makes the field bad.
std::optional<QByteArray> fromHexField(const QByteArray& field) {
  // A good field is "x" plus an even number of digits, so its total length is odd: "x41" passes,
  // while "x4" and "41" fail.
  if (!field.startsWith('x') || field.size() % 2 == 0) return std::nullopt;
  for (qsizetype i = 1; i < field.size(); ++i)
    if (!std::isxdigit(uchar(field[i]))) return std::nullopt;
  return QByteArray::fromHex(field.mid(1));
}

bool isTextType(uint32_t type) { return type == 1 || type == 2 || type == 7; }

QByteArray checksum(QByteArrayView bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex(); }

// Empty pieces are dropped, so doubled, leading or trailing backslashes add nothing, and an empty
// path yields no parts.
QStringList splitPath(const QString& path) { return path.split('\\', Qt::SkipEmptyParts); }

}  // namespace

// One node of the tree; the top node filled by read has no name and holds the root keys as its
// subkeys. Each parent owns its subkeys through unique_ptr, so erasing one frees its whole
// subtree.
struct RegistryStore::Key {
  struct Val {
    QString name;
    uint32_t type = 0;
    QByteArray data;
  };
  QString name;
  QString className;
  QDateTime lastWrite;
  QList<Val> values;
  std::vector<std::unique_ptr<Key>> subs;

  // A linear, case-insensitive search that returns the first match, or null when there is none.
  Key* sub(const QString& n) const {
    for (const auto& k : subs)
      if (k->name.compare(n, Qt::CaseInsensitive) == 0) return k.get();
    return nullptr;
  }
  Val* value(const QString& n) {
    for (Val& v : values)
      if (v.name.compare(n, Qt::CaseInsensitive) == 0) return &v;
    return nullptr;
  }
  void touch() { lastWrite = QDateTime::currentDateTime(); }

  // Writes this key's line, then its values, then each subkey one level deeper, so every key comes
  // before its children; read relies on this order to find each key's parent.
  void write(QByteArray& out, int depth) const {
    out += "K " + QByteArray::number(depth) + ' ' + hexField(name.toUtf8()) + ' ' + hexField(className.toUtf8()) + ' ' +
           QByteArray::number(lastWrite.toMSecsSinceEpoch()) + '\n';
    for (const Val& v : values)
      out += "V " + hexField(v.name.toUtf8()) + ' ' + QByteArray::number(v.type) + ' ' + hexField(v.data) + '\n';
    for (const auto& k : subs) k->write(out, depth + 1);
  }

  // The whole file: header, keys, and the checksum of all that precedes it.
  static QByteArray file(const std::vector<const Key*>& keys) {
    QByteArray out = QByteArray(kHeader) + '\n';
    for (const Key* k : keys) k->write(out, 0);
    // The checksum covers the header and every key and value line, including their newlines, and
    // is appended after them.
    return out + "C " + checksum(out) + '\n';
  }

  // Reads a file written by file(), or by version 1; `top` receives the keys of depth 0
  // as its subkeys. FALSE, with `top` unusable, for any damage.
  static bool read(const QByteArray& text, Key& top) {
    const qsizetype firstEnd = text.indexOf('\n');
    const QByteArray header = text.left(firstEnd);
    const bool legacy = header == kHeader1;
    if (!legacy && header != kHeader) return false;
    QByteArray body = text;
    if (!legacy) {
      // The last line is the checksum of everything before it: a store cut short or
      // changed anywhere is refused whole.
      if (!text.endsWith('\n')) return false;
      // Searching back from the second-last byte skips the final newline, so `at` is the start of
      // the last line; for "H\nK ...\nC ab\n" it points at the "C".
      const qsizetype at = text.lastIndexOf('\n', text.size() - 2) + 1;
      const QByteArray sum = text.mid(at, text.size() - at - 1);
      if (!sum.startsWith("C ") || sum.mid(2) != checksum(QByteArrayView(text).first(at))) return false;
      body = text.left(at);
    }
    const auto decode = [legacy](const QByteArray& bytes) {
      return legacy ? files::fromCp1252(bytes) : QString::fromUtf8(bytes);
    };
    const QList<QByteArray> lines = body.split('\n');
    // `stack` holds the chain from the top node to the key read last; stack[d] is the parent of a
    // key at depth d.
    std::vector<Key*> stack{&top};
    // Starts at 1 to skip the header; the empty piece left after the body's final newline is
    // skipped below.
    for (qsizetype i = 1; i < lines.size(); ++i) {
      const QList<QByteArray> f = lines[i].split(' ');
      if (f.size() == 1 && f[0].isEmpty()) continue;
      if (f.size() == 5 && f[0] == "K") {
        bool ok = false, stampOk = false;
        const int depth = f[1].toInt(&ok);
        const auto name = fromHexField(f[2]);
        const auto cls = fromHexField(f[3]);
        const qint64 stamp = f[4].toLongLong(&stampOk);
        // A key may sit at most one level below the key before it: with the stack [top, A], depth
        // 0 or 1 is accepted and depth 2 is damage.
        if (!ok || !stampOk || !name || !cls || depth < 0 || size_t(depth) + 1 > stack.size()) return false;
        // Cutting the stack back to depth + 1 drops the deeper keys so the new key hangs under the
        // right parent; after K 0 A and K 1 B the stack is [top, A, B], and K 0 C cuts it to [top]
        // and makes C a root key.
        stack.resize(size_t(depth) + 1);
        auto key = std::make_unique<Key>();
        key->name = decode(*name);
        key->className = decode(*cls);
        key->lastWrite = QDateTime::fromMSecsSinceEpoch(stamp);
        Key* raw = key.get();
        stack.back()->subs.push_back(std::move(key));
        stack.push_back(raw);
      } else if (f.size() == 4 && f[0] == "V" && stack.size() > 1) {
        const auto name = fromHexField(f[1]);
        auto data = fromHexField(f[3]);
        bool ok = false;
        const uint32_t type = f[2].toUInt(&ok);
        if (!name || !data || !ok) return false;
        if (legacy && isTextType(type)) data = files::fromCp1252(*data).toUtf8();  // texts are UTF-8 now
        stack.back()->values.append({decode(*name), type, *data});
      } else {
        return false;
      }
    }
    return true;
  }
};

RegistryStore::RegistryStore(const QString& file) : file_(file) {}
RegistryStore::~RegistryStore() = default;

// The store is rebuilt whenever setUserFile has changed the path since the last call, so the next
// user() starts with an empty cache on the new file.
RegistryStore& RegistryStore::user() {
  static RegistryStore* store = nullptr;
  static QString made;
  if (!store || made != userFile()) {
    delete store;
    store = new RegistryStore(userFile());
    made = userFile();
  }
  return *store;
}

void RegistryStore::setUserFile(const QString& file) { userFile() = file; }

// Only the four consecutive root numbers, from HKEY_CLASSES_ROOT to HKEY_USERS, pass.
bool RegistryStore::validRoot(uint32_t root) { return root >= HKEY_CLASSES_ROOT && root <= HKEY_USERS; }

namespace {
template <class Stamp>
Stamp stampOf(const struct stat& st) {
  // Times are folded into nanoseconds so that a rewrite within the same second still changes the
  // stamp.
  return {true, quint64(st.st_dev), quint64(st.st_ino), qint64(st.st_size),
          qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
          qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec};
}
}  // namespace

int32_t RegistryStore::load() const {
  Stamp now;
  QFile in;
  struct stat st {};
  int code = 0;
  const int fd = openNamedFile(file_, O_RDONLY, 0, &code);
  // When the file cannot be opened, codes 2 and 3 leave `now` as a stamp with exists false, so the
  // store reads as empty; any other code is refused.
  if (fd < 0) {
    if (code != 2 && code != 3) return AccessDenied;  // there, but no store to read
  } else if (!in.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return AccessDenied;
  } else if (::fstat(fd, &st) == 0) {
    now = stampOf<Stamp>(st);
  }
  // The cached tree is reused only while the file keeps the identity, size and times it had when
  // read; a file that was missing and is still missing also matches, since both stamps are
  // default.
  if (cache_ && now == stamp_) return Success;
  auto top = std::make_unique<Key>();
  // An empty file is a store that a writer, who holds it locked, is just making; one
  // that nobody holds was cut down to nothing.
  const bool making = now.exists && now.size == 0 && ::flock(in.handle(), LOCK_SH | LOCK_NB) != 0;
  // If the shared lock fails on an empty file, a writer holds it and the file counts as an empty
  // store; an empty file that does lock goes to read, which refuses it because it has no header.
  if (now.exists && !making && !Key::read(in.readAll(), *top)) {
    // A refused file also drops the cache, so the next call reads the file again instead of using
    // an older tree.
    cache_.reset();
    return kCorrupt;
  }
  cache_ = std::move(top);
  stamp_ = now;
  return Success;
}

int32_t RegistryStore::transact(bool write, const std::function<int32_t(Key&, bool&)>& work) const {
  bool changed = false;
  if (!write) {
    const int32_t loaded = load();
    // Reads take no lock; they see whichever file load last accepted.
    return loaded != Success ? loaded : work(*cache_, changed);
  }
  // The folder is made first because the lock is taken on the store file's own path.
  QDir().mkpath(QFileInfo(file_).absolutePath());
  FileLock lock(file_);
  if (!lock.ok()) return AccessDenied;
  // Loading under the lock makes the change start from what other processes last wrote, so their
  // changes are kept.
  const int32_t loaded = load();
  if (loaded != Success) return loaded;
  const int32_t result = work(*cache_, changed);
  if (changed) {
    std::vector<const Key*> keys;
    // Only the root keys are passed; file() writes them at depth 0, with everything beneath them.
    for (const auto& k : cache_->subs) keys.push_back(k.get());
    const QByteArray out = Key::file(keys);
    QSaveFile save(file_);
    if (!save.open(QIODevice::WriteOnly) || save.write(out) != out.size() || !save.commit()) {
      cache_.reset();  // the change is in memory only: read the file again
      return AccessDenied;
    }
    // Under the lock the file is the one just written: what memory holds.
    struct stat st {};
    // With the new file's stamp stored, the next load finds it unchanged and keeps the cache
    // instead of parsing it again; if stat fails, the cache is dropped and the file is read next
    // time.
    if (::stat(QFile::encodeName(file_).constData(), &st) == 0) stamp_ = stampOf<Stamp>(st);
    else cache_.reset();
  }
  return result;
}

namespace {
template <class K>
K* walk(K* top, uint32_t root, const QString& path) {
  // The root key is named by the root in lowercase hexadecimal, so HKEY_CURRENT_USER gives
  // "80000001"; an empty path returns that root key, or null if it was never created.
  K* key = top->sub(QString::number(root, 16));
  for (const QString& part : splitPath(path)) {
    if (!key) return nullptr;
    key = key->sub(part);
  }
  return key;
}
}  // namespace

int32_t RegistryStore::openKey(uint32_t root, const QString& path) const {
  if (!validRoot(root)) return InvalidHandle;
  if (splitPath(path).isEmpty()) return Success;  // a root always opens
  // Any other path must exist part by part; a path with a missing part gives 2.
  return transact(false, [&](Key& top, bool&) { return walk(&top, root, path) ? Success : NotFound; });
}

int32_t RegistryStore::createKey(uint32_t root, const QString& path, const QString& className) {
  if (!validRoot(root)) return InvalidHandle;
  // Each missing part is created with `className` and a fresh time, and its parent's time is
  // renewed; parts that already exist are passed through unchanged, so creating a path that is all
  // there writes nothing.
  return transact(true, [&](Key& top, bool& changed) {
    Key* key = top.sub(QString::number(root, 16));
    // A newly made root key gets no class and no time.
    if (!key) {
      top.subs.push_back(std::make_unique<Key>());
      key = top.subs.back().get();
      key->name = QString::number(root, 16);
      changed = true;
    }
    for (const QString& part : splitPath(path)) {
      Key* next = key->sub(part);
      if (!next) {
        key->subs.push_back(std::make_unique<Key>());
        next = key->subs.back().get();
        next->name = part;
        next->className = className;
        next->touch();
        key->touch();
        changed = true;
      }
      key = next;
    }
    return Success;
  });
}

int32_t RegistryStore::queryValue(uint32_t root, const QString& path, const QString& name, uint32_t* type,
                                  QByteArray* data) const {
  if (!validRoot(root)) return InvalidHandle;
  return transact(false, [&](Key& top, bool&) {
    Key* key = walk(&top, root, path);
    Key::Val* v = key ? key->value(name) : nullptr;
    // A missing key and a missing value both give 2.
    if (!v) return int32_t(NotFound);
    if (type) *type = v->type;
    if (data) *data = v->data;
    return int32_t(Success);
  });
}

int32_t RegistryStore::setValue(uint32_t root, const QString& path, const QString& name, uint32_t type,
                                const QByteArray& data) {
  if (!validRoot(root)) return InvalidHandle;
  return transact(true, [&](Key& top, bool& changed) {
    Key* key = walk(&top, root, path);
    if (!key) return int32_t(NotFound);
    Key::Val* v = key->value(name);
    // A new value keeps its name as given; an existing value keeps its old spelling and takes only
    // the new type and data.
    if (!v) {
      key->values.append({name, type, data});
    } else {
      v->type = type;
      v->data = data;
    }
    key->touch();
    // Marked changed even when type and data are unchanged, so every successful call rewrites the
    // file.
    changed = true;
    return int32_t(Success);
  });
}

int32_t RegistryStore::deleteValue(uint32_t root, const QString& path, const QString& name) {
  if (!validRoot(root)) return InvalidHandle;
  return transact(true, [&](Key& top, bool& changed) {
    Key* key = walk(&top, root, path);
    if (!key) return int32_t(NotFound);
    for (qsizetype i = 0; i < key->values.size(); ++i) {
      // Only the first value whose name matches without regard to case is removed.
      if (key->values[i].name.compare(name, Qt::CaseInsensitive) == 0) {
        key->values.removeAt(i);
        key->touch();
        changed = true;
        return int32_t(Success);
      }
    }
    return int32_t(NotFound);
  });
}

int32_t RegistryStore::deleteKey(uint32_t root, const QString& path) {
  if (!validRoot(root)) return InvalidHandle;
  const QStringList parts = splitPath(path);
  if (parts.isEmpty()) return AccessDenied;  // a root is never deleted
  return transact(true, [&](Key& top, bool& changed) {
    // The parent is found by walking all parts but the last: for parts A, B and C, key C is looked
    // up under A then B.
    Key* parent = walk(&top, root, QStringList(parts.mid(0, parts.size() - 1)).join('\\'));
    Key* key = parent ? parent->sub(parts.last()) : nullptr;
    if (!key) return int32_t(NotFound);
    // Values do not stop the delete; only subkeys do.
    if (!key->subs.empty()) return int32_t(AccessDenied);
    // The child is removed by identity, which frees it together with its values.
    std::erase_if(parent->subs, [&](const std::unique_ptr<Key>& k) { return k.get() == key; });
    parent->touch();
    changed = true;
    return int32_t(Success);
  });
}

int32_t RegistryStore::valueNames(uint32_t root, const QString& path, QStringList* names) const {
  if (!validRoot(root)) return InvalidHandle;
  return transact(false, [&](Key& top, bool&) {
    Key* key = walk(&top, root, path);
    if (!key) return int32_t(NotFound);
    // Names are appended to what `names` already holds; `names` must not be null.
    for (const Key::Val& v : key->values) *names << v.name;
    return int32_t(Success);
  });
}

int32_t RegistryStore::subKeyNames(uint32_t root, const QString& path, QStringList* names) const {
  if (!validRoot(root)) return InvalidHandle;
  return transact(false, [&](Key& top, bool&) {
    Key* key = walk(&top, root, path);
    // When the path is empty and the root was never created, the call still succeeds and adds
    // nothing.
    if (!key && !splitPath(path).isEmpty()) return int32_t(NotFound);
    if (key)
      for (const auto& k : key->subs) *names << k->name;
    return int32_t(Success);
  });
}

int32_t RegistryStore::queryInfo(uint32_t root, const QString& path, KeyInfo* info) const {
  if (!validRoot(root)) return InvalidHandle;
  return transact(false, [&](Key& top, bool&) {
    Key* key = walk(&top, root, path);
    if (!key && !splitPath(path).isEmpty()) return int32_t(NotFound);
    *info = KeyInfo{};
    // An empty path under a root that was never created gives zeroed counts and an invalid time.
    if (!key) return int32_t(Success);
    // Name lengths count QString characters; maxValueLen counts bytes of the stored data.
    info->subKeys = uint32_t(key->subs.size());
    for (const auto& k : key->subs) info->maxSubKeyLen = std::max<uint32_t>(info->maxSubKeyLen, uint32_t(k->name.size()));
    info->values = uint32_t(key->values.size());
    for (const Key::Val& v : key->values) {
      info->maxValueNameLen = std::max<uint32_t>(info->maxValueNameLen, uint32_t(v.name.size()));
      info->maxValueLen = std::max<uint32_t>(info->maxValueLen, uint32_t(v.data.size()));
    }
    info->lastWrite = key->lastWrite;
    return int32_t(Success);
  });
}

int32_t RegistryStore::saveKey(uint32_t root, const QString& path, const QString& file) const {
  if (!validRoot(root)) return InvalidHandle;
  return transact(false, [&](Key& top, bool&) {
    Key* key = walk(&top, root, path);
    if (!key) return int32_t(NotFound);
    // The key is written as the only key at depth 0, under its own name, which is the shape
    // restoreKey accepts.
    const QByteArray out = Key::file({key});
    QSaveFile save(file);  // the old file stays whole until the new one is complete
    if (!save.open(QIODevice::WriteOnly) || save.write(out) != out.size() || !save.commit())
      return int32_t(AccessDenied);
    return int32_t(Success);
  });
}

int32_t RegistryStore::restoreKey(uint32_t root, const QString& path, const QString& file) {
  if (!validRoot(root)) return InvalidHandle;
  int code = 0;
  const int fd = openNamedFile(file, O_RDONLY, 0, &code);
  if (fd < 0) return code;  // the reason: missing, refused, a folder or a pipe
  QFile in;
  if (!in.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return AccessDenied;
  }
  Key saved;
  // The file is read and checked before the lock is taken; it must hold exactly one key at depth
  // 0, and that key's name is ignored.
  if (!Key::read(in.readAll(), saved) || saved.subs.size() != 1) return kCorrupt;
  return transact(true, [&](Key& top, bool& changed) {
    Key* key = walk(&top, root, path);
    if (!key) return int32_t(NotFound);
    // The target keeps its own name and class; only its values and subkeys are replaced.
    key->values = saved.subs[0]->values;
    key->subs = std::move(saved.subs[0]->subs);
    key->touch();
    changed = true;
    return int32_t(Success);
  });
}

}  // namespace utilities
