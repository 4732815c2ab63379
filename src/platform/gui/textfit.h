#pragma once
// Texts that fit their controls.
//
// Dialogs are laid out in dialog units of the face that really renders, yet a text may
// still run wider than the control its dialog gave it (faces differ letter by letter).
// Rather than cut such a text, the dialog grows: its controls and itself are stretched
// across (and, for texts that wrap or stand too low, down) just enough for every text.

#include <QSize>
#include <QString>
#include <vector>

class QWidget;

namespace gui {

struct TextMisfit {
  QWidget* control = nullptr;
  QSize need;  // the size its text needs
  QSize have;  // the size it has
  // "DIALOG/CONTROL: needs WxH, has WxH".
  QString describe() const;
};

// The size `control`'s own text needs when it is `width` pixels wide: static texts (word
// wrapped where they wrap), push buttons, check and radio boxes, group titles. Empty for
// a control without a text of its own.
QSize textNeed(const QWidget& control, int width);

// Every control of `window` that shows with it (at any depth) whose text does not fit it.
std::vector<TextMisfit> textMisfits(const QWidget& window);

// Stretches `window` and its freely placed controls just so far that every text shown
// fits, and never beyond the screen. Nothing changes where every text fits already, so
// calling it again is harmless.
void fitTexts(QWidget& window);

}  // namespace gui
