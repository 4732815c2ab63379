#pragma once
// The shell that every kind's window tests run in: a data folder of its own with the forms
// table the test writes, an empty layouts table and the preferences, and the kinds the test
// registers. Tear-down closes what is still open as a user who declines to save would.

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QSize>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

#include "db/table.h"
#include "files/datafolder.h"
#include "gui/ask.h"
#include "gui/runtime.h"
#include "layoutdialogs/savelayout.h"
#include "layoutdialogs/selectlayout.h"
#include "layouts/preferences.h"
#include "shell/designerwindow.h"
#include "shell/shellapp.h"
#include "shell/standardshellwindow.h"
#include "support/testtables.h"

class KindShell : public ::testing::Test {
 protected:
  // Registers designer class `designerClass` with `registerKind` for this test only. Call it
  // before startShell: the shell enables the Selection items of the kinds it finds.
  void useKind(const QString& designerClass, const std::function<void()>& registerKind);
  // Writes "formats.dbf" with `writeForms` and shows a shell of `size`.
  void startShell(const std::function<bool(const QString&)>& writeForms, QSize size);
  void TearDown() override;

  // One BK01 form with a 600 x 200 canvas.
  static bool narrowBookmarkForm(const QString& path);

  // The layout selection's answer: `button` (New "PUSHBUTTON5", Open "PUSHBUTTON1", Cancel
  // "PUSHBUTTON4") with form `form` and layout `layout` picked first when given; without a
  // form the dialog's own choice stands. `preselected` receives the layout it offered.
  void choose(const char* button, const QString& layout = {}, const QString& form = {},
              QString* preselected = nullptr);
  // "Save" answered with the name `name`.
  void saveAs(const QString& name);

  // The newest designer window, when it is a T.
  template <class T>
  T* newestOf() const {
    const auto& list = shell->ACHILDWINDOWS();
    return list.isEmpty() ? nullptr : dynamic_cast<T*>(list.last());
  }
  // Closes a designer window through its frame, as the user does.
  static void closeWindow(QWidget* d);
  // The same, then lets the window go and its kind's selection come back.
  static void closeAndSettle(QWidget* d);
  // Closes a designer window as a user who declines to save its changes, then settles.
  static void closeUnsaved(QWidget* d);
  static void settle();

  QTemporaryDir dir;
  QString previousFolder;
  gui::ScriptedAsker asker;
  shell::APP app;
  QPointer<shell::STANDARDSHELLWINDOW> shell;

 private:
  QStringList kinds_;
};
