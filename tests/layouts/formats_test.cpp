#include <QDir>
#include <QFile>
#include <QRectF>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "db/table.h"
#include "files/datafolder.h"
#include "gui/ask.h"
#include "layouts/formats.h"
#include "support/formstable.h"
#include "support/testutil.h"
#include "support/testpaths.h"

using namespace layouts;

namespace {

// The build's installed data folder.
QString installedTable() { return testpaths::build("/data/formats.dbf"); }

// Every form id that the program names somewhere.
const QStringList kNamedForms{"BK01", "CA01", "CA02", "PO01", "PO02", "EN01", "LA01", "HA01", "HA02", "HA03",
                              "HA04", "BC01", "BI01", "T001", "T101", "T102", "T103", "T301", "T302", "T501",
                              "T502", "T601", "T602", "T603", "T604", "T661", "T662", "T808", "T881", "TC01"};

struct Row {
  QString FOID;
  double FHIG, FWID, SUBH, SUBW, NSUB, XDEV = 0, YDEV = 0, SDEV = 0, SHIG = 0, SWID = 0;
  std::vector<std::pair<double, double>> copies;
};

// Writes a forms table with `rows` through the engine, in the server's structure.
bool writeForms(const QString& path, const std::vector<Row>& rows, const QString& fode = QStringLiteral("Form")) {
  std::vector<formstable::Form> forms;
  for (const Row& r : rows)
    forms.push_back({.FOID = r.FOID, .FODE = fode + " " + r.FOID, .FORI = "P", .FSID = "S", .FHIG = r.FHIG,
                     .FWID = r.FWID, .SUBH = r.SUBH, .SUBW = r.SUBW, .NSUB = r.NSUB, .SCAL = 1.8, .XDEV = r.XDEV,
                     .YDEV = r.YDEV, .SDEV = r.SDEV, .SHIG = r.SHIG, .SWID = r.SWID, .copies = r.copies});
  return formstable::write(path, forms);
}

class FormsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    files::setDataFolder(dir.path());
    db::setHideDeleted(true);
    ASSERT_TRUE(writeForms(dir.filePath("Formats.dbf"),
                           {{"BK01", 8.5, 11, 8.5, 2.2, 5, 0, 0, 0, 768, 163, {{0, 0}, {2.2, 0}}},
                            {"CA01", 11, 8.5, 3.5, 2.125, 9, 1, -2, 3, 448, 272, {{1, 1}}},
                            {"T1", 11, 8.5, 3, 7, 3, 0, 0, 0, 288, 672, {{0.75, 0.75}}},
                            {"CA02", 11, 8.5, 2, 3.5, 10, 0, 0, 0, 320, 560, {{0.75, 0.5}}},
                            {"CA01", 11, 8.5, 1, 1, 1, 7, 7, 7, 11, 22, {{0, 0}}}}));
  }
  QTemporaryDir dir;
  gui::ScriptedAsker asker;  // the run time's error report is answered "go on"
};

}  // namespace

// ---- the installed table -------------------------------------------------------------

TEST(InstalledForms, IndependentReaderSeesTheStructureAndEveryNamedForm) {
  const char* script =
      "import sys, dbfread\n"
      "t = dbfread.DBF(sys.argv[1], load=True)\n"
      "for f in t.fields: print('F', f.name, f.type, f.length, f.decimal_count)\n"
      "for r in t.records: print('R', r['FOID'])\n"
      "for r in t.records: [print('BLANK', r['FOID'], k) for k, v in r.items() if v is None]\n";
  ASSERT_TRUE(QFileInfo(installedTable()).isFile()) << installedTable().toStdString();
  const auto r = testutil::run(testutil::debianPython(), {"-c", script, installedTable()});
  ASSERT_EQ(r.exitCode, 0) << r.err.constData();
  QStringList expected;
  for (const db::FieldInfo& f : FORMATS::STRUCTURE())
    expected << QStringLiteral("F %1 %2 %3 %4").arg(f.name).arg(QChar(f.type)).arg(f.width).arg(f.decimals);
  QStringList fields, ids, blanks;
  for (const QString& line : QString::fromLatin1(r.out).split('\n', Qt::SkipEmptyParts)) {
    if (line.startsWith("F ")) fields << line;
    else if (line.startsWith("R ")) ids << line.mid(2).trimmed();
    else if (line.startsWith("BLANK ")) blanks << line;
  }
  // Every number is written, so other readers see 0 where a form has nothing.
  EXPECT_TRUE(blanks.isEmpty()) << blanks.join("; ").toStdString();
  EXPECT_EQ(fields.size(), 35);
  EXPECT_EQ(fields, expected);
  for (const QString& id : kNamedForms) EXPECT_TRUE(ids.contains(id)) << id.toStdString();
  EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()).size(), ids.size()) << "a form id is there twice";
}

