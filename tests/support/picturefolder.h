#pragma once
// A data folder of its own with an empty picture library, for tests that show pictures
// from files: `file` writes a picture there as a BMP and gives its path.

#include <QDir>
#include <QImage>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "files/datafolder.h"

class PictureFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    files::setDataFolder(dir.path());
    QDir(dir.path()).mkpath("assets");
  }
  QString file(const QString& name, const QImage& img) {
    const QString path = dir.filePath(name);
    EXPECT_TRUE(img.save(path, "BMP"));
    return path;
  }
  QTemporaryDir dir;
};
