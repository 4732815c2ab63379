#pragma once
// The caption-less pop-up that shows "AaBbCc..." in a face and size, with the bold,
// italic, underline and colour of the program's mirrored text format. The shell's
// font boxes show it while the user browses their lists.

#include <QStringList>
#include <QWidget>

namespace richedit {
class RICHEDIT20;
}

namespace canvas {

// The sizes the font lists offer: "5" to "18", then "20" ... "72" (26 texts).
const QStringList& fontSizeTexts();
// A size text read as a number: its leading digits after blanks; 0 when it has none.
int sizeOfText(const QString& text);

class FONTSAMPLE : public QWidget {
  Q_OBJECT
 public:
  // A child of `owner`, sized 138 x 64 dialog units, formatted with the text format's face.
  explicit FONTSAMPLE(QWidget* owner = nullptr);
  // Formats the whole sample: `face` at `points` (12 when 0 or less), effects and colour
  // from the mirrored text format (none, black, when there is no text format).
  void FONTSET(const QString& face, int points = 0);
  richedit::RICHEDIT20* sample() const { return edit_; }

 private:
  richedit::RICHEDIT20* edit_ = nullptr;
};

}  // namespace canvas
