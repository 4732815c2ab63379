/*
 * Checks that reportError turns each answer of a scripted asker into a choice, calls the end
 * handler only for Abort, and builds the caption and text from the job, path and reason, and that
 * withErrorReport repeats its attempt while the answer is Retry.
 */
#include <gtest/gtest.h>

#include "db/dbserver.h"
#include "db/errorreport.h"
#include "gui/ask.h"

using namespace db;

TEST(ErrorReport, AnswersMapToRetryGoOnAndEnd) {
  int ends = 0;
  setEndHandler([&] { ++ends; });
  gui::ScriptedAsker s;
  // Answers are used in order, one per question; the fourth, a closed box, comes out as GoOn.
  s.answer(gui::Retry).answer(gui::Ignore).answer(gui::Abort).answer(gui::Closed);
  EXPECT_EQ(reportError(TableJob::Open, "/data/layout.dbf", "damaged"), ErrorChoice::Retry);
  EXPECT_EQ(reportError(TableJob::Create, "/data/x.dbf", ""), ErrorChoice::GoOn);
  EXPECT_EQ(ends, 0);
  EXPECT_EQ(reportError(TableJob::Fill, "/data/x.dbf", ""), ErrorChoice::End);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(reportError(TableJob::Open, "/data/x.dbf", ""), ErrorChoice::GoOn);
  ASSERT_EQ(s.asked.size(), 4u);
  EXPECT_EQ(s.asked[0].caption, "Table Open Error");
  EXPECT_EQ(s.asked[0].buttons, gui::Buttons::AbortRetryIgnore);
  EXPECT_TRUE(s.asked[0].text.contains("/data/layout.dbf"));
  EXPECT_TRUE(s.asked[0].text.contains("cannot be opened"));
  EXPECT_TRUE(s.asked[0].text.contains("damaged"));
  EXPECT_EQ(s.asked[1].caption, "Table Create Error");
  EXPECT_EQ(s.asked[2].caption, "Table Write Error");
  setEndHandler({});
}

TEST(ErrorReport, RetriesUntilTheAttemptSucceeds) {
  gui::ScriptedAsker s;
  s.answer(gui::Retry).answer(gui::Retry);
  int tries = 0;
  // Two failures, each answered Retry, then success on the third try.
  EXPECT_TRUE(withErrorReport(TableJob::Open, "t.dbf", [&] { return ++tries == 3; }, [] { return QString("busy"); }));
  EXPECT_EQ(tries, 3);
  EXPECT_EQ(s.asked.size(), 2u);

  s.answer(gui::Ignore);
  tries = 0;
  // Ignore stops at once: one try, and false.
  EXPECT_FALSE(withErrorReport(TableJob::Open, "t.dbf", [&] { ++tries; return false; }, [] { return QString(); }));
  EXPECT_EQ(tries, 1);
}
