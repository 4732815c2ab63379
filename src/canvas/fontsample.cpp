/*
 * A small read-only pop-up showing a font sample, plus the font size helpers it is used with.
 * FONTSET reformats the whole sample from a face, a size and the mirrored text format, reading the
 * format again on each call.
 */
#include "canvas/fontsample.h"

#include <QVBoxLayout>

#include "canvas/textformatsink.h"
#include "gui/dialogunits.h"
#include "richedit/richedit20.h"

namespace canvas {

const QStringList& fontSizeTexts() {
  static const QStringList texts{"5",  "6",  "7",  "8",  "9",  "10", "11", "12", "13", "14", "15", "16", "17",
                                 "18", "20", "22", "24", "26", "28", "30", "32", "36", "40", "48", "60", "72"};
  return texts;
}

int sizeOfText(const QString& text) {
  const QString t = text.trimmed();
  qsizetype n = 0;
  while (n < t.size() && t.at(n).isDigit()) ++n;
  // Reads the leading digits after trimming: " 12pt" reads 12 and "pt" reads 0.
  return n == 0 ? 0 : t.left(n).toInt();  // a run too long for a whole number reads as 0 too
}

FONTSAMPLE::FONTSAMPLE(QWidget* owner) : QWidget(owner) {
  setObjectName(QStringLiteral("FontSample"));
  const gui::DialogUnits units(QStringLiteral("MS Shell Dlg"), 8);
  resize(units.size(138, 64));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  edit_ = new richedit::RICHEDIT20(this, 100);
  // The sample is read-only and never takes focus, so it cannot be edited.
  edit_->setReadOnly(true);
  edit_->setFocusPolicy(Qt::NoFocus);
  layout->addWidget(edit_);
  edit_->setPlainText(QStringLiteral("AaBbCc..."));
  const TextFormatSink* format = textFormatSink();
  // Without a text format the sample starts with an empty face.
  FONTSET(format ? format->SFACE : QString());
}

void FONTSAMPLE::FONTSET(const QString& face, int points) {
  // The whole text is selected so the selection format reaches every character.
  edit_->selectAll();
  richedit::CHARFORMAT f;
  f.mask = richedit::CFM_ALL;
  // The height is in twentieths of a point: 10 points gives 200, and 0 or less gives 240 (12
  // points).
  f.height = 20 * (points > 0 ? points : 12);
  f.face = face;
  f.effects = 0;
  f.colour = Qt::black;
  if (const TextFormatSink* format = textFormatSink()) {
    if (format->LBOLD) f.effects |= richedit::CFE_BOLD;
    if (format->LITALIC) f.effects |= richedit::CFE_ITALIC;
    if (format->LUNDERLINE) f.effects |= richedit::CFE_UNDERLINE;
    // Each channel is masked to 0-255, so a red of 256 reads as 0.
    f.colour = QColor(format->NRED & 255, format->NGREEN & 255, format->NBLUE & 255);
  }
  f.charSet = 1;
  edit_->setCharFormat(f, richedit::SCF_SELECTION | richedit::SCF_WORD);
}

}  // namespace canvas
