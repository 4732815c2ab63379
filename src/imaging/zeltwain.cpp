/*
 * Drives a TWAIN session through its numbered states, from loading the source manager up to
 * transferring, over a source-manager library that can be supplied at construction. Every manager
 * call goes through SM_ and every source call through DS_. Both record the return code in WLASTRC,
 * and on success they move DWCURSTATE through STATE_, which tells the owner. Each step method
 * climbs or drops states, DROPTOSTATE repeats steps down to a target, and the acquire and query
 * methods drop back to their starting state. MODALACQUIRE runs an event loop that feeds messages
 * to the source; transfer-ready messages bring native bitmaps to the owner.
 */
#include "imaging/zeltwain.h"

#include <QCoreApplication>
#include <QDebug>
#include <QEvent>
#include <QSaveFile>
#include <QWidget>
#include <cmath>
#include <cstring>
#include <vector>

#include "gui/ask.h"
#include "imaging/twaintexts.h"
#include "twain/sanesourcemanager.h"

namespace imaging {

using namespace twain;

namespace {

// One sink is shared by all scanner objects. The default writes each line to qDebug without
// quotes.
ZELTWAIN::TraceSink& traceSink() {
  static ZELTWAIN::TraceSink sink = [](const QString& line) { qDebug().noquote() << line; };
  return sink;
}

// Swallows a request to quit while the modal loop runs; the loop ends on it and
// the scanner passes the request on once the connection is down again.
class QuitCatcher : public QObject {
 public:
  // Filters the whole application's events, but only while an application instance exists. The
  // destructor removes the filter, so the catcher works exactly as long as it lives.
  QuitCatcher() {
    if (QCoreApplication::instance()) QCoreApplication::instance()->installEventFilter(this);
  }
  ~QuitCatcher() override {
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
  }
  bool seen = false;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == QCoreApplication::instance() && event->type() == QEvent::Quit) {
      // Returning true swallows the quit event, so the application does not leave while the source
      // still holds the device.
      seen = true;
      return true;
    }
    return false;
  }
};

// Counts the modal loops running now across all scanner objects. MODALEVENTLOOP raises and lowers
// it, and SCANNING reads it.
int& activeLoops() {
  static int n = 0;
  return n;
}

TW_UINT32 readUnsigned32(const unsigned char* p) {
  // Reads little-endian regardless of host byte order; for example, bytes 28 00 00 00 give 40.
  return TW_UINT32(p[0]) | TW_UINT32(p[1]) << 8 | TW_UINT32(p[2]) << 16 | TW_UINT32(p[3]) << 24;
}

}  // namespace

// --- creation and release ----------------------------------------------------------------------

ZELTWAIN::ZELTWAIN(ZelTwainOwner* owner, Library library) : library_(std::move(library)) {
  // All four TWAIN structures live on the heap for the object's life. DESTROY releases them, and a
  // null PTRAPPID marks a destroyed object.
  PTRAPPID = std::make_unique<TW_IDENTITY>();
  PTRSRCID = std::make_unique<TW_IDENTITY>();
  PTRUI = std::make_unique<TW_USERINTERFACE>();
  PTRPENDING = std::make_unique<TW_PENDINGXFERS>();
  std::memset(PTRAPPID.get(), 0, sizeof(TW_IDENTITY));
  std::memset(PTRSRCID.get(), 0, sizeof(TW_IDENTITY));
  *PTRUI = TW_USERINTERFACE{0, 0, nullptr};
  *PTRPENDING = TW_PENDINGXFERS{0, 0};
  // The identity is filled in while still below SOURCE_MANAGER_OPEN, as REGISTERAPP requires.
  DEFAULTAPP_();
  STATE_(PRE_SESSION);
  // Set after the first state change, so the owner never hears of it.
  if (owner) OWNER(owner);
}

ZELTWAIN::~ZELTWAIN() { DESTROY(); }

void ZELTWAIN::DESTROY() {
  // A second call returns at once, because PTRAPPID is already null.
  if (!PTRAPPID) return;
  // The owner may be going away itself: it hears nothing more and its window is left alone.
  OOWNER = nullptr;
  HWNDPARENT = nullptr;
  // Down to state 1 whatever the state, so no transfer or source is left behind.
  DROPTOSTATE(PRE_SESSION);
  // The library is unloaded here too, because DROPTOSTATE stops at the first step that fails.
  if (HDSMLIB) {
    HDSMLIB->unload();
    HDSMLIB.reset();
  }
  PTRDSM_ENTRY = nullptr;
  PTRAPPID.reset();
  PTRSRCID.reset();
  PTRUI.reset();
  PTRPENDING.reset();
}

ZelTwainOwner* ZELTWAIN::OWNER(ZelTwainOwner* owner) {
  // A null argument only reads the owner. A non-null one also takes the owner's window as the
  // parent for source dialogs and for raising.
  if (owner) {
    OOWNER = owner;
    HWNDPARENT = owner->HANDLE();
  }
  return OOWNER;
}

TW_UINT16 ZELTWAIN::XFERMODE(TW_UINT16) {
  // The argument is not read. The mechanism is always set to native, the only one XFERREADY
  // transfers with.
  WXFERMECH = TWSX_NATIVE;
  return WXFERMECH;
}

// Reads 0 once DESTROY has released the structure.
TW_INT16 ZELTWAIN::PENDINGCOUNT() const { return PTRPENDING ? TW_INT16(PTRPENDING->Count) : 0; }

void ZELTWAIN::REGISTERAPP(int major, int minor, int language, int country, const QString& version,
                           const QString& manufacturer, const QString& family, const QString& product) {
  // Ignored once the manager is open, and after DESTROY.
  if (DWCURSTATE >= SOURCE_MANAGER_OPEN || !PTRAPPID) return;
  TW_IDENTITY& id = *PTRAPPID;
  // Id 0 leaves the manager to assign one when it is opened.
  id.Id = 0;
  id.Version.MajorNum = TW_UINT16(major);
  id.Version.MinorNum = TW_UINT16(minor);
  id.Version.Language = TW_UINT16(language);
  id.Version.Country = TW_UINT16(country);
  // The strings are converted to Latin-1 and written by setString into the fixed-size identity
  // fields.
  setString(id.Version.Info, version.toLatin1());
  id.ProtocolMajor = 1;
  id.ProtocolMinor = 7;
  id.SupportedGroups = DG_CONTROL | DG_IMAGE;
  setString(id.Manufacturer, manufacturer.toLatin1());
  setString(id.ProductFamily, family.toLatin1());
  setString(id.ProductName, product.toLatin1());
}

