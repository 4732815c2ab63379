#include "draw/picturerun.h"

#include <QFileInfo>
#include <QHash>

namespace draw {

namespace {
int runs = 0;
QHash<QString, QImage>& pictures() {
  static QHash<QString, QImage> cache;
  return cache;
}
QHash<QString, QString>& texts() {
  static QHash<QString, QString> cache;
  return cache;
}
quint64 lastSerial = 0;
quint64 current = 0;
}  // namespace

PictureRun::PictureRun() {
  if (runs++ == 0) current = ++lastSerial;
}

quint64 PictureRun::serial() { return current; }

PictureRun::~PictureRun() {
  if (--runs == 0) {
    pictures().clear();
    texts().clear();
    current = 0;
  }
}

bool PictureRun::active() { return runs > 0; }

int PictureRun::made() { return runs > 0 ? int(pictures().size()) : 0; }

QImage PictureRun::picture(const QString& key, const std::function<QImage()>& make) {
  if (runs == 0) return make();
  auto& cache = pictures();
  const auto found = cache.constFind(key);
  if (found != cache.constEnd()) return *found;
  // A picture that cannot be had is remembered too: it is not looked for again per copy.
  QImage made = make();
  cache.insert(key, made);
  return made;
}

QString PictureRun::text(const QString& key, const std::function<QString()>& make) {
  if (runs == 0) return make();
  auto& cache = texts();
  const auto found = cache.constFind(key);
  if (found != cache.constEnd()) return *found;
  const QString made = make();
  cache.insert(key, made);
  return made;
}

QString fileKey(const QString& path) {
  // The file's time and size cost a look at the disk, and its time a time zone's reckoning.
  return PictureRun::text(QStringLiteral("key|") + path, [&] {
    const QFileInfo info(path);
    return QStringLiteral("%1|%2|%3")
        .arg(info.absoluteFilePath())
        .arg(info.lastModified().toMSecsSinceEpoch())
        .arg(info.size());
  });
}

}  // namespace draw
