#pragma once
// ZELTWAIN: one connection to a scanner through a TWAIN-shaped source manager.
// It walks the connection through the TWAIN states 1 to 7, runs the modal
// acquisition with its own message loop and hands each scanned picture, a
// packed DIB in a movable block, to its owner.

#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "twain/message.h"
#include "twain/twain.h"

class QWidget;

namespace imaging {

// What the scanner tells its owner. An owner overrides what it wants to hear;
// the defaults are what happens to an owner that does not listen.
class ZelTwainOwner {
 public:
  virtual ~ZelTwainOwner() = default;
  // The owner's window: parent of the source's dialog, disabled while scanning. May be null.
  virtual QWidget* HANDLE() const = 0;
  // One scanned picture; the owner takes the block and frees it with twain::GlobalFree.
  virtual void ONTWAINDIBACQUIRE(twain::HGLOBAL hDib) { twain::GlobalFree(hDib); }
  virtual void ONTWAINERROR(int code) { (void)code; }
  virtual void ONTWAINSTATECHANGE(unsigned state) { (void)state; }
  // Right after the source has opened; FALSE ends the acquisition (error 1).
  virtual bool ONTWAINSOURCEOPEN() { return true; }
};

class ZELTWAIN {
 public:
  enum : unsigned {
    NO_TWAIN_STATE = 0,
    PRE_SESSION = 1,
    SOURCE_MANAGER_LOADED = 2,
    SOURCE_MANAGER_OPEN = 3,
    SOURCE_OPEN = 4,
    SOURCE_ENABLED = 5,
    TRANSFER_READY = 6,
    TRANSFERRING = 7,
  };

  // Makes the source manager each time it is loaded; empty: the program's (SANE).
  using Library = std::function<std::unique_ptr<twain::SourceManager>()>;

  explicit ZELTWAIN(ZelTwainOwner* owner = nullptr, Library library = {});
  ~ZELTWAIN();
  ZELTWAIN(const ZELTWAIN&) = delete;
  ZELTWAIN& operator=(const ZELTWAIN&) = delete;

  // Ends the connection and frees the records; a second call does nothing.
  void DESTROY();

  bool ISTWAINAVAILABLE();
  // Calls `then` on `context`'s thread once ISTWAINAVAILABLE answers without waiting for the
  // scanners to be looked for: at once where they are known; never once `context` is gone.
  void WHENREADY(QObject* context, std::function<void()> then);
  // One complete scan, modal to the owner; the connection ends where it started.
  void MODALACQUIRE();
  bool BEGINACQUIRE();
  void MODALEVENTLOOP();
  // TRUE while a scanner's modal loop runs anywhere in the program. A window that would
  // close the scanner's owner (the shell quitting) asks first, and instead posts
  // QEvent::Quit to the application: the loop takes it, ends, releases the scanner
  // and passes the request on.
  static bool SCANNING();
  bool TWAINDISPATCH(const twain::MSG* message);
  void XFERREADY(const twain::MSG* message);
  bool NATIVEXFER();

  bool OPENSOURCEMANAGER();
  bool CLOSESOURCEMANAGER();
  bool OPENSOURCE(const QString& name);
  bool OPENDEFAULTSOURCE();
  bool CLOSESOURCE();
  bool ENABLESOURCE();
  bool DISABLESOURCE();
  bool ENDXFER();
  bool CANCELXFERS();
  bool DROPTOSTATE(unsigned target);

  void REGISTERAPP(int major, int minor, int language, int country, const QString& version,
                   const QString& manufacturer, const QString& family, const QString& product);

  unsigned STATE() const { return DWCURSTATE; }
  ZelTwainOwner* OWNER() const { return OOWNER; }
  // A null owner is not kept.
  ZelTwainOwner* OWNER(ZelTwainOwner* owner);
  bool SHOWUI() const { return LSHOWUI; }
  bool SHOWUI(bool show) { return LSHOWUI = show; }
  twain::TW_UINT16 XFERMODE() const { return WXFERMECH; }
  // Only the native transfer is offered: any value stores 0.
  twain::TW_UINT16 XFERMODE(twain::TW_UINT16 mode);
  twain::TW_UINT16 ERRORCODE() const { return WLASTRC; }
  twain::TW_INT16 PENDINGCOUNT() const;
  const twain::TW_IDENTITY* applicationIdentity() const { return PTRAPPID.get(); }
  const twain::TW_IDENTITY* sourceIdentity() const { return PTRSRCID.get(); }

  // Capabilities of the open source.
  bool GETCAPCURRENT(twain::TW_UINT16 cap, twain::TW_UINT16 type, void* buffer);
  bool GETCAPCURRENT_SHORT(twain::TW_UINT16 cap, twain::TW_INT16* value);
  bool GETCAPCURRENT_LONG(twain::TW_UINT16 cap, twain::TW_INT32* value);
  bool GETCAPCURRENT_WORD(twain::TW_UINT16 cap, twain::TW_UINT16* value);
  bool GETCAPCURRENT_DWORD(twain::TW_UINT16 cap, twain::TW_UINT32* value);
  bool SETCAPONEVALUE(twain::TW_UINT16 cap, twain::TW_UINT16 type, twain::TW_UINT32 item);
  bool SETCAPONEVALUE_FIX32(twain::TW_UINT16 cap, twain::TW_UINT32 fix32);
  bool SETCAPFIX32(twain::TW_UINT16 cap, double value);
  static double CONVERT_PPM2DPI(double ppm) { return ppm * 0.0254; }
  static double CONVERT_DPI2PPM(double dpi) { return dpi / 0.0254 + 0.5; }
  bool SETIMAGELAYOUT(double left, double top, double width, double height);
  bool GETIMAGELAYOUT(double& left, double& top, double& width, double& height);

