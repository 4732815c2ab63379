#pragma once
// BINGO: the bingo card designer. The designer window with the bingo words, the bingo card
// beside the pictures and texts (its commands, its canvas menu item and its card menu), the
// layout's bingo set, its own placement of new objects within the canvas's margins, the
// edge band on the canvas, and a print run in which every printed card takes its own board
// from the working pool.

#include <QSize>

#include "bingo/bingoset.h"
#include "designers/bingo/cardboards.h"
#include "designers/common/designer.h"

class QPainter;

namespace designers {

class BingoCardObject;

class BINGO : public Designer {
  Q_OBJECT
 public:
  BINGO(shell::STANDARDSHELLWINDOW* owner, const QString& openParameter);
  ~BINGO() override;

  // The layout's bingo set: the name saved with the layout and the entries the cards show.
  const bingo::BingoSet& set() const { return set_; }
  QString CSETN() const { return set_.CSETN; }

  // ---- bingo cards ----------------------------------------------------------------------------
  // A new card, 277 x 332, at the insertion point within the canvas's margins, brought to
  // the front; the layout counts as changed even when every slot is in use.
  void ADDBINGOFIELD();
  // The selected card's numbers font, header font and free-spot picture.
  void SETFONT();
  void SETHEADERFONT();
  void FREEIMAGE();

  // ---- loading: the layout's set comes before its cards ----------------------------------------
  void CSETN(const QString& name) { DOC.XTRA = name; }
  void GETSETS();

  bool answers(const QString& name) const override;
  bool perform(const QString& name) override;

  // ---- printing -------------------------------------------------------------------------------
  // The number of bingo-card objects of the layout.
  int GETNUMBOARDS_() const;
  std::optional<printing::PrintRequest> printDialog(printing::PrintOwner& owner,
                                                    print::PRINTINGDEVICE& device) override;
  // Every copy takes its boards from the pool the print dialog opened; a job a sheet.
  std::unique_ptr<CopySource> copySource(const printing::PrintRequest& request) override;
  void printRunEnded() override;
  LayoutDrawing layoutDrawing() const override;

  QPoint newFieldPlace() const override { return place(50, 50); }

  // The canvas menu's "Add &bingo card", which the kind adds to the menu when it is registered.
  static constexpr int kAddBingoCard = 24590;

 protected:
  QList<int> canvasMenuItems() const override { return {kAddBingoCard}; }
  QString helpChapter() const override { return QStringLiteral("Designing bingo cards"); }
  void paintGuide(QPainter& dc) override;
  bool canvasPaintable() const override { return copyWidth() != 0; }
  std::optional<QString> layoutCaption(bool withDescription) const override;
  void objectsRebuilt() override { rebuilt_ = true; }
  QPoint newImagePlace() const override { return place(50, 50); }
  QPoint newTextPlace() const override { return place(50, 50); }

 private:
  // Where a new object w x h goes (stored X and Y): at the insertion point, 26 pixels clear
  // of the right and top edges and at least 22 from the left and bottom ones.
  QPoint place(int w, int h) const;
  // Says why the cards cannot show the loaded set, when they cannot.
  void tellSetFault();
  // The selected card's object and slot; none (slot 0) when the selection is no card in a slot.
  // The slot of the selected card while it is shown; 0 otherwise.
  int selectedCard() const;

  bingo::BingoSet set_;
  CardBoards boards_{set_};
  mutable bool rebuilt_ = false;  // the caption names the rebuilt layout
  QString toldFault_;  // said once, not again at each load
};

// Makes the bingo designer known to the shell (its Selection item enables).
void registerBingo();

// The picture beside the Selection menu.
void drawBingoPreview(QPainter& p, QSize size);

}  // namespace designers
