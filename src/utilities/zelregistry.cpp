/*
 * Reaches one registry key through RegistryStore, named by a root (one of four hive constants) and
 * a subkey path; every section argument is a path below subKey_, joined by BUILDSUBKEY. Most store
 * calls leave their result code in lastError_, and the boolean methods read it back. The readers
 * create a missing value from the caller's default unless readOnly_ is set. Copies and exports
 * walk the subkey tree parents first; deletions go children first.
 */
#include "utilities/zelregistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>

#include "utilities/hextext.h"
#include "utilities/multisz.h"
#include "utilities/zelfilebin.h"

namespace utilities {

namespace {
QString rtrim(QString s) {
  while (s.endsWith(' ')) s.chop(1);
  return s;
}
bool isTextType(uint32_t type) {
  return type == ZELREGISTRY::REG_SZ || type == ZELREGISTRY::REG_EXPAND_SZ || type == ZELREGISTRY::REG_MULTI_SZ;
}
// A name is one line of the export: its line breaks are written as \r and \n.
QByteArray breaksEscaped(QByteArray text) { return text.replace('\r', "\\r").replace('\n', "\\n"); }
// Text data without its terminator; other data, and text data lacking one, whole.
QByteArray withoutTerminator(const QByteArray& data, uint32_t type) {
  // Only one NUL goes: a REG_MULTI_SZ value "a\0b\0\0" keeps "a\0b\0".
  if (isTextType(type) && data.endsWith('\0')) return data.left(data.size() - 1);
  return data;
}
}  // namespace

// Turns slashes into backslashes and joins with exactly one: ("Soft\", "\A") and ("Soft", "A")
// both give "Soft\A"; a blank base gives the name alone.
QString JOINPATH(const QString& base0, const QString& name0) {
  QString base = base0, name = name0;
  base.replace('/', '\\');
  name.replace('/', '\\');
  QString r;
  if (name.startsWith('\\')) r = base.endsWith('\\') ? base + name.mid(1) : base + name;
  else if (base.endsWith('\\')) r = base + name;
  else if (!base.trimmed().isEmpty()) r = base + '\\' + name;
  else r = name;
  // A trailing backslash is dropped unless it follows a drive colon: ("Soft", "") gives "Soft",
  // but ("C:", "") keeps "C:\".
  if (r.endsWith('\\') && !(r.size() >= 2 && r[r.size() - 2] == ':')) r.chop(1);
  return r;
}

// Drops a drive prefix, a trailing backslash and the last component: "A\B\C" gives "A\B", "A\B\"
// gives "A", and "A" gives the empty path.
QString PARENTPATH(const QString& path0) {
  QString p = path0;
  if (p.size() >= 2 && p[1] == ':') p = p.mid(2);
  if (p.endsWith('\\')) p.chop(1);
  const qsizetype at = p.lastIndexOf('\\');
  p = at < 0 ? QString() : p.left(at + 1);
  if (p.endsWith('\\')) p.chop(1);
  return p;
}

ZELREGISTRY::ZELREGISTRY(const Value& subKey, std::optional<uint32_t> root) {
  SUBKEY(subKey);
  USEKEY(Value(int64_t(root.value_or(RegistryStore::HKEY_LOCAL_MACHINE))));
}

// Sets the path only from a text value, trimmed and with one leading backslash removed ("
// \Software\X " becomes "Software\X"); any other value just reads it.
QString ZELREGISTRY::SUBKEY(const Value& path) {
  if (path.isText()) {
    QString p = path.text().trimmed();
    if (p.startsWith('\\')) p = p.mid(1);
    subKey_ = p;
  }
  return subKey_;
}

QString ZELREGISTRY::TYPE(const Value& cls) {
  if (cls.isText()) type_ = cls.text();
  return type_;
}

uint32_t ZELREGISTRY::USEKEY(const Value& root) {
  if (root.isNumber() && RegistryStore::validRoot(uint32_t(root.toInt()))) root_ = uint32_t(root.toInt());
  return root_;
}

QString ZELREGISTRY::USEKEYSTRING() const {
  switch (root_) {
    case RegistryStore::HKEY_CLASSES_ROOT: return QStringLiteral("HKEY_CLASSES_ROOT");
    case RegistryStore::HKEY_CURRENT_USER: return QStringLiteral("HKEY_CURRENT_USER");
    case RegistryStore::HKEY_LOCAL_MACHINE: return QStringLiteral("HKEY_LOCAL_MACHINE");
    case RegistryStore::HKEY_USERS: return QStringLiteral("HKEY_USERS");
    default: return {};
  }
}

// Backslashes plus one: the empty path and "A" both count 1, "A\B\C" counts 3.
int32_t ZELREGISTRY::KEYLEVEL() const { return int32_t(subKey_.count('\\')) + 1; }

QString ZELREGISTRY::BUILDSUBKEY(const QString& section) const {
  if (section.trimmed().isEmpty()) return subKey_;
  return subKey_ + '\\' + section;
}

int32_t ZELREGISTRY::OPENKEY(const QString& section) {
  return lastError_ = store().openKey(root_, BUILDSUBKEY(section));
}

int32_t ZELREGISTRY::CREATEKEY(const QString& section) {
  return lastError_ = store().createKey(root_, BUILDSUBKEY(section), type_);
}

std::optional<ZELREGKEYINFO> ZELREGISTRY::KEYINFO() {
  if (OPENKEY({}) != 0) return std::nullopt;
  RegistryStore::KeyInfo i;
  lastError_ = store().queryInfo(root_, subKey_, &i);
  if (lastError_ != 0) return std::nullopt;
  return ZELREGKEYINFO(i.subKeys, i.maxSubKeyLen, i.values, i.maxValueNameLen, i.maxValueLen, i.lastWrite);
}

// 0 comes back both for a failure and for a type-0 value, so callers decide by lastError_, set by
// OPENKEY or the query.
int32_t ZELREGISTRY::GETDATATYPE(const QString& section, const QString& entry) {
  if (OPENKEY(section) != 0) return 0;
  uint32_t type = 0;
  lastError_ = store().queryValue(root_, BUILDSUBKEY(section), entry, &type, nullptr);
  return int32_t(type);
}

int32_t ZELREGISTRY::GETDATASIZE(const QString& section, const QString& entry) {
  if (OPENKEY(section) != 0) return 0;
  QByteArray data;
  lastError_ = store().queryValue(root_, BUILDSUBKEY(section), entry, nullptr, &data);
  return int32_t(data.size());
}

int32_t ZELREGISTRY::GETDATA(const QString& section, const QString& entry, QByteArray& buffer, int32_t size) {
  if (OPENKEY(section) != 0) return size;
  QByteArray data;
  lastError_ = store().queryValue(root_, BUILDSUBKEY(section), entry, nullptr, &data);
  if (lastError_ != 0) return 0;
  // A 10-byte value read with size 4 fills the buffer with 4 bytes, returns 10 and leaves code
  // 234.
  if (data.size() > size) lastError_ = 234;  // more data than the buffer holds
  buffer = data.left(std::max(size, 0));
  return int32_t(data.size());
}

ZELREGISTRY& ZELREGISTRY::PUTDATA(const QString& section, const QString& entry, const QByteArray& data, uint32_t type) {
  // The key is created first, with type_ as its class; failures show only in lastError_.
  if (CREATEKEY(section) != 0) return *this;
  lastError_ = store().setValue(root_, BUILDSUBKEY(section), entry, type, data);
  return *this;
}

QString ZELREGISTRY::GETSTRING(const QString& section, const QString& entry, const std::optional<QString>& deflt) {
  const QString d = deflt.value_or(QStringLiteral(" "));
  const uint32_t type = uint32_t(GETDATATYPE(section, entry));
  QString result;
  if (lastError_ == 0) {
    // Types 0 to 8 other than the DWORD kinds decode as UTF-8 text, a DWORD becomes decimal text,
    // and a type above 8 gives an empty string.
    if (type <= 8 && type != REG_DWORD && type != REG_DWORD_BIG_ENDIAN) {
      QByteArray data;
      GETDATA(section, entry, data, GETDATASIZE(section, entry));
      result = QString::fromUtf8(withoutTerminator(data, type));
    } else if (type == REG_DWORD || type == REG_DWORD_BIG_ENDIAN) {
      result = QString::number(GETINT(section, entry));
    }
  } else {
    // Any read failure counts as missing. The default is stored as given but returned trimmed, so
    // the usual " " is stored as a blank and returned empty.
    if (!readOnly_) WRITESTRING(section, entry, d);
    result = d;
  }
  return rtrim(result);
}

int32_t ZELREGISTRY::GETINT(const QString& section, const QString& entry, int32_t deflt) {
  const uint32_t type = uint32_t(GETDATATYPE(section, entry));
  if (lastError_ == 0) {
    // An existing value of another type gives 0 and is left untouched.
    if (type != REG_DWORD && type != REG_DWORD_BIG_ENDIAN) return 0;
    QByteArray data;
    GETDATA(section, entry, data, 4);
    // DWORD data other than exactly 4 bytes falls through and, unless readOnly_, is overwritten
    // with the default.
    if (lastError_ == 0 && data.size() == 4) {
      const auto b = [&](int i) { return uint32_t(uint8_t(data[i])); };
      // Bytes 01 00 00 00 read as 1 for REG_DWORD and as 16777216 for REG_DWORD_BIG_ENDIAN.
      if (type == REG_DWORD) return int32_t(b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24);
      return int32_t(b(3) | b(2) << 8 | b(1) << 16 | b(0) << 24);
    }
  }
  if (!readOnly_) WRITEINT(section, entry, deflt);
  return deflt;
}

QStringList ZELREGISTRY::GETSTRINGARRAY(const QString& section, const QString& entry,
                                        const std::optional<QStringList>& deflt) {
  // The default is a one-item list holding an empty string; an existing non-REG_MULTI_SZ value
  // gives an empty list.
  const QStringList d = deflt.value_or(QStringList{QString()});
  const uint32_t type = uint32_t(GETDATATYPE(section, entry));
  if (lastError_ == 0) {
    if (type != REG_MULTI_SZ) return {};
    QByteArray data;
    GETDATA(section, entry, data, GETDATASIZE(section, entry));
    return MULTISZTOARRAY(data);
  }
  if (!readOnly_) {
    ValueArray a;
    for (const QString& s : d) a << Value(s);
    WRITESTRINGARRAY(section, entry, a);
  }
  return d;
}

// Rows are {name, value, type}: DWORD kinds carry a number, types up to 8 a trimmed text, and
// higher types are left out.
ValueArray ZELREGISTRY::GETSECTION(const QString& section) {
  ValueArray out;
  const QStringList names = GETENTRIES(section);
  if (lastError_ != 0) return out;
  for (const QString& name : names) {
    const uint32_t type = uint32_t(GETDATATYPE(section, name));
    if (type == REG_DWORD || type == REG_DWORD_BIG_ENDIAN)
      out << Value::array({Value(name), Value(GETINT(section, name)), Value(int64_t(type))});
    else if (type <= 8)
      out << Value::array({Value(name), Value(GETSTRING(section, name)), Value(int64_t(type))});
  }
  return out;
}

bool ZELREGISTRY::WRITESTRING(const QString& section, const QString& entry, const QString& text) {
  // A text longer than kMaxText is stored cut, with a NUL after it, and the call reports false
  // even when the write succeeded.
  const bool whole = text.size() <= qsizetype(kMaxText);
  PUTDATA(section, entry, text.left(kMaxText).toUtf8() + '\0', REG_SZ);
  return whole && lastError_ == 0;
}

bool ZELREGISTRY::SETSTRING(const QString& section, const QString& entry, const QString& text) {
  return WRITESTRING(section, entry, text);
}

// Stores the low 32 bits little-endian: 0x12345678 becomes bytes 78 56 34 12, and 4294967297 is
// stored as 1.
bool ZELREGISTRY::WRITEINT(const QString& section, const QString& entry, int64_t value) {
  const uint32_t v = uint32_t(value);
  QByteArray data(4, '\0');
  for (int i = 0; i < 4; ++i) data[i] = char((v >> (8 * i)) & 0xFF);
  PUTDATA(section, entry, data, REG_DWORD);
  return lastError_ == 0;
}

bool ZELREGISTRY::SETINT(const QString& section, const QString& entry, int64_t value) {
  return WRITEINT(section, entry, value);
}

bool ZELREGISTRY::WRITESTRINGARRAY(const QString& section, const QString& entry, const ValueArray& array) {
  const std::optional<QByteArray> buffer = ARRAYTOMULTISZ(array);
  PUTDATA(section, entry, buffer.value_or(QByteArray()), REG_MULTI_SZ);
  return lastError_ == 0;
}

// A missing key gives an empty list with code 0, like a key without values; KEYEXIST tells them
// apart.
QStringList ZELREGISTRY::GETENTRIES(const QString& section) {
  QStringList names;
  if (OPENKEY(section) == 0) store().valueNames(root_, BUILDSUBKEY(section), &names);
  lastError_ = 0;  // the enumeration's own result: it ran to its end, or never started
  return names;
}

QStringList ZELREGISTRY::GETSECTIONS(const QString& section) {
  QStringList names;
  if (OPENKEY(section) == 0) store().subKeyNames(root_, BUILDSUBKEY(section), &names);
  lastError_ = 0;
  return names;
}

bool ZELREGISTRY::KEYEXIST(const QString& section) { return OPENKEY(section) == 0; }

bool ZELREGISTRY::ENTRYEXIST(const QString& section, const QString& entry) {
  GETDATATYPE(section, entry);
  return lastError_ == 0;
}

bool ZELREGISTRY::DELETEENTRY(const QString& section, const QString& entry) {
  if (OPENKEY(section) != 0) return false;
  lastError_ = store().deleteValue(root_, BUILDSUBKEY(section), entry);
  return lastError_ == 0;
}

bool ZELREGISTRY::DELETEENTRIES(const QString& section) {
  for (const QString& name : GETENTRIES(section)) DELETEENTRY(section, name);
  // Each deletion overwrites lastError_, so only the last one decides; a key with no values gives
  // true.
  return lastError_ == 0;
}

ZELREGISTRY& ZELREGISTRY::DELETEONESECTION(const QString& section) {
  lastError_ = store().deleteKey(root_, BUILDSUBKEY(section));
  return *this;
}

bool ZELREGISTRY::DELETESECTION(const QString& section) {
  // A combined path with no components, such as a blank section on an empty subKey_, would name
  // the root itself and is refused.
  if (BUILDSUBKEY(section).split('\\', Qt::SkipEmptyParts).isEmpty()) {
    lastError_ = RegistryStore::InvalidParameter;
    return false;
  }
  // Subkeys are deleted, deepest first, before the key itself; the result reflects only the final
  // DELETEONESECTION.
  for (const QString& sub : GETSECTIONS(section)) DELETESECTION(JOINPATH(section, sub));
  DELETEONESECTION(section);
  return lastError_ == 0;
}

QString ZELREGISTRY::MOVEDOWNTO(const QString& section) {
  if (section.trimmed().isEmpty()) return subKey_;
  QString s = section.trimmed();
  if (s.startsWith('\\')) s = s.mid(1);
  // With an empty subKey_, "A" gives "\A", which SUBKEY trims to "A".
  return SUBKEY(Value(subKey_ + '\\' + s));
}

QString ZELREGISTRY::MOVEUPTO(int64_t levels) {
  // Only a count up to KEYLEVEL is taken, otherwise nothing moves: from "A\B\C", 2 gives "A", 3
  // gives the empty path, 4 is ignored.
  if (levels <= KEYLEVEL())
    for (int64_t i = 0; i < levels; ++i) SUBKEY(Value(PARENTPATH(subKey_)));
  return subKey_;
}

std::unique_ptr<ZELREGISTRY> ZELREGISTRY::CLONESELF() const {
  // The clone gets root, path and class; readOnly_ and lastError_ stay at a new object's initial
  // values.
  auto clone = std::make_unique<ZELREGISTRY>(Value(subKey_), root_);
  clone->type_ = type_;
  return clone;
}

std::unique_ptr<ZELREGISTRY> ZELREGISTRY::CREATESUBKEYOBJECT(const QString& section) const {
  auto clone = CLONESELF();
  // The section is relative to this object's path: "X" from "A" points the clone at "A\X".
  clone->SUBKEY(Value(BUILDSUBKEY(section)));
  return clone;
}

QString ZELREGISTRY::HEXDIGITS(int64_t number, int width) { return ASHEXTEXT(int32_t(number)).right(width); }

QByteArray ZELREGISTRY::EXPORTENTRYTOSTRING(const QString& section, const QString& name) {
  const uint32_t type = uint32_t(GETDATATYPE(section, name));
  if (lastError_ != 0) return {};
  QByteArray data;
  GETDATA(section, name, data, GETDATASIZE(section, name));
  QByteArray line;
  if (name.trimmed().isEmpty()) line = "@";
  else line = '"' + breaksEscaped(name.toUtf8().replace("\"", "\\\"")) + '"';
  const auto byteList = [&](const QByteArray& bytes) {
    QByteArray list;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
      if (i) list += ',';
      list += HEXDIGITS(uint8_t(bytes[i]), 2).toLatin1();
    }
    return list;
  };
  // The terminator is dropped only for the quoted form; both hex forms list the raw data,
  // terminator included.
  QByteArray text = withoutTerminator(data, type);
  if (type == REG_SZ && !text.contains('\r') && !text.contains('\n')) {
    text.replace("\\", "\\\\").replace("\"", "\\\"");
    line += "=\"" + text + '"';
  } else if (type == REG_DWORD && data.size() == 4) {
    const auto b = [&](int i) { return uint32_t(uint8_t(data[i])); };
    line += "=dword:" + ASHEXTEXT(int32_t(b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24)).toLatin1();
  } else if (type == REG_BINARY) {
    line += "=hex:" + byteList(data);
  } else {
    // Any other type, and text with line breaks, which a quoted line cannot carry.
    line += "=hex(" + QByteArray::number(type) + "):" + byteList(data);
  }
  return line;
}

