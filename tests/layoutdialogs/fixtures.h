#pragma once
// A data folder with a forms table and a layouts table for the layout dialogs,
// and the helpers that press a dialog's buttons as the user would.

#include <QDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "files/datafolder.h"
#include "gui/ask.h"
#include "db/table.h"
#include "layouts/preferences.h"
#include "support/testtables.h"
#include "support/testutil.h"

namespace dialogtests {

class Tables : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    previousFolder = files::dataFolder();
    files::setDataFolder(dir.path() + "/");
    layouts::CURRENTPREFERENCES().NETPATH.clear();
    db::setHideDeleted(true);
    ASSERT_TRUE(testtables::writeForms(dir.filePath("formats.dbf"), {{"BI01", "Bingo"},
                                                                     {"BK02", "bookmark wide"},
                                                                     {"BK01", "Bookmark narrow"},
                                                                     {"BK03", "another bookmark"}}));
    ASSERT_TRUE(testtables::createLayouts(layoutTable()));
    add({"BK01", "Alpha", "20250101", "10:00:00"});
    add({"BK02", "Beta", "20260101", "09:00:00"});
    add({"BI01", "Bingo night", "20270101", "09:00:00"});  // newer, but another kind
  }
  void TearDown() override { files::setDataFolder(previousFolder); }

  QString layoutTable() const { return dir.filePath("layout.dbf"); }
  void add(const testtables::Layout& l) { ASSERT_TRUE(testtables::appendLayouts(layoutTable(), {l})); }

  // What an independent reader finds: the visible records (format, name) and the
  // file's record count, deleted records included.
  struct Reading {
    QStringList visible;
    QStringList deleted;
    int count = -1;
  };
  Reading read() const {
    const char* script =
        "import sys, json\n"
        "from dbfread import DBF\n"
        "t = DBF(sys.argv[1], encoding='cp1252')\n"
        "print(json.dumps({'visible': [r['FOID'] + ':' + r['LODE'] for r in t],\n"
        "  'deleted': [r['FOID'] + ':' + r['LODE'] for r in t.deleted], 'count': t.header.numrecords}))\n";
    const auto r = testutil::run(testutil::debianPython(), {"-c", script, layoutTable()});
    EXPECT_EQ(r.exitCode, 0) << r.err.constData();
    const QJsonObject o = QJsonDocument::fromJson(r.out).object();
    Reading reading;
    for (const auto& v : o["visible"].toArray()) reading.visible << v.toString();
    for (const auto& v : o["deleted"].toArray()) reading.deleted << v.toString();
    reading.count = o["count"].toInt(-1);
    return reading;
  }

  QTemporaryDir dir;
  QString previousFolder;
};

// Clicks `button` of `dialog`; true when that closed the dialog.
inline bool press(QDialog& dialog, const char* button) {
  auto* b = dialog.findChild<QPushButton*>(QLatin1String(button));
  EXPECT_NE(b, nullptr) << button;
  if (!b) return false;
  bool closed = false;
  const auto c = QObject::connect(&dialog, &QDialog::finished, [&closed] { closed = true; });
  b->click();
  QObject::disconnect(c);
  return closed;
}

// The shown texts of a list, in order.
inline QStringList texts(const QListWidget& list) {
  QStringList out;
  for (int i = 0; i < list.count(); ++i) out << list.item(i)->text();
  return out;
}

inline QString currentText(const QListWidget& list) {
  return list.currentItem() && list.currentRow() >= 0 ? list.currentItem()->text() : QString();
}

}  // namespace dialogtests
