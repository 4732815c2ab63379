/*
 * Presents SANE scanners as TWAIN data sources. The SANE library is loaded on first use and shared
 * through a reference count. The scanners are listed once per run on a detached thread and handed
 * to whoever waits for them. SaneSourceManager answers the manager's identity messages and
 * forwards everything else to its single open SaneSource. That source maps capabilities and layout
 * onto SANE options and drives the enable, event, transfer and end-of-transfer steps. It reads
 * each page on a worker thread while the window's thread shows progress and may cancel or abandon
 * the reader, then turns the page into a bitmap through DibBuilder.
 */
#include "twain/sanesourcemanager.h"

#include <sane/sane.h>
#include <sane/saneopts.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLibrary>
#include <QPointer>
#include <QProgressDialog>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "gui/ask.h"
#include "gui/processend.h"
#include "twain/dibbuilder.h"
#include "twain/message.h"
#include "twain/scandialog.h"
#include "twain/sourceselectdialog.h"

namespace twain {

namespace {

ScanTimeouts& timeouts() {
  static ScanTimeouts t;
  return t;
}

}  // namespace

// Swaps in new limits and returns the previous ones so the caller can put them back. readPage
// copies the limits when it starts, so a change affects the next page only.
ScanTimeouts setScanTimeouts(const ScanTimeouts& t) {
  const ScanTimeouts old = timeouts();
  timeouts() = t;
  return old;
}


namespace {

// SANE, loaded when a scan source is first looked for: every library the program links is
// loaded and bound at each start, and most sessions never scan. Without the library there is
// no SANE source.
struct SaneLib {
  decltype(&sane_init) init = nullptr;
  decltype(&sane_exit) exit = nullptr;
  decltype(&sane_get_devices) get_devices = nullptr;
  decltype(&sane_open) open = nullptr;
  decltype(&sane_close) close = nullptr;
  decltype(&sane_get_option_descriptor) get_option_descriptor = nullptr;
  decltype(&sane_control_option) control_option = nullptr;
  decltype(&sane_get_parameters) get_parameters = nullptr;
  decltype(&sane_start) start = nullptr;
  decltype(&sane_read) read = nullptr;
  decltype(&sane_cancel) cancel = nullptr;
  decltype(&sane_strstatus) strstatus = nullptr;
  // Set only when the library loaded and all twelve symbols bound. saneAcquireLocked refuses to
  // start SANE unless it is set.
  bool loaded = false;
};

template <class F>
bool bind(QLibrary& so, F& function, const char* name) {
  // QLibrary::resolve gives null for a missing symbol. That makes bind false and stops the &&
  // chain at the first gap, leaving loaded false.
  function = reinterpret_cast<F>(so.resolve(name));
  return function != nullptr;
}

const SaneLib& sane() {
  // A function-local static, so the library is loaded once, on the first call, with thread-safe
  // initialisation. A failed load is not tried again.
  static const SaneLib loaded = [] {
    SaneLib l;
    // Never unloaded: a reader left inside a backend may still run its code.
    QLibrary so(QStringLiteral("sane"), 1);
    if (!so.load()) return l;
    l.loaded = bind(so, l.init, "sane_init") &&
               bind(so, l.exit, "sane_exit") &&
               bind(so, l.get_devices, "sane_get_devices") &&
               bind(so, l.open, "sane_open") &&
               bind(so, l.close, "sane_close") &&
               bind(so, l.get_option_descriptor, "sane_get_option_descriptor") &&
               bind(so, l.control_option, "sane_control_option") &&
               bind(so, l.get_parameters, "sane_get_parameters") &&
               bind(so, l.start, "sane_start") &&
               bind(so, l.read, "sane_read") &&
               bind(so, l.cancel, "sane_cancel") &&
               bind(so, l.strstatus, "sane_strstatus");
    return l;
  }();
  return loaded;
}

}  // namespace

namespace {

// SANE is initialised once for the whole process, however many managers are loaded. Its
// start, its end and the looking for scanners go one at a time, the looking on a thread of its
// own. Never destroyed: that thread may still be inside a backend as the program ends.
std::mutex& saneLock() {
  static auto* m = new std::mutex;
  return *m;
}
int& saneUsers() {
  static int n = 0;
  return n;
}
// The caller holds saneLock. The first user calls sane_init and later users only add to the count.
// A failed init leaves the count at zero, so the next acquire tries again.
bool saneAcquireLocked() {
  if (saneUsers() == 0) {
    if (!sane().loaded) return false;
    SANE_Int version = 0;
    if (sane().init(&version, nullptr) != SANE_STATUS_GOOD) return false;
  }
  ++saneUsers();
  return true;
}
void saneReleaseLocked() {
  // The last release calls sane_exit. A release with no users does nothing, so an extra call
  // cannot drive the count below zero.
  if (saneUsers() > 0 && --saneUsers() == 0) sane().exit();
}
bool saneAcquire() {
  std::lock_guard<std::mutex> lock(saneLock());
  return saneAcquireLocked();
}
void saneRelease() {
  std::lock_guard<std::mutex> lock(saneLock());
  saneReleaseLocked();
}
// A reader left behind inside a backend keeps SANE loaded for the rest of the process:
// unloading the backend would pull its code from under that thread.
void saneKeepForever() {
  std::lock_guard<std::mutex> lock(saneLock());
  // Adds a user that is never released, so the count cannot fall back to zero and sane_exit never
  // runs afterwards.
  ++saneUsers();
}

// Every configured backend asked for its devices, SANE started for the question alone.
ScannerList lookForScanners() {
  // The whole question runs under saneLock, so it cannot overlap a manager's start or end of SANE.
  // Its own acquire and release keep SANE initialised for the question even when no manager holds
  // it.
  std::lock_guard<std::mutex> lock(saneLock());
  ScannerList list;
  if (!saneAcquireLocked()) return list;
  const SANE_Device** devices = nullptr;
  // SANE_FALSE asks for network devices as well as local ones. The array ends at a null entry, and
  // its strings are copied into QByteArrays before the release.
  if (sane().get_devices(&devices, SANE_FALSE) == SANE_STATUS_GOOD && devices)
    for (const SANE_Device** d = devices; *d; ++d)
      list.append(SaneSourceManager::Device{QByteArray((*d)->name), QByteArray((*d)->vendor), QByteArray((*d)->model)});
  saneReleaseLocked();
  return list;
}

class ScannerWaiter;

// The one question of the run and its answer. Never destroyed: the looking thread may outlive
// the program's windows and its application object.
struct ScannerQuery {
  std::mutex m;
  std::condition_variable answered;
  // NotAsked until the first question, Asking while the thread runs, and Known once list holds the
  // answer. forgetScanners puts it back to NotAsked.
  enum { NotAsked, Asking, Known } state = NotAsked;
  ScannerList list;
  // Copied into the thread when a question starts and run there before the looking.
  // setScannerQueryGate replaces it.
  ScannerQueryGate gate;
  // Waiters registered while the question is Asking. The thread posts the answer to each of them
  // and clears the vector under m.
  std::vector<ScannerWaiter*> waiting;
};
ScannerQuery& scannerQuery() {
  static auto* q = new ScannerQuery;
  return *q;
}

// One `then` waiting for the answer, gone with its context: the looking thread posts the answer
// to it under the question's lock, which its end takes too, so it is never posted to once gone.
class ScannerWaiter : public QObject {
 public:
  // Parented to context, so it is destroyed along with it, and its destructor then takes it off
  // the waiting list.
  ScannerWaiter(QObject* context, std::function<void(const ScannerList&)> then)
      : QObject(context), then_(std::move(then)) {}
  ~ScannerWaiter() override {
    ScannerQuery& q = scannerQuery();
    std::lock_guard<std::mutex> lock(q.m);
    // Taking q.m waits out a thread that is posting answers, so once this returns the thread no
    // longer finds this waiter.
    q.waiting.erase(std::remove(q.waiting.begin(), q.waiting.end(), this), q.waiting.end());
  }
  void answer(const ScannerList& list) {
    // Kept here: `then` may end the context, and this with it.
    const std::function<void(const ScannerList&)> then = std::move(then_);
    // Scheduled before then runs, so a waiter whose context survives still goes away. If the
    // context is destroyed first, the waiter dies with it as its child.
    deleteLater();
    then(list);
  }

