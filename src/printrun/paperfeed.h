#pragma once

namespace designers {

// The sheet a form prints on and the preferences that say how it is fed.
struct PaperFeed {
  bool landscape = false;
  double FWID = 0;         // sheet width, inches
  double FHIG = 0;         // sheet height, inches
  bool LPSETSIZ = false;   // set the printer's paper to the sheet
  bool LRITEDGE = true;    // landscape: the right edge exits first
  bool LPMFEDGE = true;    // manual feed: edge justified (else centred)
};

}  // namespace designers
