#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QProcess>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>

#include "rebuildcheck.h"
#include "support/kindshell.h"

#include "canvas/contextmenu.h"
#include "canvas/editdialogs.h"
#include "canvas/tcontrol.h"
#include "canvas/mouseedit.h"
#include "canvas/multirich.h"
#include "canvas/decontrol.h"
#include "db/table.h"
#include "designers/bookmarks/bookmarks.h"
#include "files/datafolder.h"
#include "gui/ask.h"
#include "gui/runtime.h"
#include "gui/statusbar.h"
#include "imaging/acontrol.h"
#include "layoutdialogs/savelayout.h"
#include "layoutdialogs/selectlayout.h"
#include "layouts/preferences.h"
#include "support/testtables.h"
#include "richedit/richedit20.h"
#include "shell/mytoolbar.h"
#include "shell/shellapp.h"
#include "shell/shellmenu.h"
#include "shell/standardshellwindow.h"
#include "support/testutil.h"

#include "support/qstringprint.h"
#include "support/testpaths.h"

using namespace designers;
using layouts::Descriptor;

namespace {

constexpr int kBookmarksItem = 27627;

class DesignerShell : public KindShell {
 protected:
  void SetUp() override {
    useKind("BOOKMARKS", designers::registerBookmarks);
    startShell(narrowBookmarkForm, QSize(1000, 800));
  }

  // The user picks form BK01 in the layout selection and presses `button` there
  // ("PUSHBUTTON5" New, "PUSHBUTTON1" Open), with layout `layout` selected first when given.
  void choose(const char* button, const QString& layout = {}) {
    asker.answerDialog([button, layout](QDialog& d) {
      auto& s = dynamic_cast<layoutdialogs::SELECTLAYOUT&>(d);
      if (!layout.isEmpty()) {
        const auto found = s.LISTBOX1->findItems(layout, Qt::MatchExactly);
        EXPECT_EQ(found.size(), 1);
        if (!found.isEmpty()) s.LISTBOX1->setCurrentItem(found.first());
      }
      s.findChild<QPushButton*>(button)->click();
      return s.result();
    });
  }
  // The user types `name` into the save dialog and presses Save.
  void saveAs(const QString& name) {
    asker.answerDialog([name](QDialog& d) {
      auto& s = dynamic_cast<layoutdialogs::SAVELAYOUT&>(d);
      s.SINGLELINEEDIT1->setText(name);
      s.PUSHBUTTON1->click();
      return s.result();
    });
  }

  // Opens Selection > Bookmarks and answers New on BK01.
  BOOKMARKS* openNew() {
    choose("PUSHBUTTON5");
    shell->MENU()->item(kBookmarksItem)->trigger();
    return newest();
  }
  BOOKMARKS* newest() const {
    const auto& list = shell->ACHILDWINDOWS();
    return list.isEmpty() ? nullptr : qobject_cast<BOOKMARKS*>(list.last());
  }
  void closeWindow(BOOKMARKS* d) {
    auto* sub = qobject_cast<QMdiSubWindow*>(d->parentWidget());
    ASSERT_NE(sub, nullptr);
    sub->close();
  }
  shell::MYTOOLBAR* bar() const { return shell->shellToolBar(); }

  static QString desc(const Descriptor& d) { return d.text(); }

};

// The tool-bar items a mode leaves enabled, by id.
struct ToolState {
  int id;
  bool enabled;
};

void expectTools(shell::MYTOOLBAR* bar, std::initializer_list<ToolState> states, const char* mode) {
  ASSERT_NE(bar, nullptr);
  for (const ToolState& s : states) EXPECT_EQ(bar->ISENABLED(s.id), s.enabled) << mode << " item " << s.id;
}

QString writePicture(const QTemporaryDir& dir, const QString& name, QColor colour, QSize size = {40, 40}) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(colour);
  const QString path = dir.filePath(name);
  EXPECT_TRUE(image.save(path, "BMP"));
  return path;
}

}  // namespace