  twain::TW_INT16 XFERCOUNT();
  twain::TW_INT16 XFERCOUNT(twain::TW_INT16 count);
  twain::TW_UINT16 PIXELTYPE();
  twain::TW_UINT16 PIXELTYPE(twain::TW_UINT16 type);
  twain::TW_UINT16 PIXELDEPTH();
  twain::TW_UINT16 PIXELDEPTH(twain::TW_UINT16 depth);
  twain::TW_UINT16 CURRENTUNITS();
  twain::TW_UINT16 CURRENTUNITS(twain::TW_UINT16 units);
  double XRESOLUTION();
  double XRESOLUTION(double dpi);
  double YRESOLUTION();
  double YRESOLUTION(double dpi);
  double RESOLUTION(double dpi);
  double CONTRAST();
  double CONTRAST(double value);
  double BRIGHTNESS();
  double BRIGHTNESS(double value);
  double PHYSICALWIDTH();
  double PHYSICALHEIGHT();
  bool AUTOFEED();
  bool AUTOFEED(bool on);
  bool FEEDERENABLED();
  bool FEEDERENABLED(bool on);

  // Sources, texts and saving.
  QStringList ENUMSOURCES();
  bool SELECTSOURCE();
  QString DEFAULTSOURCE();
  QString SOURCENAME() const { return CSRCNAME; }
  QString SOURCENAME(const QString& name);
  int CONDITIONCODE();
  QString CONDITIONSTRING();
  QString ERRORSTRING() const;
  bool SAVENATIVE(twain::HGLOBAL hDib, const QString& fileName);

  // Diagnostic output of the connection; nothing sets it but a developer.
  bool LTRACE = false;
  // Where traced lines go (default: the debug output); returns the previous sink.
  using TraceSink = std::function<void(const QString&)>;
  static TraceSink setTraceSink(TraceSink sink);

 protected:
  // FIX32 held in one 32-bit value: Whole in the low word, Frac in the high word.
  static twain::TW_UINT32 TOFIX32_(double value);
  static double FIX32TOREAL8_(twain::TW_UINT32 fix32);
  static int GETSIZEOF_(twain::TW_UINT16 type);
  static bool COMPARETYPE_(twain::TW_UINT16 a, twain::TW_UINT16 b);

 private:
  bool DS_(twain::TW_UINT32 dg, twain::TW_UINT16 dat, twain::TW_UINT16 msg, twain::TW_MEMREF data);
  bool SM_(twain::TW_UINT32 dg, twain::TW_UINT16 dat, twain::TW_UINT16 msg, twain::TW_MEMREF data);
  twain::TW_UINT16 DS_CALL_(twain::TW_UINT32 dg, twain::TW_UINT16 dat, twain::TW_UINT16 msg, twain::TW_MEMREF data);
  twain::TW_UINT16 SM_CALL_(twain::TW_UINT32 dg, twain::TW_UINT16 dat, twain::TW_UINT16 msg, twain::TW_MEMREF data);
  bool LOADSOURCEMANAGER_();
  bool UNLOADSOURCEMANAGER_();
  void FLUSHMESSAGEQUEUE_();
  void DEFAULTAPP_();
  void TRACE_(const QString& text) const;
  void STATE_(unsigned state);
  void ERROR_(int code);
  void CHECK_(bool holds, const char* condition, const char* member, int number) const;
  // Opens the manager for a question outside an acquisition; FALSE after reporting error 0.
  bool OPENFORQUERY_(bool always, const char* failure);
  twain::TW_UINT16 readWord_(twain::TW_UINT16 cap);
  double readFix32_(twain::TW_UINT16 cap);

  unsigned DWCURSTATE = NO_TWAIN_STATE;
  std::unique_ptr<twain::TW_IDENTITY> PTRAPPID;
  std::unique_ptr<twain::TW_IDENTITY> PTRSRCID;
  QString CSRCNAME;
  twain::TW_UINT16 WLASTRC = 0;
  std::unique_ptr<twain::TW_USERINTERFACE> PTRUI;
  bool LSHOWUI = true;
  std::unique_ptr<twain::TW_PENDINGXFERS> PTRPENDING;
  twain::TW_UINT16 WXFERMECH = twain::TWSX_NATIVE;
  QPointer<QWidget> HWNDPARENT;
  ZelTwainOwner* OOWNER = nullptr;
  twain::SourceManager* PTRDSM_ENTRY = nullptr;
  std::unique_ptr<twain::SourceManager> HDSMLIB;
  Library library_;
  bool getFailed_ = false;   // the last native transfer failed without ending
  bool quitSeen_ = false;    // the modal loop swallowed a request to quit
};

}  // namespace imaging
