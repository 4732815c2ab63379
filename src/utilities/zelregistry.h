#pragma once
// ZELREGISTRY: the configuration store over the registry (see RegistryStore). A section
// is a key below the object's base path, an entry a value in it. Every operation opens
// what it needs and lets it go again; the object holds nothing between calls.

#include <QByteArray>
#include <QStringList>
#include <memory>
#include <optional>

#include "utilities/registrystore.h"
#include "utilities/value.h"
#include "utilities/zelconfigfile.h"
#include "utilities/zelregkeyinfo.h"

namespace utilities {

class ZELFILEBIN;

// Joins two key paths with one backslash ("/" counts as "\").
QString JOINPATH(const QString& base, const QString& name);
// The path without its last key.
QString PARENTPATH(const QString& path);

class ZELREGISTRY : public ZELCONFIGFILE {
 public:
  enum : uint32_t { REG_NONE = 0, REG_SZ = 1, REG_EXPAND_SZ = 2, REG_BINARY = 3, REG_DWORD = 4,
                    REG_DWORD_BIG_ENDIAN = 5, REG_LINK = 6, REG_MULTI_SZ = 7, REG_RESOURCE_LIST = 8 };
  static constexpr uint32_t kMaxText = 2048;

  // `root` one of the four roots (HKEY_LOCAL_MACHINE when none); any other leaves the
  // object without a root, and every key call then fails.
  explicit ZELREGISTRY(const Value& subKey = {}, std::optional<uint32_t> root = std::nullopt);

  QString SUBKEY() const { return subKey_; }
  QString SUBKEY(const Value& path);  // trimmed, one leading backslash removed; non-texts ignored
  QString FILENAME() const { return subKey_; }
  QString TYPE() const { return type_; }
  QString TYPE(const Value& cls);
  int32_t LASTERROR() const { return lastError_; }
  int32_t LASTERROR(int32_t code) { return lastError_ = code; }
  uint32_t USEKEY() const { return root_; }
  uint32_t USEKEY(const Value& root);
  QString USEKEYSTRING() const;
  bool READONLY() const { return readOnly_; }
  bool READONLY(bool on) { return readOnly_ = on; }
  uint32_t KEY_ALL_ACCESS() const { return 0xF003F; }
  uint32_t KEY_READ_ACCESS() const { return 0xF0019; }
  uint32_t KEY_ACCESS() const { return readOnly_ ? KEY_READ_ACCESS() : KEY_ALL_ACCESS(); }
  int32_t KEYLEVEL() const;
  std::optional<ZELREGKEYINFO> KEYINFO();

  // Raw values.
  int32_t GETDATATYPE(const QString& section = {}, const QString& entry = {});
  int32_t GETDATASIZE(const QString& section = {}, const QString& entry = {});
  // Fills `buffer` with up to `size` bytes; returns the value's whole size (or `size`
  // when the key cannot be opened).
  int32_t GETDATA(const QString& section, const QString& entry, QByteArray& buffer, int32_t size);
  ZELREGISTRY& PUTDATA(const QString& section, const QString& entry, const QByteArray& data, uint32_t type = REG_NONE);

  // Typed readers: a missing entry gives the default, which is written back unless
  // READONLY.
  QString GETSTRING(const QString& section, const QString& entry,
                    const std::optional<QString>& deflt = std::nullopt) override;
  int32_t GETINT(const QString& section, const QString& entry, int32_t deflt = 0);
  QStringList GETSTRINGARRAY(const QString& section, const QString& entry,
                             const std::optional<QStringList>& deflt = std::nullopt);
  // {name, value, type} for every value of the section.
  ValueArray GETSECTION(const QString& section = {});
  // FALSE when the text was cut to 2048 characters or the write failed.
  bool WRITESTRING(const QString& section, const QString& entry, const QString& text) override;
  bool SETSTRING(const QString& section, const QString& entry, const QString& text) override;
  bool WRITEINT(const QString& section, const QString& entry, int64_t value);
  bool SETINT(const QString& section, const QString& entry, int64_t value);
  // Empty elements are left out (one would end the list for every reader).
  bool WRITESTRINGARRAY(const QString& section, const QString& entry, const ValueArray& array);

  QStringList GETENTRIES(const QString& section = {});
  QStringList GETSECTIONS(const QString& section = {});
  bool KEYEXIST(const QString& section = {});
  bool ENTRYEXIST(const QString& section, const QString& entry);
  bool DELETEENTRY(const QString& section, const QString& entry);
  bool DELETEENTRIES(const QString& section = {});
  // Deletes the key and its subtree. A section whose full path is empty is refused: it
  // would delete everything under the root.
  bool DELETESECTION(const QString& section = {});

  QString MOVEDOWNTO(const QString& section);
  QString MOVEUPTO(int64_t levels = 1);
  std::unique_ptr<ZELREGISTRY> CLONESELF() const;
  std::unique_ptr<ZELREGISTRY> CREATESUBKEYOBJECT(const QString& section) const;

  // REGEDIT4 export of the key and its subtree. A file name is created (with the header)
  // and closed; an open file object receives the blocks at its position.
  bool EXPORTTOFILE(const QString& section, const QString& file);
  bool EXPORTTOFILE(const QString& section, ZELFILEBIN& file);
  static QString HEXDIGITS(int64_t number, int width);

  bool COPYENTRY(const QString& section, const ZELREGISTRY& target, const QString& entry);
  bool COPYENTRY(const QString& section, const QString& target, const QString& entry);
  bool MOVEENTRY(const QString& section, const ZELREGISTRY& target, const QString& entry);
  bool COPYENTRIES(const QString& section, const ZELREGISTRY& target);
  bool COPYENTRIES(const QString& section, const QString& target);
  bool MOVEENTRIES(const QString& section, const ZELREGISTRY& target);
  // Subtree copies refuse a target inside the source's own subtree.
  bool COPYSECTION(const QString& section, const ZELREGISTRY& target);
  bool COPYSECTION(const QString& section, const QString& target);
  bool MOVESECTION(const QString& section, const ZELREGISTRY& target);
  bool COPYSECTIONS(const QString& section, const ZELREGISTRY& target);
  bool COPYSECTIONS(const QString& section, const QString& target);
  ZELREGISTRY& MOVESECTIONS(const QString& section, const ZELREGISTRY& target);

  // The base key as a file of its own, replaced only once the new one is complete.
  bool SAVEKEY(const QString& file);
  bool RESTOREKEY(const QString& file);
  // Saves the key to `oldFile` (a new temporary when empty, erased afterwards) and then
  // takes its content from `newFile`.
  bool REPLACEKEY(const QString& newFile, QString oldFile = {});
  static bool TEMPFILENAME(QString& name, const QString& prefix, const QString& folder);

 protected:
  QString BUILDSUBKEY(const QString& section) const;
  int32_t OPENKEY(const QString& section);
  int32_t CREATEKEY(const QString& section);
  ZELREGISTRY& DELETEONESECTION(const QString& section);
  void EXPORTSECTIONTOFILE(const QString& section, ZELFILEBIN& file);
  QByteArray EXPORTENTRYTOSTRING(const QString& section, const QString& name);

 private:
  RegistryStore& store() const { return RegistryStore::user(); }
  bool samePath(const ZELREGISTRY& target, const QString& section) const;
  bool insideSubtree(const ZELREGISTRY& target, const QString& section) const;

  QString subKey_;
  QString type_;
  int32_t lastError_ = 0;
  uint32_t root_ = 0;
  bool readOnly_ = false;
};

}  // namespace utilities
