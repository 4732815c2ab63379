#pragma once
// What the fuzz targets share: a folder of files carried as one input, and a sandbox that the
// targets' runs write into and nothing outside of.
//
// An input is its files one after another, each a line "@@<name>" and then its bytes up to the
// next such line. A name is kept only when it is a plain file name, so no input leads a run
// out of its folder.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace fuzzfolder {

using Files = std::vector<std::pair<QString, QByteArray>>;

inline bool plainName(const QString& name) {
  static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_.~-]{1,64}$"));
  return plain.match(name).hasMatch() && name != QLatin1String(".") && name != QLatin1String("..");
}

inline QByteArray pack(const Files& files) {
  QByteArray out;
  for (const auto& [name, bytes] : files) {
    if (!out.isEmpty()) out += '\n';
    out += "@@" + name.toLatin1() + '\n' + bytes;
  }
  return out;
}

// At most 16 files: an input makes a small folder.
inline Files unpack(const QByteArray& input) {
  Files files;
  if (!input.startsWith("@@")) return files;
  qsizetype at = 0;
  while (at >= 0 && at < input.size() && files.size() < 16) {
    const qsizetype eol = input.indexOf('\n', at);
    if (eol < 0) break;
    const QString name = QString::fromLatin1(input.mid(at + 2, eol - at - 2));
    const qsizetype next = input.indexOf("\n@@", eol + 1);
    const QByteArray bytes = input.mid(eol + 1, next < 0 ? -1 : next - eol - 1);
    if (plainName(name)) files.emplace_back(name, bytes);
    at = next < 0 ? -1 : next + 1;
  }
  return files;
}

// A temporary folder whose subfolders the runs use; HOME and the settings' folders point into
// it, so the program's own settings land there too. After each run `check` makes sure the
// folder holds only the subfolders given, so a run that wrote beside its folder stops the fuzzer.
class Sandbox {
 public:
  explicit Sandbox(QStringList folders) : folders_(std::move(folders)) {
    if (!root_.isValid()) std::abort();
    for (const char* v : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
      qputenv(v, QFile::encodeName(root_.path() + QStringLiteral("/home")));
    QDir().mkpath(root_.path() + QStringLiteral("/home"));
    QFile::setPermissions(root_.path() + QStringLiteral("/home"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    folders_ << QStringLiteral("home");
  }
  QString folder(const QString& name) const { return root_.path() + QLatin1Char('/') + name; }
  // `name` emptied and filled with `files`.
  void fill(const QString& name, const Files& files) const {
    QDir d(folder(name));
    d.removeRecursively();
    QDir().mkpath(d.path());
    for (const auto& [file, bytes] : files) {
      QFile f(d.filePath(file));
      if (f.open(QIODevice::WriteOnly)) f.write(bytes);
    }
  }
  void check() const {
    const QStringList there = QDir(root_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& n : there)
      if (!folders_.contains(n)) {
        std::fprintf(stderr, "a run wrote %s outside its folder\n", qPrintable(n));
        std::abort();
      }
  }

 private:
  QTemporaryDir root_;
  QStringList folders_;
};

}  // namespace fuzzfolder
