// The layout loader: the roads (new, saved, missing form or layout), the five
// creating passes in their order, the designers' own steps, and the record
// lock with its view-only fallback.

#include "layouts/loader.h"

#include "files/datafolder.h"
#include "gui/ask.h"
#include "db/table.h"
#include "layouts/preferences.h"
#include "layouts/testtables.h"
#include "support/testutil.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace layouts;

namespace {

// A designer that creates recording objects and logs every call it gets.
class RecordingDesigner : public LayoutTarget {
 public:
  class Object : public LoadedObject {
   public:
    Object(RecordingDesigner& owner, int slot, bool frame) : owner_(owner), slot_(slot), frame_(frame) {}
    bool isShownOnCanvas() const override { return shown; }
    QRect canvasGeometry() const override { return {}; }
    std::optional<QString> objectText() const override { return std::nullopt; }

    void SHOW() override {
      shown = true;
      log("SHOW");
    }
    void CTEXT(const QString& t) override { log("CTEXT", t); }
    void VALUE(const QString& t) override { log("VALUE", t); }
    void SETFREE(const QString& t) override { log("SETFREE", t); }
    void SETHFONT(const QString& t, const QString& a) override { log("SETHFONT", t + "|" + a); }
    void FILENAME(const QString& t) override { log("FILENAME", t); }
    bool isFrameImage() const override { return frame_; }
    void ROTATEDEG(int d) override { log("ROTATEDEG", QString::number(d)); }
    void ROTATION(int d) override { log("ROTATION", QString::number(d)); }
    void NSTARTMO(int m) override { log("NSTARTMO", QString::number(m)); }
    void NSTARTYR(int y) override { log("NSTARTYR", QString::number(y)); }
    void CLEARFORM() override { log("CLEARFORM"); }
    void SETHDATES(const QString& t) override { log("SETHDATES", t); }

    bool shown = false;

   private:
    void log(const QString& what, const QString& arg = QString()) {
      owner_.calls << QStringLiteral("%1 %2%3").arg(what).arg(slot_).arg(arg.isNull() ? QString() : " " + arg);
    }
    RecordingDesigner& owner_;
    int slot_;
    bool frame_;
  };

  explicit RecordingDesigner(Special special = Special::None) : special_(special) {}

  Special SPECIAL() const override { return special_; }
  LayoutSlots& ALAYOUT() override { return slots_; }
  FormatArray& APRINTS() override { return prints; }
  LAYOUTS& OLSV() override { return table; }
  void LVIEWONLY(bool v) override {
    viewOnly = v;
    calls << QStringLiteral("LVIEWONLY %1").arg(v);
  }
  void LCHANGE(bool v) override { calls << QStringLiteral("LCHANGE %1").arg(v); }
  void CSETN(const QString& s) override { calls << "CSETN " + s; }
  void CSTUB(const QString& s) override { calls << "CSTUB " + s; }

  std::unique_ptr<LoadedObject> DESCLOAD(const Descriptor& d, int n) override { return make("DESCLOAD", d, n); }
  std::unique_ptr<LoadedObject> NUMBERLOAD(const Descriptor& d, int n) override { return make("NUMBERLOAD", d, n); }
  std::unique_ptr<LoadedObject> BLOCKRICH(const Descriptor& d, int n) override { return make("BLOCKRICH", d, n); }
  std::unique_ptr<LoadedObject> BLOCKLOAD(const Descriptor& d, int n) override { return make("BLOCKLOAD", d, n); }
  std::unique_ptr<LoadedObject> IMAGELOAD(const Descriptor& d, int n, const QString& file) override {
    return make("IMAGELOAD", d, n, "[" + file + "]");
  }
  void CANVASERASE() override { calls << "CANVASERASE"; }
  void EDITLAYOUT() override { calls << "EDITLAYOUT"; }
  void FORMVIEW() override { calls << "FORMVIEW"; }
  void GETSETS() override { calls << "GETSETS"; }
  void ADDCALENDARFIELD() override { calls << "ADDCALENDARFIELD"; }