TEST_F(DesignerShell, SelectionBookmarksAsksForABookmarkAndNewOpensTheFormInSelectMode) {
  EXPECT_TRUE(shell->MENU()->item(kBookmarksItem)->isEnabled());
  BOOKMARKS* d = openNew();
  ASSERT_NE(d, nullptr);
  ASSERT_GE(asker.asked.size(), 1u);
  EXPECT_EQ(asker.asked[0].kind, "dialog");
  EXPECT_EQ(asker.asked[0].caption, "Select a bookmark");

  EXPECT_EQ(d->CFORMAT, "BK01");
  EXPECT_EQ(d->DOC.CLAYOUT, "");
  EXPECT_EQ(d->canvasWidget()->size(), QSize(600, 200));
  EXPECT_EQ(d->NENDX(), 600);
  EXPECT_EQ(d->NTOPY(), 200);
  EXPECT_EQ(d->windowTitle(), "Bookmark  -  ");
  EXPECT_EQ(d->NMODE, Designer::SelectMode);
  EXPECT_TRUE(d->LEDLAY);
  EXPECT_FALSE(d->LTEDIT);
  EXPECT_FALSE(d->DOC.LCHANGE);
  expectTools(bar(), {{13121, false}, {13122, true}, {13123, true}, {13124, true}, {13115, true}, {13111, false},
                      {13114, false}, {13130, false}, {13133, false}},
              "select");
  EXPECT_FALSE(shell->MENU()->item(kBookmarksItem)->isEnabled());
  EXPECT_EQ(Designer::last("BOOKMARKS").CLASTFORMAT, "BK01");
  settle();  // the shown window becomes the active designer
  EXPECT_EQ(shell->OACTIVE.data(), d);
  EXPECT_EQ(shell->STATUSBAR_()->permanentText(), "SELECT MODE - Click '?' for options");

  // The other modes set the shared tool bar and name themselves in the status bar.
  d->EDITFORM();
  expectTools(bar(), {{13121, true}, {13122, false}, {13123, true}, {13124, true}, {13115, true}, {13111, true},
                      {13130, true}, {13133, true}},
              "text");
  EXPECT_EQ(shell->STATUSBAR_()->permanentText(), "TEXT MODE - Click '?' for options");
  d->FORMVIEW();
  expectTools(bar(), {{13121, true}, {13122, true}, {13123, false}, {13124, true}, {13115, true}, {13111, false},
                      {13130, false}},
              "preview");
  EXPECT_EQ(shell->STATUSBAR_()->permanentText(), "PREVIEW MODE - Click '?' for options");
  asker.answer(gui::Yes);  // add a background
  ASSERT_TRUE(d->EDITBACK());
  expectTools(bar(), {{13121, true}, {13122, true}, {13123, true}, {13124, false}, {13115, true}, {13111, false},
                      {13130, false}},
              "background");
  EXPECT_EQ(shell->STATUSBAR_()->permanentText(), "BACKGROUND MODE - Click '?' for options");
  EXPECT_TRUE(d->ORECT().has_value());

  // Cancelling the layout selection opens nothing and leaves the item alone.
  closeWindow(d);
  asker.answerDialog([](QDialog& dlg) {
    dlg.findChild<QPushButton*>("PUSHBUTTON4")->click();
    return dlg.result();
  });
  asker.answer(gui::No);  // "Changes to Bookmarks": the background was added
  settle();
}

TEST_F(DesignerShell, NewObjectsGetTheirDescriptorsAtTheInsertionPoint) {
  BOOKMARKS* d = openNew();
  ASSERT_NE(d, nullptr);
  const QString blanks51(51, ' ');
  struct Case {
    std::optional<QPoint> point;
    const char* image;  // 52-80
    const char* text;   // 52-80
  } cases[] = {
      {std::nullopt, "00000001480005000050OB      I", "00000001240005000050C0000000R"},
      {QPoint(590, 100), "00548001000005000050OB      I", "00524001000005000050C0000000R"},
      {QPoint(5, 10), "00005000100005000050OB      I", "00022000220005000050C0000000R"},
      {QPoint(300, 190), "00300001480005000050OB      I", "00300001240005000050C0000000R"},
  };
  int slot = 0;
  for (const Case& c : cases) {
    d->OADPOINT = c.point;
    d->DOC.LCHANGE = false;
    ASSERT_TRUE(d->ADDIMAGE());
    EXPECT_TRUE(d->DOC.LCHANGE);
    ++slot;
    EXPECT_EQ(desc(d->DOC.ALAYOUT[slot].descriptor), blanks51 + c.image);
    d->ADDRTEXTFIELD();
    ++slot;
    EXPECT_EQ(desc(d->DOC.ALAYOUT[slot].descriptor), ".RTF" + QString(47, ' ') + c.text);
    EXPECT_EQ(d->DOC.ALAYOUT[slot].text, "");
  }
  // Their controls stand where the descriptors say, placed from the canvas's bottom-left.
  auto* image = qobject_cast<imaging::ACONTROL*>(d->slotControl(1));
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->geometry(), QRect(0, 2, 50, 50));
  EXPECT_FALSE(image->isEnabled());
  EXPECT_FALSE(image->isHidden());
  EXPECT_EQ(image->toolTip(), "Image - ");
  ASSERT_NE(qobject_cast<richedit::RICHEDIT20*>(d->slotControl(2)), nullptr);
  EXPECT_EQ(d->slotControl(2)->toolTip(), "Text field 2");

  // The background: 40 pixels inside the canvas edges, framed and selected.
  asker.answer(gui::Yes);
  ASSERT_TRUE(d->EDITBACK());
  EXPECT_EQ(asker.asked.back().caption, "No background image currently selected.");
  EXPECT_EQ(asker.asked.back().text, "Add a background image?");
  EXPECT_EQ(desc(d->DOC.ALAYOUT[9].descriptor), blanks51 + "0004000040005200012" + "0B       I");
  EXPECT_EQ(d->OSELEDIT.data(), d->slotControl(9));
  EXPECT_EQ(d->ORECT(), QRect(38, 38, 524, 124));
  // A second Background Mode finds the background and asks nothing.
  const size_t asked = asker.asked.size();
  EXPECT_TRUE(d->EDITBACK());
  EXPECT_EQ(asker.asked.size(), asked);

  // Declining keeps the mode and the layout unchanged.
  d->DELETEOBJECT();  // the framed background
  EXPECT_FALSE(d->ISBACKGROUND_());
  d->DOC.LCHANGE = false;
  asker.answer(gui::No);
  EXPECT_FALSE(d->EDITBACK());
  EXPECT_EQ(d->NMODE, Designer::SelectMode);
  EXPECT_FALSE(d->DOC.LCHANGE);

  // With every slot used nothing is added, nothing counts as changed, and Background Mode warns.
  while (d->GETOPENLAYOUTNO_() != 0) d->ADDIMAGE();
  d->DOC.LCHANGE = false;
  d->ADDRTEXTFIELD();
  d->ADDIMAGE();
  EXPECT_EQ(d->ADDBACKGROUND(), nullptr);
  EXPECT_FALSE(d->DOC.LCHANGE);
  EXPECT_FALSE(d->EDITBACK());
  EXPECT_EQ(asker.asked.back().caption, "Background can not be selected.");
  EXPECT_EQ(asker.asked.back().text, "No image objects available.");
}