void ZELREGISTRY::EXPORTSECTIONTOFILE(const QString& section, ZELFILEBIN& file) {
  // The header is the root's name and the full path in brackets, e.g. [HKEY_CURRENT_USER\Soft\A];
  // value lines and an empty line follow.
  const QByteArray keyLine = "[" + breaksEscaped((USEKEYSTRING() + '\\' + BUILDSUBKEY(section)).toUtf8()) + "]";
  const QStringList names = GETENTRIES(section);
  if (!file.ISOPEN()) return;
  file.WRITELINE(keyLine);
  for (const QString& name : names) file.WRITELINE(EXPORTENTRYTOSTRING(section, name));
  file.WRITELINE("");
}

bool ZELREGISTRY::EXPORTTOFILE(const QString& section, const QString& file) {
  if (!KEYEXIST(section)) return false;
  ZELFILEBIN f(file);
  return EXPORTTOFILE(section, f);
}

bool ZELREGISTRY::EXPORTTOFILE(const QString& section, ZELFILEBIN& file) {
  if (!KEYEXIST(section)) return false;
  bool opened = false;
  // Only the outermost call finds the file closed: it creates it, writes the header and closes it,
  // while recursive calls append to it.
  if (!file.ISOPEN()) {
    file.CREATE();
    if (file.ISOPEN()) file.WRITELINE("REGEDIT4\r\n");
    opened = true;
  }
  bool result = false;
  if (file.ISOPEN()) {
    EXPORTSECTIONTOFILE(section, file);
    result = true;
    // Each key's section precedes its subkeys, depth first; a subkey failing to export, such as
    // one KEYEXIST no longer finds, stops the walk.
    for (const QString& sub : GETSECTIONS(section)) {
      result = EXPORTTOFILE(JOINPATH(section, sub), file);
      if (!result) break;
    }
  }
  if (opened) file.CLOSE();
  return result;
}

