// The calendar designer through the shell: its new layout, hiding, saving and opening
// again, its rebuilds, its modes, the mouse on its calendar and its canvas.

#include <QCalendarWidget>
#include <QDate>
#include <QDateEdit>
#include <QPushButton>
#include <functional>
#include <QImage>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

#include "calendarshell.h"

#include "canvas/contextmenu.h"
#include "canvas/mouseedit.h"
#include "designers/common/canvasmouse.h"
#include "gui/statusbar.h"
#include "shell/mytoolbar.h"
#include "support/testutil.h"

using namespace designers;
using layouts::Descriptor;

namespace {

constexpr int kHideCalendar = 9869;

QString thisYear() { return QString::number(QDate::currentDate().year()); }

QString writePicture(const QTemporaryDir& dir, const QString& name, QColor colour) {
  QImage image(QSize(40, 40), QImage::Format_RGB32);
  image.fill(colour);
  const QString path = dir.filePath(name);
  EXPECT_TRUE(image.save(path, "BMP"));
  return path;
}

class Calendars : public CalendarShell {
 protected:
  shell::MYTOOLBAR* bar() const { return shell->shellToolBar(); }
  void click(int tool) { QTest::mouseClick(bar()->button(tool), Qt::LeftButton); }
  QPoint at(CALENDARS* d, QPoint canvasPoint) const { return d->frame().toWidget(canvasPoint); }
  void press(CALENDARS* d, QPoint p, Qt::MouseButton b) { QTest::mousePress(d->canvasWidget(), b, {}, at(d, p)); }
  void dragTo(CALENDARS* d, QPoint p) {
    QMouseEvent e(QEvent::MouseMove, at(d, p), d->canvasWidget()->mapToGlobal(at(d, p)), Qt::NoButton,
                  Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(d->canvasWidget(), &e);
  }
  void release(CALENDARS* d, QPoint p) { QTest::mouseRelease(d->canvasWidget(), Qt::LeftButton, {}, at(d, p)); }
  // A right press on canvas that no object covers: the canvas menu.
  canvas::ContextMenu* canvasMenu(CALENDARS* d) {
    press(d, {kCanvasWidth - 5, 20}, Qt::RightButton);
    return d->mouseEditing()->menu();
  }
  bool asked(const QString& caption) const {
    return std::any_of(asker.asked.begin(), asker.asked.end(), [&](const auto& a) { return a.caption == caption; });
  }
};

}  // namespace

TEST_F(Calendars, ANewLayoutGetsItsCalendarAndAHiddenOneIsSavedAndOpenedAgainHidden) {
  QAction* item = shell->MENU()->item(kCalendarsItem);
  ASSERT_TRUE(item->isEnabled());
  CALENDARS* d = openFromMenu();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(asker.asked.at(0).caption, "Select a calendar");
  EXPECT_EQ(d->CFORMAT, "CA01");
  EXPECT_EQ(d->windowTitle(), "Calendar  -  ");
  EXPECT_EQ(d->NMODE, Designer::SelectMode);
  EXPECT_FALSE(item->isEnabled());

  // The calendar stands against the top of the canvas from January of this year.
  const QString padded = QStringLiteral("%1").arg(kCanvasHeight - 315, 5, 10, QLatin1Char('0'));
  EXPECT_EQ(d->DOC.ALAYOUT[1].descriptor.text(),
            "01/01/" + thisYear() + QString(41, ' ') + "00000" + padded + "0026600315" + "00000000Y");
  calendar::CALENDAR1* c = calendarOf(d);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(d->frame().toCanvas(c->geometry()), QRect(0, kCanvasHeight - 315, 266, 315));
  EXPECT_TRUE(c->isVisible());
  EXPECT_FALSE(c->isEnabled());
  EXPECT_EQ(c->NSTARTMO(), 1);
  EXPECT_EQ(c->NSTARTYR(), QDate::currentDate().year());
  EXPECT_TRUE(d->DOC.LCHANGE);
  const QString dates = "03/17/" + thisYear() + "\r\n12/24/" + thisYear() + "\r\n";
  d->DOC.SETTEXT(1, dates);

  // "&Hide calendar" from the canvas menu.
  canvas::ContextMenu* menu = canvasMenu(d);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->className(), "DCMENU");
  EXPECT_EQ(menu->popupId(), 9863);
  EXPECT_EQ(menu->ids(), (QList<int>{9864, 9865, 9866, 9867, 9868, 9869}));
  EXPECT_FALSE(menu->isItemChecked(kHideCalendar));
  menu->item(kHideCalendar)->trigger();
  menu->close();
  EXPECT_EQ(d->DOC.ALAYOUT[1].descriptor.kindLetter(), 'X');
  EXPECT_FALSE(c->isVisible());

