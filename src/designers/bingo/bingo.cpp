#include "designers/bingo/bingo.h"

#include <QPainter>
#include <cmath>
#include <utility>

#include "canvas/contextmenu.h"
#include "canvas/fonts.h"
#include "designers/bingo/bcontrol.h"
#include "designers/bingo/bingocardobject.h"
#include "designers/bingo/biprintdlg.h"
#include "designers/bingo/dlgbimages.h"
#include "designers/bingo/print/bingoprint.h"
#include "designers/bingo/print/boardcopies.h"
#include "designers/common/edgeband.h"
#include "designers/common/kindregistration.h"
#include "printrun/printcommand.h"
#include "printrun/printrule.h"
#include "gui/ask.h"
#include "gui/commands.h"
#include "layouts/preferences.h"
#include "print/printingdevice.h"
#include "printrun/printowner.h"
#include "printrun/placement.h"
#include "shell/standardshellwindow.h"

namespace designers {

namespace {
constexpr int kCardWidth = 277, kCardHeight = 332;
}  // namespace

BINGO::BINGO(shell::STANDARDSHELLWINDOW* owner, const QString& openParameter)
    : Designer(owner, openParameter, bingoWords) {
  // Cards of a new layout, and the columns a layout's own set lacks, show the standard set.
  set_.CSETN = bingo::BingoSet::Standard;
  DOC.XTRA = set_.CSETN;
  set_.GETSETS();
  tellSetFault();
  // An open parameter whose digit is past the recent selections loads the layout of this name.
  DOC.CLAYOUT = QStringLiteral("Default");
  registerObjectKind(BingoCardLetter, bingoCardFactory(set_));
  open();
}

BINGO::~BINGO() {
  // The cards draw through the set: they go before it does.
  dropEditors();
}

void BINGO::GETSETS() {
  set_.LOADLAYOUTSET(DOC.XTRA.value_or(QString()));
  // The layout keeps the set's name as the set took it.
  DOC.XTRA = set_.CSETN;
  if (!set_.missingSetNotice().isEmpty())
    gui::messageBox(owner(), QStringLiteral("Bingo set missing"), set_.missingSetNotice(), gui::Icon::Warning);
  tellSetFault();
}

void BINGO::tellSetFault() {
  // A table that would not open has had the engine's report already.
  if (set_.fault().isEmpty() || set_.tableMissing() || set_.fault() == toldFault_) return;
  toldFault_ = set_.fault();
  gui::messageBox(owner(), QStringLiteral("Bingo set unreadable"),
                  set_.fault() + QStringLiteral(". The cards cannot show their numbers, and nothing is printed "
                                                "until the set can be read."),
                  gui::Icon::Warning);
}

// ---- placement and cards ----------------------------------------------------------------------

QPoint BINGO::place(int w, int h) const {
  return newObjectPlace({{26 + w, 26 + h}, {26 + w, 26 + h}, {22, 22}, {22, 22}});
}

void BINGO::ADDBINGOFIELD() {
  const QPoint at = place(kCardWidth, kCardHeight);
  if (QWidget* card = ADDOBJECT(layouts::Descriptor::newBingoCard(at.x(), at.y()), layouts::newBingoCardText())) {
    OSELEDIT = card;
    // In front of every other object; the selection stays on the new card.
    MOVETOFRONT();
  }
  DOC.MARKCHANGED();
}

int BINGO::selectedCard() const { return OSELEDIT.kind() == BingoCardLetter ? OSELEDIT.shownSlot() : 0; }

void BINGO::SETFONT() {
  const int n = selectedCard();
  if (n == 0) return;
  // A cancelled font dialog gives back the font it was given: still a change.
  DOC.SETFONT(n, canvas::FONTSELECT(DOC.ALAYOUT[n].descriptor.font(), this));
}

void BINGO::SETHEADERFONT() {
  const int n = selectedCard();
  if (n == 0) return;
  layouts::BingoText text = layouts::readBingoText(DOC.ALAYOUT[n].text);
  const layouts::FontSpec given = layouts::FontSpec::fromText(text.headerFont);
  const layouts::FontSpec chosen = canvas::FONTSELECT(given, this);
  if (chosen == given) {
    DOC.MARKCHANGED();  // the stored text stays as it was written
    return;
  }
  text.headerFont = chosen.text();
  DOC.SETTEXT(n, layouts::writeBingoText(text));
}

void BINGO::FREEIMAGE() {
  int n = selectedCard();
  const QString current = n ? layouts::readBingoText(DOC.ALAYOUT[n].text).freeSpot : QString();
  bool selected = false;
  QString chosen;
  {
    DLGBIMAGES dialog(this, current);
    selected = gui::asker().dialog(dialog) == 1 && dialog.RESULT() == 1;
    chosen = dialog.CFILE.trimmed();
  }
  n = selectedCard();
  if (n == 0) return;
  // No picture chosen: the card and its text stay as they were.
  if (!selected || chosen.isEmpty()) {
    DOC.MARKCHANGED();
    return;
  }
  layouts::BingoText text = layouts::readBingoText(DOC.ALAYOUT[n].text);
  text.freeSpot = chosen;
  DOC.SETTEXT(n, layouts::writeBingoText(text));
}

// ---- the canvas -----------------------------------------------------------------------------------

void BINGO::paintGuide(QPainter& dc) {
  // Rounded to the nearest whole pixel.
  const double band = edgeBandWidth(NENDX(), DOC.SUBW());
  paintEdgeBand(dc, NENDX(), NTOPY(), int(std::round(band)));
}

std::optional<QString> BINGO::layoutCaption(bool withDescription) const {
  const bool rebuilt = std::exchange(rebuilt_, false);
  if (!withDescription || !rebuilt) return Designer::layoutCaption(withDescription);
  // After a rebuild the caption has always read "Bingo" alone before the form.
  return QStringLiteral("Bingo ") + DOC.APRINTS[layouts::FormatArray::FODE].toString().trimmed() +
         QStringLiteral("  -  ") + DOC.CLAYOUT.trimmed();
}

// ---- printing -------------------------------------------------------------------------------------

int BINGO::GETNUMBOARDS_() const { return CardBoards::GETNUMBOARDS(DOC.ALAYOUT); }

std::optional<printing::PrintRequest> BINGO::printDialog(printing::PrintOwner& owner, print::PRINTINGDEVICE& device) {
  const int perSheet = printing::copiesPerSheet(printing::entryNumber(owner, 26));
  printing::PrintRequest request;
  {
    BIPRINTDLG dialog(owner, &device, GETNUMBOARDS_());
    // Print checks the set and the boards and, once they suffice, holds the working pool
    // for the run, so no other print can take the same boards meanwhile.
    dialog.checkBoards = [this, perSheet](int copies, QWidget* parent) {
      return boards_.begin(DOC.ALAYOUT, copies, perSheet, parent);
    };
    if (gui::asker().dialog(dialog) != 1 || dialog.RESULT() != 1) {
      boards_.end();
      return std::nullopt;
    }
    request = dialog;
  }
  if (request.NCARDS <= 0 || !boards_.running()) {
    boards_.end();
    return std::nullopt;
  }
  return request;
}

std::unique_ptr<CopySource> BINGO::copySource(const printing::PrintRequest& request) {
  return std::make_unique<BoardCopies>(boards_, DOC.ALAYOUT, request.NCARDS, this);
}

void BINGO::printRunEnded() { boards_.end(); }

// ---- commands -------------------------------------------------------------------------------------

namespace {
const gui::CommandTable<BINGO>& commands() {
  static const gui::CommandTable<BINGO> t{
      {"ADDBINGOFIELD", &BINGO::ADDBINGOFIELD}, {"SETFONT", &BINGO::SETFONT},
      {"SETHEADERFONT", &BINGO::SETHEADERFONT}, {"FREEIMAGE", &BINGO::FREEIMAGE},
  };
  return t;
}
}  // namespace

bool BINGO::answers(const QString& name) const { return commands().has(name) || Designer::answers(name); }

bool BINGO::perform(const QString& name) { return commands().call(*this, name) || Designer::perform(name); }

namespace {

// The cards as every kind that holds them loads them, and first the layout's set (its name
// kept in XTRA), as the cards show its numbers.
layouts::LoadSteps cardLoading() {
  layouts::LoadSteps steps = bingoCardLoading();
  steps.beforePass = [](layouts::LayoutTarget& window, const layouts::LAYOUTS& record) {
    if (auto* bingo = dynamic_cast<BINGO*>(&window)) {
      bingo->CSETN(record.XTRA().trimmed());
      bingo->GETSETS();
    }
  };
  return steps;
}

}  // namespace

LayoutDrawing BINGO::layoutDrawing() const {
  LayoutDrawing drawing = Designer::layoutDrawing();
  drawing.bingoSet = &set_;
  drawing.sampleBoard = designerSamples(*this);
  return drawing;
}

void registerBingo() {
  registerKind(
      {.factory = factoryOf<BINGO>(),
       .rows = {{.row = 0,
                 .menuId = 27625,
                 .caption = QStringLiteral("B&ingo Cards"),
                 .openCommand = QStringLiteral("OPENBINGO"),
                 .recentWord = QStringLiteral("Bingo"),
                 .preview = QStringLiteral("ID_B00"),
                 .previewSize = {141, 162},
                 .previewArt = drawBingoPreview}},
       .print = bingoPrint()});
  layouts::registerLoadSteps(BingoCardLetter, cardLoading());
  using Entry = canvas::ContextMenu::Entry;
  registerBingoCardMenu();
  canvas::ContextMenu::addEntries(
      QStringLiteral("DAMENU"),
      {{Entry::Item, BINGO::kAddBingoCard, QStringLiteral("Add &bingo card"), QStringLiteral("ADDBINGOFIELD"), {}}});
}

}  // namespace designers
