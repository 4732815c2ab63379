#pragma once
// Units of geometry and the one place that converts between them.
//
// Forms measure in inches, print shifts in 1/32-inch steps, scale in percent, rich text
// in twips, frames of recordings in hundredths of a millimetre, custom paper in tenths of
// a millimetre, fonts in points, canvases and devices in pixels at some resolution.
// Every conversion goes through these types; nothing else multiplies by 1440, 254 or a
// resolution by hand.

#include <cmath>

namespace draw {

// Dots per inch of a canvas or a device, across and down.
struct Dpi {
  double x = 96.0;
  double y = 96.0;
};

// Truncation toward zero, the rounding every stored measure uses.
inline int truncated(double v) { return static_cast<int>(std::trunc(v)); }

struct Twips {
  double value = 0;
};
struct HundredthsMm {
  double value = 0;
};
struct TenthsMm {
  double value = 0;
};

class Inches {
 public:
  constexpr Inches() = default;
  constexpr explicit Inches(double v) : value_(v) {}
  constexpr double value() const { return value_; }

  static constexpr Inches fromTwips(Twips t) { return Inches(t.value / kTwips); }
  static constexpr Inches fromHundredthsMm(HundredthsMm h) { return Inches(h.value / kHundredthsMm); }
  static constexpr Inches fromTenthsMm(TenthsMm t) { return Inches(t.value / kTenthsMm); }
  // `pixels` at `dpi` pixels per inch.
  static constexpr Inches fromPixels(double pixels, double dpi) { return Inches(dpi > 0 ? pixels / dpi : 0.0); }

  constexpr Twips twips() const { return {value_ * kTwips}; }
  constexpr HundredthsMm hundredthsMm() const { return {value_ * kHundredthsMm}; }
  constexpr TenthsMm tenthsMm() const { return {value_ * kTenthsMm}; }
  // Pixels at `dpi`, exact and truncated toward zero.
  constexpr double pixels(double dpi) const { return value_ * dpi; }
  int pixelsTruncated(double dpi) const { return truncated(value_ * dpi); }

  constexpr Inches operator+(Inches o) const { return Inches(value_ + o.value_); }
  constexpr Inches operator-(Inches o) const { return Inches(value_ - o.value_); }
  constexpr Inches operator*(double f) const { return Inches(value_ * f); }

 private:
  static constexpr double kTwips = 1440.0;
  static constexpr double kHundredthsMm = 2540.0;
  static constexpr double kTenthsMm = 254.0;
  double value_ = 0;
};

// A print shift in steps of 1/32 inch.
struct Steps32 {
  int value = 0;
  constexpr Inches inches() const { return Inches(value / 32.0); }
};

// A scale in whole percent: +5 is 1.05 times.
struct Percent {
  int value = 0;
  constexpr double factor() const { return 1.0 + value / 100.0; }
};

// Font sizes: points are 1/72 inch.
inline constexpr double pixelsFromPoints(double points, double dpi) { return points * dpi / 72.0; }
inline constexpr double pointsFromPixels(double pixels, double dpi) { return dpi > 0 ? pixels * 72.0 / dpi : 0.0; }

}  // namespace draw