TEST(InstalledForms, ShippedPreferencesHoldTheDefaults) {
  const QString shipped = QFileInfo(installedTable()).path() + QStringLiteral("/syssetnu.dbf");
  const char* script =
      "import sys, dbfread\n"
      "t = dbfread.DBF(sys.argv[1], load=True)\n"
      "print(','.join(f.name + ':' + f.type + str(f.length) for f in t.fields))\n"
      "for r in t.records: print('|'.join(repr(v) for v in r.values()))\n";
  const auto r = testutil::run(testutil::debianPython(), {"-c", script, shipped});
  ASSERT_EQ(r.exitCode, 0) << r.err.constData();
  EXPECT_EQ(r.out.toStdString(),
            "LPMFEDGE:L1,LRITEDGE:L1,LPSETSIZ:L1,NETPATH:C80,LPJSPOOL:L1\n"
            "True|True|False|''|False\n");
}

namespace {
// The size each printer draws one copy at: the bookmark and envelope printers take half
// an inch off the right and the top of the slot, the others fill it.
QSizeF printedCopy(const QString& id, double subw, double subh) {
  if (id.startsWith("BK") || id.startsWith("EN")) return {subw - 0.5, subh - 0.5};
  return {subw, subh};
}
}  // namespace

TEST(InstalledForms, EveryFormsCopiesLieOnItsSheetApartAndItsCanvasKeepsTheirShape) {
  gui::ScriptedAsker asker;
  FORMATS f(installedTable(), std::optional<bool>(true), std::optional<bool>(true));
  ASSERT_TRUE(f.USED()) << (asker.asked.empty() ? std::string() : asker.asked[0].text.toStdString());
  int forms = 0;
  QSet<QString> kinds;
  for (f.GOTOP(); !f.EOF_(); f.SKIP()) {
    ++forms;
    const QString id = f.FOID().trimmed();
    SCOPED_TRACE(id.toStdString());
    kinds << id.left(2);
    const double nsub = f.NSUB();
    // The label printers lay up to thirty on their own grid; every other printer takes 1 to 10.
    EXPECT_GE(nsub, 1);
    EXPECT_LE(nsub, id.startsWith("LA") ? 30 : 10);
    EXPECT_GT(f.FODE().trimmed().size(), 0);

    const QRectF sheet(0, 0, f.FWID(), f.FHIG());
    std::vector<QRectF> copies;
    const int n = std::min(10, static_cast<int>(nsub));
    for (int i = 1; i <= n; ++i) copies.emplace_back(f.XUP(i), f.YUP(i), f.SUBW(), f.SUBH());
    // The sixteen-ticket form prints its eight positions a second time 8.5 inches higher.
    if (id == "T808")
      for (int i = 1; i <= 8; ++i) copies.emplace_back(f.XUP(i), f.YUP(i) + 8.5, f.SUBW(), f.SUBH());
    const double eps = 1e-6;
    for (size_t i = 0; i < copies.size(); ++i) {
      EXPECT_TRUE(sheet.adjusted(-eps, -eps, eps, eps).contains(copies[i])) << "copy " << i + 1;
      for (size_t j = i + 1; j < copies.size(); ++j)
        EXPECT_FALSE(copies[i].adjusted(eps, eps, -eps, -eps).intersects(copies[j])) << i + 1 << " and " << j + 1;
    }

    const QSizeF copy = printedCopy(id, f.SUBW(), f.SUBH());
    ASSERT_GT(f.SHIG(), 0);
    const double canvasRatio = f.SWID() / f.SHIG();
    const double copyRatio = copy.width() / copy.height();
    EXPECT_NEAR(canvasRatio / copyRatio, 1.0, 0.02) << f.SWID() << " x " << f.SHIG();
  }
  EXPECT_EQ(forms, kNamedForms.size());
  for (const char* kind : {"BK", "CA", "PO", "EN", "LA", "HA", "BC", "BI", "T8", "T0", "TC"})
    EXPECT_TRUE(kinds.contains(kind)) << kind;
}

