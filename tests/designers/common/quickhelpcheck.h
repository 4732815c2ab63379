#pragma once
// One check the kinds' tests share: the shell's quick help, asked in each mode a designer's
// menu sets, opens the manual in the kind's own section at that mode's heading.

#include <QFile>
#include <QString>
#include <gtest/gtest.h>

#include "support/testutil.h"
#include "support/testpaths.h"

namespace quickhelpcheck {

// `folder`: the data folder the shell reads the manual from; `section`: the kind's section heading.
template <class Designer, class Shell>
void expectEachModesHeading(Designer* d, Shell* shell, const QString& folder, const QString& section) {
  ASSERT_TRUE(QFile::copy(testpaths::build("/data/sc_manual.pdf"), folder + "/sc_manual.pdf"));
  ASSERT_NE(d, nullptr);
  struct Case {
    const char* mode;
    const char* heading;
  } cases[] = {{"EDITLAYOUT", "Select Mode"}, {"EDITFORM", "Text Mode"}, {"FORMVIEW", "Preview Mode"}};
  for (const Case& c : cases) {
    d->perform(QString::fromLatin1(c.mode));
    shell->perform(QStringLiteral("OPENQUICKHELP"));
    const testutil::HelpShown shown = testutil::helpShown();
    ASSERT_GE(shown.path.size(), 3) << c.mode;
    EXPECT_EQ(shown.path[1], section) << c.mode;
    EXPECT_EQ(shown.path.last(), c.heading) << c.mode;
    EXPECT_TRUE(shown.headingOnPage) << c.mode << " page " << shown.page;
    EXPECT_TRUE(shown.headingAtTop()) << c.mode << " at " << shown.headingAt;
  }
  testutil::closeHelp();
}

}  // namespace quickhelpcheck