 private:
  std::function<void(const ScannerList&)> then_;
};

// Starts the looking; the question's lock is held.
void startLooking(ScannerQuery& q) {
  // Called with q.m held. The state becomes Asking before the lock is released, so a second caller
  // joins the waiting list instead of starting another thread.
  q.state = ScannerQuery::Asking;
  // Detached: the program's end neither waits for a backend that takes its time nor is held up;
  // a process that ends meanwhile ends without its libraries' exit handlers (gui/processend.h).
  // Counted before the thread starts, so that no end comes between.
  gui::enterForeignCode();
  // The gate is copied by value, so replacing it later leaves this run alone. q is never
  // destroyed, so capturing it by reference stays valid after the detach.
  std::thread([&q, gate = q.gate] {
    // The gate runs outside q.m, so a gate that blocks holds back only this answer.
    if (gate) gate();
    const ScannerList list = lookForScanners();
    {
      std::lock_guard<std::mutex> lock(q.m);
      q.list = list;
      q.state = ScannerQuery::Known;
      // Each waiter gets a queued call on its own thread, posted while q.m is held, so a waiter
      // cannot be freed between being found and being posted to. notify_all then wakes
      // knownScanners and forgetScanners.
      for (ScannerWaiter* w : q.waiting)
        QMetaObject::invokeMethod(w, [w, list] { w->answer(list); }, Qt::QueuedConnection);
      q.waiting.clear();
      q.answered.notify_all();
    }
    // Matches the enterForeignCode taken before the thread started, once the backend work is over.
    gui::leaveForeignCode();
  }).detach();
}

// The default source the user chose in the selection dialog, for the whole program.
QByteArray& chosenDefault() {
  static QByteArray name;
  return name;
}

// Maps a SANE failure to the nearest TWAIN condition. Busy, cover-open and I/O errors all ask the
// user to check the device, and any status not listed is a plain operation error.
TW_UINT16 conditionOf(SANE_Status s) {
  switch (s) {
    case SANE_STATUS_NO_MEM: return TWCC_LOWMEMORY;
    case SANE_STATUS_JAMMED: return TWCC_PAPERJAM;
    case SANE_STATUS_DEVICE_BUSY:
    case SANE_STATUS_COVER_OPEN:
    case SANE_STATUS_IO_ERROR: return TWCC_CHECKDEVICEONLINE;
    case SANE_STATUS_ACCESS_DENIED: return TWCC_DENIED;
    case SANE_STATUS_INVAL: return TWCC_BADVALUE;
    default: return TWCC_OPERATIONERROR;
  }
}

// Matches words case-insensitively: "ADF Duplex" and "Automatic Document Feeder" count as feeders,
// "Flatbed" does not.
bool isFeeder(const QString& source) {
  return source.contains(QLatin1String("ADF"), Qt::CaseInsensitive) ||
         source.contains(QLatin1String("feeder"), Qt::CaseInsensitive);
}

constexpr double mmPerInch = 25.4;

// Messages a source posts to the modal loop.
constexpr unsigned askUser = 1;

}  // namespace

// One open SANE device, with the TWAIN source's side of the protocol.
class SaneSource {
 public:
  // Takes over an open SANE handle. The name and model are kept for dialog titles and messages.
  SaneSource(SANE_Handle h, QByteArray name, QByteArray model)
      : h_(h), name_(std::move(name)), model_(std::move(model)) {}
  // Drops this source's queued messages first, so the modal loop never offers one to a freed
  // source. A scan still running is cancelled before the handle is closed.
  ~SaneSource() {
    RemoveMessages(this);
    if (lost_) return;  // the reader left inside the backend closes the device when it returns
    if (scanning_) sane().cancel(h_);
    sane().close(h_);
  }

  // The condition of the last call. call resets it to success, and the manager's DAT_STATUS reads
  // it.
  TW_UINT16 condition = TWCC_SUCCESS;

  // Sends each triplet to its handler. Any combination not listed here fails as a protocol error.
  TW_UINT16 call(TW_UINT32 dg, TW_UINT16 dat, TW_UINT16 msg, TW_MEMREF data) {
    condition = TWCC_SUCCESS;
    if (dg == DG_CONTROL && dat == DAT_EVENT && msg == MSG_PROCESSEVENT)
      return processEvent(static_cast<TW_EVENT*>(data));
    if (dg == DG_CONTROL && dat == DAT_USERINTERFACE && msg == MSG_ENABLEDS)
      return enable(static_cast<TW_USERINTERFACE*>(data));
    if (dg == DG_CONTROL && dat == DAT_USERINTERFACE && msg == MSG_DISABLEDS) return disable();
    if (dg == DG_CONTROL && dat == DAT_PENDINGXFERS) return pending(msg, static_cast<TW_PENDINGXFERS*>(data));
    if (dg == DG_CONTROL && dat == DAT_CAPABILITY) return capability(msg, static_cast<TW_CAPABILITY*>(data));
    if (dg == DG_IMAGE && dat == DAT_IMAGELAYOUT) return layout(msg, static_cast<TW_IMAGELAYOUT*>(data));
    if (dg == DG_IMAGE && dat == DAT_IMAGENATIVEXFER && msg == MSG_GET)
      return nativeXfer(static_cast<TW_HANDLE*>(data));
    return fail(TWCC_BADPROTOCOL);
  }

  bool enabled() const { return enabled_; }

 private:
  // Idle: no transfer announced. Ready: a page may be transferred. Transferred: a transfer was
  // tried, and MSG_ENDXFER or MSG_RESET comes next.
  enum Phase { Idle, Ready, Transferred };

  TW_UINT16 fail(TW_UINT16 cc) {
    condition = cc;
    return TWRC_FAILURE;
  }

  // --- options -----------------------------------------------------------------------------
  int option(const char* name) const {
    // Option 0 holds the option count, so the search runs from 1. It matches the exact name among
    // active options only, so an inactive option reads as missing (-1). Once lost_ is set, the
    // device is not touched.
    if (lost_) return -1;
    SANE_Int count = 0;
    if (sane().control_option(h_, 0, SANE_ACTION_GET_VALUE, &count, nullptr) != SANE_STATUS_GOOD) return -1;
    for (int i = 1; i < count; ++i) {
      const SANE_Option_Descriptor* d = sane().get_option_descriptor(h_, i);
      if (d && d->name && std::strcmp(d->name, name) == 0 && SANE_OPTION_IS_ACTIVE(d->cap)) return i;
    }
    return -1;
  }
  // Index 0, and the -1 of a missing option, both give null, so every helper built on this fails
  // quietly for them.
  const SANE_Option_Descriptor* descriptor(int i) const {
    return i > 0 && !lost_ ? sane().get_option_descriptor(h_, i) : nullptr;
  }

