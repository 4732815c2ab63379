#pragma once
// ZELMESSAGEPUMP: makes any window modal with a nested event loop. The other
// top-level windows are disabled, input to anything but the pump window (and, unless
// window-only, its children) is dropped while painting and timers go on everywhere;
// at the end exactly the windows it disabled are enabled again, the cursor is put
// back and the window active before gets the focus back. A request to quit the
// application ends the loop and still reaches the application's own loop.

#include <QCursor>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <optional>

class QEventLoop;

namespace utilities {

class ZELMESSAGEPUMP : public QObject {
  Q_OBJECT
 public:
  explicit ZELMESSAGEPUMP(QWidget* window, bool windowOnly = false);

  ZELMESSAGEPUMP& DOMODAL();
  ZELMESSAGEPUMP& STOPMODAL();
  bool STOP = false;
  // The window that gets focus and activation back; the active one when not preset.
  QPointer<QWidget> ACTIVEWINDOW;

  // TRUE: the loop drops this event.
  virtual bool FILTERMESSAGE(QObject* target, QEvent* event) const;
  // The windows the pump disabled, while it runs.
  QList<QPointer<QWidget>> disabledWindows() const { return disabled_; }

  static QList<QWidget*> ZELENUMTHREADWINDOWS();
  static QList<QPointer<QWidget>> ZELDISABLEWINDOWS(const QList<QWidget*>& windows, const QList<QWidget*>& exceptions);
  static void ZELENABLEWINDOWS(const QList<QPointer<QWidget>>& windows, const QList<QWidget*>& exceptions);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  ZELMESSAGEPUMP& PREMODAL_();
  ZELMESSAGEPUMP& POSTMODAL_();
  QPointer<QWidget> window_;
  bool windowOnly_;
  bool cursorSet_ = false;
  QList<QPointer<QWidget>> disabled_;
  QEventLoop* loop_ = nullptr;
};

}  // namespace utilities
