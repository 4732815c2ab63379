/*
 * Wraps one variant and gives each run-time type its checks, conversions, text form, equality and
 * ordering. A conversion applied to the wrong kind of value yields zero, empty or null instead of
 * failing.
 */
#include "utilities/value.h"

#include <cmath>

namespace utilities {

Value Value::array(ValueArray items) { return Value(std::make_shared<ValueArray>(std::move(items))); }

// Upper-casing here makes symbols match without regard to case, since equals and less compare the
// stored names.
Value Value::symbol(const QString& name) {
  Value v;
  v.v_ = SymbolName{name.toUpper()};
  return v;
}

Value::Type Value::type() const {
  // The indexes follow the order of the variant's alternatives, not the type codes, so adding an
  // alternative means updating this mapping too.
  switch (v_.index()) {
    case 1: return Integer;
    case 2: return Double;
    case 3: return Logic;
    case 4: return Date;
    case 5: return Text;
    case 6: return Array;
    case 7: return Obj;
    case 8: return Block;
    case 9: return Symbol;
    default: return None;
  }
}

int64_t Value::toInt() const {
  if (const auto* i = std::get_if<int64_t>(&v_)) return *i;
  // Truncates toward zero, so -2.7 gives -2; infinities and NaN give 0.
  if (const auto* d = std::get_if<double>(&v_)) return std::isfinite(*d) ? static_cast<int64_t>(std::trunc(*d)) : 0;
  return 0;
}

double Value::toDouble() const {
  if (const auto* i = std::get_if<int64_t>(&v_)) return static_cast<double>(*i);
  if (const auto* d = std::get_if<double>(&v_)) return *d;
  return 0.0;
}

bool Value::toLogic() const {
  const auto* b = std::get_if<bool>(&v_);
  return b && *b;
}

QDate Value::toDate() const {
  const auto* d = std::get_if<QDate>(&v_);
  return d ? *d : QDate();
}

ArrayRef Value::toArray() const {
  const auto* a = std::get_if<ArrayRef>(&v_);
  return a ? *a : nullptr;
}

std::shared_ptr<Object> Value::toObject() const {
  const auto* o = std::get_if<std::shared_ptr<Object>>(&v_);
  return o ? *o : nullptr;
}

const CodeBlock* Value::toBlock() const { return std::get_if<CodeBlock>(&v_); }

QString Value::symbolName() const {
  const auto* s = std::get_if<SymbolName>(&v_);
  return s ? s->name : QString();
}

QString Value::text() const {
  const auto* s = std::get_if<QString>(&v_);
  return s ? *s : QString();
}

QString Value::toText() const {
  switch (type()) {
    case None: return QStringLiteral("NIL");
    case Integer: return QString::number(toInt());
    case Double: return QString::number(toDouble(), 'g', 15);
    case Logic: return toLogic() ? QStringLiteral(".T.") : QStringLiteral(".F.");
    // An invalid date prints as eight spaces, the width of yyyyMMdd.
    case Date: return toDate().isValid() ? toDate().toString(QStringLiteral("yyyyMMdd")) : QStringLiteral("        ");
    case Text: return text();
    case Array: return QStringLiteral("{[%1]}").arg(toArray() ? toArray()->size() : 0);
    case Obj: return QStringLiteral("{object}");
    case Block: return QStringLiteral("{|block|}");
    case Symbol: return symbolName();
  }
  return {};
}

Value Value::eval(const QList<Value>& args) const {
  const CodeBlock* b = toBlock();
  return (b && *b) ? (*b)(args) : Value();
}

bool Value::equals(const Value& a, const Value& b, bool exact) {
  if (a.isNumber() && b.isNumber()) {
    // Two integers compare exactly as int64; any mix with a double compares as doubles, so
    // Value(2) equals Value(2.0).
    if (a.type() == Integer && b.type() == Integer) return a.toInt() == b.toInt();
    return a.toDouble() == b.toDouble();
  }
  if (a.type() != b.type()) return false;
  switch (a.type()) {
    case None: return true;
    case Logic: return a.toLogic() == b.toLogic();
    case Date: return a.toDate() == b.toDate();
    // Non-exact comparison makes "ABC" equal "AB", but "AB" does not equal "ABC".
    case Text: return exact ? a.text() == b.text() : textEquals(a.text(), b.text());
    case Array: return a.toArray() == b.toArray();
    case Obj: return a.toObject() == b.toObject();
    case Symbol: return a.symbolName() == b.symbolName();
    default: return false;  // code blocks have no equality
  }
}

bool Value::less(const Value& a, const Value& b) {
  // Numbers of either kind compare by value before the type-code rule below, so 2 and 2.5 are
  // ordered by value even though Integer and Double differ.
  if (a.isNumber() && b.isNumber()) return a.toDouble() < b.toDouble();
  // Other mixed types are ordered by code, so an integer (1) sorts before a date (2), and a date
  // before a double (3).
  if (a.type() != b.type()) return a.type() < b.type();
  switch (a.type()) {
    case Logic: return !a.toLogic() && b.toLogic();
    case Date: return a.toDate().toJulianDay() < b.toDate().toJulianDay();
    case Text: return a.text() < b.text();
    case Symbol: return a.symbolName() < b.symbolName();
    default: return false;
  }
}

}  // namespace utilities
