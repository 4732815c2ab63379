/*
 * Checks that the shell's Calendar Reference item opens a new REFCAL on each use. Each window is
 * owned by the shell window, kept on top and not modal, and closing one destroys only that one.
 * The test registers the REFCAL factory in shell::utilityWindows itself and points the data folder
 * at a temporary directory.
 */
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QPointer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "calendar/refcal.h"
#include "files/datafolder.h"
#include "gui/ask.h"
#include "gui/dialogunits.h"
#include "shell/designerwindow.h"
#include "shell/shellapp.h"
#include "shell/shellmenu.h"
#include "shell/standardshellwindow.h"
#include "shell/utilitywindows.h"

namespace {
// topLevelWidgets also lists windows that have a parent, so the owned REFCALs are found; hidden
// ones are skipped.
QList<calendar::REFCAL*> referenceCalendars() {
  QList<calendar::REFCAL*> found;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* r = qobject_cast<calendar::REFCAL*>(w); r && r->isVisible()) found << r;
  return found;
}
}  // namespace

TEST(ReferenceCalendar, EachUseOfTheMenuItemOpensOneMoreStayOnTopWindow) {
  QTemporaryDir dir;
  files::setDataFolder(dir.path());
  gui::ScriptedAsker asker;
  // As the program registers it.
  shell::utilityWindows().REFCAL = [](QWidget* owner) -> QWidget* { return new calendar::REFCAL(owner); };
  shell::APP app;
  auto* shellWindow = new shell::STANDARDSHELLWINDOW(&app);
  shellWindow->show();
  QAction* item = shellWindow->MENU()->item(27646);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->text(), "&Calendar Reference");
  ASSERT_TRUE(item->isEnabled());

  item->trigger();
  item->trigger();
  const QList<calendar::REFCAL*> open = referenceCalendars();
  ASSERT_EQ(open.size(), 2);
  for (calendar::REFCAL* r : open) {
    EXPECT_EQ(r->windowTitle(), "Calendar Reference");
    EXPECT_TRUE(r->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(r->isModal());
    EXPECT_EQ(r->parentWidget(), shellWindow);
    EXPECT_EQ(r->MONTHCALENDAR1->selectedDate(), QDate::currentDate());
    EXPECT_EQ(r->MONTHCALENDAR1->geometry(), gui::DialogUnits().rect(2, 1, 312, 281));
  }
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

  // Closing one destroys it and leaves the other.
  QPointer<calendar::REFCAL> first = open[0];
  first->close();
  // Deletion after close is posted, so the DeferredDelete events are sent here to carry it out
  // before the QPointer is checked.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(first.isNull());
  EXPECT_EQ(referenceCalendars().size(), 1);

  // Deleting the shell window also deletes the remaining REFCAL, its child. Clearing the registry
  // keeps this factory out of later tests.
  delete shellWindow;
  shell::utilityWindows() = {};
}
