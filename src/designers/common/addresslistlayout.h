#pragma once

#include <array>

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

}  // namespace designers
