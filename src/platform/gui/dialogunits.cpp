/*
 * Converts dialog units to pixels for one font. The horizontal base is the advance of the 52
 * letters divided by 52, the vertical base the font's height; x and y take a quarter and an eighth
 * of these.
 */
#include "gui/dialogunits.h"

#include <QFontMetricsF>
#include <QWidget>
#include <cmath>

namespace gui {

QFont DialogUnits::dialogFont() {
  QFont f(QStringLiteral("Liberation Sans"));
  f.setPointSize(8);
  return f;
}

DialogUnits::DialogUnits(const QFont& font) : font_(font) {
  const QFontMetricsF m(font);
  baseX_ = m.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 52.0;
  baseY_ = m.height();
}

// With a base width of 6 pixels, 10 units give lround(10 * 6 / 4.0) = 15 pixels.
int DialogUnits::x(int du) const { return static_cast<int>(std::lround(du * baseX_ / 4.0)); }
int DialogUnits::y(int du) const { return static_cast<int>(std::lround(du * baseY_ / 8.0)); }

QRect DialogUnits::rect(int x0, int y0, int w, int h) const { return QRect(x(x0), y(y0), x(w), y(h)); }

void DialogUnits::place(QWidget* w, int x0, int y0, int width, int height) const {
  w->setFont(font_);
  w->setGeometry(rect(x0, y0, width, height));
}

}  // namespace gui
