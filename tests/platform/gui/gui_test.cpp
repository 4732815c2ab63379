/*
 * Checks the scripted asker and name-based command dispatch. A ScriptedAsker answers questions
 * from its queue, records each one asked, and puts itself in place of the current asker until it
 * goes. Command tables map names to members or lambdas, match names ignoring case, carry arguments
 * and results in QVariant, and can take in another table. Subclasses chain their own table before
 * their base's.
 */
#include <QDialog>
#include <gtest/gtest.h>

#include "gui/ask.h"
#include "gui/commands.h"

using namespace gui;

TEST(Asker, ScriptedAnswersInOrderAndRecordsEveryQuestion) {
  ScriptedAsker s;
  s.answer(Retry).answer(Cancel);
  EXPECT_EQ(messageBox(nullptr, "Network lock unattainable", "Cannot save", Icon::Question, Buttons::RetryCancel), Retry);
  EXPECT_EQ(messageBox(nullptr, "WARNING!!!", "Second", Icon::Warning, Buttons::RetryCancel), Cancel);
  // Nothing queued: the close box, counted as unanswered.
  EXPECT_EQ(messageBox(nullptr, "Third", "x"), Closed);
  ASSERT_EQ(s.asked.size(), 3u);
  EXPECT_EQ(s.asked[0].caption, "Network lock unattainable");
  EXPECT_EQ(s.asked[0].text, "Cannot save");
  EXPECT_EQ(s.asked[0].icon, Icon::Question);
  EXPECT_EQ(s.asked[0].buttons, Buttons::RetryCancel);
  // Only the third question, which met an empty queue, is counted here.
  EXPECT_EQ(s.unanswered, 1);
}

TEST(Asker, DialogsAreDrivenByTheScriptNotShown) {
  ScriptedAsker s;
  QDialog d;
  d.setWindowTitle("Select a bookmark");
  // A dialog is not shown: the scripted function gets it and its return value is the dialog's
  // result.
  s.answerDialog([](QDialog& dlg) {
    dlg.setProperty("seen", true);
    return 1;
  });
  EXPECT_EQ(asker().dialog(d), 1);
  EXPECT_TRUE(d.property("seen").toBool());
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(s.asked.back().caption, "Select a bookmark");
  // After cancel, a file question comes back with an empty path.
  s.cancel();
  EXPECT_EQ(asker().file(FileQuestion{}).path, QString());
}

// Each ScriptedAsker installs itself when made and puts back the one before it when destroyed, so
// nested ones unwind like a stack.
TEST(Asker, ScriptedAskerRestoresThePreviousOne) {
  Asker* before = &asker();
  {
    ScriptedAsker outer;
    {
      ScriptedAsker inner;
      EXPECT_EQ(&asker(), &inner);
    }
    EXPECT_EQ(&asker(), &outer);
  }
  EXPECT_EQ(&asker(), before);
}

namespace {
struct Base : CommandTarget {
  int opened = 0;
  void OPEN() { ++opened; }
  bool answers(const QString& n) const override { return table().has(n); }
  bool perform(const QString& n) override { return table().call(*this, n); }
  static const CommandTable<Base>& table() {
    // The table is built once per class. Lookups ignore case, so "Open" answers to both OPEN and
    // open.
    static const CommandTable<Base> t{{"Open", &Base::OPEN}};
    return t;
  }
};
struct Derived : Base {
  int saved = 0;
  void SAVE() { ++saved; }
  // Derived tries its own table first and falls back to Base's, so names of both classes are
  // reached. The || stops at the first table that takes the name.
  bool answers(const QString& n) const override { return table().has(n) || Base::answers(n); }
  bool perform(const QString& n) override { return table().call(*this, n) || Base::perform(n); }
  static const CommandTable<Derived>& table() {
    static const CommandTable<Derived> t{{"SAVE", &Derived::SAVE}};
    return t;
  }
};
}  // namespace

TEST(Commands, DispatchByNameIgnoresCaseAndReachesBaseMethods) {
  Derived d;
  EXPECT_TRUE(d.answers("save"));
  EXPECT_TRUE(d.answers("OPEN"));
  EXPECT_FALSE(d.answers("PRINT"));
  EXPECT_TRUE(d.perform("Save"));
  EXPECT_TRUE(d.perform("open"));
  EXPECT_FALSE(d.perform("PRINT"));
  EXPECT_EQ(d.saved, 1);
  EXPECT_EQ(d.opened, 1);
}

namespace {
struct Editor {
  QString text;
  bool append(const QString& more, int times) {
    for (int i = 0; i < times; ++i) text += more;
    // The return value reports whether anything was appended, and it becomes the result that call
    // hands back.
    return times > 0;
  }
  int length() const { return int(text.size()); }
};
}  // namespace

TEST(Commands, ATableTakesValuedCommandsCommandsWithArgumentsAndOtherTables) {
  const CommandTable<Editor> clearing{{"clear", [](Editor& e) { e.text.clear(); }}};
  // Entries may be members with arguments or const getters. The table also takes in the lambda
  // entries of clearing.
  CommandTable<Editor> table{{"Append", &Editor::append}, {"LENGTH", &Editor::length}};
  table.add(clearing);
  Editor e;
  QVariant result;
  ASSERT_TRUE(table.call(e, "append", {QStringLiteral("ab"), 2}, &result));
  EXPECT_EQ(e.text, "abab");
  EXPECT_EQ(result, QVariant(true));
  ASSERT_TRUE(table.call(e, "append", {}, &result));  // missing arguments are their type's default
  // With times defaulted to 0, the loop adds nothing and append returns false.
  EXPECT_EQ(result, QVariant(false));
  ASSERT_TRUE(table.call(e, "length", {}, &result));
  EXPECT_EQ(result, QVariant(4));
  EXPECT_TRUE(table.has("CLEAR"));
  EXPECT_TRUE(table.call(e, "Clear"));
  EXPECT_EQ(e.text, "");
  // A name no table holds makes call return false.
  EXPECT_FALSE(table.call(e, "undo", {}, &result));
}