TEST_F(DesignerShell, SavedAsPartyAndReopenedFromANewWindowTheSlotsComeBack) {
  const QString red = writePicture(dir, "red.bmp", Qt::red);
  BOOKMARKS* d = openNew();
  ASSERT_NE(d, nullptr);
  d->ADDIMAGE();
  d->ADDRTEXTFIELD();
  asker.answer(gui::Yes);
  d->EDITBACK();
  d->EDITLAYOUT();
  d->OSELIMAGE = d->slotControl(1);
  asker.answerText(red);
  d->SELECTIMAGE();
  EXPECT_EQ(asker.asked.back().caption, "Image files");
  EXPECT_EQ(qobject_cast<imaging::ACONTROL*>(d->slotControl(1))->FILENAME(), red);

  saveAs("Party");
  ASSERT_TRUE(shell->MENU()->item(13115) != nullptr);
  shell->MENU()->item(13115)->trigger();  // Save, through the shell's command
  EXPECT_EQ(asker.asked.back().caption, "Save this Bookmark layout");
  EXPECT_FALSE(d->DOC.LCHANGE);
  EXPECT_EQ(d->DOC.CLAYOUT, "Party");
  EXPECT_EQ(d->windowTitle(), "Bookmark Bookmark narrow  -  Party");
  std::vector<std::pair<QString, QString>> saved;
  for (int n = 1; n <= 42; ++n) saved.emplace_back(desc(d->DOC.ALAYOUT[n].descriptor), d->DOC.ALAYOUT[n].text);
  EXPECT_EQ(saved[0].first, QString(51, ' ') + "    0  148   50   50OB   000I");
  EXPECT_EQ(saved[0].second, red);

  // Closing without changes asks nothing and brings back the layout selection: open Party.
  const size_t asked = asker.asked.size();
  choose("PUSHBUTTON1", "Party");
  QPointer<BOOKMARKS> first = d;
  closeWindow(d);
  settle();
  EXPECT_TRUE(first.isNull());
  ASSERT_EQ(asker.asked.size(), asked + 1);
  EXPECT_EQ(asker.asked.back().caption, "Select a bookmark");
  // A new window (the old one is gone, above; it may have left its address to the new one).
  BOOKMARKS* again = newest();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->DOC.CLAYOUT, "Party");
  EXPECT_EQ(again->NMODE, Designer::PreviewMode);
  EXPECT_FALSE(again->DOC.LCHANGE);
  for (int n = 1; n <= 42; ++n) {
    EXPECT_EQ(desc(again->DOC.ALAYOUT[n].descriptor), saved[n - 1].first) << n;
    EXPECT_EQ(again->DOC.ALAYOUT[n].text, saved[n - 1].second) << n;
  }
  EXPECT_EQ(qobject_cast<imaging::ACONTROL*>(again->slotControl(1))->FILENAME(), red);
  ASSERT_NE(qobject_cast<richedit::RICHEDIT20*>(again->slotControl(2)), nullptr);
}

