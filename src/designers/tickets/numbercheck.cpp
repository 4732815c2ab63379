/*
 * Implements the numbered-run checks. The two refusal helpers show a message box; a refusal or a
 * Cancel keeps the dialog open.
 */
#include "designers/tickets/numbercheck.h"

#include <QRegularExpression>

#include "gui/ask.h"

namespace designers::tickets {

qint64 overflowLimit(const QString& start) {
  const int digits = zeroPaddedWidth(start);
  qint64 limit = 1;
  // Without padding the limit is 10^6 = 1,000,000. A padded width of 3 gives 1000.
  for (int i = 0; i < (digits > 0 ? digits : 6); ++i) limit *= 10;
  return limit;
}

bool validStartNumber(const QString& start) {
  // The `*` lets an empty or all-blank start pass.
  static const QRegularExpression digits(QStringLiteral("^[0-9]*$"));
  return digits.match(start.trimmed()).hasMatch();
}

bool refuseStartNumber(QWidget* parent, const QString& start) {
  if (validStartNumber(start)) return false;
  gui::messageBox(parent, QString::fromLatin1(kStartCaption), QString::fromLatin1(kStartText), gui::Icon::Warning);
  return true;
}

bool romanOutOfRange(qint64 start, int count) {
  // An empty run is never out of range. Example: start 3990 with count 12 ends at 4001, which is
  // past 3999.
  if (count < 1) return false;
  return start < 1 || start + count - 1 > 3999;
}

bool askRomanRange(QWidget* parent) {
  return gui::messageBox(parent, QString::fromLatin1(kRomanCaption), QString::fromLatin1(kRomanText),
                         gui::Icon::Error, gui::Buttons::OkCancel) == gui::Ok;
}

}  // namespace designers::tickets