  bool number(int i, double& value) const {
    const SANE_Option_Descriptor* d = descriptor(i);
    // Only integer or fixed options holding at least one word are read. For an array option only
    // the first word is used.
    if (!d || (d->type != SANE_TYPE_INT && d->type != SANE_TYPE_FIXED) || d->size < SANE_Int(sizeof(SANE_Word)))
      return false;
    // SANE sizes are in bytes, so the buffer has size / sizeof(SANE_Word) words plus one spare.
    std::vector<SANE_Word> words(d->size / sizeof(SANE_Word) + 1);
    if (sane().control_option(h_, i, SANE_ACTION_GET_VALUE, words.data(), nullptr) != SANE_STATUS_GOOD) return false;
    // SANE_UNFIX turns a fixed-point word into a double. An integer option is taken as it is.
    value = d->type == SANE_TYPE_FIXED ? SANE_UNFIX(words[0]) : double(words[0]);
    return true;
  }
  bool setNumber(int i, double value) {
    const SANE_Option_Descriptor* d = descriptor(i);
    if (!d || (d->type != SANE_TYPE_INT && d->type != SANE_TYPE_FIXED) || !SANE_OPTION_IS_SETTABLE(d->cap) ||
        d->size != SANE_Int(sizeof(SANE_Word)))
      return false;
    // Fixed options get the value in SANE fixed point. Integer options get it rounded to nearest,
    // so 299.6 becomes 300.
    SANE_Word w = d->type == SANE_TYPE_FIXED ? SANE_FIX(value) : SANE_Word(std::lround(value));
    // word_list[0] is the number of entries that follow it.
    if (d->constraint_type == SANE_CONSTRAINT_WORD_LIST && d->constraint.word_list[0] > 0) {
      // A device that offers a list of values gets the nearest of them.
      SANE_Word best = d->constraint.word_list[1];
      // With the list {3: 100, 300, 600} and 350 asked for, 300 is 50 away and wins, and inexact_
      // records the change. On a tie the earlier entry is kept.
      for (SANE_Word k = 1; k <= d->constraint.word_list[0]; ++k)
        if (std::llabs((long long)d->constraint.word_list[k] - w) < std::llabs((long long)best - w))
          best = d->constraint.word_list[k];
      if (best != w) inexact_ = true;
      w = best;
    }
    SANE_Int info = 0;
    if (sane().control_option(h_, i, SANE_ACTION_SET_VALUE, &w, &info) != SANE_STATUS_GOOD) return false;
    // The backend may round the value on its own and report that through SANE_INFO_INEXACT.
    if (info & SANE_INFO_INEXACT) inexact_ = true;
    return true;
  }
  QString text(int i) const {
    const SANE_Option_Descriptor* d = descriptor(i);
    if (!d || d->type != SANE_TYPE_STRING) return {};
    // One byte more than the option's size, zero-filled, so the text always ends in a terminator
    // even if the device fills the whole size.
    QByteArray buffer(d->size + 1, '\0');
    if (sane().control_option(h_, i, SANE_ACTION_GET_VALUE, buffer.data(), nullptr) != SANE_STATUS_GOOD) return {};
    return QString::fromUtf8(buffer.constData());
  }
  bool setText(int i, const QString& value) {
    const SANE_Option_Descriptor* d = descriptor(i);
    if (!d || d->type != SANE_TYPE_STRING || !SANE_OPTION_IS_SETTABLE(d->cap)) return false;
    QByteArray buffer = value.toUtf8();
    // The text plus its terminator must fit in the option's size. Longer text is refused rather
    // than cut.
    if (buffer.size() >= d->size) return false;
    buffer.resize(d->size, '\0');
    return sane().control_option(h_, i, SANE_ACTION_SET_VALUE, buffer.data(), nullptr) == SANE_STATUS_GOOD;
  }
  QStringList choices(int i) const {
    QStringList list;
    const SANE_Option_Descriptor* d = descriptor(i);
    if (d && d->type == SANE_TYPE_STRING && d->constraint_type == SANE_CONSTRAINT_STRING_LIST)
      for (const SANE_String_Const* s = d->constraint.string_list; *s; ++s) list << QString::fromUtf8(*s);
    return list;
  }
  // The option's range as reals; FALSE without a range.
  bool range(int i, double& low, double& high) const {
    const SANE_Option_Descriptor* d = descriptor(i);
    if (!d) return false;
    const bool fixed = d->type == SANE_TYPE_FIXED;
    auto real = [fixed](SANE_Word w) { return fixed ? SANE_UNFIX(w) : double(w); };
    // A range gives its bounds directly. A word list gives its smallest and largest entries: {3:
    // 75, 600, 150} yields 75 and 600.
    if (d->constraint_type == SANE_CONSTRAINT_RANGE) {
      low = real(d->constraint.range->min);
      high = real(d->constraint.range->max);
      return true;
    }
    if (d->constraint_type == SANE_CONSTRAINT_WORD_LIST && d->constraint.word_list[0] > 0) {
      low = high = real(d->constraint.word_list[1]);
      for (SANE_Word k = 1; k <= d->constraint.word_list[0]; ++k) {
        low = std::min(low, real(d->constraint.word_list[k]));
        high = std::max(high, real(d->constraint.word_list[k]));
      }
      return true;
    }
    return false;
  }
  // A device with separate x and y resolution options is asked for the axis's own. Otherwise the
  // shared resolution option serves both axes.
  int resolutionOption(bool y) const {
    const int own = option(y ? SANE_NAME_SCAN_Y_RESOLUTION : SANE_NAME_SCAN_X_RESOLUTION);
    return own > 0 ? own : option(SANE_NAME_SCAN_RESOLUTION);
  }
  // Gives 0 when no resolution can be read. inches then refuses pixel units, and the bitmap gets
  // no resolution.
  double resolution(bool y) const {
    double r = 0;
    return number(resolutionOption(y), r) ? r : 0.0;
  }
  // A geometry option in inches; SANE gives millimetres or pixels.
  bool inches(int i, double value, double& result, bool y) const {
    const SANE_Option_Descriptor* d = descriptor(i);
    if (!d) return false;
    // Pixel geometry needs the resolution: 1200 pixels at 300 dpi is 4 inches. Any other unit is
    // taken as millimetres: 215.9 mm is 8.5 inches.
    if (d->unit == SANE_UNIT_PIXEL) {
      const double r = resolution(y);
      if (r <= 0) return false;
      result = value / r;
    } else {
      result = value / mmPerInch;
    }
    return true;
  }
  bool geometry(const char* name, bool y, double& result) const {
    const int i = option(name);
    double v = 0;
    return number(i, v) && inches(i, v, result, y);
  }
  bool setGeometry(const char* name, bool y, double inchValue) {
    const int i = option(name);
    const SANE_Option_Descriptor* d = descriptor(i);
    if (!d) return false;
    double v = inchValue * mmPerInch;
    // Pixel options get inches times the resolution in force at this moment.
    if (d->unit == SANE_UNIT_PIXEL) v = inchValue * resolution(y);
    return setNumber(i, v);
  }

  // SANE's mode as a TWAIN pixel type.
  TW_UINT16 pixelType() const {
    // A mode containing "color" is RGB, and "lineart", "binary" or "halftone" is black and white.
    // Any other mode is grey unless the bit-depth option reads 1.
    const QString mode = text(option(SANE_NAME_SCAN_MODE));
    if (mode.contains(QLatin1String("color"), Qt::CaseInsensitive)) return TWPT_RGB;
    if (mode.contains(QLatin1String("lineart"), Qt::CaseInsensitive) ||
        mode.contains(QLatin1String("binary"), Qt::CaseInsensitive) ||
        mode.contains(QLatin1String("halftone"), Qt::CaseInsensitive))
      return TWPT_BW;
    // Without a readable bit-depth option the depth stays 8, which gives grey.
    double depth = 8;
    number(option(SANE_NAME_BIT_DEPTH), depth);
    return depth == 1 ? TWPT_BW : TWPT_GRAY;
  }
  bool setPixelType(TW_UINT16 type) {
    const int modeOption = option(SANE_NAME_SCAN_MODE);
    const QStringList modes = choices(modeOption);
    // Returns the first offered mode that contains any of the words, trying the words in order.
    // Gives an empty string when none matches.
    auto pick = [&](std::initializer_list<const char*> words) {
      for (const char* w : words)
        for (const QString& m : modes)
          if (m.contains(QLatin1String(w), Qt::CaseInsensitive)) return m;
      return QString();
    };
    const int depthOption = option(SANE_NAME_BIT_DEPTH);
    switch (type) {
      case TWPT_RGB: return setText(modeOption, pick({"color"}));
      case TWPT_GRAY:
        if (!setText(modeOption, pick({"gray", "grey"}))) return false;
        if (depthOption > 0) {
          double d = 8;
          // A depth of 1 left over from black and white would make pixelType keep reading BW, so
          // it is raised to 8.
          if (number(depthOption, d) && d == 1) setNumber(depthOption, 8);
        }
        return true;
      case TWPT_BW: {
        const QString lineart = pick({"lineart", "binary"});
        if (!lineart.isEmpty()) return setText(modeOption, lineart);
        // Devices without a line-art mode give it as one-bit grey.
        return setText(modeOption, pick({"gray", "grey"})) && setNumber(depthOption, 1);
      }
      default: return false;
    }
  }
  // Derived from the pixel type alone: 1, 8 or 24, whatever depth the device itself holds.
  TW_UINT16 bitDepth() const {
    switch (pixelType()) {
      case TWPT_BW: return 1;
      case TWPT_GRAY: return 8;
      default: return 24;
    }
  }
  // Depth 1 always switches to black and white. Depth 8 switches to grey unless the device is in
  // colour. Depth 24 is accepted only when the device is already in colour. Every other request
  // fails.
  bool setBitDepth(TW_UINT16 depth) {
    const TW_UINT16 type = pixelType();
    if (depth == bitDepth()) return true;
    if (depth == 1) return setPixelType(TWPT_BW);
    if (depth == 8 && type != TWPT_RGB) return setPixelType(TWPT_GRAY);
    if (depth == 24 && type == TWPT_RGB) return true;
    return false;
  }
  // Gives the first source choice on the wanted side of isFeeder: with {Flatbed, ADF}, asking for
  // the feeder gives ADF and asking against it gives Flatbed.
  QString feederChoice(bool feeder) const {
    for (const QString& s : choices(option(SANE_NAME_SCAN_SOURCE)))
      if (isFeeder(s) == feeder) return s;
    return {};
  }
  bool feederEnabled() const { return isFeeder(text(option(SANE_NAME_SCAN_SOURCE))); }
  bool setFeeder(bool on) {
    const QString choice = feederChoice(on);
    return !choice.isEmpty() && setText(option(SANE_NAME_SCAN_SOURCE), choice);
  }
  // Brightness and contrast go from TWAIN's -1000..1000 onto the option's own range.
  bool level(const char* name, double& value) const {
    const int i = option(name);
    double v = 0, low = 0, high = 0;
    if (!number(i, v)) return false;
    // Maps the option's range onto -1000..1000. A value of 64 in 0..255 gives 64 / 255 × 2000 -
    // 1000 ≈ -498. Without a usable range the raw value is returned.
    value = range(i, low, high) && high > low ? (v - low) / (high - low) * 2000.0 - 1000.0 : v;
    return true;
  }
  bool setLevel(const char* name, double value) {
    const int i = option(name);
    double low = 0, high = 0;
    if (value < -1000 || value > 1000) return false;
    // The reverse of level: 0 on a 0..255 range becomes 127.5, which an integer option rounds to
    // 128.
    if (range(i, low, high) && high > low) value = low + (value + 1000.0) / 2000.0 * (high - low);
    return setNumber(i, value);
  }

