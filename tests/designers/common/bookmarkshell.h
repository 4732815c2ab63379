#pragma once
// A shell with the bookmark designer registered, in a data folder of its own with an
// empty layouts table and preferences table, and the forms table the test writes.

#include <QApplication>
#include <QPointer>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

#include "db/table.h"
#include "designers/bookmarks/bookmarks.h"
#include "files/datafolder.h"
#include "gui/ask.h"
#include "gui/runtime.h"
#include "layouts/preferences.h"
#include "layouts/testtables.h"
#include "shell/app.h"
#include "shell/shellwindow.h"

class BookmarkShell : public ::testing::Test {
 protected:
  // Writes "formats.dbf" with `writeForms` and shows a shell of `size`.
  void startShell(const std::function<bool(const QString&)>& writeForms, QSize size) {
    ASSERT_TRUE(dir.isValid());
    previousFolder = files::dataFolder();
    files::setDataFolder(dir.path() + "/");
    layouts::SETDEFAULTPREFERENCES();
    gui::runTime().hideDeleted = true;
    ASSERT_TRUE(writeForms(dir.filePath("formats.dbf")));
    ASSERT_TRUE(testtables::createLayouts(dir.filePath("layout.dbf")));
    ASSERT_TRUE(db::Table::create(dir.filePath("sysset.dbf"), layouts::PREFERENCESSTRUCTURE()));
    designers::registerBookmarks();
    shell = new shell::STANDARDSHELLWINDOW(&app);
    shell->resize(size);
    shell->show();
  }
  // One BK01 form with a 600 x 200 canvas.
  static bool narrowBookmarkForm(const QString& path) {
    return testtables::writeForms(path, {{"BK01", "Bookmark narrow"}});
  }
  void TearDown() override {
    if (shell) {
      shell->LQUITING = true;
      delete shell.data();
    }
    settle();
    shell::registerDesigner("BOOKMARKS", {});
    files::setDataFolder(previousFolder);
  }
  static void settle() {
    for (int i = 0; i < 3; ++i) {
      QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QApplication::processEvents();
    }
  }

  QTemporaryDir dir;
  QString previousFolder;
  gui::ScriptedAsker asker;
  shell::APP app;
  QPointer<shell::STANDARDSHELLWINDOW> shell;
};
