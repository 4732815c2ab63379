/*
 * Keeps pictures in one process-wide store guarded by a single mutex: a list ordered from most to
 * least recently used, and a map from key to its list node. picture() moves a hit to the front; on
 * a miss it makes the picture outside the lock, inserts it, then trims. While a print run is
 * active it uses the run's cache instead.
 */
#include "draw/picturecache.h"

#include <QMutex>
#include <list>
#include <unordered_map>

#include "draw/picturerun.h"

namespace draw {

namespace {

struct Store {
  QMutex lock;
  std::list<std::pair<QString, QImage>> recent;  // most recent first
  std::unordered_map<QString, std::list<std::pair<QString, QImage>>::iterator> byKey;
  qint64 bytes = 0;
  // 256 << 20 is 268435456 bytes, 256 MiB.
  qint64 budget = qint64(256) << 20;
  int made = 0;

  void trim() {
    // The newest picture stays even when it alone exceeds the budget.
    while (bytes > budget && recent.size() > 1) {
      bytes -= recent.back().second.sizeInBytes();
      byKey.erase(recent.back().first);
      recent.pop_back();
    }
  }
};

Store& store() {
  static Store s;
  return s;
}

}  // namespace

QImage PictureCache::picture(const QString& key, const std::function<QImage()>& make) {
  Store& s = store();
  const auto counted = [&] {
    QMutexLocker hold(&s.lock);
    ++s.made;
  };
  if (PictureRun::active())
    return PictureRun::picture(key, [&] {
      counted();
      return make();
    });
  {
    QMutexLocker hold(&s.lock);
    if (const auto found = s.byKey.find(key); found != s.byKey.end()) {
      // Splice relinks the node without invalidating the iterators byKey holds.
      s.recent.splice(s.recent.begin(), s.recent, found->second);
      return found->second->second;
    }
  }
  counted();
  QImage made = make();
  QMutexLocker hold(&s.lock);
  // Another thread may have stored this key while make ran unlocked; its picture wins and bytes is
  // not counted twice.
  if (s.byKey.count(key)) return s.byKey[key]->second;
  s.recent.emplace_front(key, made);
  s.byKey[key] = s.recent.begin();
  s.bytes += made.sizeInBytes();
  s.trim();
  return made;
}

int PictureCache::made() {
  QMutexLocker hold(&store().lock);
  return store().made;
}

void PictureCache::setBudget(qint64 bytes) {
  Store& s = store();
  QMutexLocker hold(&s.lock);
  s.budget = bytes;
  s.trim();
}

// Leaves the made count as it is.
void PictureCache::clear() {
  Store& s = store();
  QMutexLocker hold(&s.lock);
  s.recent.clear();
  s.byKey.clear();
  s.bytes = 0;
}

}  // namespace draw
