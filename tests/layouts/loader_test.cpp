// The layout loader: the roads (new, saved, missing form or layout), the
// creating passes in their order with the registered kinds' passes among them,
// the registered window steps, and the record lock with its view-only fallback.

#include "layouts/loader.h"

#include "files/datafolder.h"
#include "gui/ask.h"
#include "db/table.h"
#include "layouts/preferences.h"
#include "support/testtables.h"
#include "support/testutil.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace layouts;

namespace {

// A designer that logs every call it gets, each editor it is asked for with the slot's
// text as it stands then.
class RecordingDesigner : public LayoutTarget {
 public:
  // A window that makes the objects of the letters `held`.
  explicit RecordingDesigner(QByteArray held = {}) : held_(std::move(held)) {}

  bool holds(char letter) const override { return held_.contains(letter); }
  LayoutSlots& ALAYOUT() override { return slots_; }
  FormatArray& APRINTS() override { return prints; }
  LAYOUTS& OLSV() override { return table; }
  void LVIEWONLY(bool v) override {
    viewOnly = v;
    calls << QStringLiteral("LVIEWONLY %1").arg(v);
  }
  void LCHANGE(bool v) override { calls << QStringLiteral("LCHANGE %1").arg(v); }

  void buildEditor(int n) override {
    const QString& text = slots_[n].text;
    calls << QStringLiteral("EDITOR %1%2").arg(n).arg(text.isEmpty() ? QString() : " " + text);
  }
  void CANVASERASE() override { calls << "CANVASERASE"; }
  void EDITLAYOUT() override { calls << "EDITLAYOUT"; }
  void FORMVIEW() override { calls << "FORMVIEW"; }

  QStringList calls;
  FormatArray prints;
  LAYOUTS table;
  bool viewOnly = false;

 private:
  QByteArray held_;
  LayoutSlots slots_;
};

// The steps a kind registers, as a test kind that logs them: "N" made with the texts,
// "B" after the blocks with a step before its pass, "Y" and "X" after the pictures, and
// finish steps on "N" and "Y".
void registerTestKinds() {
  auto log = [](LayoutTarget& w, const QString& line) { dynamic_cast<RecordingDesigner&>(w).calls << line; };
  auto made = [](LoadPass pass) {
    LoadSteps steps;
    steps.pass = pass;
    steps.load = [](LayoutTarget& w, Slot& slot, int n, const TextOf& textOf) {
      slot.text = textOf(n).trimmed();
      w.buildEditor(n);
    };
    return steps;
  };
  LoadSteps numbers = made(LoadPass::WithTexts);
  numbers.load = [](LayoutTarget& w, Slot&, int n, const TextOf&) { w.buildEditor(n); };
  numbers.finish = [log](LayoutTarget& w, const LAYOUTS* record) {
    log(w, "FINISH N " + (record ? record->XTRA().trimmed() : QStringLiteral("new")));
  };
  registerLoadSteps('N', numbers);
  LoadSteps cards = made(LoadPass::AfterBlocks);
  cards.beforePass = [log](LayoutTarget& w, const LAYOUTS& record) { log(w, "BEFORE B " + record.XTRA().trimmed()); };
  cards.objectWord = "card";
  registerLoadSteps('B', cards);
  LoadSteps shown = made(LoadPass::AfterPictures);
  shown.finish = [log](LayoutTarget& w, const LAYOUTS* record) { log(w, record ? "FINISH Y saved" : "FINISH Y new"); };
  registerLoadSteps('Y', shown);
  registerLoadSteps('X', made(LoadPass::AfterPictures));
}

Descriptor image(const QByteArray& rotation, bool frame = false) {
  Descriptor d = testtables::descriptor('I');
  if (frame) d.set(74, 'T');
  d.put(77, 3, rotation);
  return d;
}

class Loader : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    previousFolder = files::dataFolder();
    files::setDataFolder(dir.path() + "/");
    CURRENTPREFERENCES().NETPATH.clear();
    db::setHideDeleted(true);
    ASSERT_TRUE(testtables::writeForms(dir.filePath("formats.dbf"),
                                       {{"BK01", "Bookmark"}, {"BI01", "Bingo"}, {"T881", "Tickets"},
                                        {"CA01", "Calendar"}}));
    ASSERT_TRUE(testtables::createLayouts(dir.filePath("layout.dbf")));
    registerTestKinds();
  }
  void TearDown() override {
    for (char letter : {'N', 'B', 'Y', 'X'}) registerLoadSteps(letter, {});
    files::setDataFolder(previousFolder);
  }

  void add(const testtables::Layout& l) { ASSERT_TRUE(testtables::appendLayouts(dir.filePath("layout.dbf"), {l})); }

  QTemporaryDir dir;
  QString previousFolder;
};

}  // namespace

