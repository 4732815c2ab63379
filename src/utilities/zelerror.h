#pragma once
// ZELERROR: an error object that signals itself, by leaving to the enclosing recovery
// scope or by handing itself to an error handler.

#include "utilities/error.h"

namespace utilities {

class ZELERROR : public ERROR {
 public:
  // Inside a recovery scope: leaves to it carrying this object (nothing after the call
  // runs). Otherwise: evaluates `handler` (a code block; none means the global error
  // handler) with this object, drops the handler's result and returns this object.
  ZELERROR& RAISE(const Value& handler = {});
  // The handler step of RAISE alone; never leaves a scope.
  ZELERROR& RAISE_(const Value& handler = {});
  // Leaves to the enclosing recovery scope carrying this object; does nothing outside one.
  ZELERROR& BREAK();

  // This object as a value; an object not made by make_shared travels as a copy.
  Value self();
};

}  // namespace utilities
