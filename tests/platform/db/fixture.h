#pragma once
// A data folder of its own for each test, and a small table shaped like the program's.

#include <QTemporaryDir>
#include <ostream>
#include <gtest/gtest.h>

#include "db/table.h"
#include "files/datafolder.h"

#include "support/qstringprint.h"

class DbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    files::setDataFolder(dir.path());
    db::setHideDeleted(false);
  }
  void TearDown() override { db::setHideDeleted(false); }
  QString at(const QString& name) const { return dir.path() + "/" + name; }

  // NAME C(12), QTY N(6,2), COUNT N(5), OK L, WHEN D, NOTE M
  static db::Structure people() {
    return {{"NAME", 'C', 12, 0}, {"QTY", 'N', 6, 2}, {"COUNT", 'N', 5, 0},
            {"OK", 'L', 1, 0},    {"WHEN", 'D', 8, 0}, {"NOTE", 'M', 10, 0}};
  }
  // A table of `names` (one record each, COUNT = its 1-based number) opened exclusively.
  void makeNames(const QString& file, const QStringList& names) {
    ASSERT_TRUE(db::Table::create(at(file), people()));
    db::Table t;
    ASSERT_TRUE(t.open(at(file), false));
    for (int i = 0; i < names.size(); ++i) {
      ASSERT_TRUE(t.append());
      ASSERT_TRUE(t.put("NAME", names[i]));
      ASSERT_TRUE(t.put("COUNT", i + 1));
    }
    ASSERT_TRUE(t.commit());
  }
  QTemporaryDir dir;
};
