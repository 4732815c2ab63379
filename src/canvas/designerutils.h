#pragma once
// Small functions every designer window uses: the mode's status text, the save
// question, the printer's paper size, and the board-pool helpers.

#include <QString>
#include <cmath>
#include <utility>

#include "utilities/random.h"

class QToolBar;
class QWidget;

namespace print {
class PRINTINGDEVICE;
}

namespace canvas {

// The shell tool bar's mode buttons; a designer disables the button of its mode.
// A tool-bar button carries its command id in the action property "stnMenuId".
enum ModeButton { SelectModeButton = 13121, TextModeButton = 13122, PreviewModeButton = 13123,
                  BackgroundModeButton = 13124 };

// The status-bar text of the mode whose button is disabled (preview, text, select,
// background, first match wins); empty when none is; a single blank without a tool bar.
QString WINSTATUS(const QToolBar* toolBar);

// "Save those changes?" with Yes, No and Cancel under `title` (trailing blanks cut;
// "Changes have been made." when empty): 1 Yes, 2 No, 3 anything else.
int SAVER(QWidget* owner, const QString& title = QString());
// The older question with Yes and No alone: TRUE for Yes.
bool SAVEIT(QWidget* owner);
// Asks for a picture file; empty when cancelled.
QString GETIMAGEFILE(QWidget* owner);

// Sets the printer's sheet to `length` by `width` tenths of a millimetre: legal
// paper for 8.5 x 14 inches either way round, otherwise a custom size.
void SETPAPERSIZE(print::PRINTINGDEVICE& device, int length, int width);

// Five two-character pieces of the first ten characters, sorted and joined.
QString SORT5(const QString& text);

// Shuffles `array` in place by Ceil(r x 50) + n exchanges of two random elements,
// drawn from the program's generator. Returns the array.
template <class Array>
Array& SHAKEARRAY(Array& array) {
  const auto n = static_cast<long long>(array.size());
  if (n == 0) return array;
  const long long count = static_cast<long long>(std::ceil(utilities::random01() * 50)) + n;
  auto pick = [n] {
    long long k = static_cast<long long>(std::ceil(utilities::random01() * double(n)));
    return k < 1 ? 1 : (k > n ? n : k);
  };
  for (long long c = 0; c < count; ++c) {
    const long long i = pick();
    const long long j = pick();
    using std::swap;
    swap(array[i - 1], array[j - 1]);
  }
  return array;
}

}  // namespace canvas

namespace canvas {
// The window's edit field OEDIT1 to OEDIT10 (a dynamic property of that name), or
// nothing for any other n or when the window has no such field.
QObject* GETFIELDOBJ(const QObject* window, int n);
}  // namespace canvas
