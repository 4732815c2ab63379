// Other xBase readers and writers, from Debian, read what the engine writes and the
// engine reads what they write.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <gtest/gtest.h>

#include "fixture.h"
#include "support/testutil.h"

using db::Table;

namespace {
testutil::ProcessResult python(const QString& script, const QStringList& args) {
  return testutil::run(testutil::debianPython(), QStringList{"-c", script} + args);
}
}  // namespace

TEST_F(DbTest, DbfreadReadsTablesAndMemosWeWrite) {
  ASSERT_TRUE(Table::create(at("ours.dbf"), people()));
  const QString longMemo = QString("Grüße, “Ann” – 50 € ").repeated(100);
  {
    Table t;
    ASSERT_TRUE(t.open(at("ours.dbf"), true));
    ASSERT_TRUE(t.append());
    t.put("NAME", QString("Ännchen"));
    t.put("QTY", -1.25);
    t.put("COUNT", 7);
    t.put("OK", true);
    t.put("WHEN", QDate(1999, 12, 31));
    t.put("NOTE", longMemo);
    ASSERT_TRUE(t.append());
    t.put("NAME", QString("Gone"));
    t.put("NOTE", QString("deleted"));
    t.deleteRecord();
    ASSERT_TRUE(t.append());
    t.put("NAME", QString("Short"));
    t.put("NOTE", QString("first"));
    ASSERT_TRUE(t.commit());
    t.put("NOTE", QString("a longer text that replaces the first one"));  // rewritten memo
    ASSERT_TRUE(t.commit());
  }
  const char* script = R"(
import sys, json, dbfread
t = dbfread.DBF(sys.argv[1], encoding='cp1252', char_decode_errors='strict')
rows = [{k: (None if v is None else (v.isoformat() if hasattr(v, 'isoformat') else v)) for k, v in r.items()} for r in t]
print(json.dumps(rows, default=str))
)";
  const auto r = python(script, {at("ours.dbf")});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QJsonArray rows = QJsonDocument::fromJson(r.out).array();
  ASSERT_EQ(rows.size(), 2);  // the deleted record is skipped
  const QJsonObject a = rows[0].toObject(), b = rows[1].toObject();
  EXPECT_EQ(a["NAME"].toString(), "Ännchen");
  EXPECT_DOUBLE_EQ(a["QTY"].toDouble(), -1.25);
  EXPECT_EQ(a["COUNT"].toInt(), 7);
  EXPECT_EQ(a["OK"].toBool(), true);
  EXPECT_EQ(a["WHEN"].toString(), "1999-12-31");
  EXPECT_EQ(a["NOTE"].toString(), longMemo);
  EXPECT_EQ(b["NAME"].toString(), "Short");
  EXPECT_EQ(b["NOTE"].toString(), "a longer text that replaces the first one");
  EXPECT_TRUE(b["WHEN"].isNull());
}