  // Saved by the tool bar's "Save Changes".
  saveAs(QStringLiteral("W1"));
  click(13115);
  const auto saved = records();
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].FOID, "CA01");
  EXPECT_EQ(saved[0].LODE, "W1");
  EXPECT_TRUE(saved[0].OB[0].endsWith('X')) << saved[0].OB[0].toStdString();
  EXPECT_EQ(saved[0].OB[0].left(10), "01/01/" + thisYear());
  EXPECT_EQ(saved[0].OT[0], dates);
  EXPECT_FALSE(d->DOC.LCHANGE);
  EXPECT_EQ(d->windowTitle(), "Calendar Wallet CA01  -  W1");

  // Closing asks nothing and opens the layout selection again, where W1 is opened.
  QPointer<CALENDARS> first = d;
  choose("PUSHBUTTON1", QStringLiteral("W1"));
  closeAndSettle(d);
  EXPECT_FALSE(asked(QStringLiteral("Changes to Calendars")));
  ASSERT_TRUE(first.isNull());
  CALENDARS* again = newest();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->DOC.CLAYOUT, "W1");
  EXPECT_EQ(again->NMODE, Designer::PreviewMode);
  calendar::CALENDAR1* back = calendarOf(again);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(again->DOC.ALAYOUT[1].descriptor.kindLetter(), 'X');
  EXPECT_FALSE(back->isVisible());
  EXPECT_EQ(back->NSTARTMO(), 1);
  EXPECT_EQ(back->NSTARTYR(), QDate::currentDate().year());
  EXPECT_EQ(back->GETHDATES(), dates);
  EXPECT_FALSE(again->DOC.LCHANGE);
}

TEST_F(Calendars, TheCanvasMenuTicksAHiddenCalendarWithoutCountingItAsAChange) {
  storeLayout("CA01", "Hidden", {{calendarAt(0, 100, 'X'), ""}});
  CALENDARS* d = openLayout("CA01", "Hidden");
  ASSERT_NE(d, nullptr);
  click(13121);
  ASSERT_EQ(d->NMODE, Designer::SelectMode);
  EXPECT_FALSE(calendarOf(d)->isVisible());

  canvas::ContextMenu* menu = canvasMenu(d);
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->isItemChecked(kHideCalendar));
  EXPECT_FALSE(d->DOC.LCHANGE);  // looking is no change
  for (int id : {9864, 9865, 9867, 9868, kHideCalendar}) EXPECT_TRUE(menu->isItemEnabled(id)) << id;

  // Shown again: shown and disabled in Select Mode, and a change.
  menu->item(kHideCalendar)->trigger();
  menu->close();
  EXPECT_EQ(d->DOC.ALAYOUT[1].descriptor.kindLetter(), 'Y');
  EXPECT_TRUE(calendarOf(d)->isVisible());
  EXPECT_FALSE(calendarOf(d)->isEnabled());
  EXPECT_TRUE(d->DOC.LCHANGE);
  menu = canvasMenu(d);
  ASSERT_NE(menu, nullptr);
  EXPECT_FALSE(menu->isItemChecked(kHideCalendar));
  menu->close();

  // Hiding the framed calendar takes its frame off the canvas; it stays the selected object.
  press(d, {50, 300}, Qt::LeftButton);
  QTest::mouseRelease(d->canvasWidget(), Qt::LeftButton, {}, at(d, {50, 300}));
  ASSERT_TRUE(d->ORECT().has_value());
  d->perform(QStringLiteral("CALENDARHIDE"));
  EXPECT_FALSE(d->ORECT().has_value());
  EXPECT_EQ(d->OSELEDIT, calendarOf(d));
  EXPECT_EQ(d->DOC.ALAYOUT[1].descriptor.kindLetter(), 'X');
}

