// A saved layout printed from its record alone into a PDF file, in a process whose
// application is a QGuiApplication: the render and the print run need no widget.

#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "files/datafolder.h"
#include "layouts/preferences.h"
#include "printrun/pdfdevice.h"
#include "printrun/plaincopies.h"
#include "printrun/printrule.h"
#include "printrun/savedlayout.h"
#include "support/testtables.h"

namespace {

using namespace designers;

QString pdfText(const QString& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  if (!p.waitForFinished(60000)) return {};
  return QString::fromUtf8(p.readAllStandardOutput());
}

TEST(GuiOnlyPrint, ASavedLayoutPrintsFromItsRecordWithoutAWidget) {
  ASSERT_FALSE(QCoreApplication::instance()->inherits("QApplication"));
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  files::setDataFolder(dir.path() + "/");
  layouts::CURRENTPREFERENCES().NETPATH.clear();
  ASSERT_TRUE(testtables::writeForms(dir.filePath("formats.dbf"), {{"BK01", "Bookmark"}}));
  ASSERT_TRUE(testtables::createLayouts(dir.filePath("layout.dbf")));
  layouts::Descriptor turned = layouts::Descriptor::newRotText(20, 30, layouts::Turn::Right);
  layouts::Descriptor block = layouts::Descriptor::newTextBlock(200, 60);
  ASSERT_TRUE(testtables::appendLayouts(
      dir.filePath("layout.dbf"),
      {{.FOID = "BK01", .LODE = "Party", .objects = {{turned, "Upward"}, {block, "Held in the record"}}}}));
  registerPrintRule({QStringLiteral("BK")}, {.kind = QStringLiteral("BOOKMARKS"), .jobName = QStringLiteral("Bookmarks")});

  SavedLayout layout;
  ASSERT_TRUE(layout.load(QStringLiteral("BK01"), QStringLiteral("Party")));
  const QString pdf = dir.filePath("out.pdf");
  {
    print::PdfDevice device(pdf);
    PlainCopies copies(3);
    int left = -1;
    EXPECT_TRUE(layout.print(copies, device, {}, &left));
    EXPECT_EQ(left, 0);
  }
  const QString text = pdfText(pdf);
  // Every copy shows the turned text and the block's text (broken in its narrow box) as the
  // record holds them.
  EXPECT_EQ(text.count(QStringLiteral("Upward")), 3) << text.toStdString();
  EXPECT_EQ(text.count(QStringLiteral("Held in")), 3) << text.toStdString();
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
