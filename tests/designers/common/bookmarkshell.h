#pragma once
// A shell with the bookmark designer registered, in a data folder of its own with an
// empty layouts table and preferences table, and the forms table the test writes.

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QPointer>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

#include "db/table.h"
#include "designers/bookmarks/bookmarks.h"
#include "files/datafolder.h"
#include "gui/ask.h"
#include "layoutdialogs/savelayout.h"
#include "layoutdialogs/selectlayout.h"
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
    db::setHideDeleted(true);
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
  // The layout selection's answer: `button` (New "PUSHBUTTON5", Open "PUSHBUTTON1", Cancel
  // "PUSHBUTTON4") with form `form` and layout `layout` picked first when given; without a
  // form the dialog's own choice stands. `preselected` receives the layout it offered.
  void choose(const char* button, const QString& layout = {}, const QString& form = {},
              QString* preselected = nullptr) {
    asker.answerDialog([button, layout, form, preselected](QDialog& dlg) {
      auto& s = dynamic_cast<layoutdialogs::SELECTLAYOUT&>(dlg);
      if (preselected) *preselected = s.LISTBOX1->currentItem() ? s.LISTBOX1->currentItem()->text().trimmed() : "";
      if (!form.isEmpty()) {
        int row = -1;
        for (int r = 0; r < s.LISTBOX2->count(); ++r)
          if (layoutdialogs::SELECTLAYOUT::valueOf(*s.LISTBOX2, r).trimmed() == form) row = r;
        EXPECT_GE(row, 0) << form.toStdString();
        s.LISTBOX2->setCurrentRow(row);
      }
      if (!layout.isEmpty()) {
        const auto found = s.LISTBOX1->findItems(layout, Qt::MatchExactly);
        EXPECT_EQ(found.size(), 1) << layout.toStdString();
        if (!found.isEmpty()) s.LISTBOX1->setCurrentItem(found.first());
      }
      s.findChild<QPushButton*>(button)->click();
      return s.result();
    });
  }
  // "Save" answered with the name `name`.
  void saveAs(const QString& name) {
    asker.answerDialog([name](QDialog& dlg) {
      auto& s = dynamic_cast<layoutdialogs::SAVELAYOUT&>(dlg);
      s.SINGLELINEEDIT1->setText(name);
      s.PUSHBUTTON1->click();
      return s.result();
    });
  }
  // The newest designer window, when it is a T.
  template <class T>
  T* newestOf() const {
    const auto& list = shell->ACHILDWINDOWS();
    return list.isEmpty() ? nullptr : dynamic_cast<T*>(list.last());
  }
  // Closes a designer window through its frame, as the user does.
  static void closeWindow(QWidget* d) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(d->parentWidget())) sub->close();
  }
  // Tear-down of a kind's shell: no question about unsaved work, the kind forgotten.
  template <class T>
  void tearDownKind(const char* designerClass) {
    for (QWidget* w : shell ? shell->ACHILDWINDOWS() : QList<QWidget*>())
      if (auto* d = dynamic_cast<T*>(w)) d->DOC.LCHANGE = false;
    BookmarkShell::TearDown();
    shell::registerDesigner(QString::fromLatin1(designerClass), {});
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