// What the calendar's own menu sets - start month, highlighted dates - and hiding it live
// in the layout: every rebuild shows them again, and a save writes them.
TEST_F(Calendars, TheStartMonthDatesAndHidingChosenSurviveEveryRebuildAndAreWhatASaveWrites) {
  Descriptor picture = Descriptor::newImage(150, 10);
  storeLayout("CA01", "R1", {{calendarAt(12, 30, 'Y', 1, 2030), "05/05/2030\r\n"}, {picture, ""}});
  CALENDARS* d = openLayout("CA01", "R1");
  ASSERT_NE(d, nullptr);
  click(13121);

  // June 2027 from the start-month dialog, then 3 June 2027 added to the highlighted dates.
  asker.answerDialog([](QDialog& dlg) {
    dlg.findChild<QCalendarWidget*>("MONTHCALENDAR1")->setSelectedDate(QDate(2027, 6, 17));
    dlg.findChild<QPushButton*>("PUSHBUTTON1")->click();
    return dlg.result();
  });
  calendarOf(d)->perform(QStringLiteral("MONTHSELECT"));
  asker.answerDialog([](QDialog& dlg) {
    dlg.show();
    auto* picker = dlg.findChild<QDateEdit*>("DATETIMEPICKER1");
    picker->setDate(QDate(2027, 6, 3));
    QTest::mouseClick(dlg.findChild<QPushButton*>("PUSHBUTTON1"), Qt::LeftButton);
    QTest::mouseClick(dlg.findChild<QPushButton*>("PUSHBUTTON3"), Qt::LeftButton);
    return dlg.result();
  });
  calendarOf(d)->perform(QStringLiteral("HIGHLIGHTDATES"));
  EXPECT_TRUE(d->DOC.LCHANGE);
  EXPECT_EQ(d->DOC.ALAYOUT[1].descriptor.mid(1, 10), "06/01/2027");
  const QString dates = calendarOf(d)->GETHDATES();
  EXPECT_TRUE(dates.contains("06/03/2027")) << dates.toStdString();
  EXPECT_EQ(d->DOC.ALAYOUT[1].text, dates);

  auto slotOfPicture = [&] {
    for (int n = 1; n <= layouts::LayoutSlots::Count; ++n)
      if (d->DOC.ALAYOUT[n].descriptor.kindLetter() == 'I') return n;
    return 0;
  };
  const std::vector<std::pair<const char*, std::function<void()>>> rebuilds = {
      {"picture to the front", [&] { d->OSELEDIT = d->slotControl(slotOfPicture()); d->perform("MOVETOFRONT"); }},
      {"picture to the back", [&] { d->OSELEDIT = d->slotControl(slotOfPicture()); d->perform("MOVETOBACK"); }},
      {"hidden, then a text added and deleted", [&] {
         d->perform(QStringLiteral("CALENDARHIDE"));
         d->OSELEDIT = d->ADDOBJECT(Descriptor::newTextBlock(40, 40));
         d->perform(QStringLiteral("DELETEOBJECT"));
       }},
      {"picture deleted", [&] { d->OSELEDIT = d->slotControl(slotOfPicture()); d->perform("DELETEOBJECT"); }},
  };
  bool hidden = false;
  for (const auto& [what, rebuild] : rebuilds) {
    rebuild();
    hidden = hidden || std::string(what).starts_with("hidden");
    calendar::CALENDAR1* c = calendarOf(d);
    ASSERT_NE(c, nullptr) << what;
    EXPECT_EQ(c->NSTARTMO(), 6) << what;
    EXPECT_EQ(c->NSTARTYR(), 2027) << what;
    EXPECT_EQ(c->GETHDATES(), dates) << what;
    EXPECT_EQ(c->isVisible(), !hidden) << what;
    EXPECT_EQ(d->DOC.ALAYOUT[slotOfPicture() == 1 ? 2 : 1].descriptor.mid(1, 10), "06/01/2027") << what;
    EXPECT_EQ(d->NMODE, Designer::SelectMode) << what;
    EXPECT_TRUE(d->DOC.LCHANGE) << what;
  }
  EXPECT_EQ(slotOfPicture(), 0);
  EXPECT_EQ(d->windowTitle(), "Calendar Wallet CA01  -  R1");

  // The save writes the kept month and dates, the geometry right-aligned and the rest kept;
  // the layout opened again shows them.
  saveAs(QStringLiteral("R2"));
  ASSERT_TRUE(d->SAVE());
  const auto saved = records();
  ASSERT_EQ(saved.size(), 2u);
  EXPECT_EQ(saved[1].LODE, "R2");
  EXPECT_EQ(saved[1].OB[0], "06/01/2027" + QString(41, ' ') + "   12   30  266  315" + "00000000X");
  EXPECT_EQ(saved[1].OT[0], dates);
  EXPECT_EQ(saved[1].OB[1].trimmed(), "");
  closeAndSettle(d);
  d = openLayout("CA01", "R2");
  ASSERT_NE(d, nullptr);
  ASSERT_NE(calendarOf(d), nullptr);
  EXPECT_EQ(calendarOf(d)->NSTARTMO(), 6);
  EXPECT_EQ(calendarOf(d)->NSTARTYR(), 2027);
  EXPECT_EQ(calendarOf(d)->GETHDATES(), dates);
  EXPECT_FALSE(calendarOf(d)->isVisible());
}

