/*
 * Exercises canvas helpers without a real window: the mode-status text read from a toolbar, the
 * save questions, the paper size, the picture-file question and the lookup of numbered edit
 * fields. gui::ScriptedAsker queues answers, hands them out in order and records each question, so
 * tests check both the mapped result and what was shown.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QPageSize>
#include <QPrinter>
#include <QToolBar>
#include <vector>

#include "canvas/fieldlookup.h"
#include "canvas/modestatus.h"
#include "canvas/papersize.h"
#include "canvas/picturequestion.h"
#include "canvas/savequestion.h"
#include "gui/ask.h"
#include "print/printingdevice.h"

TEST(WinStatus, TextOfTheFirstDisabledModeButton) {
  // A missing toolbar gives a single space; a toolbar with every mode button enabled gives an
  // empty string.
  EXPECT_EQ(canvas::WINSTATUS(nullptr), " ");
  QToolBar bar;
  QAction* buttons[4];
  const int ids[4] = {13121, 13122, 13123, 13124};
  for (int i = 0; i < 4; ++i) {
    buttons[i] = bar.addAction(QString::number(ids[i]));
    // Mode buttons are found by the stnMenuId property, so each action carries its id there; the
    // text is only a label.
    buttons[i]->setProperty("stnMenuId", ids[i]);
  }
  EXPECT_EQ(canvas::WINSTATUS(&bar), "");
  struct {
    std::vector<int> disabled;
    const char* text;
  } cases[] = {
      {{1}, "TEXT MODE - Click '?' for options"},
      {{0}, "SELECT MODE - Click '?' for options"},
      {{2}, "PREVIEW MODE - Click '?' for options"},
      {{3}, "BACKGROUND MODE - Click '?' for options"},
      {{0, 1}, "TEXT MODE - Click '?' for options"},
      {{1, 2}, "PREVIEW MODE - Click '?' for options"},
      {{0, 3}, "SELECT MODE - Click '?' for options"},
  };
  // With several buttons disabled the cases fix a precedence, preview over text, text over select,
  // select over background, so the result is not simply the first disabled button.
  for (const auto& c : cases) {
    for (QAction* a : buttons) a->setEnabled(true);
    for (int i : c.disabled) buttons[i]->setEnabled(false);
    EXPECT_EQ(canvas::WINSTATUS(&bar), c.text);
  }
}

TEST(Saver, AsksAndMapsTheAnswer) {
  struct {
    int answer;
    int result;
  } cases[] = {{gui::Yes, 1}, {gui::No, 2}, {gui::Cancel, 3}, {gui::Closed, 3}};
  for (const auto& c : cases) {
    gui::ScriptedAsker asker;
    asker.answer(c.answer);
    // Trailing spaces of the caption are dropped before it is shown.
    EXPECT_EQ(canvas::SAVER(nullptr, "Changes to Bookmarks   "), c.result);
    ASSERT_EQ(asker.asked.size(), 1u);
    EXPECT_EQ(asker.asked[0].caption, "Changes to Bookmarks");
    EXPECT_EQ(asker.asked[0].text, "Save those changes?");
    EXPECT_EQ(asker.asked[0].icon, gui::Icon::Question);
    EXPECT_EQ(asker.asked[0].buttons, gui::Buttons::YesNoCancel);
  }
  gui::ScriptedAsker asker;
  // Yes is consumed by SAVER, No by SAVEIT, which offers only Yes and No and returns false for No.
  asker.answer(gui::Yes).answer(gui::No);
  EXPECT_EQ(canvas::SAVER(nullptr), 1);
  EXPECT_EQ(asker.asked[0].caption, "Changes have been made.");
  EXPECT_FALSE(canvas::SAVEIT(nullptr));
  EXPECT_EQ(asker.asked[1].buttons, gui::Buttons::YesNo);
}

TEST(SetPaperSize, LegalOrACustomSheet) {
  print::PRINTINGDEVICE device;
  // Sizes are in tenths of a millimetre, as the 4 x 8 inch case shows: 3556 x 2159 is 355.6 x
  // 215.9 mm, matched to Legal in either argument order.
  canvas::SETPAPERSIZE(device, 3556, 2159);
  EXPECT_EQ(device.printer().pageLayout().pageSize().id(), QPageSize::Legal);
  canvas::SETPAPERSIZE(device, 2794, 2159);
  // Not matched to a named size, 2794 x 2159 becomes a custom sheet with the second argument as
  // width and the first as height.
  const QSizeF letter = device.printer().pageLayout().pageSize().size(QPageSize::Millimeter);
  EXPECT_NEAR(letter.width(), 215.9, 0.1);
  EXPECT_NEAR(letter.height(), 279.4, 0.1);
  canvas::SETPAPERSIZE(device, 2159, 3556);
  EXPECT_EQ(device.printer().pageLayout().pageSize().id(), QPageSize::Legal);
  canvas::SETPAPERSIZE(device, 1016, 2032);  // 4 x 8 inches
  const QSizeF small = device.printer().pageLayout().pageSize().size(QPageSize::Millimeter);
  EXPECT_NEAR(small.width(), 203.2, 0.1);
  EXPECT_NEAR(small.height(), 101.6, 0.1);
}

TEST(GetImageFile, AsksForAPictureFile) {
  gui::ScriptedAsker asker;
  // The first request gets a path; the second is cancelled and yields an empty string.
  asker.answerText("/pictures/a.bmp").cancel();
  EXPECT_EQ(canvas::GETIMAGEFILE(nullptr), "/pictures/a.bmp");
  EXPECT_EQ(canvas::GETIMAGEFILE(nullptr), "");
  ASSERT_EQ(asker.asked.size(), 2u);
  EXPECT_EQ(asker.asked[0].kind, "file");
  EXPECT_TRUE(asker.asked[0].text.startsWith("All Pictures (*.bmp *.jpg *.pcx *.tif);;All files (*.*)"));
}

TEST(GetFieldObj, ReturnsOnlyTheTenEditFieldsAWindowHolds) {
  QObject window, edit3;
  window.setProperty("OEDIT3", QVariant::fromValue<QObject*>(&edit3));
  EXPECT_EQ(canvas::GETFIELDOBJ(&window, 3), &edit3);
  EXPECT_EQ(canvas::GETFIELDOBJ(&window, 4), nullptr);  // not declared
  window.setProperty("OEDIT11", QVariant::fromValue<QObject*>(&edit3));
  // Numbers past ten are refused even when such a property exists.
  EXPECT_EQ(canvas::GETFIELDOBJ(&window, 11), nullptr);  // out of range
  EXPECT_EQ(canvas::GETFIELDOBJ(nullptr, 1), nullptr);
}