void ZELTWAIN::DEFAULTAPP_() {
  // Sources and their dialogs show the program that asks, not the scan layer underneath.
  REGISTERAPP(1, 0, TWLG_USA, TWCY_USA, QStringLiteral("1.0"), QStringLiteral("Stationcraft"),
              QStringLiteral("Stationcraft"), QStringLiteral("Stationcraft"));
}

// --- tracing, states, checks ---------------------------------------------------------------------

ZELTWAIN::TraceSink ZELTWAIN::setTraceSink(TraceSink sink) {
  // Returns the previous sink so a caller can restore it. An empty function restores the qDebug
  // default rather than leaving no sink.
  TraceSink old = traceSink();
  traceSink() = sink ? std::move(sink) : [](const QString& line) { qDebug().noquote() << line; };
  return old;
}

void ZELTWAIN::TRACE_(const QString& text) const {
  if (LTRACE) traceSink()(QStringLiteral("ZELTWAIN : ") + text);
}

void ZELTWAIN::STATE_(unsigned state) {
  // The old state is traced before DWCURSTATE changes. The owner hears the new state only after it
  // is stored, so it can read it back.
  TRACE_(QStringLiteral("State %1 -> %2").arg(twainStateName(DWCURSTATE), twainStateName(state)));
  DWCURSTATE = state;
  if (OOWNER) OOWNER->ONTWAINSTATECHANGE(state);
}

void ZELTWAIN::ERROR_(int code) {
  // Codes used in this class: 0 for the manager, 1 for opening the source, 2 for enabling it, 3
  // for a capability set in the wrong state, and 100, 101 and 102 for memory, bitmap and file
  // failures.
  if (OOWNER) OOWNER->ONTWAINERROR(code);
}

void ZELTWAIN::CHECK_(bool holds, const char* condition, const char* member, int number) const {
  // A failed check shows a warning box naming the member and a number, and then execution
  // continues.
  if (holds) return;
  gui::messageBox(nullptr, QStringLiteral("Failed in %1, %2").arg(QLatin1String(member)).arg(number),
                  QLatin1String(condition), gui::Icon::Warning);
}

// --- the manager library -----------------------------------------------------------------------

bool ZELTWAIN::LOADSOURCEMANAGER_() {
  // A state of loaded or higher counts as success without loading again.
  if (DWCURSTATE >= SOURCE_MANAGER_LOADED) return true;
  // A library factory given at construction takes precedence over the default manager. A library
  // that fails to load is dropped.
  HDSMLIB = library_ ? library_() : makeSourceManager();
  if (HDSMLIB && !HDSMLIB->load()) HDSMLIB.reset();
  if (!HDSMLIB) {
    TRACE_(QStringLiteral("Error Loading Library."));
    PTRDSM_ENTRY = nullptr;
  } else {
    PTRDSM_ENTRY = HDSMLIB.get();
    STATE_(SOURCE_MANAGER_LOADED);
  }
  if (DWCURSTATE != SOURCE_MANAGER_LOADED) TRACE_(QStringLiteral("LoadSourceManager() Failed."));
  return DWCURSTATE >= SOURCE_MANAGER_LOADED;
}

bool ZELTWAIN::UNLOADSOURCEMANAGER_() {
  // Clears the last return code, since unloading is no TWAIN call. Outside SOURCE_MANAGER_LOADED
  // nothing changes, and the result tells whether the object is already at PRE_SESSION.
  WLASTRC = 0;
  if (DWCURSTATE == SOURCE_MANAGER_LOADED) {
    if (HDSMLIB) {
      HDSMLIB->unload();
      HDSMLIB.reset();
    }
    PTRDSM_ENTRY = nullptr;
    STATE_(PRE_SESSION);
  }
  return DWCURSTATE == PRE_SESSION;
}

// True once a manager entry is known. Otherwise it tries to load, which on success moves the state
// to SOURCE_MANAGER_LOADED.
bool ZELTWAIN::ISTWAINAVAILABLE() { return PTRDSM_ENTRY ? true : LOADSOURCEMANAGER_(); }

void ZELTWAIN::WHENREADY(QObject* context, std::function<void()> then) {
  // With a loaded manager the callback runs at once. Otherwise a separate manager instance,
  // destroyed when this returns, is asked to call back when ready. The callback also runs at once
  // when no manager can be made.
  if (PTRDSM_ENTRY) return then();
  // A manager of its own asked: the one loaded later knows what this one learns.
  const std::unique_ptr<SourceManager> manager = library_ ? library_() : makeSourceManager();
  if (!manager) return then();
  manager->whenReady(context, std::move(then));
}

// --- the call channels ---------------------------------------------------------------------------

TW_UINT16 ZELTWAIN::SM_CALL_(TW_UINT32 dg, TW_UINT16 dat, TW_UINT16 msg, TW_MEMREF data) {
  // The check only warns; the null test after it keeps the call from going through a missing
  // entry.
  CHECK_(PTRDSM_ENTRY != nullptr, "( PTRDSM_ENTRY != NULL_PTR )", "ZELTWAIN:__SM_CALL", 5);
  if (!PTRDSM_ENTRY) return TWRC_FAILURE;
  // Manager calls pass no source identity, whereas DS_CALL_ passes PTRSRCID.
  return PTRDSM_ENTRY->entry(PTRAPPID.get(), nullptr, dg, dat, msg, data);
}

TW_UINT16 ZELTWAIN::DS_CALL_(TW_UINT32 dg, TW_UINT16 dat, TW_UINT16 msg, TW_MEMREF data) {
  CHECK_(PTRDSM_ENTRY != nullptr, "( SELF:PTRDSM_ENTRY != NULL_PTR )", "ZELTWAIN:__DS_CALL", 5);
  if (!PTRDSM_ENTRY) return TWRC_FAILURE;
  return PTRDSM_ENTRY->entry(PTRAPPID.get(), PTRSRCID.get(), dg, dat, msg, data);
}

