#include "designers/common/addresslistprinter.h"

#include <QDateTime>
#include <QFontMetricsF>
#include <QLocale>
#include <algorithm>
#include <cmath>

#include "layouts/descriptor.h"

namespace designers {

namespace {

const std::array<const char*, 5> kFirstHeadings{"Code", "Last Name", "First Name", "Company", "Address 1"};
const std::array<const char*, 5> kSecondHeadings{"Address 2", "City", "State", "Zip", "Phone"};
const std::array<const char*, 10> kListFields{"TYPE",     "LASTNAME", "FIRSTNAME", "COMPANY", "ADDRESS1",
                                              "ADDRESS2", "CITY",     "STATE",     "ZIP",     "PHONE"};

}  // namespace

AddressListPrinter::AddressListPrinter(const QString& jobName, print::PageDevice& device, const QString& title,
                                       const merge::MergeSource& addresses, int count, AddressListLayout layout)
    : PRINTER(jobName, device), title_(title), addresses_(addresses),
      count_(std::clamp(count, 0, addresses.count())), layout_(layout) {
  // Across at the horizontal resolution, down at the vertical.
  const draw::Dpi dpi = resolution();
  unitX_ = dpi.x / 300.0;
  unitY_ = dpi.y / 300.0;
  // The list is one document: the device repeats nothing.
  printsEveryCopy();
}

QStringList AddressListPrinter::GETMERGEREC(const merge::MergeRecord& record) {
  QStringList out;
  for (const char* f : kListFields) out << record.value(QString::fromLatin1(f)).trimmed();
  return out;
}

int AddressListPrinter::ux(int n) const { return int(std::trunc(n * unitX_)); }
int AddressListPrinter::uy(int n) const { return int(std::trunc(n * unitY_)); }

// `top` is the top of the text, measured down from the top of the printable area.
void AddressListPrinter::PRINTL(const QString& text, int x, int top, const QFont& font, bool bold) {
  QFont f = font;
  f.setBold(bold);
  QPainter* p = HANDLE();
  p->setFont(f);
  p->drawText(QPointF(x, top + QFontMetricsF(f, p->device()).ascent()), text);
}

void AddressListPrinter::PRINTC(const QString& text, int x, int top, const QFont& font, bool bold) {
  QFont f = font;
  f.setBold(bold);
  const int half = int(QFontMetricsF(f, HANDLE()->device()).horizontalAdvance(text) / 2);
  PRINTL(text, x - half, top, font, bold);
}

// The rule under the headings: as many underscores as stand within the printable width.
QString AddressListPrinter::rule(const QFont& font) {
  const double each = QFontMetricsF(font, HANDLE()->device()).horizontalAdvance(QLatin1Char('_'));
  const int fit = each > 0 ? int(HORZRES() / each) : 0;
  return QString(std::clamp(fit, 0, 150), QLatin1Char('_'));
}

bool AddressListPrinter::PRINTEREXPOSE(int page) {
  listed_ = 0;
  QPainter* p = HANDLE();
  p->setPen(Qt::black);
  const int V = VERTRES();
  // Positions below are measured up from the bottom of the printable area; a text stands
  // with its top at V - y.
  const QFont headerFont(QStringLiteral("Arial"), 10);
  const QFont rowFont(QStringLiteral("Arial"), 8);
  const auto& L = layout_;
  for (int i = 1; i <= count_;) {
    const int y0 = V - uy(L.headerTop);
    const QDateTime now = QDateTime::currentDateTime();
    PRINTL(QStringLiteral("Date: ") + now.date().toString(layouts::fourDigitDateFormat(QLocale())), 0, V - y0,
           headerFont);
    PRINTC(title_, ux(L.titleCentre), V - y0, headerFont, true);
    PRINTL(QStringLiteral("Time: ") + now.time().toString(QStringLiteral("HH:mm:ss")), ux(L.timeLeft), V - y0,
           headerFont);
    const int y1 = y0 - uy(L.headingStep);
    const int y2 = y1 - uy(L.lineStep);
    for (int c = 0; c < 5; ++c) {
      PRINTL(QString::fromLatin1(kFirstHeadings[c]), ux(L.firstColumns[c]), V - y1, rowFont, true);
      PRINTL(QString::fromLatin1(kSecondHeadings[c]), ux(L.secondColumns[c]), V - y2, rowFont, true);
    }
    int y = y2 - uy(L.ruleStep);
    const int before = listed_;
    PRINTL(rule(headerFont), 0, V - y, headerFont);
    // An address prints only while both its lines stay above the footer band.
    while (i <= count_ && y - uy(L.addressStep) - uy(L.lineStep) >= uy(L.footerBand)) {
      const QStringList r = GETMERGEREC(addresses_.record(i - 1));
      y -= uy(L.addressStep);
      for (int c = 0; c < 5; ++c) PRINTL(r.at(c), ux(L.firstColumns[c]), V - y, rowFont, true);
      y -= uy(L.lineStep);
      for (int c = 0; c < 5; ++c) PRINTL(r.at(5 + c), ux(L.secondColumns[c]), V - y, rowFont, true);
      ++i;
      ++listed_;
      if (aborted()) return false;
    }
    PRINTC(QStringLiteral("Page ") + QString::number(page), ux(L.titleCentre), V - uy(L.footerBottom), headerFont);
    if (i > count_) break;
    // A page too short for even one address ends the list rather than loop.
    if (listed_ == before || aborted() || !NEWPAGE()) return false;
    ++page;
  }
  return false;
}

}  // namespace designers