TEST_F(DesignerShell, ClosingWithChangesAsksAndFollowsTheAnswer) {
  BOOKMARKS* d = openNew();
  ASSERT_NE(d, nullptr);
  QPointer<BOOKMARKS> alive = d;
  d->ADDIMAGE();
  const auto closeAnswering = [&](std::function<void()> script) {
    const size_t before = asker.asked.size();
    script();
    closeWindow(d);
    settle();
    EXPECT_GT(asker.asked.size(), before);
    if (asker.asked.size() > before) {
      EXPECT_EQ(asker.asked[before].caption, "Changes to Bookmarks");
      EXPECT_EQ(asker.asked[before].text, "Save those changes?");
    }
  };
  // Cancel keeps the window.
  closeAnswering([&] { asker.answer(gui::Cancel); });
  EXPECT_FALSE(alive.isNull());
  // Yes saves first; a cancelled save dialog keeps the window with its changes.
  closeAnswering([&] {
    asker.answer(gui::Yes);
    asker.answerDialog([](QDialog& dlg) {
      dlg.findChild<QPushButton*>("PUSHBUTTON2")->click();
      return dlg.result();
    });
  });
  EXPECT_FALSE(alive.isNull());
  EXPECT_TRUE(d->DOC.LCHANGE);
  // No closes without saving, and the layout selection comes back (cancelled here).
  closeAnswering([&] {
    asker.answer(gui::No);
    asker.answerDialog([](QDialog& dlg) {
      dlg.findChild<QPushButton*>("PUSHBUTTON4")->click();
      return dlg.result();
    });
  });
  EXPECT_TRUE(alive.isNull());
  EXPECT_EQ(asker.asked.back().caption, "Select a bookmark");
  EXPECT_TRUE(shell->ACHILDWINDOWS().isEmpty());
  EXPECT_TRUE(shell->MENU()->item(kBookmarksItem)->isEnabled());
}

TEST_F(DesignerShell, AFailedSaveIsReportedAndTheLayoutStaysChanged) {
  BOOKMARKS* d = openNew();
  // The Preview Mode menu's save item asks for the name as the tool bar's Save does.
  d->FORMVIEW();
  {
    const auto menu = d->previewMenu();
    auto* pmenu = static_cast<canvas::ContextMenu*>(menu.get());
    EXPECT_TRUE(pmenu->isItemEnabled(30706));
    asker.answerDialog([](QDialog& dlg) {
      dlg.findChild<QPushButton*>("PUSHBUTTON2")->click();
      return dlg.result();
    });
    EXPECT_TRUE(pmenu->choose(30706));
    EXPECT_EQ(asker.asked.back().caption, "Save this Bookmark layout");
  }
  d->ADDIMAGE();
  d->OLSV().CLOSE();  // the table can no longer be written
  saveAs("Party");
  EXPECT_FALSE(d->SAVE());
  EXPECT_EQ(asker.asked.back().kind, "message");
  EXPECT_EQ(asker.asked.back().caption, "Save this Bookmark layout");
  EXPECT_TRUE(d->DOC.LCHANGE);
  EXPECT_EQ(d->DOC.CLAYOUT, "");
  // Closing asks again.
  asker.answer(gui::Cancel);
  const size_t before = asker.asked.size();
  closeWindow(d);
  settle();
  ASSERT_GT(asker.asked.size(), before);
  EXPECT_EQ(asker.asked[before].caption, "Changes to Bookmarks");
}

// A disk with no room for the layout: the save says why, the tables keep every byte and
// the window keeps the changes.
TEST_F(DesignerShell, ASaveOnAFullDiskSaysWhyAndWritesNothing) {
  BOOKMARKS* d = openNew();
  d->ADDIMAGE();
  const QByteArray table = testutil::readFile(dir.filePath("layout.dbf"));
  const QByteArray memo = testutil::readFile(dir.filePath("layout.dbt"));
  saveAs("Party");
  asker.answer(gui::Ok);
  {
    testutil::FullDisk full(std::max(table.size(), memo.size()));
    EXPECT_FALSE(d->SAVE());
  }
  EXPECT_EQ(asker.asked.back().caption, "Save this Bookmark layout");
  EXPECT_TRUE(asker.asked.back().text.startsWith("The layout could not be saved: ")) << asker.asked.back().text.toStdString();
  EXPECT_TRUE(asker.asked.back().text.contains(QString::fromLocal8Bit(std::strerror(EFBIG))))
      << asker.asked.back().text.toStdString();
  EXPECT_EQ(testutil::readFile(dir.filePath("layout.dbf")), table);
  EXPECT_EQ(testutil::readFile(dir.filePath("layout.dbt")), memo);
  EXPECT_TRUE(d->DOC.LCHANGE);
}

