#pragma once
// The bingo card as an object kind of the designer: descriptor kind letter "B", the numbers
// font in characters 1-51, the object text the free-spot file and the header font on two
// lines. On the canvas it is a BCONTROL showing its sample card; in each printed copy it
// draws the board its copy took from the pool.

#include <memory>

#include "designers/bingo/bcontrol.h"
#include "designers/common/designer.h"
#include "designers/common/slotcontrol.h"

namespace bingo {
class BingoSet;
}

namespace designers {

class CardBoards;
class DESIGNER;

inline constexpr char BingoCardLetter = 'B';
inline constexpr int BingoCardIdBase = 5000;

class BingoCardObject : public SlotControl {
 public:
  // `boards` (may be null) gives the boards of a print run.
  BingoCardObject(BCONTROL* control, int canvasHeight, const CardBoards* boards);
  BCONTROL* card() const { return qobject_cast<BCONTROL*>(control()); }

  // layouts::LoadedObject: the loader's finishing of a card. The free spot keeps the name
  // it is given even when this workstation lacks the picture, so a save never loses it;
  // the card then shows "freespot.bmp" instead.
  void SETFREE(const QString& name) override;
  void SETHFONT(const QString& fontSpec, const QString& alignment) override;
  // Stored as the slot's object text: the free-spot file and the header font, each trimmed.
  std::optional<QString> objectText() const override;
  // The free-spot picture's name as the layout keeps it.
  const QString& freeSpotName() const { return freeSpot_; }
  void takeText(const QString& text) override;

  QString menuClass() const override { return QStringLiteral("BMENU"); }
  // Drawn on the canvas with its sample board (3 pixels short of its top edge, as it always
  // stood there); in a printed copy with the board that copy took for it.
  void render(QPainter& dc, const layouts::Descriptor& d, const CopyContext& copy) const override;

 private:
  const CardBoards* boards_;
  QString freeSpot_;
};

// What a kind registers for the letter "B" (before it opens): cards show through `set` and
// print with the boards of `boards`; both must outlive the designer.
ObjectFactory bingoCardFactory(const bingo::BingoSet& set, const CardBoards* boards);

// The descriptor of a new card at (x, y), 277 x 332 pixels, and its object text.
layouts::Descriptor newBingoCardDescriptor(int x, int y);
QString newBingoCardText();

}  // namespace designers
