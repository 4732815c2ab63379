#include "utilities/inidocument.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

#include "files/codepage.h"
#include "utilities/filelock.h"
#include "utilities/fileopen.h"

namespace utilities {

namespace {

struct Line {
  QString text;
  QString section;  // set on a section header
  QString key;      // set on an entry line
  QString value;
};

// A file as it was read: its lines, and how to write it back as it came.
struct Parsed {
  QList<Line> lines;
  bool crlf = true;
  bool utf8 = true;  // UTF-8 (new and plain ASCII files too), else Windows-1252
  bool bom = false;
};

bool isComment(const QString& t) { return t.startsWith(';') || t.startsWith('#'); }

// A FIFO, device or socket is no profile file, and opening one may wait for ever.
bool isOther(const QString& file) {
  struct stat st {};
  return ::stat(QFile::encodeName(file).constData(), &st) == 0 && !S_ISREG(st.st_mode);
}

Parsed parse(const QString& file) {
  Parsed p;
  if (isOther(file)) return p;
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return p;
  QByteArray bytes = f.readAll();
  p.crlf = bytes.isEmpty() || bytes.contains("\r\n");
  p.bom = bytes.startsWith("\xEF\xBB\xBF");
  if (p.bom) bytes.remove(0, 3);
  QString text;
  if (p.bom) {
    text = QString::fromUtf8(bytes);
  } else {
    // Text that decodes as UTF-8 is UTF-8: Windows-1252 text with accents almost never does.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    text = utf8(bytes);
    p.utf8 = !utf8.hasError();
    if (!p.utf8) text = files::fromCp1252(bytes);
  }
  if (text.endsWith('\n')) text.chop(1);
  if (text.endsWith('\r')) text.chop(1);
  if (bytes.isEmpty()) return p;
  for (QString raw : text.split('\n')) {
    if (raw.endsWith('\r')) raw.chop(1);
    Line l{raw, {}, {}, {}};
    const QString t = raw.trimmed();
    if (t.startsWith('[')) {
      const qsizetype end = t.indexOf(']');
      l.section = (end < 0 ? t.mid(1) : t.mid(1, end - 1)).trimmed();
      if (l.section.isEmpty()) l.section = QStringLiteral(" ");  // an odd header, never a match for ""
    } else if (!t.isEmpty() && !isComment(t) && t.contains('=')) {
      const qsizetype eq = t.indexOf('=');
      l.key = t.left(eq).trimmed();
      l.value = t.mid(eq + 1).trimmed();
    }
    p.lines.append(l);
  }
  return p;
}

bool same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

bool hasBreak(const QString& s) { return s.contains('\r') || s.contains('\n'); }

// Why a section, entry or value cannot be written as the one line it must be read back
// as; empty when it can.
QString refusal(const QString& section, const std::optional<QString>& entry, const std::optional<QString>& value) {
  if (hasBreak(section) || section.contains(']'))
    return QStringLiteral("a section name cannot hold a line break or \"]\"");
  // Names are read back trimmed: one with white space at an edge would never be found
  // again under its own name, and would stand for the name without it.
  if (section.trimmed().isEmpty()) return QStringLiteral("a section name cannot be empty");
  if (section.trimmed() != section)
    return QStringLiteral("a section name cannot begin or end with white space");
  if (entry) {
    const QString e = entry->trimmed();
    if (hasBreak(*entry) || entry->contains('='))
      return QStringLiteral("an entry name cannot hold a line break or \"=\"");
    if (e.isEmpty() || e.startsWith('[') || isComment(e))
      return QStringLiteral("an entry name cannot be empty or begin with \"[\", \";\" or \"#\"");
    if (e != *entry) return QStringLiteral("an entry name cannot begin or end with white space");
  }
  if (value && hasBreak(*value)) return QStringLiteral("a value cannot hold a line break");
  return {};
}

}  // namespace

std::optional<QString> IniDocument::read(const QString& file, const QString& section, const QString& entry) {
  QString current;
  bool inSection = false;
  for (const Line& l : parse(file).lines) {
    if (!l.section.isEmpty()) {
      inSection = same(l.section, section);
      continue;
    }
    if (inSection && !l.key.isEmpty() && same(l.key, entry)) {
      QString v = l.value;
      if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.mid(1, v.size() - 2);
      return v;
    }
  }
  return std::nullopt;
}

QStringList IniDocument::entries(const QString& file, const QString& section) {
  QStringList out;
  bool inSection = false;
  for (const Line& l : parse(file).lines) {
    if (!l.section.isEmpty()) inSection = same(l.section, section);
    else if (inSection && !l.key.isEmpty() && !out.contains(l.key, Qt::CaseInsensitive)) out << l.key;
  }
  return out;
}

QStringList IniDocument::sections(const QString& file) {
  QStringList out;
  for (const Line& l : parse(file).lines)
    if (!l.section.isEmpty() && l.section != QStringLiteral(" ") && !out.contains(l.section, Qt::CaseInsensitive))
      out << l.section;
  return out;
}

bool IniDocument::write(const QString& file, const QString& section, const std::optional<QString>& entry,
                        const std::optional<QString>& value, QString* reason) {
  const auto fail = [&](const QString& why) {
    if (reason) *reason = why;
    return false;
  };
  if (reason) reason->clear();
  if (file.isEmpty()) return fail(QStringLiteral("no file is named"));
  const QString refused = refusal(section, entry, value);
  if (!refused.isEmpty()) return fail(refused);
  if (isOther(file))
    return fail(refusalByType(file) == kFolderCode ? QStringLiteral("%1 is a folder, not a file").arg(file)
                                                    : QStringLiteral("%1 is not a regular file but a pipe, socket or device").arg(file));
  QDir().mkpath(QFileInfo(file).absolutePath());
  const FileLock lock(file);
  if (!lock.ok()) return fail(QStringLiteral("%1 cannot be locked: %2").arg(file, QString::fromLocal8Bit(std::strerror(errno))));
  // A file that exists but cannot be read is never replaced by what little we know.
  if (QFile in(file); !in.open(QIODevice::ReadOnly))
    return fail(QStringLiteral("%1 cannot be read: %2").arg(file, in.errorString()));
  Parsed parsed = parse(file);
  QList<Line>& lines = parsed.lines;

  // Where the section starts and ends (the line after its last entry or comment).
  qsizetype head = -1, end = -1;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    if (!lines[i].section.isEmpty()) {
      if (head >= 0 && end < 0) end = i;
      if (head < 0 && same(lines[i].section, section)) head = i;
    }
  }
  if (head >= 0 && end < 0) end = lines.size();