bool ZELTWAIN::SM_(TW_UINT32 dg, TW_UINT16 dat, TW_UINT16 msg, TW_MEMREF data) {
  CHECK_(DWCURSTATE >= SOURCE_MANAGER_LOADED, "( SELF:STATE >= SOURCE_MANAGER_LOADED )", "ZELTWAIN:__SM", 5);
  WLASTRC = SM_CALL_(dg, dat, msg, data);
  // The state moves only when the manager opens, closes, or opens a source successfully. Closing a
  // source goes to the source and is handled in DS_.
  if (WLASTRC == TWRC_SUCCESS && dg == DG_CONTROL) {
    if (dat == DAT_PARENT && msg == MSG_OPENDSM) STATE_(SOURCE_MANAGER_OPEN);
    else if (dat == DAT_PARENT && msg == MSG_CLOSEDSM) STATE_(SOURCE_MANAGER_LOADED);
    else if (dat == DAT_IDENTITY && msg == MSG_OPENDS) STATE_(SOURCE_OPEN);
  }
  return WLASTRC == TWRC_SUCCESS;
}

bool ZELTWAIN::DS_(TW_UINT32 dg, TW_UINT16 dat, TW_UINT16 msg, TW_MEMREF data) {
  CHECK_(DWCURSTATE >= SOURCE_OPEN, "( SELF:DWCURSTATE >= SOURCE_OPEN )", "ZELTWAIN:__DS", 8);
  WLASTRC = DS_CALL_(dg, dat, msg, data);
  // Event and status calls are not traced, because the modal loop makes an event call for each
  // message.
  if (dat != DAT_EVENT && dat != DAT_STATUS) {
    QString line = QStringLiteral("DS(%1,%2,%3) => %4").arg(dg).arg(dat).arg(msg).arg(ERRORSTRING());
    // CONDITIONSTRING calls the source through the raw channel, so WLASTRC keeps the failed code.
    if (WLASTRC != TWRC_SUCCESS) line += QStringLiteral(", ") + CONDITIONSTRING();
    TRACE_(line);
  }
  const bool ok = WLASTRC == TWRC_SUCCESS;
  // For event processing the result is whether the source claimed the message (TWRC_DSEVENT), not
  // whether the call succeeded. A transfer-ready or close request moves the state either way.
  if (dg == DG_CONTROL && dat == DAT_EVENT && msg == MSG_PROCESSEVENT) {
    const auto* event = static_cast<const TW_EVENT*>(data);
    if (event->TWMessage == MSG_XFERREADY) {
      TRACE_(QStringLiteral("received MSG_XFERREADY"));
      STATE_(TRANSFER_READY);
    } else if (event->TWMessage == MSG_CLOSEDSREQ) {
      TRACE_(QStringLiteral("received MSG_CLOSEDSREQ"));
      STATE_(SOURCE_ENABLED);
    }
    return WLASTRC == TWRC_DSEVENT;
  }
  if (dg == DG_CONTROL && dat == DAT_PENDINGXFERS && msg == MSG_RESET) {
    if (ok) STATE_(SOURCE_ENABLED);
    return ok;
  }
  if (dg == DG_CONTROL && dat == DAT_PENDINGXFERS && msg == MSG_ENDXFER) {
    if (ok) {
      // When images are still pending after a transfer ends, the state stays TRANSFER_READY; with
      // none left it returns to SOURCE_ENABLED.
      STATE_(PTRPENDING->Count != 0 ? TRANSFER_READY : SOURCE_ENABLED);
    } else if (DWCURSTATE > SOURCE_ENABLED) {
      STATE_(SOURCE_ENABLED);
      TRACE_(QStringLiteral("unexpected ENDXFER failure."));
    }
    return ok;
  }
  if (dg == DG_CONTROL && dat == DAT_USERINTERFACE && msg == MSG_ENABLEDS) {
    // TWRC_CHECKSTATUS from enabling also counts as enabled.
    const bool enabled = ok || WLASTRC == TWRC_CHECKSTATUS;
    if (enabled) STATE_(SOURCE_ENABLED);
    return enabled;
  }
  if (dg == DG_CONTROL && dat == DAT_USERINTERFACE && msg == MSG_DISABLEDS) {
    if (ok) STATE_(SOURCE_OPEN);
    return ok;
  }
  if (dg == DG_CONTROL && dat == DAT_IDENTITY && msg == MSG_CLOSEDS) {
    if (ok) STATE_(SOURCE_MANAGER_OPEN);
    return ok;
  }
  if (dg == DG_IMAGE && dat == DAT_IMAGENATIVEXFER && msg == MSG_GET) {
    // A native get that is done or cancelled leaves the source TRANSFERRING until ENDXFER, and any
    // other result stays TRANSFER_READY. Only done counts as success.
    STATE_(WLASTRC == TWRC_XFERDONE || WLASTRC == TWRC_CANCEL ? TRANSFERRING : TRANSFER_READY);
    return ok || WLASTRC == TWRC_XFERDONE;
  }
  return ok;
}

// --- the steps -----------------------------------------------------------------------------------

bool ZELTWAIN::OPENSOURCEMANAGER() {
  if (!LOADSOURCEMANAGER_()) return false;
  // The parent window pointer, possibly null, is passed by address.
  TW_MEMREF parent = HWNDPARENT.data();
  SM_(DG_CONTROL, DAT_PARENT, MSG_OPENDSM, &parent);
  if (DWCURSTATE != SOURCE_MANAGER_OPEN) TRACE_(QStringLiteral("OPENDSM failed."));
  // Uses >= so an already open manager also reports success.
  return DWCURSTATE >= SOURCE_MANAGER_OPEN;
}

bool ZELTWAIN::CLOSESOURCEMANAGER() {
  // A source that is still open is closed first.
  CLOSESOURCE();
  if (DWCURSTATE >= SOURCE_MANAGER_OPEN) {
    TW_MEMREF parent = HWNDPARENT.data();
    SM_(DG_CONTROL, DAT_PARENT, MSG_CLOSEDSM, &parent);
    if (DWCURSTATE >= SOURCE_MANAGER_OPEN) TRACE_(QStringLiteral("CLOSEDSM failed."));
  }
  return DWCURSTATE < SOURCE_MANAGER_OPEN;
}

