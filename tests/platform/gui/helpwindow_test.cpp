// The help window's PDF pages are loaded with the window, not with the program.

#include <QCoreApplication>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QSpinBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "gui/helpwindow.h"
#include "support/testutil.h"
#include "support/testpaths.h"

namespace {
bool pdfLibraryLoaded() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6Pdf");
}
}  // namespace

TEST(HelpWindow, ThePdfLibraryIsLoadedWhenTheWindowIsFirstMade) {
  // In a process of its own: a case run before it in this one may have opened help.
  if (qEnvironmentVariableIsEmpty("STN_FRESH_PROCESS")) {
    qputenv("STN_FRESH_PROCESS", "1");
    const testutil::ProcessResult r = testutil::run(
        QCoreApplication::applicationFilePath(),
        {QStringLiteral("--gtest_filter=HelpWindow.ThePdfLibraryIsLoadedWhenTheWindowIsFirstMade")});
    qunsetenv("STN_FRESH_PROCESS");
    EXPECT_EQ(r.exitCode, 0) << r.out.constData() << r.err.constData();
    EXPECT_TRUE(r.out.contains("[  PASSED  ] 1 test")) << r.out.constData();
    return;
  }
  EXPECT_FALSE(pdfLibraryLoaded());
  gui::HelpWindow window;
  EXPECT_TRUE(pdfLibraryLoaded());
  EXPECT_NE(window.document(), nullptr);
  // A file that is no manual leaves the window without one.
  EXPECT_FALSE(window.load(QStringLiteral("/nonexistent/manual.pdf")));
  EXPECT_TRUE(window.file().isEmpty());
}

// The manuals read for the process (kept by the application), found by their class: this
// executable must not link the PDF library.
QList<QObject*> readings() {
  QList<QObject*> out;
  for (QObject* o : QCoreApplication::instance()->children())
    if (qstrcmp(o->metaObject()->className(), "QPdfDocument") == 0) out << o;
  return out;
}

TEST(HelpWindow, AManualIsReadOnceForEveryWindowUntilItsFileChanges) {
  // The PDF library keeps memory for every reading, so a reading per window grew the program.
  QTemporaryDir dir;
  const QString manual = dir.filePath(QStringLiteral("manual.pdf"));
  ASSERT_TRUE(QFile::copy(testpaths::build("/data/sc_manual.pdf"), manual));
  const QList<QObject*> before = readings();
  QPointer<QObject> first;
  {
    gui::HelpWindow window;
    ASSERT_TRUE(window.load(manual));
    const QList<QObject*> now = readings();
    ASSERT_EQ(now.size(), before.size() + 1);
    first = now.last();
    EXPECT_EQ(static_cast<void*>(window.document()), static_cast<void*>(first.data()));
  }
  ASSERT_FALSE(first.isNull()) << "the reading went with its window";
  {
    gui::HelpWindow window;
    ASSERT_TRUE(window.load(manual));
    EXPECT_EQ(static_cast<void*>(window.document()), static_cast<void*>(first.data()));
    EXPECT_EQ(readings().size(), before.size() + 1);
  }
  // Written again: the next window reads the new file, and the old reading goes.
  {
    QPdfWriter writer(manual);
    QPainter painter(&writer);
    painter.drawText(100, 100, QStringLiteral("one"));
    writer.newPage();
    painter.drawText(100, 100, QStringLiteral("two"));
  }
  gui::HelpWindow window;
  ASSERT_TRUE(window.load(manual));
  auto* pageBox = window.findChild<QSpinBox*>(QStringLiteral("Page"));
  ASSERT_NE(pageBox, nullptr);
  EXPECT_EQ(pageBox->suffix(), QStringLiteral(" of 2"));
  EXPECT_TRUE(first.isNull());
  EXPECT_EQ(readings().size(), before.size() + 1);
}
