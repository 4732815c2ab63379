/*
 * Signals a ZELERROR. RAISE and BREAK first leave to an enclosing recovery scope carrying self();
 * outside one, RAISE hands the object to a handler block.
 */
#include "utilities/zelerror.h"

#include "utilities/errorsystem.h"

namespace utilities {

Value ZELERROR::self() {
  std::shared_ptr<Object> me = weak_from_this().lock();
  if (!me) me = std::make_shared<ZELERROR>(*this);
  return Value(me);
}

ZELERROR& ZELERROR::RAISE(const Value& handler) {
  if (inRecoveryScope()) breakToScope(self());
  return RAISE_(handler);
}

ZELERROR& ZELERROR::RAISE_(const Value& handler) {
  // A handler that is not a block, nil included, falls back to errorBlock().
  const Value block = handler.isBlock() ? handler : errorBlock();
  block.eval({self()});
  return *this;
}

ZELERROR& ZELERROR::BREAK() {
  if (inRecoveryScope()) breakToScope(self());
  return *this;
}

}  // namespace utilities
