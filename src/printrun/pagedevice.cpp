/*
 * Maps the job's numeric orientation and its paper sizes onto the Qt paged device that the pages
 * are painted on.
 */
#include "printrun/pagedevice.h"

#include <QPageSize>
#include <QPagedPaintDevice>

namespace print {

// Landscape reads as 2; every other orientation reads as 1.
int PageDevice::ORIENTATION() const { return pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1; }

void PageDevice::ORIENTATION(int orientation) {
  // Every value other than 2 sets portrait.
  pages().setPageOrientation(orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
}

void PageDevice::setPaper(draw::TenthsMm length, draw::TenthsMm width) {
  const double w = draw::Inches::fromTenthsMm(width).value();
  const double l = draw::Inches::fromTenthsMm(length).value();
  // A paper with a side that is not positive leaves the page size unchanged.
  if (w <= 0 || l <= 0) return;
  // Width comes before length; ExactMatch keeps the custom size from being snapped to a standard
  // one.
  pages().setPageSize(QPageSize(QSizeF(w, l), QPageSize::Inch, QString(), QPageSize::ExactMatch));
}

QPageLayout PageDevice::pageLayout() const { return pages().pageLayout(); }

void PageDevice::setPageSize(const QPageSize& size) { pages().setPageSize(size); }

draw::Dpi PageDevice::resolution() const {
  return {double(pages().logicalDpiX()), double(pages().logicalDpiY())};
}

bool PageDevice::newPage() { return pages().newPage(); }

void setPaperSize(PageDevice& device, int length, int width) {
  // 2159 x 3556 tenths of a millimetre is 215.9 x 355.6 mm, so either orientation gets the named
  // Legal size.
  if ((length == 2159 && width == 3556) || (length == 3556 && width == 2159)) {
    device.setPageSize(QPageSize(QPageSize::Legal));
    return;
  }
  // Tenths are divided down to millimetres: length 2794 and width 2159 give 215.9 x 279.4 mm.
  device.setPageSize(QPageSize(QSizeF(width / 10.0, length / 10.0), QPageSize::Millimeter));
}

}  // namespace print