TEST_F(Loader, ASavedLayoutIsBuiltPassByPassWithTheRegisteredKindsInTheirPasses) {
  add({"BK01", "Other", "", "", "", {{testtables::descriptor('D'), "not this one"}}});
  add({"BK01",
       "Mixed",
       "20260101",
       "10:00:00",
       "",
       {
           {testtables::descriptor('R'), "{\\rtf1 one}"},                  // 1
           {testtables::descriptor('D'), "  spaced\r\ntext  "},            // 2
           {image("090"), "  tree.bmp  "},                                 // 3
           {testtables::descriptor('N'), "ignored"},                       // 4
           {testtables::descriptor('B'), " free.bmp \r\n  font spec  \r\n"},  // 5
           {testtables::descriptor('Y', "03/01/2027"), " 03/17/2027\r\n "},  // 6
           {image("000", true), "frame.bmp"},                              // 7
           {testtables::descriptor('D'), "second"},                        // 8
           {testtables::descriptor('X', "12/01/2026"), " 12/24/2026 "},      // 9
           {testtables::descriptor('R'), "{\\rtf1 two}"},                  // 10
           {testtables::descriptor('Q'), "foreign"},                       // 11
       }});
  gui::ScriptedAsker asker;
  RecordingDesigner window;
  window.prints[32] = "untouched?";

  EXPECT_EQ(LOADFORM(window, " BK01 ", "Mixed"), " BK01 ");

  const QStringList expected{
      "CANVASERASE", "LVIEWONLY 0",
      // pass 1, 42 down to 1: texts, and the numbers registered to come with them
      "EDITOR 8 second", "EDITOR 4", "EDITOR 2   spaced\r\ntext  ",
      // pass 2: rich-text blocks
      "EDITOR 1 {\\rtf1 one}", "EDITOR 10 {\\rtf1 two}",
      // pass 3: the kind registered after the blocks
      "EDITOR 5 free.bmp \r\n  font spec",
      // pass 4, 42 down to 1: images, their names trimmed
      "EDITOR 7 frame.bmp", "EDITOR 3 tree.bmp",
      // pass 5: the kinds registered after the images, slot by slot
      "EDITOR 6 03/17/2027", "EDITOR 9 12/24/2026",
      // last, a kind only the window knows, with the text it keeps
      "EDITOR 11 foreign",
      // no window step: this window holds none of the kinds
      "LCHANGE 0", "FORMVIEW"};
  EXPECT_EQ(window.calls.join('\n').toStdString(), expected.join('\n').toStdString());
  EXPECT_TRUE(asker.asked.empty());
  EXPECT_FALSE(window.table.VIEWONLY());

  // The slots: texts as the passes read them; a number keeps none; a foreign kind
  // keeps its stored text.
  LayoutSlots& s = window.ALAYOUT();
  EXPECT_EQ(s[2].text, "  spaced\r\ntext  ");
  EXPECT_EQ(s[3].text, "tree.bmp");
  EXPECT_EQ(s[4].text, "");
  EXPECT_EQ(s[5].text, "free.bmp \r\n  font spec");
  EXPECT_EQ(s[11].text, "foreign");
  EXPECT_EQ(s[11].descriptor.kindLetter(), 'Q');
  EXPECT_TRUE(s[12].isEmpty());

  // The format array from the form.
  EXPECT_DOUBLE_EQ(window.prints[1].toDouble(), 1.125);
  EXPECT_DOUBLE_EQ(window.prints[20].toDouble(), 10.5);
  EXPECT_EQ(window.prints[21].toString(), "P");
  EXPECT_DOUBLE_EQ(window.prints[FormatArray::SUBW].toDouble(), 7.25);
  EXPECT_DOUBLE_EQ(window.prints[FormatArray::YDEV].toDouble(), -2);
  EXPECT_EQ(window.prints[FormatArray::FODE].toString().trimmed(), "Bookmark");
  EXPECT_FALSE(window.prints[32].isValid());
}