TEST(InstalledForms, GeometryAgreesWithWhatTheDesignersPlace) {
  gui::ScriptedAsker asker;
  files::setDataFolder(QFileInfo(installedTable()).path());
  auto form = [](const char* id) {
    auto r = READFORM(id);
    EXPECT_TRUE(r.has_value()) << id;
    return r.value_or(FormRecord{});
  };
  // The label sheet: 30 labels of 2.625 x 1, 3 across 2.75 apart and 10 down 1 apart,
  // 0.1875 in from the left and 0.5 in from the top.
  const FormRecord la = form("LA01");
  EXPECT_EQ(la.NSUB, 30);
  EXPECT_DOUBLE_EQ(la.SUBW, 2.625);
  EXPECT_DOUBLE_EQ(la.SUBH, 1);
  EXPECT_NEAR(la.XUP[0], 0.1875, 0.00051);  // as near as three decimals keep it
  EXPECT_DOUBLE_EQ(la.XUP[1] - la.XUP[0], 2.75);
  EXPECT_DOUBLE_EQ(la.XUP[2] - la.XUP[1], 2.75);
  EXPECT_DOUBLE_EQ(la.YUP[3] - la.YUP[0], 1);
  EXPECT_DOUBLE_EQ(la.FHIG - (la.YUP[0] + 10 * la.SUBH), 0.5);
  // Business cards: 10 of 3.5 x 2, 0.75 in from the left and 0.5 in from the top.
  const FormRecord bc = form("BC01");
  EXPECT_EQ(bc.NSUB, 10);
  EXPECT_DOUBLE_EQ(bc.XUP[0], 0.75);
  double top = 0;
  for (int i = 0; i < 10; ++i) top = std::max(top, bc.YUP[i] + bc.SUBH);
  EXPECT_DOUBLE_EQ(bc.FHIG - top, 0.5);
  // The raffle ticket's stub line sits at 1.875 / 5.5 of the canvas width.
  const FormRecord t881 = form("T881");
  EXPECT_DOUBLE_EQ(t881.SUBW, 5.5);
  EXPECT_EQ(t881.NSUB, 8);
  EXPECT_EQ(t881.FORI.trimmed(), "L");
  // The page numberer paints a grid of whole inches: 72 pixels to the inch of a letter page.
  const FormRecord t001 = form("T001");
  EXPECT_EQ(t001.SWID, 612);
  EXPECT_EQ(t001.SHIG, 792);
  // Canvases that must hold an object of a fixed size: the calendar (266 x 315), the
  // bingo card (277 x 332) and the address block (300 x 100, kept 6 pixels in).
  struct Room {
    const char* id;
    int w, h;
  } rooms[] = {{"CA01", 266, 315}, {"CA02", 266, 315}, {"BI01", 277, 332}, {"LA01", 306, 106},
               {"PO01", 306, 106}, {"PO02", 306, 106}, {"EN01", 306, 106}};
  for (const Room& r : rooms) {
    const FormRecord f = form(r.id);
    EXPECT_GE(f.SWID, r.w) << r.id;
    EXPECT_GE(f.SHIG, r.h) << r.id;
  }
  // The two-up door hangers are two one-up hangers side by side.
  EXPECT_DOUBLE_EQ(form("HA02").SUBW, 2 * form("HA01").SUBW);
  EXPECT_DOUBLE_EQ(form("HA04").SUBW, 2 * form("HA03").SUBW);
  EXPECT_DOUBLE_EQ(form("HA02").SUBH, form("HA01").SUBH);
  EXPECT_DOUBLE_EQ(form("HA04").SUBH, form("HA03").SUBH);
}

// ---- the server ----------------------------------------------------------------------