TEST_F(DesignerShell, AViewOnlyLayoutIsNeverSaved) {
  ASSERT_TRUE(testtables::appendLayouts(dir.filePath("layout.dbf"),
                                        {{"BK01", "Held", "20250101", "10:00:00", "", {}}}));
  layouts::LAYOUTS other;  // another workstation has it open
  ASSERT_TRUE(other.FINDLAYOUT("BK01", "Held"));
  ASSERT_TRUE(other.RLOCK());
  choose("PUSHBUTTON1", "Held");
  asker.answer(gui::Cancel);  // "Network lock unattainable": view and print only
  shell->MENU()->item(kBookmarksItem)->trigger();
  BOOKMARKS* d = newest();
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(d->DOC.LVIEWONLY);
  EXPECT_EQ(d->NMODE, Designer::PreviewMode);
  expectTools(bar(), {{13121, false}, {13122, false}, {13123, false}, {13124, false}, {13115, false}}, "view-only");
  EXPECT_EQ(shell->STATUSBAR_()->permanentText(), "PREVIEW MODE - Click '?' for options");
  const auto menu = d->previewMenu();
  auto* pmenu = static_cast<canvas::ContextMenu*>(menu.get());
  ASSERT_NE(pmenu->item(30706), nullptr);
  EXPECT_FALSE(pmenu->isItemEnabled(30706));
  EXPECT_FALSE(pmenu->choose(30706));
  // Even when asked directly no save dialog opens.
  const size_t before = asker.asked.size();
  d->DOC.LCHANGE = true;
  EXPECT_FALSE(d->SAVE());
  EXPECT_EQ(asker.asked.size(), before);
}

// A picture whose file this workstation lacks shows nothing, yet a save keeps its file's name:
// the layout holds the name, not what the picture control managed to load.
TEST_F(DesignerShell, APictureMissingHereKeepsItsFileNameThroughASave) {
  ASSERT_TRUE(testtables::appendLayouts(dir.filePath("layout.dbf"),
                                        {{"BK01", "Away", "20250101", "10:00:00", "",
                                          {{Descriptor::newImage(10, 10), "elsewhere.bmp"}}}}));
  choose("PUSHBUTTON1", "Away");
  shell->MENU()->item(kBookmarksItem)->trigger();
  BOOKMARKS* d = newest();
  ASSERT_NE(d, nullptr);
  ASSERT_NE(d->slotControl(1), nullptr);
  saveAs(QStringLiteral("Kept"));
  ASSERT_TRUE(d->SAVE());
  const auto stored = rebuildcheck::storedObjects(dir.filePath("layout.dbf"), QStringLiteral("Kept"));
  ASSERT_EQ(stored.size(), 2u);  // the extra field and the picture
  EXPECT_EQ(stored[0].second.trimmed(), "elsewhere.bmp");
}

TEST_F(DesignerShell, ReplacingAPictureTurnsItUprightAndOnlyRealChangesCount) {
  const QString red = writePicture(dir, "red.bmp", Qt::red, {40, 20});
  const QString blue = writePicture(dir, "blue.bmp", Qt::blue, {40, 20});
  BOOKMARKS* d = openNew();
  d->ADDIMAGE();
  d->OSELIMAGE = d->slotControl(1);
  ASSERT_TRUE(d->replacePicture(d->slotControl(1), red));
  d->DOC.ALAYOUT[1].descriptor.put(77, 3, "090");
  d->RELOAD_();  // rebuilt with its picture turned by 90 degrees
  auto* image = qobject_cast<imaging::ACONTROL*>(d->slotControl(1));
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->IMAGE().WIDTH(), 20);

  d->OSELIMAGE = image;
  d->DOC.LCHANGE = false;
  asker.cancel();  // the file dialog cancelled
  d->SELECTIMAGE();
  EXPECT_FALSE(d->DOC.LCHANGE);
  EXPECT_EQ(d->DOC.ALAYOUT[1].descriptor.mid(77, 3), "090");
  asker.answerText(dir.filePath("missing.bmp"));
  d->SELECTIMAGE();
  EXPECT_FALSE(d->DOC.LCHANGE);

  asker.answerText(blue);
  d->SELECTIMAGE();
  EXPECT_TRUE(d->DOC.LCHANGE);
  EXPECT_EQ(d->DOC.ALAYOUT[1].descriptor.mid(77, 3), "000");
  EXPECT_EQ(image->IMAGE().WIDTH(), 40);

  // A file dropped on the picture replaces it the same way; a drop beside it changes nothing.
  d->DOC.ALAYOUT[1].descriptor.put(77, 3, "180");
  d->DOC.LCHANGE = false;
  EXPECT_FALSE(d->DROP(red, QPoint(300, 100)));
  EXPECT_FALSE(d->DOC.LCHANGE);
  EXPECT_TRUE(d->DROP(red, image->geometry().center()));
  EXPECT_TRUE(d->DOC.LCHANGE);
  EXPECT_EQ(d->DOC.ALAYOUT[1].descriptor.mid(77, 3), "000");
  EXPECT_EQ(image->FILENAME(), red);

  // Layer commands change the flag only when they change the layer.
  d->DOC.LCHANGE = false;
  d->SETOVER();  // a new image lies over the background already
  EXPECT_FALSE(d->DOC.LCHANGE);
  d->SETUNDER();
  EXPECT_TRUE(d->DOC.LCHANGE);
  EXPECT_EQ(d->DOC.ALAYOUT[1].descriptor.at(72), 'U');
}