TEST_F(Calendars, ASaveThatCannotHappenSaysSoAndNamesDifferingInCaseAreTwoLayouts) {
  CALENDARS* d = openFromMenu();
  ASSERT_NE(d, nullptr);
  const size_t before = asker.asked.size();

  // A layout opened view-only is never saved: not even the save dialog opens.
  d->DOC.LVIEWONLY = true;
  EXPECT_FALSE(d->SAVE());
  EXPECT_EQ(asker.asked.size(), before);
  d->DOC.LVIEWONLY = false;

  // The layouts table refuses the new record: the save fails and the changes stay.
  auto writable = std::move(d->OLSV_);
  d->OLSV_ = std::make_unique<layouts::LAYOUTS>(std::nullopt, true, true);
  saveAs(QStringLiteral("W1"));
  EXPECT_FALSE(d->SAVE());
  EXPECT_TRUE(d->DOC.LCHANGE);
  EXPECT_EQ(d->windowTitle(), "Calendar  -  ");
  EXPECT_TRUE(asked(QStringLiteral("Save this Calendar layout")));
  d->OLSV_->CLOSE();
  d->OLSV_ = std::move(writable);
  EXPECT_TRUE(records().empty());

  saveAs(QStringLiteral("W1"));
  ASSERT_TRUE(d->SAVE());
  saveAs(QStringLiteral("w1"));
  ASSERT_TRUE(d->SAVE());
  const auto saved = records();
  ASSERT_EQ(saved.size(), 2u);
  EXPECT_EQ(saved[0].LODE, "W1");
  EXPECT_EQ(saved[1].LODE, "w1");
}

