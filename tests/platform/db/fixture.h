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
  // A table of `names`, each with a note of its own `repeat` times over; a name starting with 'x'
  // is deleted.
  void makeNotes(const QString& file, const QStringList& names, int repeat) {
    ASSERT_TRUE(db::Table::create(at(file), people()));
    db::Table t;
    ASSERT_TRUE(t.open(at(file), false));
    for (const QString& name : names) {
      ASSERT_TRUE(t.append() && t.put("NAME", name) && t.put("NOTE", QString("note of %1 ").arg(name).repeated(repeat)));
      if (name.startsWith('x')) ASSERT_TRUE(t.deleteRecord());
    }
    ASSERT_TRUE(t.commit());
  }
  // What a table of makeNotes holds, read as a copy of the program reads it: "kept out" and why
  // where it does not open, or each record's name and whether its note is its own. A table read
  // beside a memo file of another moment finds another record's note, or none.
  QString notesOf(const QString& file) const {
    db::Table t;
    if (!t.open(at(file), true, true)) return "kept out: " + t.error();
    QStringList seen;
    for (t.goTop(); !t.eof(); t.skip()) {
      const QString name = t.text("NAME");
      QString note = t.text("NOTE");
      const bool own = !note.isEmpty() && note.remove("note of " + name).trimmed().isEmpty();
      seen << name + (own ? "" : " with another's note");
    }
    return seen.join(", ");
  }
  QTemporaryDir dir;
};
