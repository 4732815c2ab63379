#pragma once
// The run time's dynamic value: none, a number, a date, a text, a logic value, an
// array, an object, a code block or a symbol, each with the type code the run time
// reports for it.

#include <QDate>
#include <QList>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <variant>

namespace utilities {

class Value;

// Arrays are shared by reference: two values holding the same array see each other's
// changes, as the run time's arrays do.
using ValueArray = QList<Value>;
using ArrayRef = std::shared_ptr<ValueArray>;
// A code block: a callable value.
using CodeBlock = std::function<Value(const QList<Value>&)>;

// The base of every object a value can hold.
class Object : public std::enable_shared_from_this<Object> {
 public:
  virtual ~Object() = default;
};

// Arithmetic that overflows, or a negative value made unsigned.
class NumericOverflow : public std::overflow_error {
 public:
  explicit NumericOverflow(const char* what) : std::overflow_error(what) {}
};

class Value {
 public:
  // The run time's type codes.
  enum Type : int {
    None = 0,
    Integer = 1,
    Date = 2,
    Double = 3,
    Array = 5,
    Obj = 6,
    Text = 7,
    Logic = 8,
    Block = 9,
    Symbol = 10,
  };

  Value() = default;
  Value(int v) : v_(int64_t(v)) {}
  Value(long v) : v_(int64_t(v)) {}
  Value(long long v) : v_(int64_t(v)) {}
  Value(uint32_t v) : v_(int64_t(v)) {}
  Value(double v) : v_(v) {}
  Value(bool v) : v_(v) {}
  Value(const QDate& d) : v_(d) {}
  Value(const QString& s) : v_(s) {}
  Value(const char* s) : v_(QString::fromUtf8(s)) {}
  Value(ArrayRef a) : v_(std::move(a)) {}
  Value(std::shared_ptr<Object> o) : v_(std::move(o)) {}
  Value(CodeBlock b) : v_(std::move(b)) {}

  // A new array value holding `items`.
  static Value array(ValueArray items = {});
  // An interned upper-case name.
  static Value symbol(const QString& name);

  Type type() const;
  bool isNil() const { return v_.index() == 0; }
  bool isNumber() const { return type() == Integer || type() == Double; }
  bool isText() const { return type() == Text; }
  bool isArray() const { return type() == Array; }
  bool isBlock() const { return type() == Block; }

  int64_t toInt() const;  // numbers truncated toward zero; anything else 0
  double toDouble() const;
  bool toLogic() const;
  QDate toDate() const;
  ArrayRef toArray() const;  // null unless an array
  std::shared_ptr<Object> toObject() const;
  template <class T>
  std::shared_ptr<T> as() const { return std::dynamic_pointer_cast<T>(toObject()); }
  const CodeBlock* toBlock() const;
  QString symbolName() const;  // empty unless a symbol
  // The text itself for a text; empty for anything else.
  QString text() const;

  // The run time's standard text form: a text unchanged, an integer in decimal, a
  // floating number in its shortest decimal form, a date as yyyymmdd, ".T." or ".F.",
  // "NIL", a symbol's name, "{[n]}" for an array of n elements, "{object}" and "{|block|}".
  QString toText() const;

  // Evaluates a code block with the arguments; none for any other value.
  Value eval(const QList<Value>& args = {}) const;

  // The ordinary equality: texts compare non-exactly (see textEquals), numbers by value
  // whatever their kind, arrays, objects and blocks by identity. With `exact`, texts must
  // be equal in full.
  static bool equals(const Value& a, const Value& b, bool exact = false);
  // Ordering used by sorts: by type code first, then numbers by value, texts by their
  // characters, dates in time, FALSE before TRUE.
  static bool less(const Value& a, const Value& b);

 private:
  struct SymbolName {
    QString name;
  };
  std::variant<std::monostate, int64_t, double, bool, QDate, QString, ArrayRef, std::shared_ptr<Object>, CodeBlock,
               SymbolName>
      v_;
};

// The system's ordinary (non-exact) text equality: `a` equals `b` when it begins with
// the whole of `b`, so every text equals the empty text.
inline bool textEquals(const QString& a, const QString& b) { return a.startsWith(b); }

}  // namespace utilities