TEST_F(FormsFixture, FieldDescriptionsFollowTheTableInOrderWithTheirLabels) {
  FORMATS f;
  ASSERT_TRUE(f.USED());
  const auto desc = f.FIELDDESC();
  const auto structure = FORMATS::STRUCTURE();
  ASSERT_EQ(desc.size(), 35u);
  for (size_t i = 0; i < desc.size(); ++i) {
    EXPECT_EQ(desc[i].name, structure[i].name);
    EXPECT_EQ(desc[i].spec->NAME(), structure[i].name);
    EXPECT_EQ(desc[i].spec->VALTYPE(), structure[i].type);
    EXPECT_EQ(desc[i].spec->LENGTH(), structure[i].width);
    EXPECT_EQ(desc[i].spec->DECIMALS(), structure[i].decimals);
    EXPECT_TRUE(desc[i].spec->DESCRIPTION().isEmpty());
  }
  EXPECT_EQ(desc[0].spec->CAPTION(), "Foid");
  EXPECT_EQ(desc[0].spec->HELPCONTEXT(), "Formats_FOID");
  EXPECT_EQ(desc[31].spec->CAPTION(), "X10up");
  EXPECT_EQ(desc[31].spec->HELPCONTEXT(), "Formats_X10UP");
  EXPECT_TRUE(f.INDEXLIST().isEmpty());
  // Opened on the first record.
  EXPECT_EQ(f.FOID(), "BK01");
}

TEST_F(FormsFixture, FindsByTrimmedIdFromTheTopAndTheFirstOfTwins) {
  FORMATS f;
  f.GOBOTTOM();
  ASSERT_TRUE(f.FINDFORM(" CA01 "));
  EXPECT_EQ(f.RECNO(), 2);  // the first of the two CA01 records, found again from the top
  EXPECT_EQ(f.SHIG(), 448);
  ASSERT_TRUE(f.FINDFORM("T1"));  // stored "T1  ", padded to four characters
  EXPECT_EQ(f.SWID(), 672);
  EXPECT_FALSE(f.FINDFORM("T10"));
  EXPECT_TRUE(f.EOF_());
  EXPECT_TRUE(f.FINDPREFIX("CA"));
  EXPECT_EQ(f.RECNO(), 2);
  EXPECT_FALSE(f.FINDFORM("ZZ99"));
}

TEST_F(FormsFixture, ReadsACanvasAFormAndTheFormsOfAKind) {
  EXPECT_EQ(CANVASSIZE("CA01"), QSize(272, 448));
  EXPECT_EQ(CANVASSIZE("BK01"), QSize(163, 768));
  EXPECT_FALSE(CANVASSIZE("PO01").has_value());

  const auto r = READFORM("CA01");
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(r->FOID, "CA01");
  EXPECT_EQ(r->FODE, QString("Form CA01").leftJustified(40, ' '));  // untrimmed, as stored
  EXPECT_EQ(r->FSID, "S");
  EXPECT_DOUBLE_EQ(r->SUBW, 2.125);
  EXPECT_EQ(r->NSUB, 9);
  EXPECT_EQ(r->XDEV, 1);
  EXPECT_EQ(r->YDEV, -2);
  EXPECT_EQ(r->SDEV, 3);
  EXPECT_DOUBLE_EQ(r->SCAL, 1.8);
  EXPECT_DOUBLE_EQ(r->XUP[0], 1);
  EXPECT_DOUBLE_EQ(r->XUP[1], 0);

  const auto ca = FORMSOFKIND("CA");
  ASSERT_EQ(ca.size(), 3u);
  EXPECT_EQ(ca[0].FOID, "CA01");
  EXPECT_EQ(ca[0].FODE, "Form CA01");
  EXPECT_EQ(ca[1].FOID, "CA02");
  EXPECT_EQ(ca[2].FOID, "CA01");
  EXPECT_EQ(FORMSOFKIND("T1").size(), 1u);
  EXPECT_TRUE(FORMSOFKIND("PO").empty());
}

TEST_F(FormsFixture, AdjustmentWriteBackChangesOnlyThoseThreeFieldsOfThatRecord) {
  const QString path = dir.filePath("Formats.dbf");
  const QByteArray before = testutil::readFile(path);
  UPDATEADJ("CA01", -12, 7, -15);
  const QByteArray after = testutil::readFile(path);
  ASSERT_EQ(after.size(), before.size());

  // Where XDEV, YDEV and SDEV of record 2 lie in the file.
  const int headerLength = static_cast<unsigned char>(before[8]) | static_cast<unsigned char>(before[9]) << 8;
  const int recordLength = static_cast<unsigned char>(before[10]) | static_cast<unsigned char>(before[11]) << 8;
  QMap<QString, int> offsetOf;
  int offset = 1;  // the deletion flag
  for (const db::FieldInfo& f : FORMATS::STRUCTURE()) {
    offsetOf[f.name] = offset;
    offset += f.width;
  }
  const int record2 = headerLength + recordLength;
  QSet<int> allowed;
  for (int i = 1; i <= 3; ++i) allowed << i;  // the header's date of last change
  for (const char* field : {"XDEV", "YDEV", "SDEV"})
    for (int i = 0; i < 4; ++i) allowed << record2 + offsetOf[field] + i;
  for (int i = 0; i < before.size(); ++i) {
    if (!allowed.contains(i)) { ASSERT_EQ(before[i], after[i]) << "byte " << i; }
  }
  EXPECT_EQ(after.mid(record2 + offsetOf["XDEV"], 4), " -12");
  EXPECT_EQ(after.mid(record2 + offsetOf["YDEV"], 4), "   7");
  EXPECT_EQ(after.mid(record2 + offsetOf["SDEV"], 4), " -15");

  // An unknown form writes nothing.
  UPDATEADJ("PO01", 1, 1, 1);
  EXPECT_EQ(testutil::readFile(path), after);
  EXPECT_TRUE(asker.asked.empty());
}

