/*
 * Runs the ticket designer window on top of Designer. It registers the 'N' number field kind,
 * keeps the stub side in the layout's XTRA and the stub guides in guides_, and paints the page
 * numberer's grid and the guides over the canvas. Printing takes two calls in order: printDialog
 * fills request_, the random order ARA_, numberRun_ and the plan run_, and copySource then wraps
 * run_ and numberRun_ in TicketCopies. registerTickets makes the kind, its Selection rows, its
 * load steps and its menu entries known to the shell.
 */
#include "designers/tickets/tickets.h"

#include <QPainter>

#include "canvas/contextmenu.h"
#include "designers/tickets/tncontrol.h"
#include "render/blocklayouts.h"
#include "designers/tickets/canvasguides.h"
#include "designers/tickets/numberobject.h"
#include "designers/tickets/ticketkinds.h"
#include "designers/common/kindregistration.h"
#include "printrun/printcommand.h"
#include "designers/tickets/print/ticketcopies.h"
#include "designers/tickets/print/ticketsprint.h"
#include "designers/tickets/print/ticketslots.h"
#include "gui/ask.h"
#include "layouts/preferences.h"
#include "printrun/printowner.h"
#include "printing/request.h"

namespace designers {

namespace {

// The Save button's id, taken out of the mode table's enable and disable lists.
constexpr int kSave = 13115;
// The three add-number-field menu items, offered only while the layout still has room for objects.
constexpr int kNumberItems[] = {24586, 24587, 24588};
// The Re&verse stub menu item, offered on every form except the page numberer.
constexpr int kReverseStub = 24589;
const QString kPageNumberer = QStringLiteral("T001");

// The open parameter with the default form ("T881") when it names no form.
QString withForm(const QString& parameter) {
  // Only the first four characters are checked. An empty parameter gives "T881", "    X" gives
  // "T881X", and "T8810" is left as it is.
  if (!parameter.left(4).trimmed().isEmpty()) return parameter;
  return ticketsWords.defaultFormat.toString() + parameter.mid(4);
}

}  // namespace

TICKETS::TICKETS(shell::STANDARDSHELLWINDOW* owner, const QString& openParameter)
    : Designer(owner, withForm(openParameter), ticketsWords) {
  DOC.XTRA = QStringLiteral("L");  // the stub on the left until a layout says otherwise
  // Each 'N' descriptor is built as a NumberObject bound to this window.
  registerObjectKind('N', [this](Designer&, const layouts::Descriptor& d, int slot) {
    return NumberObject::make(*this, d, slot);
  });
  // Entering Select, Text or Preview Mode leaves the Save button as it was.
  for (int mode : {SelectMode, TextMode, PreviewMode}) {
    // The id has to leave both lists: if it stayed in the disable list, entering the mode would
    // still turn Save off.
    modeTable()[mode].enable.removeAll(kSave);
    modeTable()[mode].disable.removeAll(kSave);
  }
  // Called last, so the 'N' maker and the mode table changes are already in place when the window
  // opens.
  open();
}

// ---- stubs ----------------------------------------------------------------------------------

void TICKETS::layoutLoaded() {
  // Only "T881" gets a tear line on load; on other forms guides_ keeps whatever it held.
  if (CFORMAT.trimmed() == QLatin1String("T881"))
    guides_ = tickets::loadedGuides(CFORMAT.trimmed(), stubSide(), NENDX(), NTOPY());
}

void TICKETS::REVERSESTUB() {
  // XTRA must be set first, because stubSide() on the next line has to return the new side.
  DOC.SETXTRA(tickets::reversedSide(stubSide()));
  // On forms without stub guides, or with an empty canvas, the current guides come back unchanged.
  guides_ = tickets::reversedGuides(CFORMAT.trimmed(), stubSide(), NENDX(), NTOPY(), guides_);
  canvasWidget()->repaintWithSelection();
}

void TICKETS::objectsRebuilt() {
  // The stub's outline shows only until the objects are built anew.
  guides_.OSTUBRECT.reset();
}

// ---- painting -------------------------------------------------------------------------------

void TICKETS::paintGuide(QPainter& dc) {
  // The page numberer flag picks its inch grid; with no guides, nothing is painted.
  const auto g = tickets::canvasGuides(NENDX(), NTOPY(), DOC.SUBW(), CFORMAT.trimmed() == kPageNumberer);
  if (!g) return;
  const int top = NTOPY();
  // Canvas coordinates run y upward and the painter's y downward. With top 200, a point at y 50 is
  // drawn at 150.
  auto flip = [top](const QLine& l) { return QLine(l.x1(), top - l.y1(), l.x2(), top - l.y2()); };
  dc.save();
  // The wide flat-capped band is drawn first, then the 1-pixel grid over it, then the grid
  // numbers.
  dc.setPen(QPen(QColor(242, 242, 242), g->bandWidth, Qt::SolidLine, Qt::FlatCap));
  for (const QLine& l : g->band) dc.drawLine(flip(l));
  dc.setPen(QPen(QColor(242, 242, 242), 1));
  for (const QLine& l : g->grid) dc.drawLine(flip(l));
  if (!g->numbers.empty()) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(10);
    dc.setFont(font);
    dc.setPen(QColor(222, 222, 222));
    // Metrics are taken for the paint device, so the ascent matches what is drawn.
    const QFontMetrics fm(font, dc.device());
    // drawText places text by its baseline, so adding the ascent puts the text's top at topLeft.
    for (const tickets::GridNumber& n : g->numbers) dc.drawText(n.topLeft + QPoint(0, fm.ascent()), n.text);
  }
  dc.restore();
}

