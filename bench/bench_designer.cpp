// Opening a saved bookmark layout whose 42 object slots are all in use (text blocks, turned
// texts, pictures), through the Selection menu and the layout selection as the user does:
// the time from the menu item to the designer window shown with every object, and the peak
// memory of the process. The layout is made and saved first by the same window.
//
//   bench_designer [opens]     (default 5)

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "benchkit.h"
#include "designers/bookmarks/bookmarks.h"
#include "gui/ask.h"
#include "db/table.h"
#include "layoutdialogs/savelayout.h"
#include "layoutdialogs/selectlayout.h"
#include "layouts/descriptor.h"

namespace {

// Runs deferred deletions and then the event loop, three passes, so that objects whose deletion is
// deferred by another deletion are also gone before the next open is timed.
void settle() {
  for (int i = 0; i < 3; ++i) {
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
  }
}

}  // namespace

int main(int argc, char** argv) {
  // A platform the caller set is kept; otherwise the windows run offscreen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication qapp(argc, argv);
  shell::APP app;
  // A count that is zero, negative or not a number becomes 1.
  const int opens = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  QTemporaryDir dir;
  db::setHideDeleted(true);
  if (!benchkit::dataFolderWithForm(dir, benchkit::fiveUpBookmarks())) return 1;
  QImage picture(200, 200, QImage::Format_RGB32);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x) picture.setPixel(x, y, qRgb(x, y, (x * y) % 256));
  picture.save(dir.filePath("picture.bmp"), "BMP");

  gui::ScriptedAsker asker;
  designers::registerBookmarks();
  auto* shellWindow = benchkit::showShell(app);
  // The timed opens below trigger this same menu id.
  designers::BOOKMARKS* d = benchkit::openDesigner<designers::BOOKMARKS>(*shellWindow, asker, 27627);
  if (!d) {
    std::fprintf(stderr, "no bookmark window\n");
    return 1;
  }
  // 42 objects in three kinds, spread over the 144 x 576 canvas.
  for (int n = 1; n <= layouts::LayoutSlots::Count; ++n) {
    // Three slots to a row, 40 apart: n = 1 gives (50, 8), n = 3 gives (4, 8), and n = 42 gives
    // (4, 528), whose 36-high box ends at 564, inside the 576 height.
    const int x = 4 + (n % 3) * 46, y = 8 + ((n - 1) / 3) * 40;
    layouts::Descriptor o;
    QString text;
    switch (n % 3) {
      case 0:
        o = layouts::Descriptor::newTextBlock(0, 0);
        text = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs20 Line %1 of a text block\\par"
                              "{\\b second} line\\par}")
                   .arg(n);
        break;
      case 1:
        o = layouts::Descriptor::newRotText(0, 0, layouts::Turn::Right);
        text = QStringLiteral("Turned %1").arg(n);
        break;
      default:
        o = layouts::Descriptor::newImage(0, 0);
        o.set(73, 'S');
        text = dir.filePath("picture.bmp");
        break;
    }
    o.setGeometry(x, y, 44, 36);
    d->DOC.ALAYOUT[n].descriptor = o;
    d->DOC.ALAYOUT[n].text = text;
  }
  // The slots were written into the document directly, so the window is reloaded from it before
  // saving.
  d->RELOAD_();
  // Queued before SAVE, so the save dialog that command raises gets the name and is confirmed;
  // each open below looks for this name.
  asker.answerDialog([](QDialog& q) {
    auto& s = dynamic_cast<layoutdialogs::SAVELAYOUT&>(q);
    s.SINGLELINEEDIT1->setText(QStringLiteral("Forty-two"));
    s.PUSHBUTTON1->click();
    return s.result();
  });
  d->perform(QStringLiteral("SAVE"));
  // Cleared before closing, so the close finds no unsaved change.
  d->DOC.LCHANGE = false;
  if (auto* sub = qobject_cast<QMdiSubWindow*>(d->parentWidget())) sub->close();
  settle();

  QList<double> times;
  int objects = 0;
  for (int i = 0; i < opens; ++i) {
    // Queued afresh for every open; if the name is not listed, the current item stays as it is
    // before the button is pressed.
    asker.answerDialog([](QDialog& q) {
      auto& s = dynamic_cast<layoutdialogs::SELECTLAYOUT&>(q);
      const auto found = s.LISTBOX1->findItems(QStringLiteral("Forty-two"), Qt::MatchExactly);
      if (!found.isEmpty()) s.LISTBOX1->setCurrentItem(found.first());
      s.PUSHBUTTON1->click();
      return s.result();
    });
    QElapsedTimer timer;
    timer.start();
    shellWindow->MENU()->item(27627)->trigger();
    // One pass of the loop after the trigger, so the time covers the window being shown with its
    // objects.
    QApplication::processEvents();
    times << timer.nsecsElapsed() / 1e6;
    // If no designer opened, the loop stops early, times holds fewer than opens entries, and the
    // run fails.
    d = benchkit::newestDesigner<designers::BOOKMARKS>(*shellWindow);
    if (!d) break;
    objects = 0;
    for (int n = 1; n <= layouts::LayoutSlots::Count; ++n)
      if (d->slotControl(n)) ++objects;
    d->DOC.LCHANGE = false;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(d->parentWidget())) sub->close();
    settle();
  }
  // Taken before sorting, which reorders the times; with five opens the median is times[2].
  const double first = times.value(0, -1.0);
  std::sort(times.begin(), times.end());
  // Every open must be timed, and the last window opened must hold a control in each of the 42
  // slots.
  const bool ok = times.size() == opens && objects == layouts::LayoutSlots::Count;
  std::printf("%-28s ours %7.1f ms median, %.1f ms first %7.1f MiB | %d objects shown%s\n", "designer opening 42",
              times.isEmpty() ? -1.0 : times[times.size() / 2], first,
              benchkit::peakMiB(), objects, ok ? "" : " (FAILED)");
  shellWindow->LQUITING = true;
  delete shellWindow;
  return ok ? 0 : 1;
}