bool ZELREGISTRY::samePath(const ZELREGISTRY& target, const QString& section) const {
  return target.root_ == root_ && BUILDSUBKEY(section).compare(target.subKey_, Qt::CaseInsensitive) == 0;
}

bool ZELREGISTRY::insideSubtree(const ZELREGISTRY& target, const QString& section) const {
  const QString source = BUILDSUBKEY(section).split('\\', Qt::SkipEmptyParts).join('\\');
  const QString into = target.subKey_.split('\\', Qt::SkipEmptyParts).join('\\');
  // True when the source is the root or the target lies below it: "A\B" covers "A\B\C" but not
  // "A\BC", thanks to the appended backslash, nor "A\B" itself.
  return target.root_ == root_ && (source.isEmpty() || into.startsWith(source + '\\', Qt::CaseInsensitive));
}

bool ZELREGISTRY::COPYENTRY(const QString& section, const ZELREGISTRY& target0, const QString& entry) {
  // Copying a value onto itself returns false without touching lastError_.
  if (samePath(target0, section)) return false;
  const uint32_t type = uint32_t(GETDATATYPE(section, entry));
  if (lastError_ != 0) return false;
  QByteArray data;
  GETDATA(section, entry, data, GETDATASIZE(section, entry));
  if (lastError_ != 0) return false;
  // Writes through a clone because target0 is const; a blank section makes PUTDATA write into the
  // target's own path, creating it first.
  auto target = target0.CLONESELF();
  target->PUTDATA({}, entry, data, type);
  lastError_ = target->lastError_;
  return lastError_ == 0;
}