void TICKETS::paintOverlay(QPainter& dc) {
  const int top = NTOPY();
  dc.save();
  dc.setPen(QPen(Qt::black, 1, Qt::DotLine));
  dc.setBrush(Qt::NoBrush);
  if (guides_.OSTUBRECT) {
    const QRect r = *guides_.OSTUBRECT;
    // The rect is flipped from y upward using its far edge. QPainter draws a pen-outlined rect one
    // pixel larger, hence width − 1 and height − 1. Example: (363,0,187,200) with top 200 becomes
    // QRect(363,0,186,199).
    dc.drawRect(QRect(r.x(), top - r.y() - r.height(), r.width() - 1, r.height() - 1));
  }
  // Both lines are drawn when set; guidesFor sets only one of them.
  for (const auto& line : {guides_.OLO, guides_.OLO1})
    if (line) dc.drawLine(QLine(line->x1(), top - line->y1(), line->x2(), top - line->y2()));
  dc.restore();
}

// ---- captions, status, menus ------------------------------------------------------------------

std::optional<QString> TICKETS::layoutCaption(bool) const {
  // The description is the FODE entry of the layout's print array.
  return tickets::ticketCaption(CFORMAT, DOC.APRINTS[layouts::FormatArray::FODE].toString(), DOC.CLAYOUT);
}

QString TICKETS::positionText(const QRect& frame) const {
  // Page-numberer frames are reported in page inches; other forms use the base class's text.
  if (CFORMAT.trimmed() == kPageNumberer) return tickets::pagePositionText(frame, NENDX(), NTOPY());
  return Designer::positionText(frame);
}

QList<int> TICKETS::canvasMenuItems() const {
  QList<int> items;
  // The add-number items are left out once the layout has run out of object slots.
  if (!DOC.ALAYOUT.OUTOFOBJECTS())
    for (int id : kNumberItems) items << id;
  if (CFORMAT.trimmed() != kPageNumberer) items << kReverseStub;
  return items;
}

QString TICKETS::textModeMenu(const SlotControl& object) const {
  // An ordinary picture offers the window's image menu; a frame picture nothing.
  if (object.isPicture() && !object.isFrameImage()) return QStringLiteral("IMENU");
  return Designer::textModeMenu(object);
}

QCursor TICKETS::handleCursor(canvas::Grip grip) const {
  if (grip == canvas::Grip::Corner) return QCursor(Qt::SizeFDiagCursor);
  return Designer::handleCursor(grip);
}

// ---- number fields ----------------------------------------------------------------------------

void TICKETS::addNumberField(layouts::Turn turn) {
  const QPoint p = newImagePlace();  // the same 52-pixel rule as a new picture
  // The new number field takes the rotation the command chose.
  ADDOBJECT(layouts::Descriptor::newNumber(p.x(), p.y(), turn));
}

void TICKETS::ADDNUMBERFIELD() { addNumberField(layouts::Turn::None); }
// The "270" command turns the field right and the "90" command turns it left.
void TICKETS::ADDNUMBERFIELD270() { addNumberField(layouts::Turn::Right); }
void TICKETS::ADDNUMBERFIELD90() { addNumberField(layouts::Turn::Left); }

// Returns 0 when the selection is not an 'N' object, which makes the two commands below do
// nothing.
int TICKETS::selectedNumber() const { return OSELEDIT.kind() == 'N' ? OSELEDIT.shownSlot() : 0; }

void TICKETS::NUMCHANGE() {
  if (const int n = selectedNumber()) DOC.EDIT(n, layouts::Edit::NumChange);
}

void TICKETS::NUMCHANGER() {
  if (const int n = selectedNumber()) DOC.EDIT(n, layouts::Edit::NumChangeR);
}

bool TICKETS::ISRAFFLE_() const {
  // Layout slots are numbered 1 to Count, both included.
  for (int n = 1; n <= layouts::LayoutSlots::Count; ++n)
    if (DOC.ALAYOUT[n].descriptor.kindLetter() == 'N') return true;
  return false;
}

