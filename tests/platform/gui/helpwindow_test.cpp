// The help window's PDF pages are loaded with the window, not with the program.

#include <QFile>
#include <gtest/gtest.h>

#include "gui/helpwindow.h"

namespace {
bool pdfLibraryLoaded() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6Pdf");
}
}  // namespace

TEST(HelpWindow, ThePdfLibraryIsLoadedWhenTheWindowIsFirstMade) {
  EXPECT_FALSE(pdfLibraryLoaded());
  gui::HelpWindow window;
  EXPECT_TRUE(pdfLibraryLoaded());
  EXPECT_NE(window.document(), nullptr);
  // A file that is no manual leaves the window without one.
  EXPECT_FALSE(window.load(QStringLiteral("/nonexistent/manual.pdf")));
  EXPECT_TRUE(window.file().isEmpty());
}
