#include "gui/windowkeys.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace gui {

namespace {

// A window that is meant to hold the keyboard while it shows.
bool takesKeys(const QWidget& w) {
  if (!w.isWindow()) return false;
  const Qt::WindowType type = w.windowType();
  return (type == Qt::Window || type == Qt::Dialog) && !(w.windowFlags() & Qt::WindowDoesNotAcceptFocus) &&
         !w.testAttribute(Qt::WA_ShowWithoutActivating) && !w.testAttribute(Qt::WA_DontShowOnScreen);
}

// True when a modal window other than `w`, and not one `w` stands on, takes its input.
bool blockedByModal(const QWidget& w) {
  const QWidget* modal = QApplication::activeModalWidget();
  if (!modal || modal == &w || w.isModal()) return false;
  for (const QWidget* p = w.parentWidget(); p; p = p->parentWidget())
    if (p == modal) return false;
  return true;
}

// The window a shown window was opened from, kept with it (and gone with it), and whether the
// program held the keys as it opened.
class Opener : public QObject {
 public:
  Opener(QWidget* window, QWidget* opener, bool hadKeys) : QObject(window), opener_(opener), hadKeys_(hadKeys) {}
  QWidget* opener() const { return opener_.data(); }
  bool hadKeys() const { return hadKeys_; }

  // The note `window` holds; none when it holds none.
  static Opener* of(const QWidget& window) {
    for (QObject* child : window.children())
      if (auto* note = dynamic_cast<Opener*>(child)) return note;
    return nullptr;
  }

 private:
  QPointer<QWidget> opener_;
  bool hadKeys_;
};

class WindowKeys : public QObject {
 public:
  explicit WindowKeys(QObject* app) : QObject(app) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (!watched->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(watched);
    // A window restored or minimised by a window manager is the manager's to activate.
    if ((e->type() == QEvent::Show || e->type() == QEvent::Hide) && !e->spontaneous()) {
      if (takesKeys(*w)) e->type() == QEvent::Show ? opened(*w) : closed(*w);
    } else if (e->type() == QEvent::WindowActivate && w->isWindow()) {
      handingTo_ = nullptr;  // the keys have arrived
    }
    return false;
  }

 private:
  void opened(QWidget& w) {
    delete Opener::of(w);
    QWidget* active = QApplication::activeWindow();
    // The keys are the program's while one of its windows holds them, and while they are on their
    // way back from a window that has just closed: one that opens as another closes (a dialog's
    // button that opens the next) comes before they have arrived.
    QWidget* handingTo = handingTo_ && handingTo_ != &w && handingTo_->isVisible() ? handingTo_.data() : nullptr;
    const bool hadKeys = active || handingTo;
    // The active window may be one that has just gone (a dialog closed before this one came).
    QWidget* opener = active && active != &w && active->isVisible() ? active
                      : handingTo                                  ? handingTo
                      : w.parentWidget()                           ? w.parentWidget()->window()
                                                                   : nullptr;
    new Opener(&w, opener, hadKeys);
    // Never from another program. Activated once it maps; a modal window is activated by the
    // platform itself.
    if (hadKeys && active != &w && !blockedByModal(w)) w.activateWindow();
  }

  void closed(QWidget& w) {
    Opener* note = Opener::of(w);
    QWidget* opener = note ? note->opener() : nullptr;
    const bool hadKeys = note && note->hadKeys();
    delete note;
    if (!opener || opener == &w || !opener->isVisible()) return;
    // Not from a third window that holds them now, nor from another program. A window that goes
    // before its activation has come back still takes the keys with it: they go back as well.
    QWidget* active = QApplication::activeWindow();
    if (active ? active != &w && active != opener : !hadKeys) return;
    // Not past a dialog or a menu that has come up since (the opener may be a dialog itself).
    const QWidget* modal = QApplication::activeModalWidget();
    if ((modal && modal != opener && modal != &w) || QApplication::activePopupWidget()) return;
    opener->activateWindow();
    handingTo_ = opener;
  }

  // The window given the keys as another closed, until one of the program's windows has them.
  QPointer<QWidget> handingTo_;
};

}  // namespace

void handKeysBetweenWindows() {
  static QPointer<WindowKeys> keys;
  if (keys || !qApp) return;
  keys = new WindowKeys(qApp);
  qApp->installEventFilter(keys);
}

}  // namespace gui
