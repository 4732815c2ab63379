// Help from every place the program opens it, judged by what the manual window shows: the
// section's heading at the top of the page view, at this screen's size and font.

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>
#include <utility>

#include "db/table.h"
#include "designers/bingo/bingo.h"
#include "designers/bookmarks/bookmarks.h"
#include "designers/calendars/calendars.h"
#include "designers/cards/cards.h"
#include "designers/common/designer.h"
#include "designers/common/modes.h"
#include "designers/envelopes/envelopes.h"
#include "designers/hangers/hangers.h"
#include "designers/labels/labels.h"
#include "designers/postcards/postcards.h"
#include "designers/tickets/tickets.h"
#include "files/datafolder.h"
#include "gui/ask.h"
#include "gui/helpwindow.h"
#include "shell/designerwindow.h"
#include "shell/shellmenu.h"
#include "shell/shellapp.h"
#include "shell/standardshellwindow.h"
#include "shell/stationerykind.h"
#include "support/testutil.h"
#include "testpaths.h"

namespace {

class HelpPlaces : public ::testing::Test {
 protected:
  void SetUp() override {
    previous = files::dataFolder();
    const QString installed = QStringLiteral(STN_BUILD_DIR "/data");
    for (QDirIterator it(installed, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
      const QString from = it.next();
      const QString to = dir.path() + from.mid(installed.size());
      QDir().mkpath(QFileInfo(to).path());
      QFile::copy(from, to);
    }
    QFile::copy(dir.filePath("syssetnu.dbf"), dir.filePath("sysset.dbf"));
    files::setDataFolder(dir.path() + "/");
    db::setHideDeleted(true);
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
  for (const auto& add : {designers::registerBookmarks, designers::registerTickets, designers::registerCalendars,
                          designers::registerCards, designers::registerHangers, designers::registerPostcards,
                          designers::registerLabels, designers::registerEnvelopes, designers::registerBingo})
    add();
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
    asker.answerDialog([](QDialog& d) {
      if (auto* b = d.findChild<QPushButton*>(QStringLiteral("PUSHBUTTON5"))) b->click();
      return d.result();
    });
    focusIn(shellWindow);
    shellWindow->perform(kind.openCommand);
    QApplication::processEvents();
    auto* designer = shellWindow->ACHILDWINDOWS().isEmpty()
                         ? nullptr
                         : dynamic_cast<designers::Designer*>(shellWindow->ACHILDWINDOWS().last());
    ASSERT_NE(designer, nullptr) << (asker.asked.empty() ? std::string() : asker.asked.back().text.toStdString());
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
    shellWindow->LQUITING = true;
    EXPECT_TRUE(testutil::closeDiscarding(designer));
    shellWindow->LQUITING = false;
    for (int i = 0; i < 3; ++i) {
      QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QApplication::processEvents();
    }
  }
  EXPECT_GE(seen.size(), 9);
  shellWindow->LQUITING = true;
  delete shellWindow;
  for (const char* c : {"BOOKMARKS", "TICKETS", "CALENDARS", "CARDS", "HANGERS", "POSTCARDS", "LABELS", "ENVELOPES",
                        "BINGO"})
    shell::registerDesigner(QString::fromLatin1(c), {});
}