TEST_F(Loader, NewLayoutsMissingFormsAndMissingLayouts) {
  add({"BK01", "Kept", "", "", "", {{testtables::descriptor('D'), "x"}}});
  {  // a new layout: Select Mode, no record read, no lock, no objects
    RecordingDesigner window;
    EXPECT_EQ(LOADFORM(window, "BK01", "   "), "BK01");
    EXPECT_EQ(window.calls, (QStringList{"CANVASERASE", "EDITLAYOUT"}));
    for (int n = 1; n <= 42; ++n) EXPECT_TRUE(window.ALAYOUT()[n].isEmpty());
  }
  {  // a new layout: the finish steps of the kinds the window holds, after Select Mode
    RecordingDesigner window("XY");
    EXPECT_EQ(LOADFORM(window, "CA01", ""), "CA01");
    EXPECT_EQ(window.calls, (QStringList{"CANVASERASE", "EDITLAYOUT", "FINISH Y new"}));
  }
  for (const QString& form : {QString("BK99"), QString(), QString("bk01")}) {
    // no such form (letter case counts): empty result, nothing sent, the array kept
    RecordingDesigner window;
    window.prints[1] = 42.0;
    window.ALAYOUT()[3].descriptor = testtables::descriptor('D');
    EXPECT_EQ(LOADFORM(window, form, "Kept"), "");
    EXPECT_TRUE(window.calls.isEmpty());
    EXPECT_EQ(window.prints[1].toDouble(), 42.0);
    EXPECT_TRUE(window.ALAYOUT()[3].isEmpty());
  }
  {  // no such layout: Preview Mode over an erased canvas, view-only untouched
    RecordingDesigner window;
    EXPECT_EQ(LOADFORM(window, "BK01", "kept"), "BK01");
    EXPECT_EQ(window.calls, (QStringList{"CANVASERASE", "FORMVIEW"}));
  }
}

TEST_F(Loader, AWindowTakesTheStepsOfTheKindsItHoldsAtALoadButNotAtARebuild) {
  add({"BI01", "Cards", "", "", "  Animals ", {{testtables::descriptor('B'), "free.bmp"}}});
  {
    RecordingDesigner cards("B");
    LOADFORM(cards, "BI01", "Cards");
    // The step before the cards' pass comes after the blocks' pass and before the first card.
    const qsizetype before = cards.calls.indexOf("BEFORE B Animals");
    ASSERT_GT(before, 0);
    EXPECT_EQ(cards.calls.at(before + 1), "EDITOR 1 free.bmp");
    EXPECT_EQ(cards.calls.filter("BEFORE").size(), 1);

    // A rebuild from the slots has no record: no step before a pass.
    cards.calls.clear();
    BUILDOBJECTS(cards, [&cards](int n) { return cards.ALAYOUT()[n].text; });
    EXPECT_EQ(cards.calls, (QStringList{"EDITOR 1 free.bmp"}));
  }  // its lock let go

  // The finish step of a saved layout comes last before Preview Mode, with the record.
  add({"T881", "Stub", "", "", " R ", {}});
  RecordingDesigner numbers("N");
  LOADFORM(numbers, "T881", "Stub");
  EXPECT_EQ(numbers.calls.mid(numbers.calls.size() - 3), (QStringList{"LCHANGE 0", "FINISH N R", "FORMVIEW"}));

  // A window that holds none of the letters takes none of their steps, and a letter
  // withdrawn is made by no pass.
  registerLoadSteps('B', {});
  RecordingDesigner other;
  LOADFORM(other, "BI01", "Cards");
  EXPECT_EQ(other.calls, (QStringList{"CANVASERASE", "LVIEWONLY 0", "LCHANGE 0", "FORMVIEW"}));
}

// Passes questions on, and runs `afterQuestion` once the user has answered one.
class ReleasingAsker : public gui::ScriptedAsker {
 public:
  int message(const gui::Message& m) override {
    const int answer = ScriptedAsker::message(m);
    if (afterQuestion) afterQuestion();
    return answer;
  }
  std::function<void()> afterQuestion;
};