TEST_F(Calendars, EachModeSetsTheObjectsAndTheToolBarAsItsTableSays) {
  const QString file = writePicture(dir, "flower.bmp", Qt::blue);
  storeLayout("CA01", "M1",
              {{calendarAt(0, 140, 'Y'), ""},
               {Descriptor::newTextBlock(10, 10), "{\\rtf1 hello}"},
               {Descriptor::newImage(200, 10), file}});
  CALENDARS* d = openLayout("CA01", "M1");
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(d->NMODE, Designer::PreviewMode);
  QWidget* cal = d->slotControl(1);
  QWidget* rich = d->slotControl(2);
  QWidget* pic = d->slotControl(3);
  ASSERT_TRUE(cal && rich && pic);

  struct State {
    bool shown, enabled;
  };
  struct Row {
    int tool;  // the tool-bar item that enters the mode
    int mode;
    const char* status;
    State calendar, block, picture, background;
    bool tools[7];  // 13121, 13122, 13123, 13124, 13115, 13111, 13130
  } rows[] = {
      {13121, Designer::SelectMode, "SELECT MODE - Click '?' for options", {true, false}, {true, false},
       {true, false}, {false, false}, {false, true, true, true, true, false, false}},
      {13122, Designer::TextMode, "TEXT MODE - Click '?' for options", {true, true}, {true, true}, {true, false},
       {false, false}, {true, false, true, true, true, true, true}},
      {13124, Designer::BackgroundMode, "BACKGROUND MODE - Click '?' for options", {false, false}, {false, false},
       {false, false}, {true, false}, {true, true, true, false, true, false, false}},
      {13123, Designer::PreviewMode, "PREVIEW MODE - Click '?' for options", {false, false}, {false, true},
       {false, false}, {false, false}, {true, true, false, true, true, false, false}},
  };
  const int toolIds[7] = {13121, 13122, 13123, 13124, 13115, 13111, 13130};
  asker.answer(gui::Yes);  // "Add a background image?"
  for (const Row& r : rows) {
    click(r.tool);
    ASSERT_EQ(d->NMODE, r.mode) << r.status;
    EXPECT_EQ(shell->STATUSBAR_()->permanentText(), r.status);
    auto expect = [&](QWidget* w, State s, const char* what) {
      if (!w) return;
      EXPECT_EQ(w->isVisible(), s.shown) << r.status << " " << what;
      if (s.shown || r.mode == Designer::PreviewMode) { EXPECT_EQ(w->isEnabled(), s.enabled) << r.status << " " << what; }
    };
    expect(cal, r.calendar, "calendar");
    expect(rich, r.block, "block");
    expect(pic, r.picture, "picture");
    QWidget* background = d->slotControl(4);
    if (r.mode == Designer::BackgroundMode) {
      ASSERT_NE(background, nullptr);
      ASSERT_TRUE(d->ORECT().has_value());
      EXPECT_EQ(*d->ORECT(), background->geometry().adjusted(-2, -2, 2, 2));
    }
    expect(background, r.background, "background");
    for (int i = 0; i < 7; ++i) EXPECT_EQ(bar()->ISENABLED(toolIds[i]), r.tools[i]) << r.status << " item " << toolIds[i];
  }
}

TEST_F(Calendars, ThePressedCalendarIsFramedWithoutHandlesAndOnlyItsPlaceMoves) {
  CALENDARS* d = openFromMenu();
  ASSERT_NE(d, nullptr);
  calendar::CALENDAR1* c = calendarOf(d);
  const Descriptor before = d->DOC.ALAYOUT[1].descriptor;
  const QRect box = d->frame().toCanvas(c->geometry());  // (0, 146, 266, 315)
  d->DOC.LCHANGE = false;

  press(d, {100, 300}, Qt::LeftButton);
  ASSERT_TRUE(d->ORECT().has_value());
  EXPECT_EQ(d->OSELEDIT, c);
  EXPECT_EQ(*d->ORECT(), c->geometry().adjusted(-2, -2, 2, 2));
  EXPECT_EQ(d->mouseEditing()->editor().grip(), canvas::Grip::Move);
  EXPECT_EQ(shell->STATUSBAR_()->currentMessage(), QStringLiteral("Position:    0,%1  Size:  266,315").arg(box.y()));
  release(d, {100, 300});

  // Where a sizing handle would be, the frame is only taken hold of as a whole.
  const QRect frame = canvas::frameAround(box);
  const QPoint corner = canvas::handleRect(frame, canvas::Grip::Corner).center() - QPoint(1, 1);
  press(d, corner, Qt::LeftButton);
  EXPECT_EQ(d->mouseEditing()->editor().grip(), canvas::Grip::Move);
  release(d, corner);
  QTest::mouseMove(d->canvasWidget(), at(d, canvas::handleRect(frame, canvas::Grip::Right).center()));
  EXPECT_NE(d->canvasWidget()->cursor().shape(), Qt::SizeHorCursor);

  // A drag of (+10, -5).
  press(d, {100, 300}, Qt::LeftButton);
  dragTo(d, {110, 295});
  release(d, {110, 295});
  EXPECT_EQ(d->frame().toCanvas(c->geometry()), box.translated(10, -5));
  const Descriptor& after = d->DOC.ALAYOUT[1].descriptor;
  EXPECT_EQ(after.mid(52, 20), QStringLiteral("   10%1  266  315").arg(box.y() - 5, 5).toLatin1());
  EXPECT_EQ(after.mid(1, 51), before.mid(1, 51));
  EXPECT_EQ(after.mid(72, 9), before.mid(72, 9));
  EXPECT_TRUE(d->DOC.LCHANGE);
}

