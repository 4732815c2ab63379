/*
 * Finds an owner's invokable method by name, with case ignored, whose parameters are all Value,
 * then calls it directly. findMethod serves both ownerAnswers and sendToOwner, so a method that
 * answers is always one that can be called. Up to three arguments are copied into a fixed array
 * and passed by position. A Value is returned only when the method's return type is Value.
 */
#include "utilities/ownercall.h"

#include <QMetaMethod>

namespace utilities {

namespace {

int findMethod(const QObject* owner, const QString& name, int argc) {
  if (!owner) return -1;
  const QMetaObject* meta = owner->metaObject();
  // Both sides are upper-cased, so "onClose" matches "ONCLOSE".
  const QByteArray wanted = name.toUpper().toLatin1();
  // A derived class's methods have higher indexes, so its method wins over a base one of the same
  // name.
  for (int i = meta->methodCount() - 1; i >= 0; --i) {  // the most derived class first
    const QMetaMethod m = meta->method(i);
    // Signals and constructors are never called.
    if (m.methodType() != QMetaMethod::Method && m.methodType() != QMetaMethod::Slot) continue;
    if (m.parameterCount() != argc || m.name().toUpper() != wanted) continue;
    bool allValues = true;
    // Each parameter must be exactly Value, so a method taking other types does not match.
    for (int p = 0; p < argc; ++p) allValues = allValues && m.parameterMetaType(p) == QMetaType::fromType<Value>();
    if (allValues) return i;
  }
  return -1;
}

}  // namespace

bool ownerAnswers(const QObject* owner, const QString& name, int argc) { return findMethod(owner, name, argc) >= 0; }

bool sendToOwner(QObject* owner, const QString& name, const QList<Value>& args, Value* result) {
  // More than three arguments are refused before any lookup.
  if (args.size() > 3) return false;
  const int index = findMethod(owner, name, int(args.size()));
  if (index < 0) return false;
  const QMetaMethod m = owner->metaObject()->method(index);
  // Unused slots stay default and are never passed.
  Value a[3];
  for (qsizetype i = 0; i < args.size(); ++i) a[i] = args[i];
  Value answer;
  // Other return types are called without a return slot, so `answer` stays default.
  const bool returnsValue = m.returnMetaType() == QMetaType::fromType<Value>();
  bool ok = false;
  switch (args.size()) {
    case 0:
      // Direct connection runs the method at once on the caller's thread.
      ok = returnsValue ? m.invoke(owner, Qt::DirectConnection, Q_RETURN_ARG(utilities::Value, answer))
                        : m.invoke(owner, Qt::DirectConnection);
      break;
    case 1:
      ok = returnsValue ? m.invoke(owner, Qt::DirectConnection, Q_RETURN_ARG(utilities::Value, answer),
                                   Q_ARG(utilities::Value, a[0]))
                        : m.invoke(owner, Qt::DirectConnection, Q_ARG(utilities::Value, a[0]));
      break;
    case 2:
      ok = returnsValue ? m.invoke(owner, Qt::DirectConnection, Q_RETURN_ARG(utilities::Value, answer),
                                   Q_ARG(utilities::Value, a[0]), Q_ARG(utilities::Value, a[1]))
                        : m.invoke(owner, Qt::DirectConnection, Q_ARG(utilities::Value, a[0]),
                                   Q_ARG(utilities::Value, a[1]));
      break;
    default:
      ok = returnsValue ? m.invoke(owner, Qt::DirectConnection, Q_RETURN_ARG(utilities::Value, answer),
                                   Q_ARG(utilities::Value, a[0]), Q_ARG(utilities::Value, a[1]),
                                   Q_ARG(utilities::Value, a[2]))
                        : m.invoke(owner, Qt::DirectConnection, Q_ARG(utilities::Value, a[0]),
                                   Q_ARG(utilities::Value, a[1]), Q_ARG(utilities::Value, a[2]));
      break;
  }
  // `result` is written only when the call succeeded.
  if (ok && result) *result = answer;
  return ok;
}

}  // namespace utilities
