#pragma once
// A shell with the bingo designer registered, in a data folder of its own: three bingo
// forms, the bingo sets "Standard" (numbers 1-75, headers B I N G O) and "Hall" (the same
// with an "H" before every text), and pictures in the image library.
//
// "BI01": one copy of 6.25 x 4.1667 inches, a 600 x 400 canvas.
// "BI02": one letter page, an 816 x 1056 canvas.
// "BI03": three copies of 8 x 3.5 inches on a letter page, a 768 x 336 canvas.

#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include "bingo/bingofixtures.h"
#include "canvas/contextmenu.h"
#include "designers/bingo/bcontrol.h"
#include "designers/bingo/bingo.h"
#include "support/kindshell.h"
#include "designers/common/canvasmouse.h"
#include "layoutdialogs/savelayout.h"
#include "layoutdialogs/selectlayout.h"
#include "layouts/formats.h"
#include "shell/shellmenu.h"
#include "support/formstable.h"

class BingoShell : public KindShell {
 protected:
  static constexpr int kBingoItem = 27625;

  void SetUp() override {
    useKind("BINGO", designers::registerBingo);
    startShell(bingoForms, QSize(1200, 1000));
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("assets")));
    picture("freespot.bmp", QColor(0, 200, 0));
    picture("star.bmp", QColor(220, 0, 0));
    picture("moon.jpg", QColor(0, 0, 220));
    std::vector<bingofix::ColumnRecord> sets;
    for (int c = 1; c <= 5; ++c) sets.push_back(bingofix::numbered(QStringLiteral("Standard"), c));
    for (int c = 1; c <= 5; ++c) sets.push_back(bingofix::numbered(QStringLiteral("Hall"), c, QStringLiteral("H")));
    bingofix::writeSets(dir.path(), sets);
  }

  void picture(const QString& name, const QColor& colour) {
    QImage img(30, 30, QImage::Format_RGB32);
    img.fill(colour);
    ASSERT_TRUE(img.save(dir.filePath(QStringLiteral("assets/") + name)));
  }

  struct FormRow {
    const char* id;
    const char* description;
    double subw, subh;
    int nsub;
    int swid, shig;
  };
  static bool bingoForms(const QString& path) {
    std::vector<formstable::Form> rows;
    for (const FormRow& f : {FormRow{"BI01", "Bingo one-up", 6.25, 400 / 96.0, 1, 600, 400},
                             FormRow{"BI02", "Bingo letter", 8.5, 11, 1, 816, 1056},
                             FormRow{"BI03", "Bingo three-up", 8, 3.5, 3, 768, 336}}) {
      formstable::Form r{.FOID = f.id, .FODE = f.description, .FORI = "P", .FSID = "S", .FHIG = 11, .FWID = 8.5,
                         .SUBH = f.subh, .SUBW = f.subw, .NSUB = f.nsub, .SCAL = 1, .XDEV = 0, .YDEV = 0,
                         .SDEV = 0, .SHIG = f.shig, .SWID = f.swid};
      for (int i = 0; i < 10; ++i) r.copies.emplace_back(0.25, copyY(i));
      rows.push_back(r);
    }
    return formstable::write(path, rows);
  }
  // Copy i's bottom edge on the three-up sheet, inches from the bottom.
  static double copyY(int i) { return 7.5 - 3.5 * i; }

  // Selection > "B&ingo Cards", then New or Open.
  designers::BINGO* openFromMenu(const QString& format, const char* button = "PUSHBUTTON5",
                                 const QString& layout = {}) {
    choose(button, layout, format);
    shell->MENU()->item(kBingoItem)->trigger();
    return newest();
  }
  designers::BINGO* newest() const { return newestOf<designers::BINGO>(); }
  void storeLayout(const QString& format, const QString& name, const QString& set,
                   const std::vector<std::pair<layouts::Descriptor, QString>>& objects) {
    ASSERT_TRUE(testtables::appendLayouts(dir.filePath("layout.dbf"),
                                          {{format, name, "20260101", "10:00:00", set, objects}}));
  }
  // A right press at canvas point `p` (y up); the menu it opened, or nullptr.
  static canvas::ContextMenu* rightPress(designers::BINGO* d, QPoint p) {
    QTest::mousePress(d->canvasWidget(), Qt::RightButton, {}, d->frame().toWidget(p));
    QTest::mouseRelease(d->canvasWidget(), Qt::RightButton, {}, d->frame().toWidget(p));
    return d->mouseEditing()->menu();
  }
  static void leftClick(designers::BINGO* d, QPoint p) {
    QTest::mousePress(d->canvasWidget(), Qt::LeftButton, {}, d->frame().toWidget(p));
    QTest::mouseRelease(d->canvasWidget(), Qt::LeftButton, {}, d->frame().toWidget(p));
  }
  static designers::BCONTROL* cardOf(designers::BINGO* d, int slot) {
    return qobject_cast<designers::BCONTROL*>(d->slotControl(slot));
  }
  // A field of the stored layout `name`; an empty variant when there is no such layout.
  QVariant storedField(const QString& name, const QString& field) {
    db::Table t;
    if (!t.open(dir.filePath("layout.dbf"), true, true)) return {};
    for (t.goTop(); !t.eof(); t.skip())
      if (t.get("LODE").toString().trimmed() == name) return t.get(field);
    return {};
  }
  QStringList storedNames() {
    QStringList names;
    db::Table t;
    if (!t.open(dir.filePath("layout.dbf"), true, true)) return names;
    for (t.goTop(); !t.eof(); t.skip()) names << t.get("LODE").toString().trimmed();
    return names;
  }
  static QString cardFont() { return QStringLiteral("!  7270000Times New Roman") + QString(26, QLatin1Char(' ')); }
};
