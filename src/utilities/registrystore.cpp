#include "utilities/registrystore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <fcntl.h>
#include <memory>
#include <unistd.h>
#include <vector>

#include "files/codepage.h"

namespace utilities {

namespace {

constexpr char kHeader[] = "STATIONCRAFT REGISTRY 1";
constexpr int32_t kCorrupt = 1015;  // the store file cannot be read: it is left as it is

QString& userFile() {
  static QString file =
      QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/stationcraft/registry");
  return file;
}

QByteArray hexField(const QByteArray& bytes) { return "x" + bytes.toHex(); }
std::optional<QByteArray> fromHexField(const QByteArray& field) {
  if (!field.startsWith('x')) return std::nullopt;
  return QByteArray::fromHex(field.mid(1));
}

QStringList splitPath(const QString& path) { return path.split('\\', Qt::SkipEmptyParts); }

// Holds an open-file-description lock on the store's lock file while it lives.
class StoreLock {
 public:
  StoreLock(const QString& file, bool write) {
    QDir().mkpath(QFileInfo(file).absolutePath());
    fd_ = ::open(QFile::encodeName(file + QStringLiteral(".lock")).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) return;
    struct flock fl {};
    fl.l_type = write ? F_WRLCK : F_RDLCK;
    fl.l_whence = SEEK_SET;
    while (::fcntl(fd_, F_OFD_SETLKW, &fl) != 0 && errno == EINTR) {
    }
  }
  ~StoreLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  bool ok() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace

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

  void write(QByteArray& out, int depth) const {
    out += "K " + QByteArray::number(depth) + ' ' + hexField(files::toCp1252(name)) + ' ' +
           hexField(files::toCp1252(className)) + ' ' + QByteArray::number(lastWrite.toMSecsSinceEpoch()) + '\n';
    for (const Val& v : values)
      out += "V " + hexField(files::toCp1252(v.name)) + ' ' + QByteArray::number(v.type) + ' ' + hexField(v.data) + '\n';
    for (const auto& k : subs) k->write(out, depth + 1);
  }

  // Reads keys written by write(); `top` receives the keys of depth 0 as its subkeys.
  static bool read(const QByteArray& text, Key& top) {
    const QList<QByteArray> lines = text.split('\n');
    if (lines.isEmpty() || lines[0] != kHeader) return false;
    std::vector<Key*> stack{&top};
    for (qsizetype i = 1; i < lines.size(); ++i) {
      const QList<QByteArray> f = lines[i].split(' ');
      if (f.size() == 1 && f[0].isEmpty()) continue;
      if (f.size() == 5 && f[0] == "K") {
        bool ok = false;
        const int depth = f[1].toInt(&ok);
        const auto name = fromHexField(f[2]);
        const auto cls = fromHexField(f[3]);
        if (!ok || !name || !cls || depth < 0 || size_t(depth) + 1 > stack.size()) return false;
        stack.resize(size_t(depth) + 1);
        auto key = std::make_unique<Key>();
        key->name = files::fromCp1252(*name);
        key->className = files::fromCp1252(*cls);
        key->lastWrite = QDateTime::fromMSecsSinceEpoch(f[4].toLongLong());
        Key* raw = key.get();
        stack.back()->subs.push_back(std::move(key));
        stack.push_back(raw);
      } else if (f.size() == 4 && f[0] == "V" && stack.size() > 1) {
        const auto name = fromHexField(f[1]);
        const auto data = fromHexField(f[3]);
        bool ok = false;
        const uint32_t type = f[2].toUInt(&ok);
        if (!name || !data || !ok) return false;
        stack.back()->values.append({files::fromCp1252(*name), type, *data});
      } else {
        return false;
      }
    }
    return true;
  }
};

RegistryStore::RegistryStore(const QString& file) : file_(file) {}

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

bool RegistryStore::validRoot(uint32_t root) { return root >= HKEY_CLASSES_ROOT && root <= HKEY_USERS; }

int32_t RegistryStore::transact(bool write, const std::function<int32_t(Key&, bool&)>& work) const {
  StoreLock lock(file_, write);
  if (!lock.ok()) return AccessDenied;
  Key top;
  QFile in(file_);
  if (in.exists()) {
    if (!in.open(QIODevice::ReadOnly)) return AccessDenied;
    if (!Key::read(in.readAll(), top)) return kCorrupt;
  }
  bool changed = false;
  const int32_t result = work(top, changed);
  if (write && changed) {
    QByteArray out = QByteArray(kHeader) + '\n';
    for (const auto& k : top.subs) k->write(out, 0);
    QSaveFile save(file_);
    if (!save.open(QIODevice::WriteOnly) || save.write(out) != out.size() || !save.commit()) return AccessDenied;
  }
  return result;
}

namespace {
template <class K>
K* walk(K* top, uint32_t root, const QString& path) {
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
  return transact(false, [&](Key& top, bool&) { return walk(&top, root, path) ? Success : NotFound; });
}

int32_t RegistryStore::createKey(uint32_t root, const QString& path, const QString& className) {
  if (!validRoot(root)) return InvalidHandle;
  return transact(true, [&](Key& top, bool& changed) {
    Key* key = top.sub(QString::number(root, 16));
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
    if (!v) {
      key->values.append({name, type, data});
    } else {
      v->type = type;
      v->data = data;
    }
    key->touch();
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
    Key* parent = walk(&top, root, QStringList(parts.mid(0, parts.size() - 1)).join('\\'));
    Key* key = parent ? parent->sub(parts.last()) : nullptr;
    if (!key) return int32_t(NotFound);
    if (!key->subs.empty()) return int32_t(AccessDenied);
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
    for (const Key::Val& v : key->values) *names << v.name;
    return int32_t(Success);
  });
}

int32_t RegistryStore::subKeyNames(uint32_t root, const QString& path, QStringList* names) const {
  if (!validRoot(root)) return InvalidHandle;
  return transact(false, [&](Key& top, bool&) {
    Key* key = walk(&top, root, path);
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
    if (!key) return int32_t(Success);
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
    QByteArray out = QByteArray(kHeader) + '\n';
    key->write(out, 0);
    QSaveFile save(file);  // the old file stays whole until the new one is complete
    if (!save.open(QIODevice::WriteOnly) || save.write(out) != out.size() || !save.commit())
      return int32_t(AccessDenied);
    return int32_t(Success);
  });
}

int32_t RegistryStore::restoreKey(uint32_t root, const QString& path, const QString& file) {
  if (!validRoot(root)) return InvalidHandle;
  QFile in(file);
  if (!in.open(QIODevice::ReadOnly)) return NotFound;
  Key saved;
  if (!Key::read(in.readAll(), saved) || saved.subs.size() != 1) return kCorrupt;
  return transact(true, [&](Key& top, bool& changed) {
    Key* key = walk(&top, root, path);
    if (!key) return int32_t(NotFound);
    key->values = saved.subs[0]->values;
    key->subs = std::move(saved.subs[0]->subs);
    key->touch();
    changed = true;
    return int32_t(Success);
  });
}

}  // namespace utilities