bool TICKETS::printsRomanFigures() const {
  for (int n = 1; n <= layouts::LayoutSlots::Count; ++n)
    if (DOC.ALAYOUT[n].descriptor.kindLetter() == 'N' && DOC.ALAYOUT[n].descriptor.roman()) return true;
  return false;
}

// ---- numbered printing --------------------------------------------------------------------------

int TICKETS::copiesPerPrintedSheet(int formCopies) const { return tickets::ticketsPerSheet(CFORMAT, formCopies); }

std::optional<printing::PrintRequest> TICKETS::printDialog(printing::PrintOwner& owner,
                                                           print::PRINTINGDEVICE& device) {
  // Runs before the copy count is read and the dialog is made.
  FORMVIEW();
  const int perSheet = owner.copiesPerPrintedSheet();
  std::unique_ptr<NumberedPrintDialog> dialog;
  const NumberedLayout numbers{ISRAFFLE_(), printsRomanFigures()};
  // The page numberer gets TPPRINTDLG; every other form gets TKPRINTDLG. Both receive what the
  // layout's number fields need.
  if (CFORMAT.trimmed() == kPageNumberer) dialog = std::make_unique<TPPRINTDLG>(owner, &device, numbers);
  else dialog = std::make_unique<TKPRINTDLG>(owner, &device, numbers);
  // The dialog must return 1 and its RESULT must also be 1. If not, nothing is returned and
  // request_, ARA_, numberRun_ and run_ keep their values from the last print.
  if (gui::asker().dialog(*dialog) != 1 || dialog->RESULT() != 1) return std::nullopt;
  request_ = *dialog;

  const int start = printing::leadingWhole(request_.NSTART);
  // A new order for every confirmed dialog.
  ARA_.build(start, request_.NCARDS, tickets::RandomList::nextSeed());
  // numberRun_ holds ARA_'s address, so ARA_ must stay in place for as long as a run built from
  // numberRun_ is printing.
  numberRun_ = {request_.NSTART, &ARA_, request_.LNONO, request_.CPFX};

  // Only the ordinary ticket plan is told that the form is "T808".
  const bool tall = CFORMAT.trimmed() == QLatin1String("T808");
  // A reprint needs mode 4 and a nonempty ATNUMS; mode 4 with an empty map falls through to the
  // ordinary plan.
  if (request_.NPMODE == 4 && !request_.ATNUMS.empty()) {
    // The map was cut into sheets of copiesPerPrintedSheet(): one map sheet a page.
    run_ = tickets::NumberedRun::reprint(request_.ATNUMS, request_.NSITEM, request_.NPAGES, perSheet);
  } else if (request_.NPMODE == 2) {
    // Texts and pictures only: the same sheet as often as the run needs sheets.
    const int sheets = printing::sheetsFor(request_.NCARDS, perSheet);
    // The copy count is a whole number of sheets times perSheet, so every sheet of the repeated
    // layout is full.
    run_ = tickets::NumberedRun::tickets(start, sheets * perSheet, true, perSheet);
  } else {
    run_ = tickets::NumberedRun::tickets(start, request_.NCARDS, request_.LROW, perSheet, tall);
  }
  // Only the PrintRequest part of request_ goes back to the caller.
  return static_cast<const printing::PrintRequest&>(request_);
}

std::unique_ptr<CopySource> TICKETS::copySource(const printing::PrintRequest&) {
  // TicketCopies keeps a reference to run_, so run_ must not change while the run prints; the next
  // confirmed printDialog replaces it.
  return std::make_unique<TicketCopies>(run_, request_.NPMODE, numberRun_);
}

// ---- commands -----------------------------------------------------------------------------------

namespace {
// Maps each command name to its method; built once, on first use.
const gui::CommandTable<TICKETS>& commands() {
  static const gui::CommandTable<TICKETS> t{
      {"ADDNUMBERFIELD", &TICKETS::ADDNUMBERFIELD},
      {"ADDNUMBERFIELD270", &TICKETS::ADDNUMBERFIELD270},
      {"ADDNUMBERFIELD90", &TICKETS::ADDNUMBERFIELD90},
      {"NUMCHANGE", &TICKETS::NUMCHANGE},
      {"NUMCHANGER", &TICKETS::NUMCHANGER},
      {"REVERSESTUB", &TICKETS::REVERSESTUB},
  };
  return t;
}
}  // namespace

// The window's own commands are checked before the base class's.
bool TICKETS::answers(const QString& name) const { return commands().has(name) || Designer::answers(name); }

// If no entry matches, the command is passed on to Designer::perform.
bool TICKETS::perform(const QString& name) { return commands().call(*this, name) || Designer::perform(name); }