  QStringList calls;
  FormatArray prints;
  LAYOUTS table;
  bool viewOnly = false;

 private:
  std::unique_ptr<LoadedObject> make(const QString& method, const Descriptor& d, int n, const QString& extra = {}) {
    calls << QStringLiteral("%1 %2%3").arg(method).arg(n).arg(extra.isEmpty() ? QString() : " " + extra);
    return std::make_unique<Object>(*this, n, d.isFramePicture());
  }
  Special special_;
  LayoutSlots slots_;
};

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
  }
  void TearDown() override { files::setDataFolder(previousFolder); }

  void add(const testtables::Layout& l) { ASSERT_TRUE(testtables::appendLayouts(dir.filePath("layout.dbf"), {l})); }

  QTemporaryDir dir;
  QString previousFolder;
};

}  // namespace

TEST_F(Loader, ASavedLayoutIsBuiltInFivePassesInTheirOrder) {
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
      // pass 1, 42 down to 1: texts and numbers
      "DESCLOAD 8", "CTEXT 8 second", "SHOW 8", "NUMBERLOAD 4", "SHOW 4", "DESCLOAD 2",
      "CTEXT 2   spaced\r\ntext  ", "SHOW 2",
      // pass 2: rich-text blocks
      "BLOCKRICH 1", "VALUE 1 {\\rtf1 one}", "SHOW 1", "BLOCKRICH 10", "VALUE 10 {\\rtf1 two}", "SHOW 10",
      // pass 3: bingo cards
      "BLOCKLOAD 5", "SETFREE 5 free.bmp", "SETHFONT 5 font spec|C", "SHOW 5",
      // pass 4, 42 down to 1: images
      "IMAGELOAD 7 []", "FILENAME 7 frame.bmp", "ROTATION 7 0", "SHOW 7", "IMAGELOAD 3 []", "FILENAME 3 tree.bmp",
      "ROTATEDEG 3 90", "SHOW 3",
      // pass 5: calendars, the hidden one not shown
      "BLOCKLOAD 6", "NSTARTMO 6 3", "NSTARTYR 6 2027", "CLEARFORM 6", "SETHDATES 6 03/17/2027", "SHOW 6",
      "BLOCKLOAD 9", "NSTARTMO 9 12", "NSTARTYR 9 2026", "CLEARFORM 9", "SETHDATES 9 12/24/2026",
      "LCHANGE 0", "FORMVIEW"};
  EXPECT_EQ(window.calls.join('\n').toStdString(), expected.join('\n').toStdString());
  EXPECT_TRUE(asker.asked.empty());
  EXPECT_FALSE(window.table.VIEWONLY());

  // The slots: texts as the passes read them; a number keeps none; a foreign kind
  // keeps its stored text and gets no object.
  LayoutSlots& s = window.ALAYOUT();
  EXPECT_EQ(s[2].text, "  spaced\r\ntext  ");
  EXPECT_EQ(s[3].text, "tree.bmp");
  EXPECT_EQ(s[4].text, "");
  EXPECT_EQ(s[5].text, "free.bmp \r\n  font spec");
  EXPECT_EQ(s[11].text, "foreign");
  EXPECT_EQ(s[11].object, nullptr);
  EXPECT_EQ(s[11].descriptor.kindLetter(), 'Q');
  for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 10}) EXPECT_TRUE(s[n].object && s[n].object->isShownOnCanvas()) << n;
  EXPECT_FALSE(s[9].object->isShownOnCanvas());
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

TEST_F(Loader, RotationOfImagesAndFrameImages) {
  struct Case {
    QByteArray stored;
    QString image;  // what an ordinary image is sent
    QString frame;  // what a frame image is sent
  };
  const std::vector<Case> cases{
      {"090", "ROTATEDEG 1 90", "ROTATION 1 90"},
      {"000", "", "ROTATION 1 0"},
      {"   ", "", "ROTATION 1 0"},
      {"360", "", "ROTATION 1 360"},
  };
  for (const Case& c : cases) {
    for (bool frame : {false, true}) {
      const QString name = QString::fromLatin1(c.stored) + (frame ? "frame" : "image");
      add({"BK01", name, "", "", "", {{image(c.stored, frame), "pic.bmp"}}});
      RecordingDesigner window;
      LOADFORM(window, "BK01", name);
      const QStringList turns = window.calls.filter(QRegularExpression("^ROTAT"));
      const QString wanted = frame ? c.frame : c.image;
      EXPECT_EQ(turns, wanted.isEmpty() ? QStringList() : QStringList{wanted}) << name.toStdString();
    }
  }
}

