// Help from every place the program opens it, judged by what the manual window shows: the
// section's heading at the top of the page view, at this screen's size and font.

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QMdiSubWindow>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>
#include <utility>

#include "designers/common/designer.h"
#include "designers/common/modes.h"
#include "files/datafolder.h"
#include "gui/ask.h"
#include "gui/helpwindow.h"
#include "shell/shellapp.h"
#include "shell/shellmenu.h"
#include "shell/standardshellwindow.h"
#include "shell/stationerykind.h"
#include "support/testutil.h"
#include "ui/everykind.h"

namespace {

class HelpPlaces : public ::testing::Test {
 protected:
  void SetUp() override {
    previous = files::dataFolder();
    everykind::useInstalledData(dir.path());
  }
  void TearDown() override {
    testutil::closeHelp();
    files::setDataFolder(previous);
  }
  // Gives the keyboard back to `w`'s window, which the manual window took.
  static void focusIn(QWidget* w) {
    w->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w->window()));
    w->setFocus();
  }

  QTemporaryDir dir;
  QString previous;
};

}  // namespace

TEST_F(HelpPlaces, EveryPlaceThatOpensHelpShowsItsHeadingAtTheTopOfTheView) {
  everykind::registerEveryKind();
  gui::ScriptedAsker asker;
  shell::APP app;
  auto* shellWindow = new shell::STANDARDSHELLWINDOW(&app);
  shellWindow->show();
  focusIn(shellWindow);

  // The shell: Help › Search Index opens the manual at its start; its help commands at theirs.
  shellWindow->MENU()->item(27648)->trigger();
  gui::HelpWindow* w = gui::HelpWindow::instance(false);
  ASSERT_NE(w, nullptr);
  const testutil::HelpViewShows start = testutil::helpViewShows(w, 0);
  EXPECT_TRUE(start.matched && start.top >= 0 && start.top <= 12) << start.top;
  // Every heading of the outline shows whole at this screen's size.
  QTreeView* outline = w->outline();
  outline->expandAll();
  QApplication::processEvents();
  QList<QModelIndex> entries{QModelIndex()};
  for (qsizetype n = 0; n < entries.size(); ++n)
    for (int row = 0; row < outline->model()->rowCount(entries[n]); ++row) {
      const QModelIndex e = outline->model()->index(row, 0, entries[n]);
      entries << e;
      const int right = outline->visualRect(e).left() + outline->fontMetrics().horizontalAdvance(e.data().toString());
      EXPECT_LE(right, outline->viewport()->width()) << e.data().toString().toStdString();
    }
  for (const char* command : {"HELPUSINGHELP", "HELPCONTENTS", "MAINQUICKHELP"}) {
    testutil::closeHelp();
    ASSERT_TRUE(shellWindow->perform(command));
    const testutil::HelpShown shown = testutil::helpShown();
    EXPECT_FALSE(shown.path.isEmpty()) << command;
    EXPECT_TRUE(shown.headingAtTop()) << command << " at " << shown.headingAt;
  }

  // Each designer, in each of its modes, by '?' and by F1, the manual window opened afresh.
  const std::pair<int, const char*> modes[] = {{designers::SelectMode, "EDITLAYOUT"},
                                               {designers::TextMode, "EDITFORM"},
                                               {designers::BackgroundMode, "EDITBACK"},
                                               {designers::PreviewMode, "FORMVIEW"}};
  QSet<QString> seen;
  for (const shell::StationeryKind& kind : shell::kinds()) {
    if (kind.row < 0 || !shell::hasDesigner(kind.designerClass) || seen.contains(kind.openCommand)) continue;
    seen << kind.openCommand;
    SCOPED_TRACE(kind.designerClass.toStdString());
    focusIn(shellWindow);
    designers::Designer* designer = everykind::openNew(*shellWindow, asker, kind);
    ASSERT_NE(designer, nullptr) << kind.openCommand.toStdString();
    auto* frame = qobject_cast<QMdiSubWindow*>(designer->parentWidget());
    ASSERT_NE(frame, nullptr);
    int opened = 0;
    for (const auto& [mode, command] : modes) {
      if (!designer->answers(QString::fromLatin1(command))) continue;
      designer->perform(QString::fromLatin1(command));
      // Background Mode wants a background picture first; help goes by the mode alone.
      designer->NMODE = mode;
      for (const int key : {int(Qt::Key_Question), int(Qt::Key_F1)}) {
        SCOPED_TRACE(QString("%1 %2").arg(command, key == Qt::Key_F1 ? "F1" : "?").toStdString());
        testutil::closeHelp();
        focusIn(frame);
        if (key == Qt::Key_Question) QTest::keyClick(QApplication::focusWidget(), '?');
        else QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        const testutil::HelpShown shown = testutil::helpShown();
        ASSERT_GE(shown.path.size(), 2);
        EXPECT_EQ(shown.path[1], designer->helpChapter());
        ++opened;
        EXPECT_TRUE(shown.headingAtTop()) << shown.path.join(" / ").toStdString() << " at " << shown.headingAt;
      }
    }
    EXPECT_EQ(opened, 8);
    testutil::closeHelp();
    EXPECT_TRUE(everykind::closeUnsaved(*shellWindow, designer));
  }
  EXPECT_GE(seen.size(), 9);
  shellWindow->LQUITING = true;
  delete shellWindow;
  everykind::forgetEveryKind();
}
