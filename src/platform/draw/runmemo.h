#pragma once
// Values a print run makes once for all its copies.

#include <QHash>
#include <QtGlobal>

#include "draw/picturerun.h"

namespace draw {

// Values (a font, a text's measures) made once in a print run for every copy that asks for
// them by the same key, and afresh every time outside a run. What a run made is dropped when
// the next run first asks. A run keeps a bounded number: what differs on every copy (its
// number) is made for that copy and not kept.
template <typename Key, typename Value>
class RunMemo {
 public:
  template <typename Make>
  Value get(const Key& key, const Make& make) {
    if (!inRun()) return make();
    const auto found = values_.constFind(key);
    if (found != values_.constEnd()) return *found;
    Value made = make();
    if (values_.size() < kMostKept) values_.insert(key, made);
    return made;
  }

  // What the run in hand keeps for `key`; null when nothing, and always outside a run.
  Value* find(const Key& key) {
    if (!inRun()) return nullptr;
    const auto found = values_.find(key);
    return found != values_.end() ? &*found : nullptr;
  }
  // Keeps `value` for `key` in the run in hand while it has room; nothing outside a run.
  void keep(const Key& key, const Value& value) {
    if (inRun() && values_.size() < kMostKept) values_.insert(key, value);
  }

 private:
  // Whether a run is in hand; a new run drops what an earlier one kept.
  bool inRun() {
    const quint64 run = PictureRun::serial();
    if (run == 0) return false;
    if (run != run_) {
      values_.clear();
      run_ = run;
    }
    return true;
  }

  static constexpr qsizetype kMostKept = 512;
  quint64 run_ = 0;
  QHash<Key, Value> values_;
};

}  // namespace draw