bool ZELREGISTRY::COPYENTRY(const QString& section, const QString& target, const QString& entry) {
  return COPYENTRY(section, *CREATESUBKEYOBJECT(target), entry);
}

bool ZELREGISTRY::MOVEENTRY(const QString& section, const ZELREGISTRY& target, const QString& entry) {
  if (!COPYENTRY(section, target, entry)) return false;
  return DELETEENTRY(section, entry);
}

bool ZELREGISTRY::COPYENTRIES(const QString& section, const ZELREGISTRY& target) {
  if (samePath(target, section) || !KEYEXIST(section)) return false;
  // Stops at the first failing value; values copied before it stay on the target.
  for (const QString& name : GETENTRIES(section))
    if (!COPYENTRY(section, target, name)) return false;
  return true;
}

bool ZELREGISTRY::COPYENTRIES(const QString& section, const QString& target) {
  return COPYENTRIES(section, *CREATESUBKEYOBJECT(target));
}

bool ZELREGISTRY::MOVEENTRIES(const QString& section, const ZELREGISTRY& target) {
  if (!COPYENTRIES(section, target)) return false;
  return DELETEENTRIES(section);
}

bool ZELREGISTRY::COPYSECTIONS(const QString& section, const ZELREGISTRY& target) {
  // A target inside the source subtree, which includes any target when the source is the root, is
  // refused with InvalidParameter.
  if (samePath(target, section) || insideSubtree(target, section) || !KEYEXIST(section)) {
    if (insideSubtree(target, section)) lastError_ = RegistryStore::InvalidParameter;
    return false;
  }
  // Copies what lies below the section, not its own values. Target keys appear only through
  // PUTDATA, so a subtree without values leaves nothing there.
  for (const QString& sub : GETSECTIONS(section)) {
    auto child = target.CLONESELF();
    child->MOVEDOWNTO(sub);
    if (!COPYENTRIES(JOINPATH(section, sub), *child)) return false;
    if (!COPYSECTIONS(JOINPATH(section, sub), *child)) return false;
  }
  return true;
}

