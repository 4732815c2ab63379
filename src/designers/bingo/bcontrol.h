#pragma once
// BCONTROL: the bingo card control on a design canvas. It shows the card's sample board
// through the loaded bingo set, stretched over its whole client area.

#include <QWidget>

#include "bingo/bingocard.h"

namespace bingo {
class BingoSet;
}

namespace designers {

class BCONTROL : public QWidget {
  Q_OBJECT
 public:
  // A card on `canvas` with the window id given; its sample board is drawn from `set`,
  // which must outlive the control.
  BCONTROL(QWidget* canvas, int id, const bingo::BingoSet& set);

  bingo::BingoCard& card() { return card_; }
  const bingo::BingoCard& card() const { return card_; }
  const bingo::BingoSet& set() const { return set_; }
  int id() const { return id_; }

  // The card's look changes: the numbers font, the header font, the free spot. Each
  // repaints the control; the numbers stay.
  void SETFONT(const layouts::FontSpec& spec);
  void SETHFONT(const layouts::FontSpec& spec);
  bool SETFREE(const QString& name);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const bingo::BingoSet& set_;
  bingo::BingoCard card_;
  int id_;
};

}  // namespace designers
