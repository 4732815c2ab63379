#include "shell/fileversion.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QtEndian>
#include <algorithm>
#include <cstring>

namespace shell {

namespace {
// Built at run time so that the reader's own code never holds a whole marker.
QByteArray marker() {
  QByteArray m("\001STNCRAFT");
  m += "-VERSION-BLOCK\002";
  return m;
}

constexpr qsizetype kMaxBlock = 8192;
// The section the program's block is linked into (see versionblock.cpp.in).
constexpr char kSection[] = ".stnversion";

using Entries = QList<QPair<QByteArray, QByteArray>>;

// The entries of the block whose marker stands at `at` in `data`; FALSE when it is cut
// short, too long or malformed.
bool parseBlockAt(const QByteArray& data, qsizetype at, Entries& entries) {
  const qsizetype start = at + marker().size();
  const qsizetype end = data.indexOf('\003', start);
  if (end < 0 || end - start > kMaxBlock) return false;
  entries.clear();
  for (const QByteArray& line : data.mid(start, end - start).split('\n')) {
    if (line.isEmpty()) continue;
    const qsizetype eq = line.indexOf('=');
    if (eq <= 0) return false;
    entries.append({line.left(eq), line.mid(eq + 1)});
  }
  return true;
}

// The first well-formed block of `data`.
bool parseFirstBlock(const QByteArray& data, Entries& entries) {
  const QByteArray m = marker();
  for (qsizetype at = 0; (at = data.indexOf(m, at)) >= 0; at += m.size())
    if (parseBlockAt(data, at, entries)) return true;
  return false;
}

template <class T>
T field(const QByteArray& data, qsizetype at, bool little) {
  T v{};
  if (at < 0 || at + qsizetype(sizeof(T)) > data.size()) return v;
  std::memcpy(&v, data.constData() + at, sizeof(T));
  return little ? qFromLittleEndian(v) : qFromBigEndian(v);
}

// The version section of an ELF program file, read through its section headers alone:
// the program file runs to megabytes and the block is a few hundred bytes. Empty when
// the file is no ELF file or has no such section.
QByteArray elfSection(QFile& f) {
  const QByteArray ident = f.read(64);
  if (ident.size() < 52 || !ident.startsWith("\x7f" "ELF")) return {};
  const bool wide = ident[4] == 2;
  const bool little = ident[5] == 1;
  if ((ident[4] != 1 && !wide) || (ident[5] != 1 && ident[5] != 2)) return {};
  const quint64 shoff = wide ? field<quint64>(ident, 0x28, little) : field<quint32>(ident, 0x20, little);
  const quint16 shentsize = field<quint16>(ident, wide ? 0x3A : 0x2E, little);
  const quint16 shnum = field<quint16>(ident, wide ? 0x3C : 0x30, little);
  const quint16 shstrndx = field<quint16>(ident, wide ? 0x3E : 0x32, little);
  const quint16 least = wide ? 64 : 40;
  if (shoff == 0 || shnum == 0 || shentsize < least || shstrndx >= shnum) return {};
  if (!f.seek(qint64(shoff))) return {};
  const QByteArray headers = f.read(qint64(shnum) * shentsize);
  if (headers.size() != qsizetype(shnum) * shentsize) return {};
  struct Section {
    quint32 name = 0;
    quint64 offset = 0, size = 0;
  };
  const auto section = [&](int i) {
    const qsizetype h = qsizetype(i) * shentsize;
    Section s;
    s.name = field<quint32>(headers, h, little);
    s.offset = wide ? field<quint64>(headers, h + 0x18, little) : field<quint32>(headers, h + 0x10, little);
    s.size = wide ? field<quint64>(headers, h + 0x20, little) : field<quint32>(headers, h + 0x14, little);
    return s;
  };
  const Section names = section(shstrndx);
  if (names.size > (1u << 20) || !f.seek(qint64(names.offset))) return {};
  const QByteArray nameTable = f.read(qint64(names.size));
  for (int i = 0; i < shnum; ++i) {
    const Section s = section(i);
    if (s.name >= quint64(nameTable.size())) continue;
    if (qstrcmp(nameTable.constData() + s.name, kSection) != 0) continue;
    if (s.size > quint64(kMaxBlock + 64) || !f.seek(qint64(s.offset))) return {};
    return f.read(qint64(s.size));
  }
  return {};
}

// The first well-formed block of a file without the section, read a piece at a time so
// that a large file is never held whole. The pieces go into one buffer kept for the whole
// scan: a program file without the section is read through at every start, and a buffer
// or two made afresh for each piece cost more than the reading.
bool scanForBlock(QFile& f, Entries& entries) {
  constexpr qsizetype kPiece = 1 << 16;
  const QByteArray m = marker();
  if (!f.seek(0)) return false;
  QByteArray buffer;
  qsizetype used = 0;
  // Appends the next piece; FALSE at the end of the file or when it cannot be read.
  const auto readPiece = [&] {
    if (f.atEnd()) return false;
    if (buffer.size() < used + kPiece) buffer.resize(used + kPiece);
    const qint64 n = f.read(buffer.data() + used, kPiece);
    if (n <= 0) return false;
    used += qsizetype(n);
    return true;
  };
  const auto drop = [&](qsizetype n) {
    std::memmove(buffer.data(), buffer.constData() + n, size_t(used - n));
    used -= n;
  };
  for (;;) {
    const qsizetype at = QByteArrayView(buffer.constData(), used).indexOf(m);
    if (at < 0) {
      // Keep what could be the start of a marker cut by the piece's end.
      drop(used - std::min(used, m.size() - 1));
      if (!readPiece()) return false;
      continue;
    }
    // The block in full, or as much as a block may be.
    while (QByteArrayView(buffer.constData(), used).indexOf('\003', at + m.size()) < 0 &&
           used - at <= kMaxBlock + m.size() && readPiece()) {
    }
    if (parseBlockAt(QByteArray::fromRawData(buffer.constData(), used), at, entries)) return true;
    drop(at + m.size());
  }
}
}  // namespace

utilities::ZELFILEVERSION READFILEVERSION(const std::optional<files::FILESPEC>& spec) {
  utilities::ZELFILEVERSION rec;
  if (!spec || !spec->FIND()) return rec;
  rec.FILESPEC = spec;

  QFile f(spec->FULLPATH());
  if (!f.open(QIODevice::ReadOnly)) return rec;
  Entries entries;
  const QByteArray section = elfSection(f);
  if (!(section.isEmpty() ? scanForBlock(f, entries) : parseFirstBlock(section, entries))) return rec;

  // The first translation: code page in the high half, language in the low half.
  QByteArray translation;
  for (const auto& [name, value] : entries)
    if (name == "Translation") {
      translation = value.split(',').first().trimmed();
      break;
    }
  bool ok = false;
  const uint32_t pair = translation.toUInt(&ok, 16);
  if (!ok || translation.size() != 8) return rec;
  QString key = QString::number(pair, 16).rightJustified(8, '0');
  key = key.right(4) + key.left(4);

  QHash<QString, QString> table;
  for (const auto& [name, value] : entries) {
    const QString n = QString::fromLatin1(name);
    const qsizetype slash = n.indexOf('\\');
    if (slash < 0 || n.left(slash).compare(key, Qt::CaseInsensitive) != 0) continue;
    table.insert(n.mid(slash + 1), QString::fromUtf8(value));
  }
  rec.COMPANYNAME = table.value(QStringLiteral("CompanyName"));
  rec.FILEDESCRIPTION = table.value(QStringLiteral("FileDescription"));
  rec.FILEVERSION = table.value(QStringLiteral("FileVersion"));
  rec.INTERNALNAME = table.value(QStringLiteral("InternalName"));
  rec.LEGALCOPYRIGHT = table.value(QStringLiteral("LegalCopyright"));
  rec.ORIGINALFILENAME = table.value(QStringLiteral("OriginalFileName"));
  rec.PRODUCTNAME = table.value(QStringLiteral("ProductName"));
  rec.PRODUCTVERSION = table.value(QStringLiteral("ProductVersion"));
  return rec;
}

files::FILESPEC programFile() { return files::FILESPEC(QCoreApplication::applicationFilePath()); }

}  // namespace shell
