#pragma once
// A Qt object carried in a dynamic value, so that owner callbacks by name can pass
// windows and controls as arguments. The value holds a guarded pointer: once the
// object is gone the value yields null.

#include <QObject>
#include <QPointer>

#include "utilities/value.h"

namespace utilities {

class ObjectValue : public Object {
 public:
  explicit ObjectValue(QObject* object) : object_(object) {}
  QObject* object() const { return object_; }

  static Value wrap(QObject* object) { return Value(std::shared_ptr<Object>(std::make_shared<ObjectValue>(object))); }
  // The object a value carries; null for anything else.
  static QObject* unwrap(const Value& v) {
    auto held = v.as<ObjectValue>();
    return held ? held->object() : nullptr;
  }

 private:
  QPointer<QObject> object_;
};

}  // namespace utilities
