#pragma once

#include <QString>
#include <QVariant>
#include <array>

namespace layouts {

// The 32 values of a form that a designer keeps (entries 1-based).
class FormatArray {
 public:
  static constexpr int Count = 32;
  enum Entry {
    FORI = 21, FHIG = 22, FWID = 23, SUBH = 24, SUBW = 25, NSUB = 26, SCAL = 27,
    XDEV = 28, YDEV = 29, SDEV = 30, FODE = 31, RESERVED = 32,
  };
  QVariant& operator[](int n) { return values_.at(n - 1); }
  const QVariant& operator[](int n) const { return values_.at(n - 1); }
  // Copy i (1..10): X at entry 2i-1, Y at 2i, inches.
  static int copyXEntry(int i) { return 2 * i - 1; }
  static int copyYEntry(int i) { return 2 * i; }
  // Field names in entry order ("X1UP", "Y1UP", ... "FODE", then "FSCL").
  static QString fieldName(int n);

 private:
  std::array<QVariant, Count> values_;
};

}  // namespace layouts