TEST_F(DesignerShell, TheModesShowAndHideTheObjects) {
  BOOKMARKS* d = openNew();
  d->ADDRTEXTFIELD();  // 1
  d->ADDIMAGE();       // 2
  // 3: a rotatable text; 4: a frame picture in the background layer
  d->DOC.ALAYOUT[3].descriptor = Descriptor::newRotText(100, 20, layouts::Turn::Right);
  d->DOC.ALAYOUT[3].text = "Hello";
  Descriptor frame = Descriptor::newImage(200, 20);
  frame.set(74, 'T');
  frame.setLayer(layouts::Layer::Background);
  d->DOC.ALAYOUT[4].descriptor = frame;
  asker.answer(gui::Yes);
  ASSERT_TRUE(d->EDITBACK());  // 5: the background picture
  d->RELOAD_();
  ASSERT_NE(qobject_cast<canvas::DECONTROL*>(d->slotControl(3)), nullptr);
  ASSERT_NE(qobject_cast<canvas::TCONTROL*>(d->slotControl(4)), nullptr);
  ASSERT_NE(qobject_cast<imaging::ACONTROL*>(d->slotControl(5)), nullptr);

  // shown / enabled for rich text, image, rotatable text, background frame, background picture
  struct Row {
    const char* mode;
    std::function<void()> enter;
    bool shown[5];
    std::optional<bool> enabled[5];
  } rows[] = {
      {"select", [d] { d->EDITLAYOUT(); }, {true, true, true, false, false}, {false, false, false, {}, false}},
      {"text", [d] { d->EDITFORM(); }, {true, true, true, false, false}, {true, false, false, {}, {}}},
      {"preview", [d] { d->FORMVIEW(); }, {false, false, false, false, false}, {true, false, false, false, false}},
      {"background", [d] { d->EDITBACK(); }, {false, false, false, false, true}, {{}, {}, {}, {}, false}},
  };
  for (const Row& r : rows) {
    r.enter();
    for (int n = 1; n <= 5; ++n) {
      QWidget* c = d->slotControl(n);
      EXPECT_EQ(!c->isHidden(), r.shown[n - 1]) << r.mode << " slot " << n;
      if (r.enabled[n - 1]) { EXPECT_EQ(c->isEnabled(), *r.enabled[n - 1]) << r.mode << " slot " << n; }
    }
  }
  // Text Mode puts the caret into the first text field; typing there changes the layout.
  d->EDITFORM();
  EXPECT_EQ(d->OSELEDIT.data(), d->slotControl(1));
  d->DOC.LCHANGE = false;
  qobject_cast<richedit::RICHEDIT20*>(d->slotControl(1))->insertPlainText("Hi");
  EXPECT_TRUE(d->DOC.LCHANGE);
  // The block's own menu reaches the designer for the commands the block leaves to it.
  auto* block = qobject_cast<canvas::MULTIRICH*>(d->slotControl(1));
  ASSERT_NE(block, nullptr);
  ASSERT_NE(block->CONTEXTMENU(), nullptr);
  const int selectAll = [&] {
    for (int id : block->CONTEXTMENU()->ids())
      if (block->CONTEXTMENU()->nameOf(id) == "ALLSELECT") return id;
    return 0;
  }();
  ASSERT_NE(selectAll, 0);
  EXPECT_TRUE(block->CONTEXTMENU()->choose(selectAll));
  EXPECT_EQ(block->textCursor().selectedText(), "Hi");
  // A hidden object is in no slot for the commands.
  d->FORMVIEW();
  EXPECT_EQ(d->GETLAYOUTBYOBJECT_(d->slotControl(2)), 0);
  d->EDITLAYOUT();
  EXPECT_EQ(d->GETLAYOUTBYOBJECT_(d->slotControl(2)), 2);
}

TEST_F(DesignerShell, AnUnderPictureInSlotOneLiesBelowTheBackgroundInSlot42) {
  const QString red = writePicture(dir, "red.bmp", Qt::red);
  const QString blue = writePicture(dir, "blue.bmp", Qt::blue);
  BOOKMARKS* d = openNew();
  Descriptor under = Descriptor::newImage(100, 50);
  under.setGeometry(100, 50, 100, 100);
  under.set(73, 'S');
  under.setLayer(layouts::Layer::Under);
  d->DOC.ALAYOUT[1].descriptor = under;
  d->DOC.ALAYOUT[1].text = red;
  Descriptor background = Descriptor::newBackground(600, 200);
  background.set(73, 'S');
  d->DOC.ALAYOUT[42].descriptor = background;
  d->DOC.ALAYOUT[42].text = blue;
  d->RELOAD_();
  // The rebuild compressed nothing: the background still stands in slot 42.
  ASSERT_NE(d->slotControl(42), nullptr);
  d->FORMVIEW();
  const auto shot = [d] { return d->canvasWidget()->grab().toImage(); };
  // The background is combined over the picture beneath it (red AND blue is black); elsewhere it is blue.
  QImage image = shot();
  EXPECT_EQ(QColor(image.pixel(150, 100)), QColor(Qt::black));
  EXPECT_EQ(QColor(image.pixel(300, 100)), QColor(Qt::blue));
  EXPECT_EQ(QColor(image.pixel(10, 10)), QColor(Qt::white));  // outside the background

  // Over the background, the picture covers it.
  d->EDITLAYOUT();
  d->OSELIMAGE = d->slotControl(1);
  d->SETOVER();
  d->FORMVIEW();
  image = shot();
  EXPECT_EQ(QColor(image.pixel(150, 100)), QColor(Qt::red));

  // Select Mode paints only the background; the picture shows itself as its control.
  d->EDITLAYOUT();
  EXPECT_FALSE(d->slotControl(1)->isHidden());
  EXPECT_TRUE(d->slotControl(42)->isHidden());
  image = shot();
  EXPECT_EQ(QColor(image.pixel(300, 100)), QColor(Qt::blue));
}