TEST_F(Calendars, TabFramesTheCalendarAndTheArrowsMoveItOnlyTheWayTheyPoint) {
  CALENDARS* d = openFromMenu();
  ASSERT_NE(d, nullptr);
  click(13121);
  calendar::CALENDAR1* c = calendarOf(d);
  shell->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(shell.data()));
  d->canvasWidget()->setFocus();
  QTest::keyClick(d->canvasWidget(), Qt::Key_Tab);
  EXPECT_EQ(d->OSELEDIT, c);
  ASSERT_TRUE(d->ORECT().has_value());

  // It stands at the canvas's left edge, past where a drag may put it: Left leaves it there,
  // Right takes it to the first place a drag allows, Shift+Down ten pixels lower.
  const QRect was = d->frame().toCanvas(c->geometry());
  ASSERT_EQ(was.x(), 0);
  QTest::keyClick(d->canvasWidget(), Qt::Key_Left);
  EXPECT_EQ(d->frame().toCanvas(c->geometry()), was);
  QTest::keyClick(d->canvasWidget(), Qt::Key_Right);
  QTest::keyClick(d->canvasWidget(), Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(d->frame().toCanvas(c->geometry()), was.translated(4, -10));
  EXPECT_EQ(d->DOC.ALAYOUT[1].descriptor.x(), 4);
  EXPECT_EQ(d->DOC.ALAYOUT[1].descriptor.y(), was.y() - 10);
}

TEST_F(Calendars, InPreviewModeTheCalendarsEdgeIsDrawnOnce) {
  // A calendar window a little taller than its picture, as forms may make it.
  Descriptor tall = calendarAt(0, 100, 'Y');
  tall.setGeometry(tall.x(), tall.y(), 266, 322);
  storeLayout("CA01", "Tall", {{tall, ""}});
  CALENDARS* d = openLayout("CA01", "Tall");
  ASSERT_NE(d, nullptr);
  calendar::CALENDAR1* c = calendarOf(d);
  ASSERT_NE(c, nullptr);
  d->perform(QStringLiteral("FORMVIEW"));
  ASSERT_FALSE(c->isVisible());  // the canvas draws it, in the layout's drawing order
  ASSERT_EQ(c->height(), 322);
  const QImage shot = d->canvasWidget()->grab(c->geometry()).toImage();
  // Rows dark across the calendar near its foot: its bottom edge, once.
  int edges = 0;
  for (int y = c->height() - 16; y < c->height(); ++y) {
    int dark = 0;
    for (int x = 4; x < c->width() - 4; ++x) dark += shot.pixelColor(x, y).lightness() < 128;
    edges += dark > c->width() / 2;
  }
  EXPECT_EQ(edges, 1);
}

