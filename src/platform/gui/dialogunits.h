#pragma once
// Dialog units: the measure in which every dialog of the program is laid out.
//
// A dialog unit is a quarter of the dialog font's average character width across and
// an eighth of its character height down, so a dialog keeps its proportions with the
// font it is shown in. DialogUnits converts once, from the font's metrics; every dialog
// form places its controls through it.

#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>

class QWidget;

namespace gui {

class DialogUnits {
 public:
  // Units of the usual dialog font ("MS Shell Dlg", 8 points).
  DialogUnits();
  // Units of `font`.
  explicit DialogUnits(const QFont& font);
  // Units of the dialog font named by a dialog resource ("MS Shell Dlg", 8 points).
  DialogUnits(const QString& face, int points);

  // The font a dialog resource names. "MS Shell Dlg" and "MS Sans Serif" are looked up
  // with metric-compatible faces after them, since they are not installed here.
  static QFont dialogFont(const QString& face, int points);
  static QFont dialogFont() { return dialogFont(QStringLiteral("MS Shell Dlg"), 8); }

  // The font's base units in pixels: average character width and character height.
  int baseX() const { return baseX_; }
  int baseY() const { return baseY_; }
  const QFont& font() const { return font_; }

  // Dialog units to pixels, rounded to the nearest pixel.
  int x(int units) const;
  int y(int units) const;
  QSize size(int width, int height) const;
  QRect rect(int x, int y, int width, int height) const;

  // Gives `w` the geometry of a control at (x, y), width x height dialog units.
  void place(QWidget* w, int x, int y, int width, int height) const;

 private:
  QFont font_;
  int baseX_ = 0;
  int baseY_ = 0;
};

// A control of type T showing `text`, named after its type and number (PUSHBUTTON1), placed
// at (x, y), w x h dialog units with the dialog font.
template <class T>
T* control(QWidget* parent, const char* name, const QString& text, const DialogUnits& du, int x, int y, int w, int h) {
  auto* c = new T(text, parent);
  c->setObjectName(QString::fromLatin1(name));
  du.place(c, x, y, w, h);
  return c;
}

// The same for a control made without a text.
template <class T>
T* control(QWidget* parent, const char* name, const DialogUnits& du, int x, int y, int w, int h) {
  auto* c = new T(parent);
  c->setObjectName(QString::fromLatin1(name));
  du.place(c, x, y, w, h);
  return c;
}

}  // namespace gui