  if (!entry) {  // remove the section
    if (head < 0) return true;
    lines.remove(head, end - head);
  } else if (!value) {  // remove the entry
    if (head < 0) return true;
    for (qsizetype i = head + 1; i < end; ++i)
      if (!lines[i].key.isEmpty() && same(lines[i].key, *entry)) {
        lines.removeAt(i);
        break;
      }
  } else {
    const QString text = *entry + '=' + *value;
    bool done = false;
    if (head >= 0) {
      for (qsizetype i = head + 1; i < end && !done; ++i)
        if (!lines[i].key.isEmpty() && same(lines[i].key, *entry)) {
          lines[i] = Line{text, {}, *entry, *value};
          done = true;
        }
      if (!done) {
        qsizetype at = end;  // after the section's last non-blank line
        while (at > head + 1 && lines[at - 1].text.trimmed().isEmpty()) --at;
        lines.insert(at, Line{text, {}, *entry, *value});
      }
    } else {
      lines.append(Line{'[' + section + ']', section, {}, {}});
      lines.append(Line{text, {}, *entry, *value});
    }
  }

  QString out;
  const QString eol = parsed.crlf ? QStringLiteral("\r\n") : QStringLiteral("\n");
  for (const Line& l : lines) out += l.text + eol;
  QByteArray bytes;
  if (parsed.utf8) {
    bytes = (parsed.bom ? QByteArray("\xEF\xBB\xBF") : QByteArray()) + out.toUtf8();
  } else {
    // Written back in the code page it was read in, or not at all: a "?" would stand for
    // the character under a name no reader finds.
    for (QChar c : out)
      if (!c.isNull() && files::charToCp1252(c) == 0)
        return fail(QStringLiteral("%1 is Windows-1252 text, which has no \"%2\"").arg(file, QString(c)));
    bytes = files::toCp1252(out);
  }
  QSaveFile save(file);
  if (!save.open(QIODevice::WriteOnly) || save.write(bytes) != bytes.size() || !save.commit())
    return fail(QStringLiteral("%1 was not written: %2").arg(file, save.errorString()));
  return true;
}

}  // namespace utilities