TEST_F(Calendars, TheCanvasShowsTheEdgeBandButOnFormCA02AndPaintsByItsOwnMode) {
  const QString red = writePicture(dir, "red.bmp", Qt::red);
  Descriptor background = Descriptor::newBackground(kCanvasWidth, kCanvasHeight);
  storeLayout("CA02", "B2", {{calendarAt(0, 140, 'Y'), ""}, {background, red}});
  CALENDARS* banded = openFromMenu();
  ASSERT_NE(banded, nullptr);
  CALENDARS* plain = openLayout("CA02", "B2");
  ASSERT_NE(plain, nullptr);
  ASSERT_EQ(banded->CFORMAT, "CA01");
  EXPECT_EQ(banded->bandWidth(), 32);  // 280 / 2.125 / 4 = 32.941
  EXPECT_EQ(plain->bandWidth(), 0);

  // Beside the right edge, below the calendar.
  const QImage withBand = banded->canvasWidget()->grab().toImage();
  EXPECT_EQ(withBand.pixelColor(kCanvasWidth - 3, kCanvasHeight - 40), QColor(242, 242, 242));
  EXPECT_EQ(withBand.pixelColor(kCanvasWidth - 40, kCanvasHeight - 40), QColor(Qt::white));
  EXPECT_EQ(plain->canvasWidget()->grab().toImage().pixelColor(kCanvasWidth - 3, kCanvasHeight - 40),
            QColor(Qt::white));

  // The layout on CA02 in Select Mode: its background picture is painted although the
  // shell's tool bar, as another designer in Background Mode leaves it, says otherwise.
  qobject_cast<QMdiSubWindow*>(plain->parentWidget())->mdiArea()->setActiveSubWindow(
      qobject_cast<QMdiSubWindow*>(plain->parentWidget()));
  plain->perform(QStringLiteral("EDITLAYOUT"));
  ASSERT_EQ(plain->NMODE, Designer::SelectMode);
  bar()->DISABLEITEM(13124);
  // The background picture lies at (40, 40), 200 x 381, partly under the calendar.
  const QImage selected = plain->canvasWidget()->grab().toImage();
  EXPECT_EQ(selected.pixelColor(200, kCanvasHeight - 60), QColor(Qt::red));

  // Without the copy's width the canvas paints nothing.
  plain->DOC.APRINTS[layouts::FormatArray::SUBW] = QVariant();
  const QImage empty = plain->canvasWidget()->grab().toImage();
  EXPECT_EQ(empty.pixelColor(200, kCanvasHeight - 60), QColor(Qt::white));
}

// "Abort" in a table error report ends the program as Exit does: the changed wallet
// calendar is asked about and saved, and then the program ends at once, running nothing
// more of the command that failed.
TEST_F(Calendars, AbortInATableErrorClosesThroughTheSaveQuestionAndEndsThere) {
  storeLayout("CA01", "R1", {{calendarAt(12, 30, 'Y', 1, 2030), ""}, {Descriptor::newImage(150, 10), ""}});
  CALENDARS* d = openLayout("CA01", "R1");
  ASSERT_NE(d, nullptr);
  click(13121);
  d->OSELEDIT = d->slotControl(2);
  d->perform(QStringLiteral("DELETEOBJECT"));
  ASSERT_TRUE(d->DOC.LCHANGE);

  // A table the user opens to browse is not there.
  asker.answer(gui::Abort);
  asker.answer(gui::Yes);  // save the changes
  saveAs(QStringLiteral("R2"));
  const testutil::ChildRun run =
      testutil::runInChild([this] { shell->DOOPENFILE(dir.filePath("nothing.dbf"), false); });
  EXPECT_FALSE(run.returned);
  EXPECT_EQ(run.exitCode, 1);

  // The error report, the save question and the name; nothing more.
  ASSERT_EQ(run.asked.size(), 3u) << run.asked.join('\n').toStdString();
  EXPECT_TRUE(run.asked[0].startsWith("Table Open Error / ")) << run.asked[0].toStdString();
  EXPECT_TRUE(run.asked[1].endsWith(" / Save those changes?")) << run.asked[1].toStdString();
  EXPECT_TRUE(run.asked[2].startsWith("dialog / ")) << run.asked[2].toStdString();
  const auto saved = records();
  ASSERT_EQ(saved.size(), 2u);
  EXPECT_EQ(saved[1].LODE, "R2");
  EXPECT_EQ(saved[1].OB[1].trimmed(), "");
}
