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
#include "printrun/printer.h"
#include "designers/common/addresslistlayout.h"

namespace designers {

class AddressListPrinter : public print::PRINTER {
 public:
  // Lists the first `count` addresses of `addresses` (fewer when it holds fewer).
  AddressListPrinter(const QString& jobName, print::PageDevice& device, const QString& title,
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