bool ZELREGISTRY::COPYSECTIONS(const QString& section, const QString& target) {
  return COPYSECTIONS(section, *CREATESUBKEYOBJECT(target));
}

bool ZELREGISTRY::COPYSECTION(const QString& section, const ZELREGISTRY& target) {
  if (samePath(target, section) || insideSubtree(target, section) || !KEYEXIST(section)) {
    if (insideSubtree(target, section)) lastError_ = RegistryStore::InvalidParameter;
    return false;
  }
  if (!COPYENTRIES(section, target)) return false;
  return COPYSECTIONS(section, target);
}

bool ZELREGISTRY::COPYSECTION(const QString& section, const QString& target) {
  return COPYSECTION(section, *CREATESUBKEYOBJECT(target));
}

bool ZELREGISTRY::MOVESECTION(const QString& section, const ZELREGISTRY& target) {
  if (!COPYSECTION(section, target)) return false;
  // The source, its own key included, is deleted only after the whole copy succeeded.
  return DELETESECTION(section);
}

ZELREGISTRY& ZELREGISTRY::MOVESECTIONS(const QString& section, const ZELREGISTRY& target) {
  // Only the children listed before the copy are deleted; the section's own key and values stay,
  // and deletion failures show only in lastError_.
  const QStringList subs = GETSECTIONS(section);
  if (COPYSECTIONS(section, target))
    for (const QString& sub : subs) DELETESECTION(JOINPATH(section, sub));
  return *this;
}