  // --- capabilities ------------------------------------------------------------------------
  TW_UINT16 capability(TW_UINT16 msg, TW_CAPABILITY* cap) {
    if (!cap) return fail(TWCC_BADVALUE);
    if (msg == MSG_GET || msg == MSG_GETCURRENT || msg == MSG_GETDEFAULT) return getCapability(*cap);
    if (msg == MSG_SET) return setCapability(*cap);
    return fail(TWCC_CAPBADOPERATION);
  }

  // Every answer is a one-value container in a new block, which the caller receives and frees.
  // When the allocation fails, the condition is low memory.
  TW_UINT16 answer(TW_CAPABILITY& cap, TW_UINT16 type, TW_UINT32 item) {
    cap.ConType = TWON_ONEVALUE;
    cap.hContainer = GlobalAlloc(sizeof(TW_ONEVALUE));
    if (!cap.hContainer) return fail(TWCC_LOWMEMORY);
    auto* one = static_cast<TW_ONEVALUE*>(GlobalLock(cap.hContainer));
    one->ItemType = type;
    one->Item = item;
    GlobalUnlock(cap.hContainer);
    return TWRC_SUCCESS;
  }
  // The 32-bit fixed value is copied bit for bit into the container's item word.
  TW_UINT16 answerFix32(TW_CAPABILITY& cap, double value) {
    const TW_FIX32 f = toFix32(value);
    TW_UINT32 item = 0;
    std::memcpy(&item, &f, sizeof f);
    return answer(cap, TWTY_FIX32, item);
  }

  TW_UINT16 getCapability(TW_CAPABILITY& cap) {
    double v = 0;
    switch (cap.Cap) {
      case ICAP_XFERMECH: return answer(cap, TWTY_UINT16, TWSX_NATIVE);
      // -1, meaning any number of pages, goes out as its 16-bit pattern.
      case CAP_XFERCOUNT: return answer(cap, TWTY_INT16, TW_UINT16(xferCount_));
      case ICAP_PIXELTYPE: return answer(cap, TWTY_UINT16, pixelType());
      case ICAP_BITDEPTH: return answer(cap, TWTY_UINT16, bitDepth());
      case ICAP_UNITS: return answer(cap, TWTY_UINT16, TWUN_INCHES);
      case ICAP_XRESOLUTION:
      case ICAP_YRESOLUTION:
        // A device without a resolution option reports the capability as unsupported.
        if (!number(resolutionOption(cap.Cap == ICAP_YRESOLUTION), v)) break;
        return answerFix32(cap, v);
      case ICAP_BRIGHTNESS:
      case ICAP_CONTRAST:
        if (!level(cap.Cap == ICAP_BRIGHTNESS ? SANE_NAME_BRIGHTNESS : SANE_NAME_CONTRAST, v)) break;
        return answerFix32(cap, v);
      case ICAP_PHYSICALWIDTH:
      // The physical size is the largest value the bottom-right corner can take, converted to
      // inches.
      case ICAP_PHYSICALHEIGHT: {
        const bool y = cap.Cap == ICAP_PHYSICALHEIGHT;
        const int i = option(y ? SANE_NAME_SCAN_BR_Y : SANE_NAME_SCAN_BR_X);
        double low = 0, high = 0, size = 0;
        if (!range(i, low, high) || !inches(i, high, size, y)) break;
        return answerFix32(cap, size);
      }
      case CAP_FEEDERENABLED:
      case CAP_AUTOFEED:
        if (feederChoice(true).isEmpty()) break;
        // AUTOFEED reads true only when the feeder is the current source and auto-feed was left
        // on.
        return answer(cap, TWTY_BOOL, cap.Cap == CAP_AUTOFEED ? (feederEnabled() && autoFeed_) : feederEnabled());
      default: break;
    }
    return fail(TWCC_CAPUNSUPPORTED);
  }

  TW_UINT16 setCapability(TW_CAPABILITY& cap) {
    // Settings change only between transfers, while the source is Idle.
    if (phase_ != Idle) return fail(TWCC_CAPSEQERROR);
    // Only one-value containers large enough to hold a TW_ONEVALUE are accepted.
    if (cap.ConType != TWON_ONEVALUE || !cap.hContainer || GlobalSize(cap.hContainer) < sizeof(TW_ONEVALUE))
      return fail(TWCC_BADVALUE);
    TW_ONEVALUE one;
    // The container is copied out and unlocked at once. The caller keeps it and frees it.
    std::memcpy(&one, GlobalLock(cap.hContainer), sizeof one);
    GlobalUnlock(cap.hContainer);
    auto fix = [&one] {
      TW_FIX32 f;
      std::memcpy(&f, &one.Item, sizeof f);
      return fromFix32(f);
    };
    // Most capabilities use the low 16 bits of the item. The fixed-point ones reinterpret the
    // whole word.
    const auto word = TW_UINT16(one.Item & 0xffff);
    bool ok = false;
    // Cleared here so that only rounding done during this call is reported.
    inexact_ = false;
    switch (cap.Cap) {
      case ICAP_XFERMECH: ok = word == TWSX_NATIVE; break;
      case CAP_XFERCOUNT: {
        const auto count = TW_INT16(word);
        // -1 means any number of pages. Zero and other negative counts are refused.
        ok = count == -1 || count > 0;
        if (ok) xferCount_ = count;
        break;
      }
      case ICAP_PIXELTYPE: ok = setPixelType(word); break;
      case ICAP_BITDEPTH: ok = setBitDepth(word); break;
      case ICAP_UNITS: ok = word == TWUN_INCHES; break;
      case ICAP_XRESOLUTION:
      case ICAP_YRESOLUTION: {
        const bool y = cap.Cap == ICAP_YRESOLUTION;
        // A resolution must arrive as fixed point and be positive.
        if (one.ItemType != TWTY_FIX32 || fix() <= 0) break;
        ok = setNumber(resolutionOption(y), fix());
        break;
      }
      case ICAP_BRIGHTNESS:
      case ICAP_CONTRAST:
        if (one.ItemType != TWTY_FIX32) break;
        ok = setLevel(cap.Cap == ICAP_BRIGHTNESS ? SANE_NAME_BRIGHTNESS : SANE_NAME_CONTRAST, fix());
        break;
      case CAP_FEEDERENABLED: ok = setFeeder(word != 0); break;
      case CAP_AUTOFEED:
        ok = !feederChoice(true).isEmpty();
        if (ok) autoFeed_ = word != 0;
        break;
      default: return fail(TWCC_CAPUNSUPPORTED);
    }
    if (!ok) return fail(TWCC_BADVALUE);
    // The device kept a value near the one asked for.
    return inexact_ ? TWRC_CHECKSTATUS : TWRC_SUCCESS;
  }

  TW_UINT16 layout(TW_UINT16 msg, TW_IMAGELAYOUT* l) {
    if (!l) return fail(TWCC_BADVALUE);
    if (msg == MSG_GET || msg == MSG_GETDEFAULT) {
      double left = 0, top = 0, right = 0, bottom = 0;
      if (!geometry(SANE_NAME_SCAN_TL_X, false, left) || !geometry(SANE_NAME_SCAN_TL_Y, true, top) ||
          !geometry(SANE_NAME_SCAN_BR_X, false, right) || !geometry(SANE_NAME_SCAN_BR_Y, true, bottom))
        return fail(TWCC_BADCAP);
      l->Frame = TW_FRAME{toFix32(left), toFix32(top), toFix32(right), toFix32(bottom)};
      l->DocumentNumber = l->PageNumber = l->FrameNumber = 1;
      return TWRC_SUCCESS;
    }
    if (msg != MSG_SET) return fail(TWCC_BADPROTOCOL);
    if (phase_ != Idle) return fail(TWCC_SEQERROR);
    const double left = fromFix32(l->Frame.Left), top = fromFix32(l->Frame.Top);
    const double right = fromFix32(l->Frame.Right), bottom = fromFix32(l->Frame.Bottom);
    // The frame must have positive width and height and must not start left of or above the
    // origin.
    if (right <= left || bottom <= top || left < 0 || top < 0) return fail(TWCC_BADVALUE);
    // The corners twice: a backend may hold a new top-left back against the old bottom-right.
    bool ok = true;
    // The bitwise & runs all four setters even after one of them fails. ok reflects the second
    // pass only.
    for (int pass = 0; pass < 2; ++pass)
      ok = setGeometry(SANE_NAME_SCAN_TL_X, false, left) & setGeometry(SANE_NAME_SCAN_TL_Y, true, top) &
           setGeometry(SANE_NAME_SCAN_BR_X, false, right) & setGeometry(SANE_NAME_SCAN_BR_Y, true, bottom);
    return ok ? TWRC_SUCCESS : fail(TWCC_BADVALUE);
  }

