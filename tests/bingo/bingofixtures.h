#pragma once
// Small bingo fixtures: sets written through the engine or built in memory, board pools.

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <array>
#include <vector>

#include "bingo/bingoset.h"
#include "bingo/boardpool.h"
#include "bingo/bsets.h"
#include "db/table.h"
#include "files/datafolder.h"
#include "layouts/fontspec.h"

namespace bingofix {

inline QString textDescriptor() {
  return layouts::FontSpec::bingoDefault().text() + QString(21, QLatin1Char(' '));
}

// One column record to write: texts per row ("" for none), header text.
struct ColumnRecord {
  QString set;
  int column = 1;
  QString header;
  std::array<QString, 15> texts;
  std::array<QString, 15> imageDescriptors;  // blank when empty
  std::array<QString, 15> imageFiles;
  bool deleted = false;
};

inline ColumnRecord numbered(const QString& set, int column, const QString& prefix = QString()) {
  ColumnRecord r;
  r.set = set;
  r.column = column;
  r.header = prefix + QString(QLatin1Char("BINGO"[column - 1]));
  for (int i = 0; i < 15; ++i) r.texts[size_t(i)] = prefix + QString::number(15 * (column - 1) + i + 1);
  return r;
}

inline void writeSets(const QString& folder, const std::vector<ColumnRecord>& records) {
  const QString path = folder + QLatin1Char('/') + bingo::SetsTableName;
  QString error;
  ASSERT_TRUE(db::Table::create(path, bingo::BSETS::STRUCTURE(), &error)) << qPrintable(error);
  db::Table t;
  ASSERT_TRUE(t.open(path, false, false)) << qPrintable(t.error());
  for (const ColumnRecord& r : records) {
    ASSERT_TRUE(t.append());
    t.put(QStringLiteral("SETN"), r.set);
    t.put(QStringLiteral("SETC"), QString::number(r.column));
    t.put(QStringLiteral("THD"), textDescriptor());
    t.put(QStringLiteral("TTH"), r.header);
    for (int i = 1; i <= 15; ++i) {
      const QString n = QString::number(i);
      t.put(QStringLiteral("TO") + n, textDescriptor());
      t.put(QStringLiteral("TT") + n, r.texts[size_t(i - 1)]);
      t.put(QStringLiteral("IM") + n, r.imageDescriptors[size_t(i - 1)]);
      t.put(QStringLiteral("IT") + n, r.imageFiles[size_t(i - 1)]);
    }
    if (r.deleted) t.deleteRecord();
  }
  ASSERT_TRUE(t.commit());
}

// A complete set in memory: number n shows the text n; headers B I N G O.
inline bingo::BingoSet numberSet() {
  bingo::BingoSet s;
  for (int c = 1; c <= 5; ++c) {
    s.AHEAD[size_t(c - 1)].textDescriptor = textDescriptor();
    s.AHEAD[size_t(c - 1)].text = QString(QLatin1Char("BINGO"[c - 1]));
    for (int r = 1; r <= 15; ++r) {
      bingo::BingoEntry& e = s.ACOL[size_t(c - 1)][size_t(r - 1)];
      e.textDescriptor = textDescriptor();
      e.text = QString::number(15 * (c - 1) + r);
      e.column = c;
      e.row = r;
    }
  }
  return s;
}

// The number an entry of numberSet() stands for; 0 for an empty or free-spot cell.
inline int numberOf(const bingo::BingoEntry& e) { return e.text.toInt(); }

// A pool table of `boards` (each 25 numbers, B13 as given) at `path`.
inline void writePool(const QString& path, const std::vector<std::array<int, 25>>& boards) {
  QString error;
  ASSERT_TRUE(db::Table::create(path, bingo::boardStructure(), &error)) << qPrintable(error);
  db::Table t;
  ASSERT_TRUE(t.open(path, false, false));
  int seq = 0;
  for (const auto& b : boards) {
    ASSERT_TRUE(t.append());
    for (int k = 1; k <= 25; ++k) t.put(QStringLiteral("B%1").arg(k), b[size_t(k - 1)]);
    t.put(QStringLiteral("SEQ"), ++seq);
  }
  ASSERT_TRUE(t.commit());
}

// Valid board number i (0-based, up to 10): each column a different run of its range.
inline std::array<int, 25> validBoard(int i) {
  std::array<int, 25> b{};
  for (int c = 0; c < 5; ++c)
    for (int r = 0; r < 5; ++r) b[size_t(5 * c + r)] = 15 * c + 1 + (i + r) % 15;
  b[12] = 0;
  return b;
}

// A test with its own data folder (and the run time hiding deleted records, as the
// program sets it at start).
class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    previous = files::dataFolder();
    files::setDataFolder(dir.path());
    QDir(dir.path()).mkpath(QStringLiteral("assets"));
    hideDeleted = db::hideDeleted();
    db::setHideDeleted(true);
  }
  void TearDown() override {
    files::setDataFolder(previous);
    db::setHideDeleted(hideDeleted);
  }
  QString path(const QString& name) const { return dir.filePath(name); }
  // A plain picture in the image library folder.
  void picture(const QString& name, const QColor& colour) const {
    QImage img(30, 30, QImage::Format_RGB32);
    img.fill(colour);
    ASSERT_TRUE(img.save(dir.filePath(QStringLiteral("assets/") + name), "BMP"));
  }

  QTemporaryDir dir;
  QString previous;
  bool hideDeleted = false;
};

}  // namespace bingofix