bool ZELREGISTRY::SAVEKEY(const QString& file) {
  lastError_ = store().saveKey(root_, subKey_, file);
  return lastError_ == 0;
}

bool ZELREGISTRY::RESTOREKEY(const QString& file) {
  lastError_ = store().restoreKey(root_, subKey_, file);
  return lastError_ == 0;
}

bool ZELREGISTRY::REPLACEKEY(const QString& newFile, QString oldFile) {
  // A blank oldFile means a temporary backup: a fresh name is made here and the file removed at
  // the end.
  const bool temporary = oldFile.trimmed().isEmpty();
  if (temporary && !TEMPFILENAME(oldFile, QStringLiteral("Zel"), {})) return false;
  // newFile is restored into the key only after its current content was saved to oldFile; the
  // result is the code of the last step that ran.
  if (OPENKEY({}) == 0 && SAVEKEY(oldFile)) RESTOREKEY(newFile);
  if (temporary) QFile::remove(oldFile);
  return lastError_ == 0;
}

bool ZELREGISTRY::TEMPFILENAME(QString& name, const QString& prefix, const QString& folder) {
  QTemporaryFile t((folder.isEmpty() ? QDir::tempPath() : folder) + '/' + prefix + QStringLiteral("XXXXXX.tmp"));
  t.setAutoRemove(false);
  if (!t.open()) return false;
  name = t.fileName();
  return true;
}

}  // namespace utilities
