#include "utilities/inidocument.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <fcntl.h>
#include <unistd.h>

#include "files/codepage.h"

namespace utilities {

namespace {

struct Line {
  QString text;
  QString section;  // set on a section header
  QString key;      // set on an entry line
  QString value;
};

bool isComment(const QString& t) { return t.startsWith(';') || t.startsWith('#'); }

QList<Line> parse(const QString& file, bool* newline_crlf = nullptr) {
  QList<Line> lines;
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return lines;
  const QByteArray bytes = f.readAll();
  if (newline_crlf) *newline_crlf = bytes.isEmpty() || bytes.contains("\r\n");
  QString text = files::fromCp1252(bytes);
  if (text.endsWith('\n')) text.chop(1);
  if (text.endsWith('\r')) text.chop(1);
  if (bytes.isEmpty()) return lines;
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
    lines.append(l);
  }
  return lines;
}

bool same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Holds an exclusive open-file-description lock beside the file while it lives.
class IniLock {
 public:
  explicit IniLock(const QString& file) {
    fd_ = ::open(QFile::encodeName(file + QStringLiteral(".lock")).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) return;
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    while (::fcntl(fd_, F_OFD_SETLKW, &fl) != 0 && errno == EINTR) {
    }
  }
  ~IniLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  bool ok() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace

std::optional<QString> IniDocument::read(const QString& file, const QString& section, const QString& entry) {
  QString current;
  bool inSection = false;
  for (const Line& l : parse(file)) {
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
  for (const Line& l : parse(file)) {
    if (!l.section.isEmpty()) inSection = same(l.section, section);
    else if (inSection && !l.key.isEmpty() && !out.contains(l.key, Qt::CaseInsensitive)) out << l.key;
  }
  return out;
}

QStringList IniDocument::sections(const QString& file) {
  QStringList out;
  for (const Line& l : parse(file))
    if (!l.section.isEmpty() && l.section != QStringLiteral(" ") && !out.contains(l.section, Qt::CaseInsensitive))
      out << l.section;
  return out;
}

bool IniDocument::write(const QString& file, const QString& section, const std::optional<QString>& entry,
                        const std::optional<QString>& value) {
  if (file.isEmpty()) return false;
  QDir().mkpath(QFileInfo(file).absolutePath());
  IniLock lock(file);
  if (!lock.ok()) return false;
  // A file that exists but cannot be read is never replaced by what little we know.
  if (QFileInfo::exists(file) && !QFile(file).open(QIODevice::ReadOnly)) return false;
  bool crlf = true;
  QList<Line> lines = parse(file, &crlf);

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
  const QString eol = crlf ? QStringLiteral("\r\n") : QStringLiteral("\n");
  for (const Line& l : lines) out += l.text + eol;
  QSaveFile save(file);
  const QByteArray bytes = files::toCp1252(out);
  if (!save.open(QIODevice::WriteOnly) || save.write(bytes) != bytes.size()) return false;
  return save.commit();
}

}  // namespace utilities
