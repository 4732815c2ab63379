#pragma once
// A shell with the ticket designer registered, in a data folder of its own: the forms
// table holds the raffle ticket forms, the page numberer, the coupons and a four-up
// test form, with the geometry the program installs for them.

#include <QTest>

#include "designers/tickets/tickets.h"
#include "layouts/formats.h"
#include "shell/shellmenu.h"
#include "support/formstable.h"
#include "support/kindshell.h"

#include "support/qstringprint.h"

struct TicketForm {
  QString FOID, FODE, FORI;
  double FHIG, FWID, SUBH, SUBW;
  int NSUB;
  std::vector<std::pair<double, double>> copies;
  int SWID, SHIG;
};

inline const std::vector<TicketForm>& ticketForms() {
  static const std::vector<TicketForm> forms{
      {"T881", "Raffle tickets 5.5 x 2.125 in, 8 a sheet", "L", 8.5, 11, 2.125, 5.5, 8,
       {{0, 0}, {5.5, 0}, {0, 2.125}, {5.5, 2.125}, {0, 4.25}, {5.5, 4.25}, {0, 6.375}, {5.5, 6.375}}, 528, 204},
      {"T808", "Raffle tickets 5.5 x 2.125, 16 on 11x17", "P", 17, 11, 2.125, 5.5, 8,
       {{0, 0}, {5.5, 0}, {0, 2.125}, {5.5, 2.125}, {0, 4.25}, {5.5, 4.25}, {0, 6.375}, {5.5, 6.375}}, 528, 204},
      // Four tickets a letter page, one above the other, for counting pages.
      {"T884", "Tickets 5 x 2 in, 4 a sheet", "P", 11, 8.5, 2, 5, 4,
       {{1.5, 1}, {1.5, 3.5}, {1.5, 6}, {1.5, 8.5}}, 480, 192},
      {"T001", "Numbered page 8.5 x 11 in", "P", 11, 8.5, 11, 8.5, 1, {{0, 0}}, 612, 792},
      {"TC01", "Coupons 4.25 x 2.75 in, 8 to a sheet", "P", 11, 8.5, 2.75, 4.25, 8,
       {{0, 0}, {4.25, 0}, {0, 2.75}, {4.25, 2.75}, {0, 5.5}, {4.25, 5.5}, {0, 8.25}, {4.25, 8.25}}, 408, 264},
  };
  return forms;
}

inline bool writeTicketForms(const QString& path) {
  std::vector<formstable::Form> rows;
  for (const TicketForm& f : ticketForms())
    rows.push_back({.FOID = f.FOID, .FODE = f.FODE, .FORI = f.FORI, .FSID = "S", .FHIG = f.FHIG, .FWID = f.FWID,
                    .SUBH = f.SUBH, .SUBW = f.SUBW, .NSUB = f.NSUB, .SCAL = 3.13, .XDEV = 0, .YDEV = 0, .SDEV = 0,
                    .SHIG = f.SHIG, .SWID = f.SWID, .copies = f.copies});
  return formstable::write(path, rows);
}

class TicketShell : public KindShell {
 protected:
  static constexpr int kRaffleItem = 27626;
  static constexpr int kPageItem = 27628;

  void SetUp() override {
    useKind("TICKETS", designers::registerTickets);
    startShell(writeTicketForms, QSize(1100, 950));
  }

  // Selection > `item`, then New (or Open `layout`) on `form`.
  designers::TICKETS* open(int item, const QString& form, const QString& layout = {}) {
    choose(layout.isEmpty() ? "PUSHBUTTON5" : "PUSHBUTTON1", layout, form);
    shell->MENU()->item(item)->trigger();
    settle();
    return newest();
  }
  designers::TICKETS* newest() const { return newestOf<designers::TICKETS>(); }
};