namespace {

// The number fields are made with the rotatable texts; they show their numbering, not a
// stored text. A loaded layout keeps its stub side in XTRA.
layouts::LoadSteps numberLoading() {
  layouts::LoadSteps steps;
  // Number fields load in the same pass as texts.
  steps.pass = layouts::LoadPass::WithTexts;
  steps.load = [](layouts::LayoutTarget& window, layouts::Slot& slot, int n, const layouts::TextOf&) {
    (void)slot;
    // Only the editor for slot n is built; the slot and the stored text are not used.
    window.buildEditor(n);
  };
  steps.finish = [](layouts::LayoutTarget& window, const layouts::LAYOUTS* record) {
    // Runs only for a TICKETS window with a record. " R " gives "R", and an empty or unknown XTRA
    // gives "L".
    if (auto* tickets = dynamic_cast<TICKETS*>(&window); tickets && record)
      tickets->CSTUB(tickets::stubSideOf(record->XTRA()));
  };
  return steps;
}

}  // namespace

void registerTickets() {
  // The raffle and page numberer rows use the same menu ids and open commands as the table in
  // ticketKindOf. The coupon row has neither a row nor a menu id.
  registerKind({.factory = factoryOf<TICKETS>(),
                .rows = {{.row = 1,
                          .menuId = 27626,
                          .caption = QStringLiteral("&Raffle Tickets"),
                          .openCommand = QStringLiteral("OPENTICKETS"),
                          .kindCode = QStringLiteral("T8"),
                          .formatPrefix = QStringLiteral("T88"),
                          .defaultParameter = QStringLiteral("T8810"),
                          .recentWord = QStringLiteral("Ticket"),
                          .preview = QStringLiteral("ID_8UPS"),
                          .previewSize = {429, 220},
                          .previewArt = drawTicketsPreview},
                         {.row = 3,
                          .menuId = 27628,
                          .caption = QStringLiteral("&Page numberer"),
                          .openCommand = QStringLiteral("OPENPAGENUM"),
                          .kindCode = QStringLiteral("T0"),
                          .formatPrefix = QStringLiteral("T00"),
                          .defaultParameter = QStringLiteral("T0010"),
                          .recentWord = QStringLiteral("Page"),
                          .preview = QStringLiteral("ID_PGN"),
                          .previewSize = {241, 276},
                          .previewArt = drawPageNumbersPreview},
                         {.openCommand = QStringLiteral("OPENCOUPONS"),
                          .kindCode = QStringLiteral("TC"),
                          .formatPrefix = QStringLiteral("TC"),
                          .defaultParameter = QStringLiteral("TC010")}},
                .print = ticketsPrint()});
  // Number fields load through numberLoading's steps.
  layouts::registerLoadSteps('N', numberLoading());
  using Entry = canvas::ContextMenu::Entry;
  // The number field's own menu.
  canvas::ContextMenu::addMenu(
      {.className = QStringLiteral("NMENU"),
       .resource = QStringLiteral("NMenu"),
       .caption = QStringLiteral("Number"),
       .name = QStringLiteral("_NUMBER"),
       .id = 24522,
       .entries = {Entry::item(24523, QStringLiteral("Change &font"), QStringLiteral("NUMFONT")),
                   Entry::item(24524, QStringLiteral("&Arabic/Roman number"), QStringLiteral("NUMCHANGE")),
                   Entry::item(24525, QStringLiteral("Random/sequential &number"), QStringLiteral("NUMCHANGER")),
                   Entry::item(24526, QStringLiteral("&Left align"), QStringLiteral("NUMBERLEFT")),
                   Entry::item(24527, QStringLiteral("&Right align"), QStringLiteral("NUMBERRIGHT")),
                   Entry::item(24528, QStringLiteral("&Center"), QStringLiteral("NUMBERCENTER"))}});
  // These ids are the same constants canvasMenuItems offers, so the add-number submenu and
  // Re&verse stub appear or hide by its rules.
  canvas::ContextMenu::addEntries(
      QStringLiteral("DAMENU"),
      {{Entry::SubMenu, 24585, QStringLiteral("Add &number field"), QStringLiteral("ADDNUMBERFIELD"), {}},
       {Entry::Item, kNumberItems[0], QStringLiteral("&no rotation"), QStringLiteral("ADDNUMBERFIELD"), {}},
       {Entry::Item,
        kNumberItems[1],
        QStringLiteral("Rotate &right 90 degrees"),
        QStringLiteral("ADDNUMBERFIELD270"),
        {}},
       {Entry::Item,
        kNumberItems[2],
        QStringLiteral("Rotate &left 90 degrees"),
        QStringLiteral("ADDNUMBERFIELD90"),
        {}},
       {Entry::EndSubMenu, 0, {}, {}, {}},
       {Entry::Item, kReverseStub, QStringLiteral("Re&verse stub"), QStringLiteral("REVERSESTUB"),
        QStringLiteral("Move stub to opposite side")}});
}

}  // namespace designers
