#pragma once
// Dialog units: dialogs are laid out in units of the dialog font, a quarter of its
// average character width across and an eighth of its height down.

#include <QFont>
#include <QPoint>
#include <QRect>

class QWidget;

namespace gui {

class DialogUnits {
 public:
  // The dialog font of the original layouts ("MS Shell Dlg" 8 points) maps to a
  // metric-compatible sans face here.
  static QFont dialogFont();
  explicit DialogUnits(const QFont& font = dialogFont());
  int x(int du) const;  // horizontal units to pixels
  int y(int du) const;  // vertical units to pixels
  QRect rect(int x, int y, int w, int h) const;
  // Places `w` at the given dialog-unit rectangle and gives it the dialog font.
  void place(QWidget* w, int x, int y, int width, int height) const;

 private:
  double baseX_ = 6;
  double baseY_ = 13;
  QFont font_;
};

}  // namespace gui