bool ZELTWAIN::OPENSOURCE(const QString& name) {
  // Works only from exactly SOURCE_MANAGER_OPEN, so an already open source makes this fail.
  if (DWCURSTATE != SOURCE_MANAGER_OPEN) return false;
  if (name.isEmpty()) {
    // An empty identity asks the manager for its default source.
    PTRSRCID->ProductName[0] = '\0';
    PTRSRCID->Id = 0;
  } else {
    TW_IDENTITY id;
    std::memset(&id, 0, sizeof id);
    bool found = false;
    // Walks the manager's source list and stops at the first product name equal to name, compared
    // case-sensitively. That identity is copied into PTRSRCID.
    for (bool more = SM_(DG_CONTROL, DAT_IDENTITY, MSG_GETFIRST, &id); more;
         more = SM_(DG_CONTROL, DAT_IDENTITY, MSG_GETNEXT, &id)) {
      found = QString::fromLatin1(id.ProductName) == name;
      if (found) break;
    }
    // An unknown name opens nothing and leaves the state as it was.
    if (!found) return false;
    std::memcpy(PTRSRCID.get(), &id, sizeof id);
  }
  SM_(DG_CONTROL, DAT_IDENTITY, MSG_OPENDS, PTRSRCID.get());
  if (DWCURSTATE != SOURCE_OPEN) TRACE_(QStringLiteral("OPENDS failed."));
  return DWCURSTATE == SOURCE_OPEN;
}

bool ZELTWAIN::OPENDEFAULTSOURCE() { return OPENSOURCE(QString()); }

bool ZELTWAIN::CLOSESOURCE() {
  WLASTRC = 0;
  // An enabled source is disabled first, so one call closes from SOURCE_ENABLED or SOURCE_OPEN.
  // Nothing is sent from any higher state.
  if (DWCURSTATE == SOURCE_ENABLED) DISABLESOURCE();
  if (DWCURSTATE == SOURCE_OPEN) {
    DS_(DG_CONTROL, DAT_IDENTITY, MSG_CLOSEDS, PTRSRCID.get());
    if (DWCURSTATE == SOURCE_OPEN) TRACE_(QStringLiteral("TWAIN: CLOSEDS failed."));
  }
  return DWCURSTATE < SOURCE_OPEN;
}

bool ZELTWAIN::ENABLESOURCE() {
  if (DWCURSTATE != SOURCE_OPEN) {
    TRACE_(QStringLiteral("**WARNING** EnableSource() in wrong state."));
    return false;
  }
  // The transfer mechanism is set while still SOURCE_OPEN, the only state SETCAPONEVALUE accepts.
  SETCAPONEVALUE(ICAP_XFERMECH, TWTY_UINT16, WXFERMECH);
  PTRUI->ShowUI = LSHOWUI ? 1 : 0;
  PTRUI->hParent = HWNDPARENT.data();
  PTRUI->ModalUI = 0;
  DS_(DG_CONTROL, DAT_USERINTERFACE, MSG_ENABLEDS, PTRUI.get());
  if (DWCURSTATE != SOURCE_ENABLED) TRACE_(QStringLiteral("EnableSource failed."));
  return DWCURSTATE == SOURCE_ENABLED;
}

bool ZELTWAIN::DISABLESOURCE() {
  if (DWCURSTATE == SOURCE_ENABLED) {
    DS_(DG_CONTROL, DAT_USERINTERFACE, MSG_DISABLEDS, PTRUI.get());
    if (DWCURSTATE == SOURCE_ENABLED)
      TRACE_(QStringLiteral("TWAIN: DISABLEDS failed."));
    else if (HWNDPARENT)
      HWNDPARENT->raise();
  }
  return DWCURSTATE < SOURCE_ENABLED;
}

bool ZELTWAIN::ENDXFER() {
  // Outside TRANSFERRING nothing is sent. The result then tells whether the state is already below
  // it.
  if (DWCURSTATE != TRANSFERRING) {
    TRACE_(QStringLiteral("**WARNING** EndXfer in wrong state."));
  } else {
    DS_(DG_CONTROL, DAT_PENDINGXFERS, MSG_ENDXFER, PTRPENDING.get());
    if (DWCURSTATE == TRANSFERRING) TRACE_(QStringLiteral("EndXfer failed."));
  }
  return DWCURSTATE < TRANSFERRING;
}

bool ZELTWAIN::CANCELXFERS() {
  // Ends a running transfer first, then discards all pending images with a reset, which lands on
  // SOURCE_ENABLED.
  ENDXFER();
  if (DWCURSTATE == TRANSFER_READY) {
    DS_(DG_CONTROL, DAT_PENDINGXFERS, MSG_RESET, PTRPENDING.get());
    if (DWCURSTATE == TRANSFER_READY) TRACE_(QStringLiteral("CancelXfers failed."));
  }
  return DWCURSTATE < TRANSFER_READY;
}

bool ZELTWAIN::DROPTOSTATE(unsigned target) {
  bool result = true;
  // The step is chosen from the current state, and the loop stops at the target or at the first
  // step that fails. An unknown state counts as failure. Example: from TRANSFER_READY down to
  // SOURCE_OPEN runs CANCELXFERS, then DISABLESOURCE.
  while (result && DWCURSTATE > target) {
    switch (DWCURSTATE) {
      case TRANSFERRING: result = ENDXFER(); break;
      case TRANSFER_READY: result = CANCELXFERS(); break;
      case SOURCE_ENABLED: result = DISABLESOURCE(); break;
      case SOURCE_OPEN: result = CLOSESOURCE(); break;
      case SOURCE_MANAGER_OPEN: result = CLOSESOURCEMANAGER(); break;
      case SOURCE_MANAGER_LOADED: result = UNLOADSOURCEMANAGER_(); break;
      default: result = false; break;
    }
  }
  return result;
}

// --- acquisition ---------------------------------------------------------------------------------

bool ZELTWAIN::BEGINACQUIRE() {
  const unsigned s0 = DWCURSTATE;
  // Each failure tells the owner the code and drops back to the state the call started in.
  auto failWith = [&](const char* trace, int code) {
    TRACE_(QLatin1String(trace));
    ERROR_(code);
    DROPTOSTATE(s0);
    return false;
  };
  if (DWCURSTATE < SOURCE_MANAGER_OPEN && !OPENSOURCEMANAGER())
    return failWith("unable to load or open Source Manager", 0);
  if (DWCURSTATE < SOURCE_OPEN) {
    bool opened = OPENSOURCE(CSRCNAME);
    // The owner can refuse the newly opened source by returning false.
    if (opened && OOWNER) opened = OOWNER->ONTWAINSOURCEOPEN();
    if (!opened) return failWith("unable to open Datasource", 1);
  }
  // Enabling is skipped when the source is already enabled or higher.
  if (DWCURSTATE < SOURCE_ENABLED && !ENABLESOURCE()) return failWith("unable to enable Datasource", 2);
  return true;
}

