/*
 * Checks that QUICKHELP reads an RTF help file into a read-only rich edit that keeps its
 * formatting, with a caption that can be replaced. A missing file or an empty name leaves the text
 * empty and asks no question, and names are found regardless of letter case and backslash
 * separators. The shipped help file is also checked as RTF with the external unrtf tool and
 * against its installed copy.
 */
#include <QDir>
#include <QTextCursor>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "canvas/quickhelp.h"
#include "gui/ask.h"
#include "richedit/richedit20.h"
#include "richtext/rtf.h"
#include "support/testutil.h"
#include "support/testpaths.h"

using canvas::QUICKHELP;

namespace {
// Resolved from the source tree.
const QString kHelpSource = testpaths::source("/data/qhfiles/QHBackup.rtf");
}

TEST(QuickHelp, ShowsTheRtfFileReadOnlyWithItsFormatting) {
  gui::ScriptedAsker asker;
  QUICKHELP help(nullptr, kHelpSource);
  // The caption before setCAPTION.
  EXPECT_EQ(help.CAPTION(), "Dialog Caption");
  help.setCAPTION("Quick help for backup/restore");
  EXPECT_EQ(help.windowTitle(), "Quick help for backup/restore");

  ASSERT_NE(help.RICHEDIT1, nullptr);
  EXPECT_TRUE(help.RICHEDIT1->isReadOnly());
  EXPECT_EQ(help.RICHEDIT1->BACKGROUNDCOLOR(), QColor(233, 244, 254));
  const QString text = help.RICHEDIT1->toPlainText();
  EXPECT_TRUE(text.startsWith("Backup and restore")) << text.left(80).toStdString();
  EXPECT_TRUE(text.contains("layout.dbt"));
  EXPECT_TRUE(text.contains("Index files (.ntx) are not copied"));
  // The heading keeps its bold face: the file was read as rich text, not shown as code.
  EXPECT_FALSE(text.contains("\\rtf"));
  QTextCursor c(help.RICHEDIT1->document());
  // After one step the cursor sits past the first character, so charFormat gives the heading's
  // first letter.
  c.movePosition(QTextCursor::NextCharacter);
  EXPECT_EQ(c.charFormat().fontWeight(), QFont::Bold);
  EXPECT_TRUE(asker.asked.empty());
}

TEST(QuickHelp, AMissingOrEmptyFileNameShowsAnEmptyTextWithoutAMessage) {
  gui::ScriptedAsker asker;
  QTemporaryDir dir;
  // Two cases: a file in a folder that does not exist, and an empty name.
  for (const QString& file : {dir.filePath("qhfiles/none.rtf"), QString()}) {
    QUICKHELP help(nullptr, file);
    EXPECT_TRUE(help.RICHEDIT1->toPlainText().isEmpty());
    EXPECT_TRUE(help.RICHEDIT1->isReadOnly());
  }
  EXPECT_TRUE(asker.asked.empty());
}

TEST(QuickHelp, FileNamesAreFoundWhateverTheirLetterCaseAndSeparators) {
  QTemporaryDir dir;
  ASSERT_TRUE(QDir(dir.path()).mkpath("QHFiles"));
  ASSERT_TRUE(testutil::writeFile(dir.filePath("QHFiles/qhbackup.RTF"), "{\\rtf1\\ansi {\\b Hello} there\\par}"));
  // Differs from the written file in letter case and uses backslashes, yet is found.
  QUICKHELP help(nullptr, dir.path() + "\\qhfiles\\QHBackup.rtf");
  EXPECT_EQ(help.RICHEDIT1->toPlainText().trimmed(), "Hello there");
}

// The help text we ship is well-formed RTF for other readers too.
TEST(QuickHelp, TheShippedHelpFileReadsAsTextElsewhere) {
  const QByteArray rtf = testutil::readFile(kHelpSource);
  ASSERT_TRUE(richedit::looksLikeRtf(rtf));
  // Equal brace counts are only a rough check of nesting.
  EXPECT_EQ(rtf.count('{'), rtf.count('}'));
  // Runs the external unrtf program, which must be on the path.
  const auto r = testutil::run(QStringLiteral("unrtf"), {"--text", kHelpSource});
  ASSERT_EQ(r.exitCode, 0) << r.err.constData();
  const QString text = QString::fromLatin1(r.out).simplified();
  for (const char* phrase : {"Backup and restore", "formats.dbf", "layout.dbf with its memo file layout.dbt",
                             "a restore does not run while one is open", "No, cancel"})
    EXPECT_TRUE(text.contains(QLatin1String(phrase))) << phrase;
  // And it is installed with the data folder.
  EXPECT_EQ(testutil::readFile(testpaths::build("/data/qhfiles/QHBackup.rtf")), rtf);
}
