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
    const quint64 run = PictureRun::serial();
    if (run == 0) return make();
    if (run != run_) {
      values_.clear();
      run_ = run;
    }
    const auto found = values_.constFind(key);
    if (found != values_.constEnd()) return *found;
    Value made = make();
    if (values_.size() < kMostKept) values_.insert(key, made);
    return made;
  }

 private:
  static constexpr qsizetype kMostKept = 512;
  quint64 run_ = 0;
  QHash<Key, Value> values_;
};

}  // namespace draw