TEST_F(Loader, NewLayoutsMissingFormsAndMissingLayouts) {
  add({"BK01", "Kept", "", "", "", {{testtables::descriptor('D'), "x"}}});
  {  // a new layout: Select Mode, no record read, no lock, no objects
    RecordingDesigner window;
    EXPECT_EQ(LOADFORM(window, "BK01", "   "), "BK01");
    EXPECT_EQ(window.calls, (QStringList{"CANVASERASE", "EDITLAYOUT"}));
    for (int n = 1; n <= 42; ++n) EXPECT_TRUE(window.ALAYOUT()[n].isEmpty());
  }
  {  // a new calendar gets its one calendar
    RecordingDesigner window(LayoutTarget::Special::Calendars);
    EXPECT_EQ(LOADFORM(window, "CA01", ""), "CA01");
    EXPECT_EQ(window.calls, (QStringList{"CANVASERASE", "EDITLAYOUT", "ADDCALENDARFIELD"}));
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

TEST_F(Loader, TheBingoSetComesBeforeTheCardsAndTheTicketStubFromXtra) {
  add({"BI01", "Cards", "", "", "  Animals ", {{testtables::descriptor('B'), "free.bmp"}}});
  RecordingDesigner bingo(LayoutTarget::Special::Bingo);
  LOADFORM(bingo, "BI01", "Cards");
  const qsizetype sets = bingo.calls.indexOf("GETSETS");
  ASSERT_GT(sets, 0);
  EXPECT_EQ(bingo.calls.at(sets - 1), "CSETN Animals");
  EXPECT_LT(sets, bingo.calls.indexOf("BLOCKLOAD 1"));

  const std::vector<std::pair<QString, QString>> stubs{{" R ", "R"}, {"B", "B"}, {"", "L"}, {"X", "L"}};
  for (const auto& [xtra, stub] : stubs) {
    const QString name = "Stub" + xtra.trimmed();
    add({"T881", name, "", "", xtra, {}});
    RecordingDesigner tickets(LayoutTarget::Special::Tickets);
    LOADFORM(tickets, "T881", name);
    EXPECT_TRUE(tickets.calls.contains("CSTUB " + stub)) << xtra.toStdString();
    EXPECT_EQ(tickets.calls.last(), "FORMVIEW");
  }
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
    EXPECT_TRUE(window.calls.contains("CTEXT 1 text"));  // loaded whole
    EXPECT_EQ(window.calls.last(), "FORMVIEW");
    LayoutSlots s = std::move(window.ALAYOUT());
    EXPECT_EQ(window.table.SAVELAYOUT({"BK01", "Held", &s, false, {}, nullptr}), LAYOUTS::SaveResult::ViewOnly);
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
       {{testtables::descriptor('D'), "first"}, {testtables::descriptor('R'), "rich"}, {image("000"), "tree.bmp"}}});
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
  EXPECT_FALSE(text.contains("object 1")) << text.toStdString();
  EXPECT_TRUE(text.contains("view-only")) << text.toStdString();
  EXPECT_TRUE(window.viewOnly);
  EXPECT_TRUE(window.table.VIEWONLY());
  EXPECT_TRUE(window.calls.contains("CTEXT 1 first"));  // what can be read still shows
  EXPECT_EQ(window.calls.last(), "FORMVIEW");

  LayoutSlots s = std::move(window.ALAYOUT());
  EXPECT_EQ(window.table.SAVELAYOUT({"BK01", "Torn", &s, false, {}, nullptr}), LAYOUTS::SaveResult::ViewOnly);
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