TEST_F(Loader, ALayoutHeldElsewhereAsksAndCancelLoadsItViewOnly) {
  add({"BK01", "Held", "", "", "", {{testtables::descriptor('D'), "text"}}});
  LAYOUTS other;  // another window or workstation that has the layout open
  ASSERT_TRUE(other.FINDLAYOUT("BK01", "Held"));
  ASSERT_TRUE(other.RLOCK());

  {
    gui::ScriptedAsker asker;
    asker.answer(gui::Retry).answer(gui::Cancel);
    RecordingDesigner window;
    EXPECT_EQ(LOADFORM(window, "BK01", "Held"), "BK01");
    ASSERT_EQ(asker.asked.size(), 2u);  // Retry while it is still held asks again
    for (const auto& q : asker.asked) {
      EXPECT_EQ(q.caption, "Network lock unattainable");
      EXPECT_EQ(q.text, "Press Cancel to view/print but not edit");
      EXPECT_EQ(q.icon, gui::Icon::Question);
      EXPECT_EQ(q.buttons, gui::Buttons::RetryCancel);
    }
    EXPECT_TRUE(window.viewOnly);
    EXPECT_TRUE(window.calls.contains("EDITOR 1 text"));  // loaded whole
    EXPECT_EQ(window.calls.last(), "FORMVIEW");
    LayoutSlots s = std::move(window.ALAYOUT());
    EXPECT_EQ(window.table.SAVELAYOUT({"BK01", "Held", &s, {}, nullptr}), LAYOUTS::SaveResult::ViewOnly);
  }
  {  // Retry after the other has let go loads it editable, with our lock
    ReleasingAsker asker;
    asker.answer(gui::Retry);
    asker.afterQuestion = [&] { other.UNLOCK(); };
    RecordingDesigner window;
    LOADFORM(window, "BK01", "Held");
    EXPECT_EQ(asker.asked.size(), 1u);
    EXPECT_FALSE(window.viewOnly);
    EXPECT_FALSE(other.RLOCK());
  }
}

// A stored text that cannot be read (a memo pointer beyond the memo file, or not a
// number at all) must not load as an empty object that the next save stores for good:
// the user is told which layout and which objects, and the layout opens view-only.
TEST_F(Loader, ADamagedTextIsReportedAndTheLayoutOpensViewOnly) {
  add({"BK01",
       "Torn",
       "",
       "",
       "",
       {{testtables::descriptor('D'), "first"},
        {testtables::descriptor('R'), "rich"},
        {image("000"), "tree.bmp"},
        {testtables::descriptor('B'), "free.bmp"}}});
  const QString dbf = dir.filePath("layout.dbf");
  QByteArray bytes = testutil::readFile(dbf);
  const int header = qFromLittleEndian<quint16>(bytes.constData() + 8);
  auto fieldAt = [&](const QString& name) {
    int at = header + 1;
    for (const db::FieldInfo& f : layoutStructure()) {
      if (f.name == name) return at;
      at += f.width;
    }
    return -1;
  };
  bytes.replace(fieldAt("OT2"), 10, "     99999");
  bytes.replace(fieldAt("OT3"), 10, "   12#$%! ");
  // A registered kind's object is named as its steps call it.
  bytes.replace(fieldAt("OT4"), 10, "     99998");
  ASSERT_TRUE(testutil::writeFile(dbf, bytes));

  gui::ScriptedAsker asker;
  RecordingDesigner window;
  EXPECT_EQ(LOADFORM(window, "BK01", "Torn"), "BK01");
  ASSERT_EQ(asker.asked.size(), 1u);
  EXPECT_EQ(asker.asked[0].caption, "Damaged layout");
  EXPECT_EQ(asker.asked[0].icon, gui::Icon::Error);
  const QString text = asker.asked[0].text;
  EXPECT_TRUE(text.startsWith("The layout \"Torn\" cannot be read whole:")) << text.toStdString();
  EXPECT_TRUE(text.contains("object 2 (a text block): the memo of field OT2 in record 1 points beyond the memo file"))
      << text.toStdString();
  EXPECT_TRUE(text.contains("object 3 (a picture): the memo of field OT3 in record 1 is damaged")) << text.toStdString();
  EXPECT_TRUE(text.contains("object 4 (a card): ")) << text.toStdString();
  EXPECT_FALSE(text.contains("object 1")) << text.toStdString();
  EXPECT_TRUE(text.contains("view-only")) << text.toStdString();
  EXPECT_TRUE(window.viewOnly);
  EXPECT_TRUE(window.table.VIEWONLY());
  EXPECT_TRUE(window.calls.contains("EDITOR 1 first"));  // what can be read still shows
  EXPECT_EQ(window.calls.last(), "FORMVIEW");

  LayoutSlots s = std::move(window.ALAYOUT());
  EXPECT_EQ(window.table.SAVELAYOUT({"BK01", "Torn", &s, {}, nullptr}), LAYOUTS::SaveResult::ViewOnly);
  window.table.CLOSE();
  EXPECT_EQ(testutil::readFile(dbf), bytes);

  // A sound layout opens editable as ever.
  add({"BK01", "Sound", "", "", "", {{testtables::descriptor('D'), "fine"}}});
  RecordingDesigner other;
  LOADFORM(other, "BK01", "Sound");
  EXPECT_FALSE(other.viewOnly);
  EXPECT_FALSE(other.table.VIEWONLY());
  EXPECT_EQ(asker.asked.size(), 1u);
}
