// The program's style: the bars' overflow buttons look as the platform draws them, and making a
// menu bar or a tool bar reads no image file (which would load every image-format plugin).

#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QMenuBar>
#include <QStyleFactory>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

#include "gui/programstyle.h"
#include "support/programrun.h"

namespace {

bool imagePluginLoaded() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
}

QImage image(const QPixmap& p) { return p.toImage().convertToFormat(QImage::Format_ARGB32); }

}  // namespace

TEST(ProgramStyle, OverflowButtonsLookAsThePlatformDrawsThem) {
  gui::ProgramStyle ours;
  std::unique_ptr<QStyle> platform(QStyleFactory::create(ours.baseStyle()->name()));
  ASSERT_TRUE(platform);
  for (const auto which : {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
    const QIcon mine = ours.standardIcon(which);
    const QIcon theirs = platform->standardIcon(which);
    EXPECT_FALSE(mine.isNull());
    EXPECT_EQ(mine.availableSizes(), theirs.availableSizes());
    for (const QSize size : {QSize(8, 8), QSize(16, 16), QSize(24, 24), QSize(32, 32)})
      for (const auto mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active}) {
        SCOPED_TRACE(testing::Message() << which << " " << size.width() << " mode " << mode);
        EXPECT_EQ(mine.actualSize(size, mode), theirs.actualSize(size, mode));
        EXPECT_EQ(image(mine.pixmap(size, mode)), image(theirs.pixmap(size, mode)));
      }
    // A copy answers the same, before and after the original was first drawn.
    const QIcon copy = mine;
    EXPECT_EQ(image(copy.pixmap(16, 16)), image(theirs.pixmap(16, 16)));
  }
  // Any other picture is the platform's own.
  EXPECT_EQ(image(ours.standardIcon(QStyle::SP_ArrowUp).pixmap(16, 16)),
            image(platform->standardIcon(QStyle::SP_ArrowUp).pixmap(16, 16)));
}

TEST(ProgramStyle, BarsAreMadeWithoutReadingAnImageAndOverflowShowsThePicture) {
  // Only meaningful in a process that has read no image yet: where an earlier case of this
  // executable read one, the case runs alone in a new run of the executable.
  if (imagePluginLoaded()) {
    ASSERT_TRUE(qEnvironmentVariableIsEmpty("STN_PROGRAMSTYLE_ALONE")) << "an image was read before any case ran";
    const testutil::ProcessResult alone = testutil::run(
        QCoreApplication::applicationFilePath(),
        {QStringLiteral("--gtest_filter=ProgramStyle.BarsAreMadeWithoutReadingAnImageAndOverflowShowsThePicture")}, {},
        60, {QStringLiteral("STN_PROGRAMSTYLE_ALONE=1"), QStringLiteral("QT_QPA_PLATFORM=offscreen")});
    EXPECT_EQ(alone.exitCode, 0) << alone.out.constData() << alone.err.constData();
    EXPECT_TRUE(alone.out.contains("[  PASSED  ] 1 test")) << alone.out.constData();
    return;
  }
  const QString before = QApplication::style()->name();
  QApplication::setStyle(new gui::ProgramStyle);
  {
    QMainWindow window;
    auto* bar = new QMenuBar(&window);
    window.setMenuBar(bar);
    auto* tools = new QToolBar(&window);
    window.addToolBar(tools);
    tools->addAction(QStringLiteral("Command"));
    bar->addMenu(QStringLiteral("Menu"));
    window.resize(600, 200);
    window.show();
    QApplication::processEvents();
    EXPECT_FALSE(imagePluginLoaded());
    // The tool bar overflows: its extension button shows, and draws the platform's picture.
    for (int i = 0; i < 30; ++i) tools->addAction(QStringLiteral("Command %1").arg(i));
    window.resize(300, 200);
    QApplication::processEvents();
    auto* extension = tools->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
    ASSERT_NE(extension, nullptr);
    EXPECT_TRUE(extension->isVisible());
    std::unique_ptr<QStyle> platform(QStyleFactory::create(before));
    const QIcon expected = platform->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
    EXPECT_EQ(image(extension->icon().pixmap(extension->iconSize())), image(expected.pixmap(extension->iconSize())));
  }
  QApplication::setStyle(QStyleFactory::create(before));
}
