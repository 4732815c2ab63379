#include <gtest/gtest.h>

#include "gui/ask.h"
#include "gui/errorreport.h"

using namespace gui;
using db::ErrorChoice;
using db::TableJob;
using db::withErrorReport;

TEST(ErrorReport, AnswersMapToRetryGoOnAndEnd) {
  int ends = 0;
  setEndHandler([&] { ++ends; });
  ScriptedAsker s;
  s.answer(Retry).answer(Ignore).answer(Abort).answer(Closed);
  EXPECT_EQ(askTableError(TableJob::Open, "/data/layout.dbf", "damaged"), ErrorChoice::Retry);
  EXPECT_EQ(askTableError(TableJob::Create, "/data/x.dbf", ""), ErrorChoice::GoOn);
  EXPECT_EQ(ends, 0);
  EXPECT_EQ(askTableError(TableJob::Fill, "/data/x.dbf", ""), ErrorChoice::End);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(askTableError(TableJob::Open, "/data/x.dbf", ""), ErrorChoice::GoOn);
  ASSERT_EQ(s.asked.size(), 4u);
  EXPECT_EQ(s.asked[0].caption, "Table Open Error");
  EXPECT_EQ(s.asked[0].buttons, Buttons::AbortRetryIgnore);
  EXPECT_TRUE(s.asked[0].text.contains("/data/layout.dbf"));
  EXPECT_TRUE(s.asked[0].text.contains("cannot be opened"));
  EXPECT_TRUE(s.asked[0].text.contains("damaged"));
  EXPECT_EQ(s.asked[1].caption, "Table Create Error");
  EXPECT_EQ(s.asked[2].caption, "Table Write Error");
  setEndHandler({});
}

TEST(ErrorReport, RetriesUntilTheAttemptSucceeds) {
  ScriptedAsker s;
  s.answer(Retry).answer(Retry);
  int tries = 0;
  EXPECT_TRUE(withErrorReport(TableJob::Open, "t.dbf", [&] { return ++tries == 3; }, [] { return QString("busy"); }));
  EXPECT_EQ(tries, 3);
  EXPECT_EQ(s.asked.size(), 2u);

  s.answer(Ignore);
  tries = 0;
  EXPECT_FALSE(withErrorReport(TableJob::Open, "t.dbf", [&] { ++tries; return false; }, [] { return QString(); }));
  EXPECT_EQ(tries, 1);
}
