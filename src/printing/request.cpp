/*
 * Holds helpers the print dialogs share: reading and padding a count, framing a dialog, refusing a
 * missing printer or a count below one, and running the adjustment dialog. The adjustment dialog's
 * OK result goes back into the request and, when saving was ticked, into the owner's format
 * entries.
 */
#include "printing/request.h"
#include "print/printingdevice.h"

#include <QDialog>
#include <QRegularExpression>

#include "gui/dialogunits.h"

#include "gui/ask.h"
#include "printrun/printowner.h"
#include "printing/printabort.h"
#include "printing/printadjust.h"

namespace printing {

int leadingWhole(const QString& text) {
  static const QRegularExpression number(QStringLiteral("^\\s*([-+]?\\d+)"));
  const QRegularExpressionMatch m = number.match(text);
  if (!m.hasMatch()) return 0;
  bool ok = false;
  const qlonglong v = m.captured(1).toLongLong(&ok);
  if (!ok) return 0;
  // E.g. " 12abc" gives 12, "abc" gives 0, and "99999999999" is clamped to INT_MAX; digits past
  // long long fail toLongLong and give 0.
  return int(std::clamp<qlonglong>(v, INT_MIN, INT_MAX));
}

QString picture(int n, int width) { return QString::number(n).rightJustified(width, QLatin1Char(' ')); }

void RUNADJUSTMENTS(QWidget* parent, PrintRequest& request, PrintOwner& owner) {
  PRINTADJUST dialog(parent, request, owner);
  gui::asker().dialog(dialog);
  if (dialog.RESULT() != 1) return;
  request.NSADJ = dialog.NADJS;
  request.NHADJ = dialog.NADJH;
  request.NVADJ = dialog.NADJV;
  if (dialog.LUPDT) {
    // Entries 30, 28 and 29 take the scale, horizontal and vertical values before UPFORMAT runs
    // the layout update.
    owner.setFormatEntry(30, request.NSADJ);
    owner.setFormatEntry(28, request.NHADJ);
    owner.setFormatEntry(29, request.NVADJ);
    owner.UPFORMAT();
  }
}

void frameDialog(QDialog* d, const char* name, const char* title, int w, int h, gui::DialogUnits& du) {
  d->setObjectName(QString::fromLatin1(name));
  d->setWindowTitle(QString::fromLatin1(title));
  d->setModal(true);
  d->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  d->setFont(du.font());
  d->setFixedSize(du.size(w, h));
}

bool refuseWithoutPrinter(QWidget* parent, const DialogDevice& device) {
  if (device->ISVALID()) return false;
  gui::messageBox(parent, QString::fromLatin1(kNoPrinterCaption), QString::fromLatin1(kNoPrinterText),
                  gui::Icon::Error);
  return true;
}

bool refuseCountBelowOne(QWidget* parent, int count) {
  if (count >= 1) return false;
  gui::messageBox(parent, QString::fromLatin1(kCountCaption), QString::fromLatin1(kCountText), gui::Icon::Warning);
  return true;
}

}  // namespace printing
