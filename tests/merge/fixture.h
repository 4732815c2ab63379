#pragma once
// A data folder of address files made through the engine, for the address book's tests.

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "db/table.h"
#include "files/datafolder.h"
#include "layouts/preferences.h"
#include "merge/addressrecord.h"

namespace addresstest {

// One address: the eleven text fields in file order (TYPE ... EMAIL).
using Address = QStringList;

inline Address address(const QString& last, const QString& first = {}, const QString& type = {},
                       const QString& city = {}, const QString& state = {}, const QString& zip = {},
                       const QString& phone = {}) {
  return {type, first, last, QString(), QString(), QString(), city, state, zip, phone, QString()};
}

// Writes an address file (or any table of `structure`) holding `rows`; the records whose
// numbers are in `deleted` are marked deleted.
inline void writeTable(const QString& path, const std::vector<Address>& rows, const QList<int>& deleted = {},
                       const db::Structure& structure = merge::ADDRESSSTRUCTURE()) {
  QString error;
  ASSERT_TRUE(db::Table::create(path, structure, &error)) << error.toStdString();
  db::Table t;
  ASSERT_TRUE(t.open(path, false, false)) << t.error().toStdString();
  for (const Address& row : rows) {
    ASSERT_TRUE(t.append());
    for (int i = 0; i < row.size() && i < t.fieldCount(); ++i) ASSERT_TRUE(t.put(i, row[i]));
    if (deleted.contains(int(t.recNo()))) {
      ASSERT_TRUE(t.deleteRecord());
    }
  }
  ASSERT_TRUE(t.commit());
}

// The records of a table as "LASTNAME" texts in record order, deleted ones marked "*".
inline QStringList lastNames(const QString& path) {
  db::Table t;
  if (!t.open(path, true, true)) return {QStringLiteral("<not open>")};
  QStringList out;
  for (qint64 r = 1; r <= t.recCount(); ++r) {
    t.goTo(r);
    out << (t.deleted() ? QStringLiteral("*") : QString()) + t.text(QStringLiteral("LASTNAME"));
  }
  return out;
}

class DataFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    files::setDataFolder(dir.path());
    db::setHideDeleted(true);
    layouts::CURRENTPREFERENCES() = layouts::Preferences{};
    // The shared-tables folder test looks for the layouts table in the data folder.
    db::Table::create(path("layout.dbf"), {{"LODE", 'C', 40, 0}});
  }
  void TearDown() override {
    layouts::CURRENTPREFERENCES() = layouts::Preferences{};
    db::setHideDeleted(false);
  }
  QString path(const QString& name) const { return dir.filePath(name); }

  QTemporaryDir dir;
};

}  // namespace addresstest

// Lets the tests print texts readably.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
