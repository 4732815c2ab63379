/*
 * Implements the wallet calendar designer window and registers the calendar kind with the shell.
 * The constructor maps both descriptor letters, 'Y' for shown and 'X' for hidden, to
 * CalendarObject::make before open() loads the layout. A new layout gets its calendar through the
 * 'Y' load steps' finish, which calls ADDCALENDARFIELD. "&Hide calendar" runs CALENDARHIDE: it
 * edits the document first, then reapplies the slot's presence to the control. prepareCanvasMenu
 * reads the same first-calendar slot to set the check mark, so the menu and the hide command
 * always act on the same calendar.
 */
#include "designers/calendars/calendars.h"

#include <QDate>
#include <QPainter>

#include "canvas/contextmenu.h"
#include "designers/calendars/calendarobject.h"
#include "designers/calendars/print/calendarsprint.h"
#include "designers/common/edgeband.h"
#include "designers/common/kindregistration.h"
#include "printrun/printrule.h"
#include "gui/ask.h"
#include "designers/calendars/caprintdlg.h"

namespace designers {

namespace {
constexpr int kCalendarWidth = 266;
constexpr int kCalendarHeight = 315;
// The canvas menu's add items and its hide item.
constexpr int kAddItems[] = {9864, 9867, 9868, 9865};
constexpr int kHideCalendar = 9869;
}  // namespace

CALENDARS::CALENDARS(shell::STANDARDSHELLWINDOW* owner, const QString& openParameter)
    : Designer(owner, openParameter, calendarsWords) {
  registerObjectKind('Y', &CalendarObject::make);
  registerObjectKind('X', &CalendarObject::make);
  open();
}

void CALENDARS::ADDCALENDARFIELD() {
  // The default y is the canvas top less the calendar height; for example, with NTOPY() at 400, y
  // is 85.
  int x = 0, y = NTOPY() - kCalendarHeight;
  // A press point is used axis by axis, only where the calendar fits. With NTOPY() at 400, a press
  // at (100, 200) keeps x = 100, but y stays 85 because 200 + 315 exceeds 400.
  if (OADPOINT) {
    if (OADPOINT->x() + kCalendarWidth <= NENDX()) x = OADPOINT->x();
    if (OADPOINT->y() + kCalendarHeight <= NTOPY()) y = OADPOINT->y();
  }
  ADDOBJECT(layouts::Descriptor::newCalendar(x, y, QDate::currentDate().year()));
}

CalendarObject* CALENDARS::GETFIRSTCALENDAROBJECT_(int* slot) const {
  // Slots are scanned from 1 upward, and the first CalendarObject that has a control wins, whether
  // it is shown or hidden. A slot whose object has no control is passed over.
  for (int n = 1; n <= layouts::LayoutSlots::Count; ++n)
    if (auto* o = dynamic_cast<CalendarObject*>(slotObject(n)); o && o->control()) {
      if (slot) *slot = n;
      return o;
    }
  // A result of 0 lets callers test n > 0 for "no calendar".
  if (slot) *slot = 0;
  return nullptr;
}

void CALENDARS::CALENDARHIDE() {
  int n = 0;
  CalendarObject* o = GETFIRSTCALENDAROBJECT_(&n);
  if (!o) return;
  // The document changes before presenceOf is asked, so the presence read below is the new hidden
  // or shown state.
  DOC.EDIT(n, layouts::Edit::CalendarHide);
  QWidget* c = o->control();
  const SlotControl::Presence p = presenceOf(n, NMODE);
  c->setEnabled(false);
  c->setEnabled(p.enabled);
  c->setVisible(p.shown);
  // A hidden calendar loses its frame on the screen but stays the selected object.
  if (c->isHidden() && OSELEDIT.slot() == n) removeFrame();
  // The repaint shows the change and keeps the selection drawn.
  canvasWidget()->repaintWithSelection();
}

void CALENDARS::prepareCanvasMenu(canvas::ContextMenu& menu) {
  // Only the check mark tells a hidden calendar; looking at it changes nothing.
  int n = 0;
  GETFIRSTCALENDAROBJECT_(&n);
  // The check mark follows the descriptor letter; with no calendar (n is 0), the item is
  // unchecked.
  if (n > 0 && DOC.ALAYOUT[n].descriptor.kindLetter() == 'X') menu.CHECKITEM(kHideCalendar);
  else menu.UNCHECKITEM(kHideCalendar);
  // Once the layout has no free object slot, the four listed ids are disabled.
  const bool full = DOC.ALAYOUT.OUTOFOBJECTS();
  for (int id : kAddItems) {
    if (full) menu.DISABLEITEM(id);
    else menu.ENABLEITEM(id);
  }
  // The hide item is always enabled, even with no calendar; CALENDARHIDE then returns without
  // doing anything.
  menu.ENABLEITEM(kHideCalendar);
}

namespace {
const gui::CommandTable<CALENDARS>& commands() {
  // The table is built once; answers and perform look in it before falling back to Designer.
  static const gui::CommandTable<CALENDARS> t{{"CALENDARHIDE", &CALENDARS::CALENDARHIDE}};
  return t;
}
}  // namespace

bool CALENDARS::answers(const QString& name) const { return commands().has(name) || Designer::answers(name); }

bool CALENDARS::perform(const QString& name) { return commands().call(*this, name) || Designer::perform(name); }

// ---- the canvas ---------------------------------------------------------------------------

int CALENDARS::bandWidth() const {
  // The "CA02" format has no band; trimming lets a padded format string match.
  if (CFORMAT.trimmed() == QLatin1String("CA02")) return 0;
  // The fraction of a pixel is dropped.
  return int(edgeBandWidth(NENDX(), DOC.SUBW()));
}

void CALENDARS::paintGuide(QPainter& dc) { paintEdgeBand(dc, NENDX(), NTOPY(), bandWidth()); }

// ---- printing -----------------------------------------------------------------------------

std::optional<printing::PrintRequest> CALENDARS::printDialog(printing::PrintOwner& owner,
                                                             print::PRINTINGDEVICE& device) {
  return askPrintDialog<designers::CAPRINTDLG>(owner, device);
}

namespace {

// The calendars are made after the pictures, a hidden one ("X") left hidden; a new layout
// gets its one calendar.
layouts::LoadSteps calendarLoading(bool withFinish) {
  layouts::LoadSteps steps;
  steps.pass = layouts::LoadPass::AfterPictures;
  steps.objectWord = QStringLiteral("calendar");
  steps.load = [](layouts::LayoutTarget& window, layouts::Slot& slot, int n, const layouts::TextOf& textOf) {
    // The slot text, trimmed, holds the calendar's highlighted dates.
    slot.text = textOf(n).trimmed();
    window.buildEditor(n);
  };
  // One letter of the two adds the calendar, so that a new layout gets one only.
  if (withFinish)
    steps.finish = [](layouts::LayoutTarget& window, const layouts::LAYOUTS* record) {
      // A null record means a new layout, so only then is a calendar added.
      if (auto* calendars = dynamic_cast<CALENDARS*>(&window); calendars && !record) calendars->ADDCALENDARFIELD();
    };
  return steps;
}

}  // namespace

void registerCalendars() {
  // The calendar kind occupies Selection row 4, and its printing comes from calendarsPrint().
  registerKind({.factory = factoryOf<CALENDARS>(),
                .rows = {{.row = 4,
                          .menuId = 27629,
                          .caption = QStringLiteral("&Wallet Calendars"),
                          .openCommand = QStringLiteral("OPENCALENDARS"),
                          .recentWord = QStringLiteral("Calendar"),
                          .preview = QStringLiteral("ID_CA9"),
                          .previewSize = {388, 269},
                          .previewArt = drawCalendarsPreview}},
                .print = calendarsPrint()});
  // Only the 'Y' steps carry the finish, so a new layout is given one calendar, not two.
  layouts::registerLoadSteps('Y', calendarLoading(true));
  layouts::registerLoadSteps('X', calendarLoading(false));
  using Entry = canvas::ContextMenu::Entry;
  // The canvas menu of a calendar designer: the shared one's items and the hiding of the calendar.
  canvas::ContextMenu::addMenu(
      {.className = QStringLiteral("DCMENU"),
       .resource = QStringLiteral("DCMenu"),
       .caption = QStringLiteral("Select"),
       .name = QStringLiteral("_SELECT"),
       .id = 9863,
       .entries = {Entry::item(9864, QStringLiteral("Add &image"), QStringLiteral("ADDIMAGE")),
                   Entry::item(9865, QStringLiteral("Add &text field"), QStringLiteral("ADDRTEXTFIELD")),
                   Entry::subMenu(9866, QStringLiteral("Add text field (&rotatable)"),
                                  QStringLiteral("SELECT_ADD_TEXT_FIELD_ROTATABLE")),
                   Entry::item(9867, QStringLiteral("Rotate &right 90 degrees"), QStringLiteral("ADDDESC270")),
                   Entry::item(9868, QStringLiteral("Rotate &left 90 degrees"), QStringLiteral("ADDDESC90")),
                   Entry::endSubMenu(),
                   Entry::item(9869, QStringLiteral("&Hide calendar"), QStringLiteral("CALENDARHIDE"))}});
}

}  // namespace designers