void ZELTWAIN::MODALACQUIRE() {
  const unsigned s0 = DWCURSTATE;
  if (!BEGINACQUIRE()) return;
  // A QPointer, so a parent destroyed during the loop is not touched afterwards.
  QPointer<QWidget> parent = HWNDPARENT;
  if (parent) parent->setEnabled(false);
  // Cleared here; MODALEVENTLOOP sets it when it catches a quit.
  quitSeen_ = false;
  MODALEVENTLOOP();
  if (parent) parent->setEnabled(true);
  // Whatever state the loop ended in, the session returns to where it started.
  DROPTOSTATE(s0);
  // A quit asked for during the scan ends the program now that the scanner is released.
  if (quitSeen_ && QCoreApplication::instance())
    QCoreApplication::postEvent(QCoreApplication::instance(), new QEvent(QEvent::Quit));
}

// True while any scanner object's modal loop is running.
bool ZELTWAIN::SCANNING() { return activeLoops() > 0; }

void ZELTWAIN::MODALEVENTLOOP() {
  QuitCatcher quit;
  // A scope guard, so the count drops on every exit from the loop, including breaks.
  struct Active {
    Active() { ++activeLoops(); }
    ~Active() { --activeLoops(); }
  } active;
  // Runs until the source falls below SOURCE_ENABLED, for example after a close request or a
  // disable after a transfer without the source's dialog.
  while (DWCURSTATE >= SOURCE_ENABLED) {
    // Window events go to their windows as usual, a request to quit first of all.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (quit.seen || DWCURSTATE < SOURCE_ENABLED) break;
    // Then one message of the source; those of another scanner's source wait for it.
    std::vector<MSG> others;
    bool handled = false;
    MSG msg;
    // Messages are taken one at a time until the source claims one. The unclaimed ones are
    // collected and handed to ReturnMessages afterwards.
    while (!handled && PeekMessage(msg)) {
      if (TWAINDISPATCH(&msg))
        handled = true;
      else
        others.push_back(msg);
    }
    ReturnMessages(others);
    // When no message went to the source, the loop blocks until any event arrives instead of
    // spinning.
    if (!handled && DWCURSTATE >= SOURCE_ENABLED) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  // Combined with OR so that a quit seen earlier is not cleared.
  quitSeen_ = quitSeen_ || quit.seen;
}

void ZELTWAIN::FLUSHMESSAGEQUEUE_() {
  // Nothing is done once the source is no longer enabled.
  if (DWCURSTATE < SOURCE_ENABLED) return;
  // Waiting window events only: the source's own messages stay for the modal loop, so
  // the owner has the picture before the source asks anything again.
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool ZELTWAIN::TWAINDISPATCH(const MSG* message) {
  // Returns false below SOURCE_ENABLED, so the loop treats the message as not the source's.
  if (DWCURSTATE < SOURCE_ENABLED) return false;
  // TW_EVENT needs a non-const message pointer. TWMessage starts as MSG_NULL and the source fills
  // it in.
  TW_EVENT event{const_cast<MSG*>(message), MSG_NULL};
  const bool result = DS_(DG_CONTROL, DAT_EVENT, MSG_PROCESSEVENT, &event);
  // DS_ has already moved the state; this runs the transfer, or closes the source on its request.
  if (event.TWMessage == MSG_XFERREADY)
    XFERREADY(message);
  else if (event.TWMessage == MSG_CLOSEDSREQ)
    CLOSESOURCE();
  return result;
}

void ZELTWAIN::XFERREADY(const MSG*) {
  CHECK_(DWCURSTATE == TRANSFER_READY, "( SELF:DWCURSTATE == TRANSFER_READY)", "ZELTWAIN:XFERREADY", 4);
  // Repeats native transfers while images remain pending; for example, three pending images give
  // three passes. A cancelled image is no failure, so the loop goes on to the next. A transfer
  // left above TRANSFER_READY is dropped to SOURCE_ENABLED.
  for (;;) {
    bool transferred = false;
    getFailed_ = false;
    switch (WXFERMECH) {
      case TWSX_NATIVE: transferred = NATIVEXFER(); break;
      case TWSX_FILE:
      // File and memory transfers are not carried out. With them the pending images are cancelled
      // below.
      case TWSX_MEMORY: break;
      default: TRACE_(QStringLiteral("corrupted transfer mode !")); break;
    }
    if (DWCURSTATE > TRANSFER_READY) {
      DROPTOSTATE(SOURCE_ENABLED);
      break;
    }
    if (DWCURSTATE != TRANSFER_READY) break;
    // A transfer that failed leaves the image pending; asking again would fail again
    // for ever, so the pending images are given up.
    if (!transferred && (getFailed_ || WXFERMECH != TWSX_NATIVE)) {
      CANCELXFERS();
      if (!LSHOWUI) DISABLESOURCE();
      break;
    }
  }
}

bool ZELTWAIN::NATIVEXFER() {
  // Receives the handle of the native bitmap from the source.
  TW_HANDLE hDib = nullptr;
  CHECK_(DWCURSTATE >= TRANSFER_READY, "( SELF:DWCURSTATE >= TRANSFER_READY)", "ZELTWAIN:NATIVEXFER", 15);
  DS_(DG_IMAGE, DAT_IMAGENATIVEXFER, MSG_GET, &hDib);
  if (WLASTRC != TWRC_XFERDONE) {
    // A cancel does not count as a get failure, so XFERREADY moves on to the next image. Any
    // result other than done or cancel does count.
    getFailed_ = WLASTRC != TWRC_CANCEL;
    if (hDib) GlobalFree(hDib);  // a source that failed keeps nothing of ours alive
    hDib = nullptr;
    TRACE_(QStringLiteral("NativeXfer failed."));
  }
  // The transfer is ended whatever the result, leading to TRANSFER_READY or SOURCE_ENABLED
  // depending on the pending count.
  ENDXFER();
  CHECK_(DWCURSTATE == TRANSFER_READY || DWCURSTATE == SOURCE_ENABLED,
         "( (SELF:DWCURSTATE == TRANSFER_READY) .OR. (SELF:DWCURSTATE == SOURCE_ENABLED) )", "ZELTWAIN:NATIVEXFER",
         19);
  FLUSHMESSAGEQUEUE_();
  // Handing the handle to the owner passes it on; with no owner it is freed here.
  if (hDib) {
    TRACE_(QStringLiteral("Calling DibReceived..."));
    if (OOWNER)
      OOWNER->ONTWAINDIBACQUIRE(hDib);
    else
      GlobalFree(hDib);
  }
  // Without the source's dialog, the source is disabled once no images remain pending, because
  // DISABLESOURCE acts only at SOURCE_ENABLED. That ends the modal loop.
  if (!LSHOWUI) DISABLESOURCE();
  return hDib != nullptr;
}

// --- capabilities --------------------------------------------------------------------------------

int ZELTWAIN::GETSIZEOF_(TW_UINT16 type) {
  // Byte size for each TWTY type code. Codes of 13 or more give 0, which GETCAPCURRENT treats as
  // nothing to copy.
  static const int sizes[13] = {1, 2, 4, 1, 2, 4, 2, 4, 16, 34, 66, 130, 256};
  return type < 13 ? sizes[type] : 0;
}

bool ZELTWAIN::COMPARETYPE_(TW_UINT16 a, TW_UINT16 b) {
  // Types match when equal, or when both are codes up to TWTY_UINT32 of the same size. A signed
  // and an unsigned type of one width therefore pass for each other.
  return a == b || (a <= TWTY_UINT32 && b <= TWTY_UINT32 && GETSIZEOF_(a) == GETSIZEOF_(b));
}

TW_UINT32 ZELTWAIN::TOFIX32_(double value) {
  const TW_FIX32 f = toFix32(value);
  // Packs Whole into the low 16 bits and Frac into the high 16, and FIX32TOREAL8_ unpacks the same
  // way. A Whole of -1 goes in as 0xffff through the unsigned cast and comes back as -1 through
  // the signed one.
  return TW_UINT32(TW_UINT16(f.Whole)) | TW_UINT32(f.Frac) << 16;
}

double ZELTWAIN::FIX32TOREAL8_(TW_UINT32 fix32) {
  TW_FIX32 f;
  f.Whole = TW_INT16(fix32 & 0xffff);
  f.Frac = TW_UINT16(fix32 >> 16);
  return fromFix32(f);
}

bool ZELTWAIN::GETCAPCURRENT(TW_UINT16 cap, TW_UINT16 type, void* buffer) {
  // Needs a buffer large enough for type and a state of SOURCE_OPEN or higher.
  if (!buffer) return false;
  if (DWCURSTATE < SOURCE_OPEN) {
    TRACE_(QStringLiteral("Error : 3"));
    return false;
  }
  TW_CAPABILITY c{cap, TWON_ONEVALUE, nullptr};
  const bool ok = DS_(DG_CONTROL, DAT_CAPABILITY, MSG_GETCURRENT, &c);
  // Without a container there is nothing to read or free. With one, it is freed afterwards even
  // when the call failed.
  if (!c.hContainer) return false;
  bool copied = false;
  const int size = GETSIZEOF_(type);
  const std::size_t blockSize = GlobalSize(c.hContainer);
  const auto* p = static_cast<const unsigned char*>(GlobalLock(c.hContainer));
  if (ok && p && size > 0) {
    TW_UINT16 itemType = 0;
    // ItemType is the first field of both container kinds read here.
    if (blockSize >= 2) std::memcpy(&itemType, p, 2);
    if (c.ConType == TWON_ENUMERATION && blockSize >= sizeof(TW_ENUMERATION)) {
      TW_ENUMERATION e;
      std::memcpy(&e, p, sizeof e);
      // Example: CurrentIndex 2 with 2-byte items gives an offset of sizeof(TW_ENUMERATION) + 4.
      // The index is checked against NumItems and the end against the block size before copying.
      const std::size_t at = sizeof(TW_ENUMERATION) + std::size_t(e.CurrentIndex) * size;
      if (e.CurrentIndex < e.NumItems && COMPARETYPE_(e.ItemType, type) && at + size <= blockSize) {
        std::memcpy(buffer, p + at, size);
        copied = true;
      }
    } else if (c.ConType == TWON_ONEVALUE && blockSize >= sizeof(TW_ONEVALUE) && COMPARETYPE_(itemType, type)) {
      // The item sits in the low bytes of the one-value's 32-bit Item.
      std::memcpy(buffer, p + 2, std::min<std::size_t>(size, blockSize - 2));
      copied = true;
    }
  }
  if (p) GlobalUnlock(c.hContainer);
  GlobalFree(c.hContainer);
  return copied;
}

bool ZELTWAIN::GETCAPCURRENT_SHORT(TW_UINT16 cap, TW_INT16* v) { return GETCAPCURRENT(cap, TWTY_INT16, v); }
bool ZELTWAIN::GETCAPCURRENT_LONG(TW_UINT16 cap, TW_INT32* v) { return GETCAPCURRENT(cap, TWTY_INT32, v); }
bool ZELTWAIN::GETCAPCURRENT_WORD(TW_UINT16 cap, TW_UINT16* v) { return GETCAPCURRENT(cap, TWTY_UINT16, v); }
bool ZELTWAIN::GETCAPCURRENT_DWORD(TW_UINT16 cap, TW_UINT32* v) { return GETCAPCURRENT(cap, TWTY_UINT32, v); }

bool ZELTWAIN::SETCAPONEVALUE(TW_UINT16 cap, TW_UINT16 type, TW_UINT32 item) {
  // Capabilities are set only in SOURCE_OPEN. ENABLESOURCE depends on this for the transfer
  // mechanism.
  if (DWCURSTATE != SOURCE_OPEN) {
    TRACE_(QStringLiteral("Error 3"));
    ERROR_(3);
    return false;
  }
  // The container is built in global memory and filled under lock. It is freed after the call
  // whatever the result.
  TW_HANDLE h = GlobalAlloc(sizeof(TW_ONEVALUE));
  if (!h) {
    TRACE_(QStringLiteral("Cannot Allocate Global Memory for TWAIN.100"));
    ERROR_(100);
    return false;
  }
  auto* one = static_cast<TW_ONEVALUE*>(GlobalLock(h));
  one->ItemType = type;
  one->Item = item;
  GlobalUnlock(h);
  TW_CAPABILITY c{cap, TWON_ONEVALUE, h};
  const bool ok = DS_(DG_CONTROL, DAT_CAPABILITY, MSG_SET, &c);
  GlobalFree(h);
  return ok;
}

bool ZELTWAIN::SETCAPONEVALUE_FIX32(TW_UINT16 cap, TW_UINT32 fix32) { return SETCAPONEVALUE(cap, TWTY_FIX32, fix32); }

// The double is packed by TOFIX32_ into the one-value Item layout.
bool ZELTWAIN::SETCAPFIX32(TW_UINT16 cap, double value) { return SETCAPONEVALUE_FIX32(cap, TOFIX32_(value)); }

bool ZELTWAIN::SETIMAGELAYOUT(double left, double top, double width, double height) {
  if (DWCURSTATE != SOURCE_OPEN) {
    TRACE_(QStringLiteral("capability set outside state 4 (SOURCE_OPEN)"));
    ERROR_(3);
    return false;
  }
  // Uses the same packing as TOFIX32_, unpacked again into the two fields.
  auto fix = [](double v) {
    const TW_UINT32 f = TOFIX32_(v);
    TW_FIX32 r;
    r.Whole = TW_INT16(f & 0xffff);
    r.Frac = TW_UINT16(f >> 16);
    return r;
  };
  TW_IMAGELAYOUT layout{};
  // The frame takes edges, so width and height become right and bottom. Example: left 1 and width
  // 8.5 give Right 9.5.
  layout.Frame = TW_FRAME{fix(left), fix(top), fix(left + width), fix(top + height)};
  return DS_(DG_IMAGE, DAT_IMAGELAYOUT, MSG_SET, &layout);
}

bool ZELTWAIN::GETIMAGELAYOUT(double& left, double& top, double& width, double& height) {
  // Outputs are zeroed first, so a failure leaves zeros.
  left = top = width = height = 0.0;
  // Without an open source there is no layout to ask for.
  if (DWCURSTATE < SOURCE_OPEN) return false;
  TW_IMAGELAYOUT layout{};
  if (!DS_(DG_IMAGE, DAT_IMAGELAYOUT, MSG_GET, &layout)) return false;
  left = fromFix32(layout.Frame.Left);
  top = fromFix32(layout.Frame.Top);
  // The right and bottom edges are turned back into width and height.
  width = fromFix32(layout.Frame.Right) - left;
  height = fromFix32(layout.Frame.Bottom) - top;
  return true;
}

TW_UINT16 ZELTWAIN::readWord_(TW_UINT16 cap) {
  // A failed read yields 0.
  TW_UINT16 v = 0;
  GETCAPCURRENT_WORD(cap, &v);
  return v;
}

double ZELTWAIN::readFix32_(TW_UINT16 cap) {
  TW_UINT32 f = 0;
  return GETCAPCURRENT(cap, TWTY_FIX32, &f) ? FIX32TOREAL8_(f) : 0.0;
}

TW_INT16 ZELTWAIN::XFERCOUNT() {
  TW_INT16 v = 0;
  GETCAPCURRENT_SHORT(CAP_XFERCOUNT, &v);
  return v;
}
TW_INT16 ZELTWAIN::XFERCOUNT(TW_INT16 count) {
  // The count is sent as its 16-bit pattern, so -1 goes as 0xffff. A refused set returns 0.
  return SETCAPONEVALUE(CAP_XFERCOUNT, TWTY_INT16, TW_UINT16(count)) ? count : TW_INT16(0);
}
TW_UINT16 ZELTWAIN::PIXELTYPE() { return readWord_(ICAP_PIXELTYPE); }
TW_UINT16 ZELTWAIN::PIXELTYPE(TW_UINT16 type) {
  // Each of these setters returns what the source reports afterwards, so a refused or adjusted
  // value shows.
  SETCAPONEVALUE(ICAP_PIXELTYPE, TWTY_UINT16, type);
  return PIXELTYPE();
}
TW_UINT16 ZELTWAIN::PIXELDEPTH() { return readWord_(ICAP_BITDEPTH); }
TW_UINT16 ZELTWAIN::PIXELDEPTH(TW_UINT16 depth) {
  SETCAPONEVALUE(ICAP_BITDEPTH, TWTY_UINT16, depth);
  return PIXELDEPTH();
}
TW_UINT16 ZELTWAIN::CURRENTUNITS() { return readWord_(ICAP_UNITS); }
TW_UINT16 ZELTWAIN::CURRENTUNITS(TW_UINT16 units) {
  SETCAPONEVALUE(ICAP_UNITS, TWTY_UINT16, units);
  return CURRENTUNITS();
}
double ZELTWAIN::XRESOLUTION() { return readFix32_(ICAP_XRESOLUTION); }
double ZELTWAIN::XRESOLUTION(double dpi) {
  SETCAPFIX32(ICAP_XRESOLUTION, dpi);
  return XRESOLUTION();
}
double ZELTWAIN::YRESOLUTION() { return readFix32_(ICAP_YRESOLUTION); }
double ZELTWAIN::YRESOLUTION(double dpi) {
  SETCAPFIX32(ICAP_YRESOLUTION, dpi);
  return YRESOLUTION();
}
// Returns the requested value, not what the source accepted.
double ZELTWAIN::RESOLUTION(double dpi) {
  XRESOLUTION(dpi);
  YRESOLUTION(dpi);
  return dpi;
}
double ZELTWAIN::CONTRAST() { return readFix32_(ICAP_CONTRAST); }
// Returns 0 when the source refuses the set.
double ZELTWAIN::CONTRAST(double value) { return SETCAPFIX32(ICAP_CONTRAST, value) ? value : 0.0; }
double ZELTWAIN::BRIGHTNESS() { return readFix32_(ICAP_BRIGHTNESS); }
double ZELTWAIN::BRIGHTNESS(double value) { return SETCAPFIX32(ICAP_BRIGHTNESS, value) ? value : 0.0; }
double ZELTWAIN::PHYSICALWIDTH() { return readFix32_(ICAP_PHYSICALWIDTH); }
double ZELTWAIN::PHYSICALHEIGHT() { return readFix32_(ICAP_PHYSICALHEIGHT); }
bool ZELTWAIN::AUTOFEED() {
  TW_UINT16 v = 0;
  // A bool item is read into 16 bits and compared with 1; a failed read gives false.
  GETCAPCURRENT(CAP_AUTOFEED, TWTY_BOOL, &v);
  return v == 1;
}
bool ZELTWAIN::AUTOFEED(bool on) {
  // Returns the requested value even if the source refused it.
  SETCAPONEVALUE(CAP_AUTOFEED, TWTY_BOOL, on ? 1 : 0);
  return on;
}
bool ZELTWAIN::FEEDERENABLED() {
  TW_UINT16 v = 0;
  GETCAPCURRENT(CAP_FEEDERENABLED, TWTY_BOOL, &v);
  return v == 1;
}
bool ZELTWAIN::FEEDERENABLED(bool on) {
  SETCAPONEVALUE(CAP_FEEDERENABLED, TWTY_BOOL, on ? 1 : 0);
  return on;
}

// --- sources and texts ---------------------------------------------------------------------------

bool ZELTWAIN::OPENFORQUERY_(bool always, const char* failure) {
  // When always is set, opening is attempted even if the manager is already open; otherwise an
  // open manager is reused.
  if ((always || DWCURSTATE < SOURCE_MANAGER_OPEN) && !OPENSOURCEMANAGER()) {
    TRACE_(QLatin1String(failure));
    ERROR_(0);
    return false;
  }
  return true;
}

QStringList ZELTWAIN::ENUMSOURCES() {
  // The starting state is remembered, so a manager opened just for the query is closed again.
  const unsigned s0 = DWCURSTATE;
  QStringList names;
  if (OPENFORQUERY_(false, "unable to load or open Source Manager")) {
    TW_IDENTITY id;
    std::memset(&id, 0, sizeof id);
    // GETFIRST, then GETNEXT until the manager reports anything but success.
    for (bool more = SM_(DG_CONTROL, DAT_IDENTITY, MSG_GETFIRST, &id); more;
         more = SM_(DG_CONTROL, DAT_IDENTITY, MSG_GETNEXT, &id))
      names << QString::fromLatin1(id.ProductName);
  }
  DROPTOSTATE(s0);
  return names;
}

bool ZELTWAIN::SELECTSOURCE() {
  const unsigned s0 = DWCURSTATE;
  bool chosen = false;
  if (OPENFORQUERY_(true, "Unable to load & open TWAIN Source Manager")) {
    TW_IDENTITY id;
    std::memset(&id, 0, sizeof id);
    // Shows the manager's source chooser. Success means the user picked a source; the chosen
    // identity is not kept here.
    chosen = SM_(DG_CONTROL, DAT_IDENTITY, MSG_USERSELECT, &id);
  }
  DROPTOSTATE(s0);
  return chosen;
}

QString ZELTWAIN::DEFAULTSOURCE() {
  const unsigned s0 = DWCURSTATE;
  QString name;
  if (OPENFORQUERY_(false, "unable to load or open Source Manager")) {
    TW_IDENTITY id;
    std::memset(&id, 0, sizeof id);
    if (SM_(DG_CONTROL, DAT_IDENTITY, MSG_GETDEFAULT, &id)) name = QString::fromLatin1(id.ProductName);
  }
  DROPTOSTATE(s0);
  return name;
}

QString ZELTWAIN::SOURCENAME(const QString& name) {
  // Accepts only a name the manager lists, compared case-sensitively. Anything else clears the
  // name, so BEGINACQUIRE then opens the default source.
  CSRCNAME = ENUMSOURCES().contains(name, Qt::CaseSensitive) ? name : QString();
  return CSRCNAME;
}

int ZELTWAIN::CONDITIONCODE() {
  // Below an open manager there is nothing to ask. With an open source the source is asked,
  // otherwise the manager. The raw channels are used, so WLASTRC and the state stay untouched.
  if (DWCURSTATE < SOURCE_MANAGER_OPEN) return TWCC_SEQERROR;
  TW_STATUS status{0, 0};
  const TW_UINT16 rc = DWCURSTATE >= SOURCE_OPEN ? DS_CALL_(DG_CONTROL, DAT_STATUS, MSG_GET, &status)
                                                 : SM_CALL_(DG_CONTROL, DAT_STATUS, MSG_GET, &status);
  // A failed status request gives TWCC_BUMMER.
  return rc == TWRC_SUCCESS ? int(status.ConditionCode) : int(TWCC_BUMMER);
}

QString ZELTWAIN::CONDITIONSTRING() { return twainConditionCodeText(CONDITIONCODE()); }

QString ZELTWAIN::ERRORSTRING() const { return twainReturnCodeText(WLASTRC); }

// Writes the bitmap block as a .bmp file by putting a 14-byte file header in front of it. The
// handle stays with the caller and is only locked and unlocked here.
bool ZELTWAIN::SAVENATIVE(HGLOBAL hDib, const QString& fileName) {
  // The block is read before the file is touched, so a bad block leaves an existing file whole.
  const auto* dib = static_cast<const unsigned char*>(GlobalLock(hDib));
  const std::size_t size = GlobalSize(hDib);
  // The first field of the bitmap info header is its own size. It must be at least 40 and fit
  // inside the block.
  if (!dib || size < 40 || readUnsigned32(dib) < 40 || readUnsigned32(dib) > size) {
    if (dib) GlobalUnlock(hDib);
    TRACE_(QStringLiteral("Error locking bitmap into memory for ZelTwain.101"));
    ERROR_(101);
    return false;
  }
  const TW_UINT32 headerSize = readUnsigned32(dib);
  // The bit count sits at byte 14 and the used-colour count at byte 32 of the info header, both
  // little-endian.
  const TW_UINT16 bitCount = TW_UINT16(dib[14] | dib[15] << 8);
  TW_UINT32 colours = readUnsigned32(dib + 32);
  // A used-colour count of 0 means the full table for 1, 4 and 8 bits, and no table for deeper
  // pictures.
  if (colours == 0) colours = bitCount == 1 ? 2 : bitCount == 4 ? 16 : bitCount == 8 ? 256 : 0;
  // Example: a 40-byte header with 8 bits and no colour count gives 256 colours, so the pixel data
  // starts at 14 + 40 + 1024 = 1078.
  const TW_UINT32 offset = 14 + headerSize + 4 * colours;
  const TW_UINT32 fileSize = TW_UINT32(size + 14);
  // The reserved bytes stay zero. The file size and the pixel offset are written little-endian at
  // bytes 2 and 10.
  unsigned char header[14] = {'B', 'M'};
  for (int i = 0; i < 4; ++i) {
    header[2 + i] = (fileSize >> (8 * i)) & 0xff;
    header[10 + i] = (offset >> (8 * i)) & 0xff;
  }
  // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed write
  // leaves any earlier file in place.
  QSaveFile file(fileName);
  bool ok = file.open(QIODevice::WriteOnly);
  if (ok) {
    ok = file.write(reinterpret_cast<const char*>(header), 14) == 14 &&
         file.write(reinterpret_cast<const char*>(dib), qint64(size)) == qint64(size);
    ok = ok && file.commit();
  }
  // The block stays locked until it is written, and it is unlocked on both paths.
  GlobalUnlock(hDib);
  if (!ok) {
    TRACE_(QStringLiteral("Error Creating File for ZelTwain.102"));
    ERROR_(102);
    return false;
  }
  return true;
}

}  // namespace imaging