  // --- enabling and events -----------------------------------------------------------------
  TW_UINT16 enable(TW_USERINTERFACE* ui) {
    // Enabling an enabled source is a sequence error.
    if (enabled_) return fail(TWCC_SEQERROR);
    if (!ui) return fail(TWCC_BADVALUE);
    enabled_ = true;
    showUI_ = ui->ShowUI != 0;
    // hParent carries a QWidget here. Keeping it in a QPointer makes a destroyed window read as
    // null.
    parent_ = static_cast<QWidget*>(ui->hParent);
    phase_ = Idle;
    // The dialog is not shown here but when the modal loop hands this message back through
    // processEvent, so enable returns at once.
    PostMessage(this, askUser);
    return TWRC_SUCCESS;
  }

  TW_UINT16 disable() {
    // A source cannot be disabled while a transfer is announced. Its queued askUser messages are
    // dropped.
    if (!enabled_ || phase_ != Idle) return fail(TWCC_SEQERROR);
    enabled_ = false;
    RemoveMessages(this);
    return TWRC_SUCCESS;
  }

  TW_UINT16 processEvent(TW_EVENT* event) {
    if (!event) return fail(TWCC_BADVALUE);
    // TWMessage is cleared first, so the caller sees MSG_NULL for every event that leads to
    // nothing.
    event->TWMessage = MSG_NULL;
    const auto* msg = static_cast<const MSG*>(event->pEvent);
    // Messages of other sources, and every message while disabled, are left to the caller.
    if (!enabled_ || !msg || msg->hwnd != this) return TWRC_NOTDSEVENT;
    // An askUser outside Idle is taken without an answer. Without a UI the transfer is announced
    // at once. With one, closing the dialog becomes a request to close the source.
    if (msg->message == askUser && phase_ == Idle) {
      if (!showUI_ || askSettings()) {
        phase_ = Ready;
        transferred_ = 0;
        event->TWMessage = MSG_XFERREADY;
      } else {
        event->TWMessage = MSG_CLOSEDSREQ;
      }
    }
    return TWRC_DSEVENT;
  }

  // Our dialog in place of a driver's: FALSE when the user closed it.
  bool askSettings() {
    ScanSettings s;
    const int modeOption = option(SANE_NAME_SCAN_MODE);
    s.modes = choices(modeOption);
    s.mode = text(modeOption);
    const int resOption = resolutionOption(false);
    double low = 0, high = 0, current = 0;
    // The resolution is offered only when it has both a range and a value. With a range of
    // 50..1200 and 300 current, the dialog shows 300. A fractional low such as 49.5 becomes 50.
    if (range(resOption, low, high) && number(resOption, current) && high >= 1) {
      s.resolutionMin = std::max(1, int(std::ceil(low)));
      s.resolutionMax = int(high);
      s.resolution = std::clamp(int(std::lround(current)), s.resolutionMin, s.resolutionMax);
    }
    const int sourceOption = option(SANE_NAME_SCAN_SOURCE);
    s.sources = choices(sourceOption);
    s.source = text(sourceOption);
    ScanDialog dialog(parent_, QString::fromUtf8(model_.isEmpty() ? name_ : model_), s);
    // Any result other than accepted (1) counts as the user closing the dialog.
    if (gui::asker().dialog(dialog) != 1) return false;
    const ScanSettings chosen = dialog.settings();
    // Only settings the user changed are written back, and a failure to set one is ignored.
    if (!chosen.mode.isEmpty() && chosen.mode != s.mode) setText(modeOption, chosen.mode);
    if (s.resolutionMax > 0 && chosen.resolution != s.resolution) {
      setNumber(resOption, chosen.resolution);
      const int y = resolutionOption(true);
      // A device with a separate y option gets the same value on both axes.
      if (y != resOption) setNumber(y, chosen.resolution);
    }
    if (!chosen.source.isEmpty() && chosen.source != s.source) setText(sourceOption, chosen.source);
    return true;
  }

  TW_UINT16 pending(TW_UINT16 msg, TW_PENDINGXFERS* p) {
    if (!p) return fail(TWCC_BADVALUE);
    if (msg == MSG_GET) {
      // Count is 1 while a page is announced or was just transferred, and 0 when idle.
      p->Count = phase_ == Idle ? 0 : 1;
      return TWRC_SUCCESS;
    }
    if (msg == MSG_ENDXFER) {
      if (phase_ == Idle) return fail(TWCC_SEQERROR);
      // Ending a transfer starts the next feeder sheet when another may follow.
      p->Count = nextPageReady() ? 1 : 0;
    } else if (msg == MSG_RESET) {
      if (phase_ == Idle) return fail(TWCC_SEQERROR);
      p->Count = 0;
    } else {
      return fail(TWCC_BADPROTOCOL);
    }
    // No pages left, so the scan is stopped and the source is idle again.
    if (p->Count == 0) {
      stopScan();
      phase_ = Idle;
      // The dialog comes back for the next scan; closing it ends the session.
      if (enabled_ && showUI_) PostMessage(this, askUser);
    } else {
      // Ready again for the next page of the same scan.
      phase_ = Ready;
    }
    return TWRC_SUCCESS;
  }

  // With the feeder on, another sheet is started at once so that the count is true.
  bool nextPageReady() {
    // A flatbed scan, or a source with no page transferred, ends here.
    if (phase_ != Transferred || !feederEnabled()) return false;
    // With a count of 3, sheets keep coming until transferred_ reaches 3. A count of -1 never
    // stops the batch here.
    if (xferCount_ > 0 && transferred_ >= xferCount_) return false;
    const SANE_Status s = sane().start(h_);
    // A failed start, such as an empty feeder, is cancelled and ends the batch.
    if (s != SANE_STATUS_GOOD) {
      sane().cancel(h_);
      scanning_ = false;
      return false;
    }
    scanning_ = true;
    return true;
  }
  void stopScan() {
    // After the reader was lost, the handle belongs to it, so no cancel is sent from here.
    if (scanning_ && !lost_) sane().cancel(h_);
    scanning_ = false;
  }

  // --- the transfer --------------------------------------------------------------------------
  struct Frame {
    SANE_Parameters p{};
    QByteArray data;
  };

  // One page read by a worker thread. The window's thread watches it, shows its progress and
  // may cancel it; a reader that never comes back out of the backend is left behind, and the
  // last of its threads to finish then closes the device.
  struct Reading {
    // The wait before asking for a frame's last byte (see readFrame).
    static constexpr std::chrono::milliseconds kLastBytePause{20};
    SANE_Handle h = nullptr;
    bool start = false;  // sane_start is still to be called
    // These progress fields are written by the reader and read by the timer on the window's
    // thread, hence atomic.
    std::atomic<long long> frameBytes{0};
    std::atomic<int> bytesPerLine{0};
    std::atomic<int> lines{-1};  // of the frame, -1 when the device does not know
    // Updated on every read that returns data. The stall check compares it with the current time.
    std::atomic<long long> lastData{0};  // ms on the steady clock
    std::atomic<bool> stop{false};
    std::atomic<bool> finished{false};
    // Written by the reader before `finished`.
    std::vector<Frame> frames;
    SANE_Status status = SANE_STATUS_GOOD;
    bool started = false;
    // Threads still inside the backend, and whether the window's side has given up on them.
    std::mutex m;
    // inside counts the reader plus a canceller while either is still in the backend. abandoned is
    // set once the window's side stops waiting for them.
    int inside = 0;
    bool abandoned = false;

