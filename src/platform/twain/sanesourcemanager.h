#pragma once
// A source manager over SANE: the manager is loaded while SANE is initialised
// and sees at least one device; its sources are SANE's devices, looked for once
// a run on a thread of their own (below). A source shows
// our scan dialog when enabled with its interface, and a native transfer reads
// one page into a packed DIB (24-bit colour, 8-bit grey, 1-bit line art; 16-bit
// samples are cut to 8). Capabilities map onto the device's SANE options.
// The page is read on a worker thread while a progress dialog ("N of M lines
// read", Cancel) keeps the program's windows responsive.

#include <QByteArray>
#include <QList>
#include <functional>
#include <memory>

#include "twain/scantimeouts.h"
#include "twain/twain.h"

namespace twain {

class SaneSource;

class SaneSourceManager : public SourceManager {
 public:
  SaneSourceManager();
  ~SaneSourceManager() override;

  // Takes the scanners known this run, waiting for them where they are still being looked for.
  bool load() override;
  void unload() override;
  TW_UINT16 entry(TW_IDENTITY* origin, TW_IDENTITY* dest, TW_UINT32 dg, TW_UINT16 dat, TW_UINT16 msg,
                  TW_MEMREF data) override;
  // Once the scanners are known (whenScannersKnown).
  void whenReady(QObject* context, std::function<void()> then) override;

  struct Device {
    QByteArray name;  // SANE's device name, also the source's product name
    QByteArray vendor;
    QByteArray model;
  };

 private:
  TW_UINT16 manager(TW_IDENTITY* origin, TW_UINT32 dg, TW_UINT16 dat, TW_UINT16 msg, TW_MEMREF data);
  TW_UINT16 fail(TW_UINT16 condition);
  void fillIdentity(TW_IDENTITY& id, int index) const;
  int defaultDevice();
  TW_UINT16 openSource(TW_IDENTITY* id);
  TW_UINT16 closeSource();

  bool loaded_ = false;
  bool open_ = false;
  TW_UINT16 condition_ = TWCC_SUCCESS;
  QList<Device> devices_;
  int next_ = 0;  // enumeration position
  TW_UINT32 openId_ = 0;
  std::unique_ptr<SaneSource> source_;
};

// The scanners SANE sees. Asking every configured backend for its devices takes seconds where
// many are configured (some 3.5 s for a stock list of 77 backends), so they are looked for once a
// run, on a thread of their own, the first time a window wants to know; the windows show at once.
// SANE is called from that thread while no other uses it.
using ScannerList = QList<SaneSourceManager::Device>;
// Calls `then` with the scanners on `context`'s thread: at once where they are known, else once
// the answer comes (the first call of the run starts the looking); never once `context` is gone.
void whenScannersKnown(QObject* context, std::function<void(const ScannerList&)> then);
// The scanners, waiting for them where they are still being looked for (a scan asked for before
// the answer came).
ScannerList knownScanners();
// For tests: the next question asks SANE again, its configuration having changed. Waits for a
// question under way.
void forgetScanners();
// For tests: `gate` runs on the looking thread before SANE is asked (it may hold the question
// there); returns the one it replaces.
using ScannerQueryGate = std::function<void()>;
ScannerQueryGate setScannerQueryGate(ScannerQueryGate gate);

// Makes the manager the scanner uses unless a test installs another.
using SourceManagerFactory = std::unique_ptr<SourceManager> (*)();
std::unique_ptr<SourceManager> makeSourceManager();
// Installs `f` (nullptr: SANE again) and returns the one it replaces.
SourceManagerFactory setSourceManagerFactory(SourceManagerFactory f);

}  // namespace twain
