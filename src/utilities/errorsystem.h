#pragma once
// The run time's error system: the global error handler and recovery scopes that a
// break leaves to with a value.

#include <functional>

#include "utilities/value.h"

namespace utilities {

// The current global error handler: a code block that takes an error object. None
// until one is set.
Value errorBlock();
// Installs a new global handler and returns the previous one.
Value setErrorBlock(const Value& block);

// TRUE while a recovery scope (see recoverySequence) encloses the caller.
bool inRecoveryScope();
// Leaves to the nearest enclosing recovery scope carrying `value`. Only called when a
// scope exists.
[[noreturn]] void breakToScope(const Value& value);

// Runs `body` inside a recovery scope. TRUE when the body ran to its end; FALSE when it
// broke out, with the value it carried in `recovered`.
bool recoverySequence(const std::function<void()>& body, Value* recovered = nullptr);

}  // namespace utilities