    static long long now() {
      return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count();
    }
    // Each thread calls this as it leaves the backend. The thread that brings inside to zero after
    // the source gave up closes the handle on the application's thread. It also releases the
    // foreign-code count taken when the reader was abandoned.
    void leave() {
      bool closeNow = false;
      {
        std::lock_guard<std::mutex> lock(m);
        closeNow = --inside == 0 && abandoned;
      }
      // Without an application object the close is skipped, but the count is still released.
      if (closeNow && QCoreApplication::instance())
        QMetaObject::invokeMethod(QCoreApplication::instance(), [h = h] { sane().close(h); }, Qt::QueuedConnection);
      if (closeNow) gui::leaveForeignCode();  // the last of a reader left behind is out
    }
    void read() {
      SANE_Status s = SANE_STATUS_GOOD;
      // A scan already running, such as the next feeder sheet, is read without another sane_start.
      if (start) {
        s = sane().start(h);
        started = s == SANE_STATUS_GOOD;
      }
      // Reads frames until the last one. A device that sends red, green and blue separately gives
      // three frames, each started with sane_start.
      while (s == SANE_STATUS_GOOD && !stop) {
        Frame f;
        s = sane().get_parameters(h, &f.p);
        if (s != SANE_STATUS_GOOD) break;
        frameBytes = 0;
        bytesPerLine = f.p.bytes_per_line;
        lines = f.p.lines;
        // Expected size: 3508 lines of 2480 bytes is 8699840 bytes. It is -1 when the device does
        // not know its line count.
        const long long size = f.p.lines > 0 && f.p.bytes_per_line > 0 ? (long long)f.p.lines * f.p.bytes_per_line : -1;
        s = readFrame(f.data, size);
        // SANE_STATUS_EOF marks a complete frame. Any other status ends the page with that status.
        if (s != SANE_STATUS_EOF) break;
        s = SANE_STATUS_GOOD;
        const bool last = f.p.last_frame;
        frames.push_back(std::move(f));
        if (last) break;
        s = sane().start(h);
      }
      // A stop that arrives before the last frame counts as cancelled even though the reads went
      // well. A stop after the last frame keeps the good status.
      status = stop && s == SANE_STATUS_GOOD && (frames.empty() || !frames.back().p.last_frame) ? SANE_STATUS_CANCELLED
                                                                                                : s;
      // Set last, after frames and status, so a thread that sees finished also sees them complete.
      finished = true;
    }
    // `expected`: the frame's size when the device tells it, else -1.
    SANE_Status readFrame(QByteArray& data, long long expected) {
      std::vector<SANE_Byte> buffer(64 * 1024);
      bool pausedForLast = false;
      for (;;) {
        if (stop) return SANE_STATUS_CANCELLED;
        // A backend that feeds its data from a helper thread may stop that thread the moment
        // the frame's last byte is taken, even while it is still freeing its buffer; stopped
        // there, it leaves the allocator locked and the next page's reader hangs. The last
        // byte is taken alone, once the helper has had a moment to finish.
        SANE_Int ask = SANE_Int(buffer.size());
        // With 1000 bytes expected and 990 read, 9 are asked for. At 999 the thread waits 20 ms
        // once and then asks with the full buffer.
        if (expected > 0 && !pausedForLast) {
          const long long left = expected - data.size();
          if (left > 1) {
            ask = SANE_Int(std::min<long long>(ask, left - 1));
          } else if (left == 1) {
            std::this_thread::sleep_for(kLastBytePause);
            pausedForLast = true;
          }
        }
        SANE_Int got = 0;
        const SANE_Status s = sane().read(h, buffer.data(), ask, &got);
        if (got > 0) {
          data.append(reinterpret_cast<const char*>(buffer.data()), got);
          frameBytes = data.size();
          lastData = now();
        }
        if (s != SANE_STATUS_GOOD) return s;
        // A frame over 1 GiB is refused as out of memory.
        if (data.size() > (1LL << 30)) return SANE_STATUS_NO_MEM;
        // A backend that answers "good" without data is asked again a moment later.
        if (got == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
    }
  };

  enum class Outcome { Done, Cancelled, Stalled };

  // Reads the page on a worker thread while the window's thread shows the progress and
  // stays responsive. Cancel (or Escape) stops the backend with sane_cancel; so does a
  // backend that sends nothing for the stall time. FALSE in `kept` when the reader had to
  // be left inside the backend.
  Outcome readPage(std::vector<Frame>& frames, SANE_Status& status, bool& kept) {
    auto job = std::make_shared<Reading>();
    job->h = h_;
    // A scan kept running from the previous feeder sheet is read without a new start.
    job->start = !scanning_;
    job->lastData = Reading::now();
    // The reader counts as inside from the start, before its thread exists.
    job->inside = 1;
    std::thread reader([job] {
      job->read();
      job->leave();
    });
    std::thread canceller;
    const ScanTimeouts limits = timeouts();
    Outcome outcome = Outcome::Done;
    long long cancelledAt = 0;
    // Runs only once, and later calls do nothing. It records why and when, asks the reader to
    // stop, and counts the canceller as inside before starting it, so the handle cannot be closed
    // under the canceller.
    auto cancel = [&](Outcome why) {
      if (cancelledAt) return;
      outcome = why;
      cancelledAt = Reading::now();
      job->stop = true;
      {
        std::lock_guard<std::mutex> lock(job->m);
        ++job->inside;
      }
      // A backend may take its time to stop: the window does not wait on it.
      canceller = std::thread([job] {
        sane().cancel(job->h);
        job->leave();
      });
    };

    QProgressDialog progress(parent_);
    progress.setObjectName(QStringLiteral("scanProgress"));
    progress.setWindowTitle(QStringLiteral("Scanning from %1").arg(QString::fromUtf8(model_.isEmpty() ? name_ : model_)));
    progress.setLabelText(QStringLiteral("Starting the scanner..."));
    progress.setCancelButtonText(QStringLiteral("Cancel"));
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setAutoReset(false);
    progress.setAutoClose(false);
    // Quick scans finish before anything is shown.
    progress.setMinimumDuration(int(std::clamp<qint64>(limits.showProgressMs, 0, INT_MAX)));
    // A 0..0 range shows a busy indicator until the line count is known.
    progress.setRange(0, 0);
    progress.setEnabled(true);  // although its parent, the owner, is disabled during the scan
    // Cancel, Escape and the close box all stop the scan.
    QObject::connect(&progress, &QProgressDialog::canceled, [&] { cancel(Outcome::Cancelled); });
    QObject::connect(&progress, &QDialog::rejected, [&] { cancel(Outcome::Cancelled); });

    QEventLoop loop;
    QTimer tick;
    tick.setInterval(50);
    QObject::connect(&tick, &QTimer::timeout, [&] {
      const long long now = Reading::now();
      // The stall time counts from the last data, or from the start of the read before any data
      // arrived.
      if (!cancelledAt && !job->finished && now - job->lastData > limits.stallMs) cancel(Outcome::Stalled);
      const bool allOut = [&] {
        std::lock_guard<std::mutex> lock(job->m);
        return job->inside == 0;
      }();
      // Stopped: wait for the backend to let go, but not for ever.
      if (cancelledAt) {
        // After a cancel, the loop waits for both threads to leave the backend, but for no longer
        // than the grace time.
        if (allOut || now - cancelledAt >= limits.cancelGraceMs) loop.quit();
        return;
      }
      if (allOut || job->finished) {
        loop.quit();
        return;
      }
      const int bpl = job->bytesPerLine, lines = job->lines;
      // Lines done: 248000 bytes at 2480 bytes per line is 100.
      const long long done = bpl > 0 ? job->frameBytes / bpl : 0;
      if (lines > 0) {
        progress.setRange(0, lines);
        progress.setValue(int(std::min<long long>(done, lines)));
        progress.setLabelText(QStringLiteral("%1 of %2 lines read").arg(done).arg(lines));
      } else if (bpl > 0) {
        progress.setLabelText(QStringLiteral("%1 lines read").arg(done));
      }
    });
    tick.start();
    loop.exec();
    tick.stop();
    progress.hide();

    bool left = false;
    {
      std::lock_guard<std::mutex> lock(job->m);
      // Threads still inside after the wait are abandoned: the last of them to leave closes the
      // device, and SANE is kept initialised for the rest of the process.
      if (job->inside > 0) {
        job->abandoned = true;
        left = true;
        gui::enterForeignCode();  // until its last thread is out of the backend (leave)
      }
    }
    if (left) {
      reader.detach();
      if (canceller.joinable()) canceller.detach();
      kept = false;
      saneKeepForever();
      status = SANE_STATUS_CANCELLED;
      return outcome;
    }
    reader.join();
    if (canceller.joinable()) canceller.join();
    kept = true;
    // The handle counts as scanning only when this read called sane_start and the call succeeded.
    if (job->start) scanning_ = job->started;
    frames = std::move(job->frames);
    // Any cancel, including a stall, reports cancelled, whatever status the reader ended with.
    status = cancelledAt ? SANE_STATUS_CANCELLED : job->status;
    return outcome;
  }

  TW_UINT16 nativeXfer(TW_HANDLE* out) {
    // A null out is refused. Otherwise it is set to null first, so every failure hands back no
    // block.
    if (!out) return fail(TWCC_BADVALUE);
    *out = nullptr;
    // A transfer follows only MSG_XFERREADY or a further feeder sheet.
    if (phase_ != Ready) return fail(TWCC_SEQERROR);
    std::vector<Frame> frames;
    SANE_Status s = SANE_STATUS_GOOD;
    bool kept = true;
    const Outcome outcome = readPage(frames, s, kept);
    if (!kept) {
      // The device is the reader's now; this source can only be closed.
      lost_ = true;
      scanning_ = false;
    }
    // A good read becomes a bitmap. A picture toDib cannot convert is treated as invalid data.
    if (s == SANE_STATUS_GOOD && !frames.empty()) {
      *out = toDib(frames);
      if (*out) {
        ++transferred_;
        phase_ = Transferred;
        // A flatbed scan is over with its last frame; a feeder may start the next sheet.
        if (!feederEnabled()) stopScan();
        return TWRC_XFERDONE;
      }
      s = SANE_STATUS_INVAL;
    }
    stopScan();
    // A failed transfer also moves to Transferred, so ending the transfer is the next step.
    phase_ = Transferred;
    if (outcome == Outcome::Stalled) {
      // A stall limit of 30000 ms shows as 30 seconds, and anything under a second shows as 1.
      gui::messageBox(parent_, QString::fromUtf8(name_),
                      QStringLiteral("The scanner has sent nothing for %1 seconds; the scan was stopped.")
                          .arg(std::max<qint64>(1, timeouts().stallMs / 1000)),
                      gui::Icon::Warning);
      return fail(TWCC_CHECKDEVICEONLINE);
    }
    // A cancel by the user needs no message.
    if (s == SANE_STATUS_CANCELLED) return TWRC_CANCEL;
    if (s == SANE_STATUS_NO_DOCS) {
      gui::messageBox(parent_, QString::fromUtf8(name_), QStringLiteral("There is no paper in the document feeder."),
                      gui::Icon::Warning);
      return TWRC_CANCEL;
    }
    const QString why = s == SANE_STATUS_INVAL
                            ? QStringLiteral("The scanner sent a picture this program cannot read.")
                            : QStringLiteral("The scan failed: %1.").arg(QString::fromUtf8(sane().strstatus(s)));
    gui::messageBox(parent_, QString::fromUtf8(name_), why, gui::Icon::Warning);
    // INVAL here means a picture that could not be converted, reported as a general operation
    // error.
    return fail(s == SANE_STATUS_INVAL ? TWCC_OPERATIONERROR : conditionOf(s));
  }

  // One sample of channel `c` (0 when the frame has one) of pixel `x` from a row.
  static int sample(const SANE_Parameters& p, const unsigned char* row, int x, int c, int channels) {
    // Samples are interleaved by channel: channel 2 of pixel 5 in RGB is sample 17, which at depth
    // 1 is bit 6 of byte 2. A set bit gives 255. A 16-bit sample keeps its high byte.
    const long long index = (long long)x * channels + c;
    switch (p.depth) {
      case 1: return (row[index / 8] >> (7 - index % 8)) & 1 ? 255 : 0;
      case 16: {
        std::uint16_t v;
        std::memcpy(&v, row + 2 * index, 2);
        return v >> 8;
      }
      default: return row[index];
    }
  }

  // Every frame must share the width, bytes per line and depth of the first. The height is the
  // fewest whole lines any frame holds, so a short frame trims the picture.
  HGLOBAL toDib(const std::vector<Frame>& frames) {
    const SANE_Parameters& p0 = frames.front().p;
    const int width = p0.pixels_per_line;
    const int bpl = p0.bytes_per_line;
    if (width <= 0 || bpl <= 0) return nullptr;
    if (p0.depth != 1 && p0.depth != 8 && p0.depth != 16) return nullptr;
    int height = int(frames.front().data.size() / bpl);
    for (const Frame& f : frames) {
      if (f.p.pixels_per_line != width || f.p.bytes_per_line != bpl || f.p.depth != p0.depth) return nullptr;
      height = std::min<int>(height, int(f.data.size() / bpl));
    }
    if (height <= 0) return nullptr;
    const bool separate = p0.format == SANE_FRAME_RED || p0.format == SANE_FRAME_GREEN || p0.format == SANE_FRAME_BLUE;
    const bool colour = p0.format == SANE_FRAME_RGB || separate;
    const int channels = p0.format == SANE_FRAME_RGB ? 3 : 1;
    // A line must hold width × channels × depth bits: 100 RGB pixels at 8 bits need 2400 bits,
    // which is 300 bytes.
    if ((long long)width * channels * p0.depth > (long long)bpl * 8) return nullptr;
    // Colour at any depth becomes 24-bit, one-bit grey becomes line art, and 8- or 16-bit grey
    // becomes 256 grey levels.
    const DibKind kind = colour ? DibKind::Rgb24 : p0.depth == 1 ? DibKind::Mono1 : DibKind::Gray8;
    DibBuilder dib(width, height, kind, resolution(false), resolution(true));
    if (!dib.ok()) return nullptr;
    for (int y = 0; y < height; ++y) {
      unsigned char* out = dib.row(y);
      if (kind == DibKind::Mono1) {
        // One-bit lines are copied as they are, first pixel in the high bit. Only the bytes
        // covering the width are taken.
        std::memcpy(out, frames.front().data.constData() + (long long)y * bpl, std::min((width + 7) / 8, bpl));
        continue;
      }
      if (kind == DibKind::Gray8) {
        const auto* row = reinterpret_cast<const unsigned char*>(frames.front().data.constData()) + (long long)y * bpl;
        for (int x = 0; x < width; ++x) out[x] = std::uint8_t(sample(p0, row, x, 0, 1));
        continue;
      }
      // Interleaved frames fill all three bytes of each pixel at once. Separate red, green and
      // blue frames each fill their own byte of every pixel.
      for (const Frame& f : frames) {
        const auto* row = reinterpret_cast<const unsigned char*>(f.data.constData()) + (long long)y * bpl;
        // DIB colour pixels are blue, green, red.
        for (int x = 0; x < width; ++x) {
          if (f.p.format == SANE_FRAME_RGB) {
            out[3 * x + 2] = std::uint8_t(sample(f.p, row, x, 0, 3));
            out[3 * x + 1] = std::uint8_t(sample(f.p, row, x, 1, 3));
            out[3 * x + 0] = std::uint8_t(sample(f.p, row, x, 2, 3));
          } else {
            const int at = f.p.format == SANE_FRAME_RED ? 2 : f.p.format == SANE_FRAME_GREEN ? 1 : 0;
            out[3 * x + at] = std::uint8_t(sample(f.p, row, x, 0, 1));
          }
        }
      }
    }
    // The handle leaves the builder unlocked, and the caller owns it from here.
    return dib.release();
  }

  SANE_Handle h_;
  QByteArray name_;
  QByteArray model_;
  bool enabled_ = false;
  // Copied from ShowUI at enable. When false, the dialog is skipped and a transfer is announced at
  // once.
  bool showUI_ = true;
  QPointer<QWidget> parent_;
  Phase phase_ = Idle;
  bool scanning_ = false;  // sane_start has run and sane_cancel has not
  int transferred_ = 0;    // pages of this announcement
  // -1 for any number of sheets; it is set through CAP_XFERCOUNT.
  TW_INT16 xferCount_ = -1;
  // Read only when answering CAP_AUTOFEED.
  bool autoFeed_ = true;
  // Records that a device rounded a value. setCapability clears it before setting and reads it
  // afterwards.
  bool inexact_ = false;
  bool lost_ = false;  // a reader that never came back holds the device
};

// --- the manager -------------------------------------------------------------------------------

SaneSourceManager::SaneSourceManager() = default;

// Destroying a loaded manager closes its source and releases its share of SANE.
SaneSourceManager::~SaneSourceManager() { unload(); }

bool SaneSourceManager::load() {
  if (loaded_) return true;
  // Waits for the run's scanner list, starting the question if needed, so this blocks until the
  // looking thread has answered.
  devices_ = knownScanners();
  // A manager without a single scanner is of no use to anyone.
  if (devices_.isEmpty() || !saneAcquire()) {
    devices_.clear();
    return false;
  }
  loaded_ = true;
  return true;
}

void SaneSourceManager::whenReady(QObject* context, std::function<void()> then) {
  // Ready means the scanner list is known, so load then finds it without waiting for the question.
  whenScannersKnown(context, [then = std::move(then)](const ScannerList&) { then(); });
}

void SaneSourceManager::unload() {
  if (!loaded_) return;
  // The source closes before SANE is released, so its handle is closed while SANE still runs.
  source_.reset();
  open_ = false;
  devices_.clear();
  loaded_ = false;
  saneRelease();
}

void SaneSourceManager::fillIdentity(TW_IDENTITY& id, int index) const {
  std::memset(&id, 0, sizeof id);
  const Device& d = devices_.at(index);
  // Ids are the device index plus one, which openSource uses to find the device again.
  id.Id = TW_UINT32(index + 1);
  id.Version.MajorNum = 1;
  id.Version.Language = TWLG_USA;
  id.Version.Country = TWCY_USA;
  setString(id.Version.Info, "SANE");
  id.ProtocolMajor = 1;
  id.ProtocolMinor = 7;
  id.SupportedGroups = DG_CONTROL | DG_IMAGE;
  setString(id.Manufacturer, d.vendor);
  setString(id.ProductFamily, d.model);
  setString(id.ProductName, d.name);
}

// The user's choice when it is among the devices, otherwise the first device, and -1 when there
// are none.
int SaneSourceManager::defaultDevice() {
  for (int i = 0; i < devices_.size(); ++i)
    if (devices_.at(i).name == chosenDefault()) return i;
  return devices_.isEmpty() ? -1 : 0;
}

TW_UINT16 SaneSourceManager::fail(TW_UINT16 condition) {
  condition_ = condition;
  return TWRC_FAILURE;
}

TW_UINT16 SaneSourceManager::entry(TW_IDENTITY* origin, TW_IDENTITY* dest, TW_UINT32 dg, TW_UINT16 dat,
                                   TW_UINT16 msg, TW_MEMREF data) {
  // Nothing is answered before load or without an origin, and such failures leave the condition
  // unchanged.
  if (!loaded_ || !origin) return TWRC_FAILURE;
  if (!dest) return manager(origin, dg, dat, msg, data);
  // Any destination other than the open source is refused.
  if (!open_ || !source_ || dest->Id != openId_) {
    condition_ = TWCC_BADDEST;
    return TWRC_FAILURE;
  }
  // Status sent to a source reports that source's last condition.
  if (dg == DG_CONTROL && dat == DAT_STATUS && msg == MSG_GET) {
    auto* status = static_cast<TW_STATUS*>(data);
    if (!status) return TWRC_FAILURE;
    status->ConditionCode = source_->condition;
    status->Reserved = 0;
    return TWRC_SUCCESS;
  }
  if (dg == DG_CONTROL && dat == DAT_IDENTITY && msg == MSG_CLOSEDS) return closeSource();
  return source_->call(dg, dat, msg, data);
}

TW_UINT16 SaneSourceManager::manager(TW_IDENTITY* origin, TW_UINT32 dg, TW_UINT16 dat, TW_UINT16 msg,
                                     TW_MEMREF data) {
  if (dg != DG_CONTROL) return fail(TWCC_BADPROTOCOL);
  if (dat == DAT_STATUS && msg == MSG_GET) {
    auto* status = static_cast<TW_STATUS*>(data);
    if (!status) return TWRC_FAILURE;
    status->ConditionCode = condition_;
    status->Reserved = 0;
    return TWRC_SUCCESS;
  }
  // The condition code tells about the last operation, so each new one starts clean.
  condition_ = TWCC_SUCCESS;
  if (dat == DAT_PARENT && msg == MSG_OPENDSM) {
    if (open_) return fail(TWCC_SEQERROR);
    open_ = true;
    // An origin without an Id is given one here.
    if (origin->Id == 0) origin->Id = 1000;
    return TWRC_SUCCESS;
  }
  if (dat == DAT_PARENT && msg == MSG_CLOSEDSM) {
    // The manager closes only when no source is open.
    if (!open_ || source_) return fail(TWCC_SEQERROR);
    open_ = false;
    return TWRC_SUCCESS;
  }
  if (!open_) return fail(TWCC_SEQERROR);
  if (dat != DAT_IDENTITY) return fail(TWCC_BADPROTOCOL);
  auto* id = static_cast<TW_IDENTITY*>(data);
  if (!id) return fail(TWCC_BADVALUE);
  switch (msg) {
    case MSG_GETFIRST:
      next_ = 0;
      // GETFIRST restarts the walk over the devices, and GETNEXT continues it until ENDOFLIST.
      [[fallthrough]];
    case MSG_GETNEXT:
      if (next_ >= devices_.size()) return TWRC_ENDOFLIST;
      fillIdentity(*id, next_++);
      return TWRC_SUCCESS;
    case MSG_GETDEFAULT: {
      const int i = defaultDevice();
      if (i < 0) return fail(TWCC_NODS);
      fillIdentity(*id, i);
      return TWRC_SUCCESS;
    }
    case MSG_USERSELECT: {
      if (devices_.isEmpty()) return fail(TWCC_NODS);
      QStringList names, labels;
      for (const Device& d : devices_) {
        names << QString::fromUtf8(d.name);
        labels << QStringLiteral("%1 %2 (%3)").arg(QString::fromUtf8(d.vendor), QString::fromUtf8(d.model),
                                                   QString::fromUtf8(d.name));
      }
      SourceSelectDialog dialog(nullptr, names, labels, QString::fromUtf8(chosenDefault()));
      // Closing the dialog, or leaving nothing chosen, keeps the default as it was.
      if (gui::asker().dialog(dialog) != 1 || dialog.chosen().isEmpty()) return TWRC_CANCEL;
      // Stored process-wide, so every manager's default follows this choice.
      chosenDefault() = dialog.chosen().toUtf8();
      fillIdentity(*id, defaultDevice());
      return TWRC_SUCCESS;
    }
    case MSG_OPENDS: return openSource(id);
    case MSG_CLOSEDS: return closeSource();
    default: return fail(TWCC_BADPROTOCOL);
  }
}

TW_UINT16 SaneSourceManager::openSource(TW_IDENTITY* id) {
  if (source_) return fail(TWCC_MAXCONNECTIONS);
  int index = -1;
  // An empty product name asks for the default device.
  if (id->ProductName[0] == '\0') {
    index = defaultDevice();
  } else {
    // The identity's name may have been cut to 33 characters; its Id tells long names apart.
    const QByteArray wanted(id->ProductName);
    const int byId = int(id->Id) - 1;
    // Two devices that share their first 33 bytes are told apart by the Id. Without a matching Id,
    // the first device with the same cut name is taken.
    if (byId >= 0 && byId < devices_.size() && devices_.at(byId).name.left(33) == wanted) index = byId;
    for (int i = 0; index < 0 && i < devices_.size(); ++i)
      if (devices_.at(i).name.left(33) == wanted) index = i;
  }
  if (index < 0) return fail(TWCC_NODS);
  SANE_Handle h = nullptr;
  const SANE_Status s = sane().open(devices_.at(index).name.constData(), &h);
  if (s != SANE_STATUS_GOOD || !h)
    return fail(s == SANE_STATUS_DEVICE_BUSY ? TWCC_MAXCONNECTIONS : TWCC_OPERATIONERROR);
  source_ = std::make_unique<SaneSource>(h, devices_.at(index).name, devices_.at(index).model);
  fillIdentity(*id, index);
  // The identity is filled in again so the caller sees the device's own Id and names. Later calls
  // must carry this Id.
  openId_ = id->Id;
  return TWRC_SUCCESS;
}

TW_UINT16 SaneSourceManager::closeSource() {
  if (!source_) return fail(TWCC_SEQERROR);
  // An enabled source must be disabled before it can close.
  if (source_->enabled()) return fail(TWCC_SEQERROR);
  source_.reset();
  openId_ = 0;
  return TWRC_SUCCESS;
}

// --- the scanners of the run -------------------------------------------------------------------

void whenScannersKnown(QObject* context, std::function<void(const ScannerList&)> then) {
  // When the answer is known, then runs at once on the caller's thread, after the lock is dropped
  // so that it may call back in. Otherwise it waits in a ScannerWaiter tied to context, and the
  // question starts if nobody has asked yet.
  ScannerQuery& q = scannerQuery();
  std::unique_lock<std::mutex> lock(q.m);
  if (q.state == ScannerQuery::Known) {
    const ScannerList list = q.list;
    lock.unlock();
    then(list);
    return;
  }
  q.waiting.push_back(new ScannerWaiter(context, std::move(then)));
  if (q.state == ScannerQuery::NotAsked) startLooking(q);
}

ScannerList knownScanners() {
  ScannerQuery& q = scannerQuery();
  std::unique_lock<std::mutex> lock(q.m);
  if (q.state == ScannerQuery::NotAsked) startLooking(q);
  // Blocks the calling thread until the looking thread sets Known.
  q.answered.wait(lock, [&q] { return q.state == ScannerQuery::Known; });
  return q.list;
}

void forgetScanners() {
  ScannerQuery& q = scannerQuery();
  std::unique_lock<std::mutex> lock(q.m);
  // Waits out a question in progress, then clears the answer so the next call looks again.
  q.answered.wait(lock, [&q] { return q.state != ScannerQuery::Asking; });
  q.state = ScannerQuery::NotAsked;
  q.list.clear();
}

ScannerQueryGate setScannerQueryGate(ScannerQueryGate gate) {
  ScannerQuery& q = scannerQuery();
  std::lock_guard<std::mutex> lock(q.m);
  // The swap hands back the previous gate. A question already running keeps the gate it copied.
  std::swap(q.gate, gate);
  return gate;
}

// --- the factory -------------------------------------------------------------------------------

namespace {
std::unique_ptr<SourceManager> makeSane() { return std::make_unique<SaneSourceManager>(); }
SourceManagerFactory& factory() {
  static SourceManagerFactory f = &makeSane;
  return f;
}
}  // namespace

std::unique_ptr<SourceManager> makeSourceManager() { return factory()(); }

SourceManagerFactory setSourceManagerFactory(SourceManagerFactory f) {
  SourceManagerFactory old = factory();
  // A null factory restores the SANE one. The old factory comes back as null when it was the SANE
  // one, so passing the result back restores the earlier state.
  factory() = f ? f : &makeSane;
  return old == &makeSane ? nullptr : old;
}

}  // namespace twain
