#include "utilities/errorsystem.h"

namespace utilities {

namespace {

// What a break throws; only recoverySequence catches it.
struct ScopeBreak {
  Value value;
};

Value& globalBlock() {
  static Value block;
  return block;
}

// Everything runs on the one user-interface thread; the depth is per thread all the same,
// so a worker thread never leaves to a scope of another.
thread_local int scopeDepth = 0;

}  // namespace

Value errorBlock() { return globalBlock(); }

Value setErrorBlock(const Value& block) {
  Value previous = globalBlock();
  globalBlock() = block;
  return previous;
}

bool inRecoveryScope() { return scopeDepth > 0; }

void breakToScope(const Value& value) { throw ScopeBreak{value}; }

bool recoverySequence(const std::function<void()>& body, Value* recovered) {
  struct Depth {
    Depth() { ++scopeDepth; }
    ~Depth() { --scopeDepth; }
  };
  try {
    Depth depth;
    body();
    return true;
  } catch (ScopeBreak& b) {
    if (recovered) *recovered = b.value;
    return false;
  }
}

}  // namespace utilities
