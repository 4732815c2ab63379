/*
 * Keeps a cursor over a shared array of values. WPOS is a 1-based position, WSIZE is the element
 * count (at most 65535), and LBOF and LEOF record moves past either end. GOTO, SKIP, GOTOP and
 * GOBOTTOM set the position, CURRENT reads or replaces the element there, and GET, PUT, REPLACE
 * and DEL combine a GOTO with it. CONTENTS hands out ADATA itself, so other values may share the
 * array, and reads are bounded by both WSIZE and the array's real size.
 */
#include "utilities/zelarray.h"

#include <algorithm>

namespace utilities {

ZELARRAY::ZELARRAY() : ADATA(std::make_shared<ValueArray>()) {}

ZELARRAY::ZELARRAY(const Value& contents) : ZELARRAY() { CONTENTS(contents); }

// Bounding by the real size keeps reads in range when another holder of the shared array has
// shortened it.
qsizetype ZELARRAY::realCount() const { return std::min<qsizetype>(WSIZE, ADATA->size()); }

bool ZELARRAY::positionValid() const { return WPOS >= 1 && WPOS <= realCount(); }

void ZELARRAY::adopt(const ArrayRef& array) {
  if (array->size() > qsizetype(kMaxSize)) throw NumericOverflow("array longer than 65535 elements");
  ADATA = array;
  WSIZE = uint16_t(array->size());
  // The cursor starts at 1 even for an empty array; CURRENT then gives none because WSIZE is 0.
  WPOS = 1;
  LEOF = false;
}

void ZELARRAY::ADD(const Value& value) {
  if (WSIZE >= kMaxSize) throw NumericOverflow("array longer than 65535 elements");
  ADATA->append(value);
  ++WSIZE;
  // A value added to an empty cursor becomes the current one; otherwise the position stays where
  // it was.
  if (WPOS == 0) WPOS = 1;
  LEOF = LBOF = false;
}

void ZELARRAY::APPEND() {
  if (WSIZE >= kMaxSize) throw NumericOverflow("array longer than 65535 elements");
  static const Value nil;
  ADATA->append(nil);
  ++WSIZE;
  if (WPOS == 0) WPOS = 1;
  LEOF = LBOF = false;
}

bool ZELARRAY::CLEAR() {
  ADATA = std::make_shared<ValueArray>();
  WPOS = WSIZE = 0;
  LEOF = LBOF = true;
  return true;
}

bool ZELARRAY::ZAP() { return CLEAR(); }

Value ZELARRAY::FILLUSING(const Value& array) {
  const Value previous(ADATA);
  if (const ArrayRef a = array.toArray()) adopt(a);
  return previous;
}

Value ZELARRAY::CONTENTS() { return Value(ADATA); }

Value ZELARRAY::CONTENTS(const Value& contents) {
  if (const ArrayRef a = contents.toArray()) adopt(a);
  else if (const auto other = contents.as<ZELARRAY>()) adopt(other->ADATA);
  return contents;
}

bool ZELARRAY::GOTO(uint32_t position) {
  // Position 0 keeps the current position and only clears LEOF, so GET(0) reads the current
  // element.
  if (position == 0) {
    LEOF = false;
    return true;
  }
  if (position > WSIZE) return false;
  WPOS = uint16_t(position);
  LEOF = false;
  return true;
}

bool ZELARRAY::GOTOP() {
  if (WSIZE > 0) {
    WPOS = 1;
    LEOF = false;
  }
  // On an empty array the position does not change, so the result is true only if the position was
  // already 1.
  return WPOS == 1;
}

bool ZELARRAY::GOBOTTOM() {
  WPOS = WSIZE;
  LEOF = false;
  return WPOS > 0;
}

void ZELARRAY::PASTTOP() {
  LBOF = true;
  WPOS = 1;
}

void ZELARRAY::PASTBOTTOM() {
  LEOF = true;
  WPOS = WSIZE;
}

bool ZELARRAY::SKIP(const Value& count) {
  // A count that is not a number moves one step; with WPOS 3 and WSIZE 5, a count of 4 targets 7
  // and leaves the cursor on 5 with LEOF set.
  const int64_t n = count.isNumber() ? count.toInt() : 1;
  const int64_t target = int64_t(WPOS) + n;
  if (target <= 0) {
    PASTTOP();  // any move before the first element, not only the one-step move
    return false;
  }
  if (target > WSIZE) {
    PASTBOTTOM();
    return false;
  }
  WPOS = uint16_t(target);
  LEOF = LBOF = false;
  return true;
}

bool ZELARRAY::SKIPNEXT() { return SKIP(Value(1)); }
bool ZELARRAY::SKIPPREVIOUS() { return SKIP(Value(-1)); }

Value ZELARRAY::CURRENT() {
  if (WSIZE == 0 || !positionValid()) return {};
  return ADATA->at(WPOS - 1);
}

Value ZELARRAY::CURRENT(const Value& value) {
  if (WSIZE == 0 || !positionValid()) return {};
  Value previous = ADATA->at(WPOS - 1);
  (*ADATA)[WPOS - 1] = value;
  return previous;
}

Value ZELARRAY::GET(uint32_t position) { return GOTO(position) ? CURRENT() : Value(); }

Value ZELARRAY::PUT(uint32_t position, const Value& value) {
  // The result of GOTO is not checked, so for a position past the end the value goes to the
  // current element.
  GOTO(position);
  CURRENT(value);
  return value;
}

Value ZELARRAY::SETAT(const Value& value, uint32_t position) { return PUT(position, value); }
Value ZELARRAY::ITEM(uint32_t position) { return GET(position); }
Value ZELARRAY::ITEM(const Value& value, uint32_t position) { return PUT(position, value); }
Value ZELARRAY::ELEMENT(const Value& value, uint32_t position) { return PUT(position, value); }

Value ZELARRAY::REPLACE(const Value& value, std::optional<uint32_t> position) {
  if (position && !GOTO(*position)) return {};
  Value previous = CURRENT();
  CURRENT(value);
  return previous;
}

void ZELARRAY::INS(const Value& value, std::optional<int64_t> position) {
  const uint16_t p = WPOS;
  // Without a position, the value goes in before the current element.
  int64_t at = position.value_or(p);
  if (WSIZE >= kMaxSize) throw NumericOverflow("array longer than 65535 elements");
  ++WSIZE;
  // The position is clamped into 1..WSIZE after the count grows, so a position past the end
  // appends: with 3 elements, position 10 becomes 4.
  if (at < 1) at = 1;  // the first place, also on an array with nothing added yet
  if (at > WSIZE) at = WSIZE;
  ADATA->insert(std::min<qsizetype>(at - 1, ADATA->size()), value);
  // The position number stays as it was (1 if it was 0), so inserting at the current place makes
  // the new element current.
  WPOS = p == 0 ? 1 : p;
}

void ZELARRAY::INSERT(const Value& value, std::optional<int64_t> position) { INS(value, position); }

Value ZELARRAY::DELETECURRENT() {
  if (WSIZE == 0 || !positionValid()) return {};
  Value removed = CURRENT();
  --WSIZE;
  ADATA->removeAt(WPOS - 1);
  // Removing the last element leaves position 0 with LEOF set; otherwise the position is clamped
  // to the new last element.
  if (WSIZE == 0) PASTBOTTOM();
  if (WPOS > WSIZE) WPOS = WSIZE;
  LEOF = WSIZE == 0;
  return removed;
}

Value ZELARRAY::DEL(uint32_t position) {
  const uint16_t p = WPOS;
  Value removed;
  if (GOTO(position)) removed = DELETECURRENT();
  // The earlier position is restored, clamped to the new size.
  WPOS = p > WSIZE ? WSIZE : p;
  return removed;
}

Value ZELARRAY::DELETE(uint32_t position) { return DEL(position); }

namespace {
bool matches(const Value& element, const Value& wanted, bool exact) {
  // A code block is called with each element and matches when it returns TRUE; any other value
  // matches through Value::equals.
  if (wanted.isBlock()) return wanted.eval({element}).toLogic();
  return Value::equals(element, wanted, exact);
}
}  // namespace

uint32_t ZELARRAY::SCAN(const Value& value, uint32_t start) {
  const qsizetype count = realCount();
  // A start of 0 is taken as 1; the result is the 1-based index of the first match, or 0 when
  // nothing matches.
  for (qsizetype i = std::max<uint32_t>(start, 1); i <= count; ++i)
    if (matches(ADATA->at(i - 1), value, false)) return uint32_t(i);
  return 0;
}

uint16_t ZELARRAY::SEEK(const Value& value) { return uint16_t(SCAN(value, 1)); }

uint32_t ZELARRAY::SCANEXACT(const Value& value) {
  const qsizetype count = realCount();
  for (qsizetype i = 1; i <= count; ++i)
    if (matches(ADATA->at(i - 1), value, true)) return uint32_t(i);
  return 0;
}

void ZELARRAY::SORT(std::optional<int64_t> start) {
  // Sorts from `start` (at least 1) to the end; the sort is stable, so equal elements keep their
  // order, and the cursor does not move.
  const qsizetype from = std::max<int64_t>(start.value_or(1), 1) - 1;
  const qsizetype to = realCount();
  if (from >= to) return;
  std::stable_sort(ADATA->begin() + from, ADATA->begin() + to, Value::less);
}

bool ZELARRAY::BOF() { return LBOF; }
bool ZELARRAY::EOF_() { return LEOF; }
bool ZELARRAY::EMPTY() { return SIZE() == 0; }
uint16_t ZELARRAY::LASTREC() { return WSIZE; }
uint16_t ZELARRAY::SIZE() { return WSIZE; }
uint16_t ZELARRAY::POS() { return WPOS; }

}  // namespace utilities