TEST_F(DesignerShell, DeletingAndReorderingKeepTheSelectionOnLiveControls) {
  BOOKMARKS* d = openNew();
  d->ADDIMAGE();
  d->ADDRTEXTFIELD();
  d->ADDIMAGE();
  QPointer<QWidget> old = d->slotControl(3);
  d->OSELEDIT = d->slotControl(3);
  d->OSELIMAGE = d->slotControl(3);
  d->MOVETOFRONT();
  // The image is in slot 1 now, its control with it, and the selection went with it.
  EXPECT_EQ(d->DOC.ALAYOUT[1].descriptor.kindLetter(), 'I');
  EXPECT_EQ(d->OSELEDIT.data(), d->slotControl(1));
  EXPECT_EQ(d->OSELIMAGE.data(), d->slotControl(1));
  EXPECT_EQ(d->OSELEDIT.data(), old.data());

  d->DELETEOBJECT();
  EXPECT_TRUE(d->OSELEDIT.isNull());
  EXPECT_TRUE(d->OSELIMAGE.isNull());
  EXPECT_EQ(d->DOC.ALAYOUT[1].descriptor.kindLetter(), 'I');
  EXPECT_EQ(d->DOC.ALAYOUT[2].descriptor.kindLetter(), 'R');
  EXPECT_TRUE(d->DOC.ALAYOUT[3].descriptor.isBlank());
  EXPECT_EQ(d->slotControl(3), nullptr);
  settle();
  EXPECT_TRUE(old.isNull());  // the deleted object's control is gone once its events have run
}

// A bookmark with a background, a picture and a text block, as Preview Mode shows it. With
// STN_SCREENSHOT set to a file name (under a real X server) the screen is captured there too.
TEST_F(DesignerShell, PreviewShowsBackgroundPictureAndText) {
  const QString sky = writePicture(dir, "sky.bmp", QColor(120, 180, 255), {60, 20});
  QImage flower(40, 40, QImage::Format_RGB32);
  flower.fill(Qt::white);
  {
    QPainter p(&flower);
    p.setBrush(QColor(220, 40, 120));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRect(4, 4, 32, 32));
  }
  const QString flowerFile = dir.filePath("flower.bmp");
  ASSERT_TRUE(flower.save(flowerFile, "BMP"));

  BOOKMARKS* d = openNew();
  ASSERT_NE(d, nullptr);
  asker.answer(gui::Yes);
  ASSERT_TRUE(d->EDITBACK());
  ASSERT_TRUE(d->replacePicture(d->slotControl(1), sky));
  d->EDITLAYOUT();
  d->OADPOINT = QPoint(60, 130);
  d->ADDIMAGE();
  ASSERT_TRUE(d->replacePicture(d->slotControl(2), flowerFile));
  d->OADPOINT = QPoint(300, 120);
  d->ADDRTEXTFIELD();
  auto* block = qobject_cast<richedit::RICHEDIT20*>(d->slotControl(3));
  ASSERT_NE(block, nullptr);
  d->slotControl(3)->resize(220, 60);
  block->setPlainText("Happy reading");
  d->FORMVIEW();
  for (int n = 1; n <= 3; ++n) EXPECT_TRUE(d->slotControl(n)->isHidden()) << n;

  const QImage shot = d->canvasWidget()->grab().toImage();
  EXPECT_EQ(QColor(shot.pixel(10, 10)), QColor(Qt::white));           // outside the background
  EXPECT_EQ(QColor(shot.pixel(200, 150)), QColor(120, 180, 255));     // the background, stretched
  EXPECT_EQ(QColor(shot.pixel(61 + 20, 70 - 52 + 21)), QColor(220, 40, 120));  // the flower's middle
  int dark = 0;  // the text's glyphs, drawn over the background
  const QRect box = d->slotControl(3)->geometry();
  for (int y = box.top(); y <= box.bottom(); ++y)
    for (int x = box.left(); x <= box.right(); ++x)
      if (qGray(shot.pixel(x, y)) < 80) ++dark;
  EXPECT_GT(dark, 30);
  // A picture whose file went away is passed over, though its control still holds it.
  const QString moved = flowerFile + ".away";
  ASSERT_TRUE(QFile::rename(flowerFile, moved));
  EXPECT_EQ(QColor(d->canvasWidget()->grab().toImage().pixel(61 + 20, 70 - 52 + 21)), QColor(Qt::white));
  ASSERT_TRUE(QFile::rename(moved, flowerFile));

  if (const QByteArray file = qgetenv("STN_SCREENSHOT"); !file.isEmpty()) {
    shell->showMaximized();
    QTest::qWait(1500);
    QProcess import;
    import.start("import", {"-window", "root", QString::fromLocal8Bit(file)});
    while (!import.waitForFinished(50)) QApplication::processEvents();
    d->canvasWidget()->grab().save(QString::fromLocal8Bit(file) + ".canvas.png");
  }
}

