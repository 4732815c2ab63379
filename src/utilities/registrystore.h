#pragma once
// RegistryStore: the registry of this platform, which has none of its own. Keys under
// the four roots hold typed values; names and texts are UTF-8. The whole store persists
// as one file per user that closes with a checksum (a damaged file is refused whole),
// rewritten through a temporary and a rename; every change runs under an exclusive lock
// on the file itself, so two processes writing at once lose nothing. Reads come from
// memory while the file is the one last read.
//
// Calls return the platform's result codes: 0 success, 2 not found, 5 refused,
// 6 bad root, 87 bad argument, 259 no more items.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace utilities {

class RegistryStore {
 public:
  enum : uint32_t {
    HKEY_CLASSES_ROOT = 0x80000000u,
    HKEY_CURRENT_USER = 0x80000001u,
    HKEY_LOCAL_MACHINE = 0x80000002u,
    HKEY_USERS = 0x80000003u,
  };
  enum Result : int32_t {
    Success = 0,
    NotFound = 2,
    AccessDenied = 5,
    InvalidHandle = 6,
    InvalidParameter = 87,
    NoMoreItems = 259,
  };

  struct KeyInfo {
    uint32_t subKeys = 0, maxSubKeyLen = 0, values = 0, maxValueNameLen = 0, maxValueLen = 0;
    QDateTime lastWrite;
  };

  // The store in `file` (created on the first change).
  explicit RegistryStore(const QString& file);
  ~RegistryStore();
  // The user's store: $XDG_CONFIG_HOME/stationcraft/registry.
  static RegistryStore& user();
  // Points user() at another file (tests use a temporary store).
  static void setUserFile(const QString& file);

  QString file() const { return file_; }
  static bool validRoot(uint32_t root);

  int32_t openKey(uint32_t root, const QString& path) const;
  int32_t createKey(uint32_t root, const QString& path, const QString& className);
  // Type and data of a value; the empty name is the key's default value.
  int32_t queryValue(uint32_t root, const QString& path, const QString& name, uint32_t* type, QByteArray* data) const;
  int32_t setValue(uint32_t root, const QString& path, const QString& name, uint32_t type, const QByteArray& data);
  int32_t deleteValue(uint32_t root, const QString& path, const QString& name);
  // Refused (5) while the key has subkeys.
  int32_t deleteKey(uint32_t root, const QString& path);
  // Names in the order they were made.
  int32_t valueNames(uint32_t root, const QString& path, QStringList* names) const;
  int32_t subKeyNames(uint32_t root, const QString& path, QStringList* names) const;
  int32_t queryInfo(uint32_t root, const QString& path, KeyInfo* info) const;
  // The key's subtree as a file of its own, written through a temporary and a rename.
  int32_t saveKey(uint32_t root, const QString& path, const QString& file) const;
  // Replaces the key's values and subkeys by those a saved file holds.
  int32_t restoreKey(uint32_t root, const QString& path, const QString& file);

 private:
  struct Key;
  // Runs `work` on the store as the file holds it; a write runs under the lock and
  // saves when `work` sets `changed`.
  int32_t transact(bool write, const std::function<int32_t(Key& top, bool& changed)>& work) const;
  // Brings the copy in memory up to the file; 0 or the error that refused the file.
  int32_t load() const;

  QString file_;
  struct Stamp {
    bool exists = false;
    quint64 device = 0, inode = 0;
    qint64 size = 0, modified = 0, changed = 0;
    bool operator==(const Stamp&) const = default;
  };
  mutable std::unique_ptr<Key> cache_;
  mutable Stamp stamp_;
};

}  // namespace utilities
