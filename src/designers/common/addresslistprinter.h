#pragma once
// AddressListPrinter: the printed list of the addresses a merge selection chose. Every
// page has a header line (date, the caller's title, time), two rows of column headings and
// a rule, then two lines per address, and its page number at the foot. One call of the
// page routine prints the whole list, beginning new pages itself; an address is never
// split over two pages.

#include <QFont>
#include <QString>
#include <QStringList>
#include <array>

#include "merge/mergesource.h"
#include "print/printer.h"

namespace designers {

// Where the list puts its texts, in 1/300 inch (turned into device pixels with the
// printer's resolution, across and down).
struct AddressListLayout {
  int headerTop = 70;       // header line below the top of the printable area
  int titleCentre = 1200;   // the title and the page number are centred here
  int timeLeft = 1900;
  int headingStep = 100;    // header line to the first heading row
  int lineStep = 50;        // between the two rows of headings, and of an address
  int ruleStep = 40;        // second heading row to the rule
  int addressStep = 120;    // rule (or the address before) to an address's first line
  int footerBand = 100;     // an address's last line stays this far above the bottom
  int footerBottom = 50;    // the page number this far above the bottom
  std::array<int, 5> firstColumns{50, 300, 750, 1200, 1800};
  std::array<int, 5> secondColumns{50, 700, 1000, 1200, 1500};
};

class AddressListPrinter : public print::PRINTER {
 public:
  // Lists the first `count` addresses of `addresses` (fewer when it holds fewer).
  AddressListPrinter(const QString& jobName, print::PRINTINGDEVICE& device, const QString& title,
                     const merge::MergeSource& addresses, int count, AddressListLayout layout = {});

  // The ten texts of one line pair: TYPE, LASTNAME, FIRSTNAME, COMPANY, ADDRESS1 | ADDRESS2,
  // CITY, STATE, ZIP, PHONE, each trimmed.
  static QStringList GETMERGEREC(const merge::MergeRecord& record);
  // Addresses printed by the last job.
  int listed() const { return listed_; }

 protected:
  bool PRINTEREXPOSE(int page) override;

 private:
  void PRINTC(const QString& text, int x, int top, const QFont& font, bool bold = false);
  void PRINTL(const QString& text, int x, int top, const QFont& font, bool bold = false);
  void header(int page, int& y);
  QString rule(const QFont& font);
  int ux(int n) const;
  int uy(int n) const;

  QString title_;
  const merge::MergeSource& addresses_;
  int count_;
  AddressListLayout layout_;
  double unitX_ = 1, unitY_ = 1;
  int listed_ = 0;
};

}  // namespace designers
