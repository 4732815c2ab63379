#pragma once
// ZELARRAY: an array of dynamic values navigated like a table: a current position that
// plays the record pointer, moves, skips that set start and end flags, reads and writes
// at the position, insertion and deletion that keep the position index, scans and a sort.
//
// The array is shared, never copied: an adopted array is the caller's array, and
// CONTENTS hands out the object's own. Every read checks the position against the
// array's real length as well, so a caller shrinking the shared array gets nil, not a
// read past its end.

#include <cstdint>
#include <optional>

#include "utilities/value.h"

namespace utilities {

class ZELARRAY : public Object {
 public:
  static constexpr uint32_t kMaxSize = 65535;

  ZELARRAY();
  // Empty state, then the CONTENTS writer with `contents`.
  explicit ZELARRAY(const Value& contents);

  // Appends; position 0 becomes 1; both flags cleared. More than kMaxSize elements
  // throws NumericOverflow.
  virtual void ADD(const Value& value);
  virtual void APPEND();  // a nil element, with ADD's bookkeeping
  virtual bool CLEAR();
  virtual Value DEL(uint32_t position);
  virtual Value DELETE(uint32_t position);
  // Adopts an array (position 1, end flag cleared) and returns the previous one; any
  // other value changes nothing and returns the current array.
  virtual Value FILLUSING(const Value& array);
  virtual Value GET(uint32_t position);
  virtual bool GOBOTTOM();
  virtual bool GOTO(uint32_t position);  // 0: the current element
  virtual bool GOTOP();
  // Inserts at `position` (none: the current position; below 1: the first; beyond the
  // end: appended). The position index stays; the flags are untouched.
  virtual void INS(const Value& value, std::optional<int64_t> position = std::nullopt);
  virtual void INSERT(const Value& value, std::optional<int64_t> position = std::nullopt);
  virtual Value PUT(uint32_t position, const Value& value);
  virtual Value REPLACE(const Value& value, std::optional<uint32_t> position = std::nullopt);
  // The first position from `start` whose element equals `value` non-exactly, or for
  // which `value`, a code block, answers TRUE; 0 when none.
  virtual uint32_t SCAN(const Value& value, uint32_t start = 1);
  virtual uint32_t SCANEXACT(const Value& value);
  virtual uint16_t SEEK(const Value& value);
  virtual Value SETAT(const Value& value, uint32_t position);
  // A count that is not a number moves one. Past the end: end flag, position on the last
  // element; before the first: start flag, position on the first.
  virtual bool SKIP(const Value& count = Value(1));
  virtual bool SKIPNEXT();
  virtual bool SKIPPREVIOUS();
  virtual void SORT(std::optional<int64_t> start = std::nullopt);
  virtual bool ZAP();

  virtual bool BOF();
  virtual Value CONTENTS();
  virtual Value CURRENT();
  virtual bool EMPTY();
  virtual bool EOF_();  // EOF itself is a C macro
  virtual uint16_t LASTREC();
  virtual uint16_t POS();
  virtual uint16_t SIZE();
  virtual Value ITEM(uint32_t position);

  // An array or another ZELARRAY (whose array both then share); anything else is ignored.
  virtual Value CONTENTS(const Value& contents);
  // Replaces the element at the position and returns the previous one; nil on an empty array.
  virtual Value CURRENT(const Value& value);
  virtual Value ITEM(const Value& value, uint32_t position);
  virtual Value ELEMENT(const Value& value, uint32_t position);

 protected:
  virtual Value DELETECURRENT();
  virtual void PASTBOTTOM();
  virtual void PASTTOP();

  void adopt(const ArrayRef& array);
  // The count, bounded by what the shared array really holds.
  qsizetype realCount() const;
  bool positionValid() const;

  ArrayRef ADATA;
  uint16_t WPOS = 0;
  uint16_t WSIZE = 0;
  bool LEOF = true;
  bool LBOF = true;
};

}  // namespace utilities
