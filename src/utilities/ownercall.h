#pragma once
// Callbacks to an owner by method name.
//
// A library object reports to its owner by sending a method name; the owner answers
// when it has an invokable method (Q_INVOKABLE or a slot) of that name, letter case
// ignored, taking that many `utilities::Value` arguments.

#include <QObject>
#include <QString>

#include "utilities/value.h"

Q_DECLARE_METATYPE(utilities::Value)

namespace utilities {

// TRUE when `owner` has an invokable method `name` taking `argc` values.
bool ownerAnswers(const QObject* owner, const QString& name, int argc = 0);
// Calls the owner's method `name` with `args` (at most three). FALSE, and nothing called,
// when the owner is null or has no such method. A method returning a Value leaves it in
// `result`.
bool sendToOwner(QObject* owner, const QString& name, const QList<Value>& args = {}, Value* result = nullptr);

}  // namespace utilities