TEST_F(FormsFixture, MissingOrDamagedTableBehavesAsFormNotFound) {
  for (const char* damage : {"missing", "damaged"}) {
    SCOPED_TRACE(damage);
    QFile::remove(dir.filePath("Formats.dbf"));
    if (QByteArray(damage) == "damaged") {
      ASSERT_TRUE(testutil::writeFile(dir.filePath("Formats.dbf"), QByteArray("\x03garbage, not a table", 21)));
    }
    asker.asked.clear();
    EXPECT_FALSE(CANVASSIZE("BK01").has_value());
    EXPECT_FALSE(READFORM("BK01").has_value());
    EXPECT_TRUE(FORMSOFKIND("BK").empty());
    UPDATEADJ("BK01", 1, 2, 3);
    FORMATS f;
    EXPECT_FALSE(f.USED());
    EXPECT_FALSE(f.FINDFORM("BK01"));
    EXPECT_FALSE(f.FINDPREFIX("BK"));
    // Every opening was reported by the run time's error report and went on.
    ASSERT_EQ(asker.asked.size(), 5u);
    for (const auto& a : asker.asked) EXPECT_EQ(a.caption, "Table Open Error");
    // Nothing made a table in its place, nor wrote into the damaged file.
    if (QByteArray(damage) == "missing") EXPECT_FALSE(files::exists(dir.filePath("Formats.dbf")));
    else EXPECT_EQ(testutil::readFile(dir.filePath("Formats.dbf")), QByteArray("\x03garbage, not a table", 21));
  }
}

TEST_F(FormsFixture, FieldsAreBoundByNameWhateverTheirOrderInTheFile) {
  db::Structure reversed = FORMATS::STRUCTURE();
  std::reverse(reversed.begin(), reversed.end());
  const QString path = dir.filePath("Formats.dbf");
  ASSERT_TRUE(db::Table::create(path, reversed));
  {
    db::Table t;
    ASSERT_TRUE(t.open(path, false));
    ASSERT_TRUE(t.append() && t.put("FOID", "HA01") && t.put("SHIG", 1000) && t.put("SWID", 400) &&
                t.put("X2UP", 4.25));
    t.close();
  }
  FORMATS f;
  ASSERT_TRUE(f.FINDFORM("HA01"));
  EXPECT_EQ(f.SHIG(), 1000);
  EXPECT_EQ(f.SWID(), 400);
  EXPECT_DOUBLE_EQ(f.XUP(2), 4.25);
  EXPECT_EQ(CANVASSIZE("HA01"), QSize(400, 1000));
}

TEST_F(FormsFixture, AdjustmentOfARecordLockedElsewhereStaysUnsaved) {
  const QString path = dir.filePath("Formats.dbf");
  db::Table other;  // another workstation holding the form's record
  ASSERT_TRUE(other.open(path, /*shared=*/true));
  ASSERT_TRUE(other.goTo(2));
  ASSERT_TRUE(other.rlock());
  const QByteArray before = testutil::readFile(path);
  UPDATEADJ("CA01", 5, 5, 5);
  EXPECT_EQ(testutil::readFile(path), before);
  other.unlock();
  UPDATEADJ("CA01", 5, 6, 7);
  other.close();
  const auto r = READFORM("CA01");
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(r->XDEV, 5);
  EXPECT_EQ(r->YDEV, 6);
  EXPECT_EQ(r->SDEV, 7);
}
