#pragma once
// BKPRINTER: the printer of one bookmark print job. Every sheet holds as many copies as
// the form places (the inset slot rule of the N-up printer), each a fresh recording of the
// designer's layout.

#include <QString>
#include <memory>

#include "draw/recording.h"
#include "printing/nupprinter.h"

namespace printing {
class PRINTOWNER;
}

namespace designers {

// What the printer needs of the designer window besides its print owner: a fresh
// recording of one copy of the layout (none when it could not be made).
class LAYOUTRECORDER {
 public:
  virtual ~LAYOUTRECORDER() = default;
  virtual std::unique_ptr<draw::RECORDING> METAGET() = 0;
};

class BKPRINTER : public printing::NUPPRINTER {
 public:
  // The owner's NCARDS copies on the owner's form, scaled by `scale` and moved by `h`
  // (right) and `v` (up) inches; `nform` below 2 counts as 1.
  BKPRINTER(const QString& jobName, print::PRINTINGDEVICE& device, printing::PRINTOWNER& owner,
            LAYOUTRECORDER& layout, double scale, int nform, double h, double v);

 protected:
  std::unique_ptr<draw::RECORDING> METAGET() override;

 private:
  LAYOUTRECORDER& layout_;
};

}  // namespace designers
