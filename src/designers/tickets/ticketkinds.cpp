/*
 * Tells the three numbered kinds apart by form prefix, using a fixed table. From that kind it
 * builds the window caption and the form used to reopen the kind. It also turns a selection frame
 * on the page numberer into page inches for the status line.
 */
#include "designers/tickets/ticketkinds.h"

namespace designers::tickets {

std::optional<TicketKind> ticketKindOf(const QString& form) {
  // No prefix here is the start of another, so at most one entry can match.
  static const TicketKind kinds[] = {
      {"T88", 27626, "T881", "Ticket ", "OPENTICKETS"},
      {"T00", 27628, "T001", "Page Numberer ", "OPENPAGENUM"},
      {"TC0", 0, "TC01", "Coupon ", QString()},
  };
  const QString f = form.trimmed();
  if (f.isEmpty()) return std::nullopt;
  for (const TicketKind& k : kinds)
    if (f.startsWith(k.prefix)) return k;
  return std::nullopt;
}

std::optional<QString> ticketCaption(const QString& form, const QString& description, const QString& layout) {
  const auto kind = ticketKindOf(form);
  // Other forms of a kind, such as "T8810", are not the caption form, so the caption stays as it
  // was.
  if (!kind || form.trimmed() != kind->captionForm) return std::nullopt;
  return kind->captionWord + description.trimmed() + QStringLiteral("  -  ") + layout.trimmed();
}

QString reopenForm(const QString& closingForm, const QString& lastForm) {
  const auto kind = ticketKindOf(closingForm);
  if (!kind || kind->openCommand.isEmpty()) return {};
  const auto lastKind = ticketKindOf(lastForm);
  // The last opened form is used only when it has the same prefix; otherwise the closing window's
  // own form is used.
  if (lastKind && lastKind->prefix == kind->prefix) return lastForm.trimmed();
  return closingForm.trimmed();
}

namespace {
// "%6.3f" pads to six characters, and trimming drops the padding, so 1.5 gives "1.500".
QString inches(double v) { return QString::asprintf("%6.3f", v).trimmed(); }
}  // namespace

QString pagePositionText(const QRect& frame, int nendx, int ntopy) {
  if (nendx <= 0 || ntopy <= 0) return {};
  // The frame is measured 2 pixels in from each side. Example: NENDX 850, frame x 98 gives (98 +
  // 2) × 8.5 / 850 = 1.000.
  const double x = (frame.x() + 2) * 8.5 / nendx;
  // The y origin is moved from the bottom to the page top. Example: NTOPY 1100, frame y 98 gives
  // (1100 − 100) × 11 / 1100 = 10.000.
  const double y = (ntopy - (frame.y() + 2)) * 11.0 / ntopy;
  const double w = (frame.width() - 4) * 8.5 / nendx;
  const double h = (frame.height() - 4) * 11.0 / ntopy;
  return QStringLiteral("Position: ") + inches(x) + QStringLiteral(" , ") + inches(y) + QStringLiteral("  Size: ") +
         inches(w) + QStringLiteral(" , ") + inches(h);
}

}  // namespace designers::tickets
