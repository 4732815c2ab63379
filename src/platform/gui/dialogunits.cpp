#include "gui/dialogunits.h"

#include <QFontMetrics>
#include <QStringList>
#include <QWidget>

namespace gui {

namespace {
// a * b / c rounded to the nearest whole number, as dialog templates are scaled.
int mulDiv(int a, int b, int c) {
  const long long p = static_cast<long long>(a) * b;
  return static_cast<int>(p >= 0 ? (p + c / 2) / c : -((-p + c / 2) / c));
}
}  // namespace

QFont DialogUnits::dialogFont(const QString& face, int points) {
  QFont f;
  QStringList families{face};
  const QString lower = face.toLower();
  if (lower == QLatin1String("ms shell dlg") || lower == QLatin1String("ms shell dlg 2") ||
      lower == QLatin1String("ms sans serif"))
    families << QStringLiteral("Tahoma") << QStringLiteral("Liberation Sans") << QStringLiteral("Arial");
  f.setFamilies(families);
  f.setPointSize(points);
  return f;
}

DialogUnits::DialogUnits(const QString& face, int points) : DialogUnits(dialogFont(face, points)) {}

DialogUnits::DialogUnits(const QFont& font) : font_(font) {
  const QFontMetrics fm(font_);
  // The average width of the 52 Latin letters, rounded, as the dialog manager takes it.
  const int letters = fm.horizontalAdvance(
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  baseX_ = (letters / 26 + 1) / 2;
  baseY_ = fm.height();
  if (baseX_ < 1) baseX_ = 1;
  if (baseY_ < 1) baseY_ = 1;
}

int DialogUnits::x(int units) const { return mulDiv(units, baseX_, 4); }
int DialogUnits::y(int units) const { return mulDiv(units, baseY_, 8); }

QSize DialogUnits::size(int width, int height) const { return QSize(x(width), y(height)); }

QRect DialogUnits::rect(int left, int top, int width, int height) const {
  return QRect(x(left), y(top), x(width), y(height));
}

void DialogUnits::place(QWidget* w, int left, int top, int width, int height) const {
  if (w) w->setGeometry(rect(left, top, width, height));
}

}  // namespace gui
