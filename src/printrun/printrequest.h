#pragma once
// The print request every print dialog hands back to its designer.

namespace printing {

class PrintOwner;

struct PrintRequest {
  int NFORM = 0;   // side or format choice
  int NCARDS = 0;  // quantity asked for
  int NSADJ = 0;   // scale adjustment, percent
  int NHADJ = 0;   // horizontal shift, 1/32 inch, positive right
  int NVADJ = 0;   // vertical shift, 1/32 inch, positive up

  // Every print dialog starts from the owner's count and the form's kept adjustment
  // (format-array entries 30, 28 and 29).
  void takeFrom(const PrintOwner& owner);
};

}  // namespace printing