TEST_F(DbTest, TablesWithMemosWrittenByPythonDbfOpenHere) {
  const char* script = R"(
import sys, datetime, dbf
t = dbf.Table(sys.argv[1], 'NAME C(12); NOTE M; QTY N(6,2); OK L; WHEN D', dbf_type='db3', codepage='cp1252')
t.open(dbf.READ_WRITE)
t.append(('Zoë', 'Mémo € ' * 200, 12.5, True, datetime.date(2024, 1, 2)))
t.append(('Bob', '', -3, False, None))
t.append(('Del', 'x', 1, False, None))
dbf.delete(t[2])
t.close()
)";
  const auto r = python(script, {at("theirs.dbf")});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  Table t;
  ASSERT_TRUE(t.open(at("THEIRS.DBF"), true, true)) << t.error().toStdString();
  EXPECT_EQ(t.recCount(), 3);
  const db::Structure expected{{"NAME", 'C', 12, 0}, {"NOTE", 'M', 10, 0}, {"QTY", 'N', 6, 2},
                               {"OK", 'L', 1, 0},    {"WHEN", 'D', 8, 0}};
  EXPECT_EQ(t.structure(), expected);
  EXPECT_EQ(t.text("NAME"), "Zoë");
  EXPECT_EQ(t.get("NOTE").toString(), QString("Mémo € ").repeated(200));
  EXPECT_DOUBLE_EQ(t.number("QTY"), 12.5);
  EXPECT_TRUE(t.logical("OK"));
  EXPECT_EQ(t.date("WHEN"), QDate(2024, 1, 2));
  t.skip();
  EXPECT_EQ(t.text("NAME"), "Bob");
  EXPECT_EQ(t.get("NOTE").toString(), "");
  EXPECT_DOUBLE_EQ(t.number("QTY"), -3);
  EXPECT_TRUE(t.date("WHEN").isNull());
  t.skip();
  EXPECT_TRUE(t.deleted());
  gui::runTime().hideDeleted = true;
  t.goBottom();
  EXPECT_EQ(t.text("NAME"), "Bob");
  EXPECT_TRUE(t.error().isEmpty());
}

TEST_F(DbTest, IndexDumpWalksOurIndexesInKeyOrder) {
  ASSERT_TRUE(Table::create(at("stamps.dbf"), {{"LODE", 'C', 40, 0}, {"FOID", 'C', 4, 0}, {"DSTAMP", 'C', 8, 0},
                                               {"TSTAMP", 'C', 8, 0}}));
  Table t;
  ASSERT_TRUE(t.open(at("stamps.dbf"), false));
  QRandomGenerator rng(7);
  std::vector<std::pair<QString, int>> expected;
  const int n = 2500;  // deep enough for three levels of pages
  for (int i = 1; i <= n; ++i) {
    const QDate d = QDate(2000, 1, 1).addDays(rng.bounded(9000));
    const QString time = QString("%1:%2:%3").arg(rng.bounded(24), 2, 10, QChar('0')).arg(rng.bounded(60), 2, 10, QChar('0')).arg(rng.bounded(60), 2, 10, QChar('0'));
    ASSERT_TRUE(t.append());
    t.put("LODE", QString("L%1").arg(i % 300));
    t.put("FOID", QString("BK0%1").arg(i % 7));
    t.put("DSTAMP", d.toString("yyyyMMdd"));
    t.put("TSTAMP", time);
    expected.push_back({d.toString("yyyyMMdd") + time, i});
  }
  std::stable_sort(expected.begin(), expected.end(), [](auto& a, auto& b) { return a.first < b.first; });
  ASSERT_TRUE(t.createIndex(at("dt.ntx"), "DSTAMP+TSTAMP"));
  ASSERT_TRUE(t.createIndex(at("lname.ntx"), "LODE+FOID", true));
  t.close();

  // index_dump lists the tags of a file given no tag; an NTX holds one, whatever it is called.
  auto dump = [&](const QString& file) {
    const auto r = testutil::run("/usr/bin/perl", {"/usr/bin/index_dump", "--type", "char", file, "KEY"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    return QString::fromLatin1(r.out).split('\n', Qt::SkipEmptyParts);
  };
  const QStringList lines = dump(at("dt.ntx"));
  ASSERT_EQ(lines.size(), n);
  for (int i = 0; i < n; ++i)
    ASSERT_EQ(lines[i], QString("%1 %2").arg(expected[i].first).arg(expected[i].second)) << i;

  const QStringList unique = dump(at("lname.ntx"));
  ASSERT_EQ(unique.size(), 2100);  // 300 names on 7 forms
  for (int i = 1; i < unique.size(); ++i) EXPECT_LT(unique[i - 1], unique[i]);
  // Each key is held by the first record that has it.
  EXPECT_TRUE(unique.contains(QString("L1").leftJustified(40) + "BK01 1"));
  EXPECT_TRUE(unique.contains(QString("L0").leftJustified(40) + "BK00 2100"));
}
