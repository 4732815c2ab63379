#pragma once
// The bingo card as an object kind of the designer: descriptor kind letter "B", the numbers
// font in characters 1-51, the object text the free-spot file and the header font on two
// lines. On the canvas it is a BCONTROL showing its sample card; in each printed copy it is
// drawn from its slot with the board its copy took from the pool.

#include <functional>
#include <memory>

#include "designers/bingo/bcontrol.h"
#include "designers/bingo/print/cardslot.h"
#include "designers/common/designer.h"
#include "designers/common/slotcontrol.h"
#include "layouts/loadsteps.h"

namespace bingo {
class BingoSet;
}

namespace designers {

class Designer;

inline constexpr int BingoCardIdBase = 5000;

class BingoCardObject : public SlotControl {
 public:
  BingoCardObject(BCONTROL* control, int canvasHeight);
  BCONTROL* card() const { return card_.data(); }

  // The finishing of a loaded card. The free spot keeps the name it is given even when
  // this workstation lacks the picture, so a save never loses it; the card then shows
  // "freespot.bmp" instead.
  void SETFREE(const QString& name);
  void SETHFONT(const QString& fontSpec, const QString& alignment);
  // The free-spot picture's name as the layout keeps it.
  const QString& freeSpotName() const { return freeSpot_; }
  void takeText(const QString& text) override;
  void load(const layouts::Slot& card) override;

  QString menuClass() const override { return QStringLiteral("BMENU"); }
  // The numbers font of the descriptor, the free spot and header font of the text.
  void showSlot(const layouts::Slot& slot) override;

 private:
  QPointer<BCONTROL> card_;
  QString freeSpot_;
};

// What a kind registers for the letter "B" (before it opens): cards show through `set`,
// which must outlive the designer.
ObjectFactory bingoCardFactory(const bingo::BingoSet& set);

// The loading steps of the letter "B": the cards are made after the text blocks, each
// finished from the free-spot and header-font lines of its text.
layouts::LoadSteps bingoCardLoading();

// The sample boards of the cards `designer` shows.
SampleBoards designerSamples(const Designer& designer);

// The descriptor of a new card at (x, y), 277 x 332 pixels, and its object text.
layouts::Descriptor newBingoCardDescriptor(int x, int y);
QString newBingoCardText();

// Registers the card's own menu, which its right click opens.
void registerBingoCardMenu();

}  // namespace designers
