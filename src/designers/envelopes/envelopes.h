#pragma once
// ENVELOPES: the envelope designer. The designer window with the envelope's words and its
// print dialog; it paints no guide on its canvas and prints by the inset slot rule.

#include "designers/common/designer.h"

namespace designers {

class ENVELOPES : public DESIGNER {
  Q_OBJECT
 public:
  ENVELOPES(shell::STANDARDSHELLWINDOW* owner, const QString& openParameter);
  static Words envelopeWords();

  std::optional<printing::PRINTREQUEST> printDialog(printing::PRINTOWNER& owner,
                                                    print::PRINTINGDEVICE& device) override;
};

// Makes the envelope designer known to the shell (its Selection item enables).
void registerEnvelopes();

}  // namespace designers