TEST_F(DesignerShell, AFormMissingFromTheFormsTableOpensEmptyAndIsNeverSaved) {
  // A digit past the recent selections: that form and a new layout, without the selection.
  shell->openByCommand("OPENBOOKMARKS", QStringLiteral("BK096"));
  BOOKMARKS* d = newest();
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(asker.asked.empty());
  EXPECT_EQ(d->NKEY, 6);
  EXPECT_EQ(d->CFORMAT, "");
  EXPECT_EQ(d->windowTitle(), "Bookmark - ");
  EXPECT_GT(d->NENDX(), 0);
  EXPECT_EQ(d->canvasWidget()->size(), QSize(d->NENDX(), d->NTOPY()));
  d->ADDIMAGE();
  EXPECT_FALSE(d->SAVE());
  EXPECT_TRUE(asker.asked.empty());
  // Closing asks about the changes and, with no form, opens nothing again.
  asker.answer(gui::No);
  closeWindow(d);
  settle();
  EXPECT_EQ(asker.asked.size(), 1u);
  EXPECT_TRUE(shell->ACHILDWINDOWS().isEmpty());
  EXPECT_TRUE(shell->MENU()->item(kBookmarksItem)->isEnabled());
}

// On the installed bookmark form, in a shell of a usual size, the window shows the whole
// width of its canvas: only the height scrolls. STN_FIT_SHOTS names a folder for a grab.
// Every edit the object menus offer lives in the layout: no rebuild undoes one, and each
// save writes them all.
TEST_F(DesignerShell, EveryObjectEditSurvivesEveryRebuildAndIsWhatASaveWrites) {
  const QString picture = writePicture(dir, "red.bmp", Qt::red);
  const rebuildcheck::Shell<BOOKMARKS> kind{
      dir.filePath("layout.dbf"),
      [&]() -> BOOKMARKS* {
        BOOKMARKS* w = openNew();
        if (w) rebuildcheck::makeEveryObjectEdit(w, asker, picture);
        return w;
      },
      [this](const QString& n) { saveAs(n); },
      [this](BOOKMARKS* w) { closeWindow(w); settle(); },
      [this](const QString& name) {
        choose("PUSHBUTTON1", name);
        shell->MENU()->item(kBookmarksItem)->trigger();
        return newest();
      }};
  // The block's typed text is among what every save wrote.
  EXPECT_TRUE(rebuildcheck::anyTextHolds(rebuildcheck::expectEveryRebuildKeepsTheEdits(kind), "Chapter one"));
}

class InstalledBookmark : public KindShell {};

TEST_F(InstalledBookmark, TheWindowShowsItsWholeCanvasAcrossInPreviewMode) {
  useKind("BOOKMARKS", designers::registerBookmarks);
  startShell([](const QString& path) { return QFile::copy(testpaths::build("/data/formats.dbf"), path); },
             QSize(1024, 768));
  if (HasFatalFailure()) return;
  asker.answerDialog([](QDialog& dlg) {
    auto& s = dynamic_cast<layoutdialogs::SELECTLAYOUT&>(dlg);
    s.findChild<QPushButton*>("PUSHBUTTON5")->click();
    return s.result();
  });
  shell->MENU()->item(27627)->trigger();
  ASSERT_FALSE(shell->ACHILDWINDOWS().isEmpty());
  auto* d = qobject_cast<BOOKMARKS*>(shell->ACHILDWINDOWS().last());
  ASSERT_NE(d, nullptr);
  d->FORMVIEW();
  settle();
  QScrollArea* area = d->scrollArea();
  ASSERT_NE(area, nullptr);
  EXPECT_FALSE(area->horizontalScrollBar()->isVisible()) << d->CFORMAT.toStdString();
  EXPECT_GE(area->viewport()->width(), d->NENDX()) << d->CFORMAT.toStdString();
  if (!area->verticalScrollBar()->isVisible()) { EXPECT_GE(area->viewport()->height(), d->NTOPY()); }
  if (const QString shots = qEnvironmentVariable("STN_FIT_SHOTS"); !shots.isEmpty())
    shell->grab().save(shots + QStringLiteral("/bookmark-preview.png"));
}
