/*
 * Checks that shell menu item 27642 opens one modeless image manager, held in the shell's OIMGR
 * pointer. Triggering the item again reuses that manager, and once the manager's own button ends
 * it, the next trigger makes a new one. The manager factory is registered before the shell is
 * built and cleared at the end.
 */
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

#include "files/datafolder.h"
#include "gui/ask.h"
#include "imaging/dlgimages.h"
#include "platform/twain/sanetestconfig.h"
#include "shell/designerwindow.h"
#include "shell/shellapp.h"
#include "shell/shellmenu.h"
#include "shell/standardshellwindow.h"
#include "shell/utilitywindows.h"

using namespace shell;

TEST(GraphicsManagerCommand, OneModelessManagerBesideTheDesignersMadeAnewOnceEnded) {
  testutil::writeSaneConfig("");
  QTemporaryDir dir;
  files::setDataFolder(dir.path());
  QDir(dir.path()).mkpath("assets");
  gui::ScriptedAsker asker;
  // The factory must be in place before the shell exists, so the shell can make the manager.
  utilityWindows().DLGIMAGES = &imaging::DLGIMAGES::create;
  APP app;
  auto* shellWindow = new STANDARDSHELLWINDOW(&app);
  shellWindow->show();
  QAction* item = shellWindow->MENU()->item(27642);
  ASSERT_TRUE(item->isEnabled());

  asker.asked.clear();  // what the shell asked at its start
  item->trigger();  // returns with the manager open
  // A QPointer becomes null when the manager is deleted, which the later checks rely on.
  QPointer<QWidget> first = shellWindow->OIMGR;
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->isVisible());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_TRUE(shellWindow->isEnabled());
  item->trigger();
  EXPECT_EQ(shellWindow->OIMGR, first);
  const QWidgetList windows = QApplication::topLevelWidgets();
  EXPECT_EQ(std::count_if(windows.begin(), windows.end(),
                          [](QWidget* w) { return qobject_cast<imaging::DLGIMAGES*>(w) != nullptr; }),
            1);
  EXPECT_TRUE(asker.asked.empty());

  qobject_cast<imaging::DLGIMAGES*>(first.data())->PUSHBUTTON3->click();
  // Ending the manager deletes it later, so posted deletions are flushed first.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(first.isNull());
  EXPECT_TRUE(shellWindow->OIMGR.isNull());
  item->trigger();
  EXPECT_TRUE(shellWindow->OIMGR);
  EXPECT_NE(shellWindow->OIMGR, first);

  // The manager is deleted before the shell, and the registry is reset so later tests start with
  // no factory.
  delete shellWindow->OIMGR.data();
  delete shellWindow;
  utilityWindows() = {};
}
