#pragma once
// A shell with the calendar designer registered, in a data folder of its own with an empty
// layouts table and two calendar forms: "CA01", ten copies of 2.125 x 3.5 inches on a
// landscape letter sheet, and "CA02", the same form without the edge band.

#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

#include "designers/calendars/calendarobject.h"
#include "designers/calendars/calendars.h"
#include "support/kindshell.h"
#include "layoutdialogs/savelayout.h"
#include "layoutdialogs/selectlayout.h"
#include "shell/shellmenu.h"
#include "support/formstable.h"

class CalendarShell : public KindShell {
 protected:
  static constexpr int kCalendarsItem = 27629;
  static constexpr int kCanvasWidth = 280;
  static constexpr int kCanvasHeight = 461;

  void SetUp() override {
    useKind("CALENDARS", designers::registerCalendars);
    startShell(calendarForms, QSize(1100, 900));
  }

  // Copy i (0-based) of CA01: five across, two rows; inches from the sheet's left and bottom.
  static QPointF copyPlace(int i) { return {0.5 + 2.125 * (i % 5), i < 5 ? 0.5 : 4.0}; }

  static bool calendarForms(const QString& path) {
    std::vector<formstable::Form> rows;
    for (const char* id : {"CA01", "CA02"}) {
      formstable::Form r{.FOID = id, .FODE = QStringLiteral("Wallet %1").arg(id), .FORI = "L", .FSID = "S",
                         .FHIG = 8.5, .FWID = 11, .SUBH = 3.5, .SUBW = 2.125, .NSUB = 10, .SCAL = 1.5, .XDEV = 0,
                         .YDEV = 0, .SDEV = 0, .SHIG = kCanvasHeight, .SWID = kCanvasWidth};
      for (int i = 0; i < 10; ++i) r.copies.emplace_back(copyPlace(i).x(), copyPlace(i).y());
      rows.push_back(r);
    }
    return formstable::write(path, rows);
  }

  // Selection > "&Wallet Calendars", then New or Open.
  designers::CALENDARS* openFromMenu(const char* button = "PUSHBUTTON5", const QString& layout = {},
                                     const QString& format = QStringLiteral("CA01")) {
    choose(button, layout, format);
    shell->MENU()->item(kCalendarsItem)->trigger();
    return newest();
  }
  // A layout `name` of form `format` opened by the open parameter.
  designers::CALENDARS* openLayout(const QString& format, const QString& name) {
    choose("PUSHBUTTON1", name);
    shell->openDesigner(QStringLiteral("CALENDARS"), format + QLatin1Char('0'));
    return newest();
  }
  designers::CALENDARS* newest() const { return newestOf<designers::CALENDARS>(); }
  // Stores layout `name` of `format` with `objects` (slot 1, 2, ...).
  void storeLayout(const QString& format, const QString& name,
                   const std::vector<std::pair<layouts::Descriptor, QString>>& objects) {
    ASSERT_TRUE(testtables::appendLayouts(dir.filePath("layout.dbf"), {{format, name, "20260101", "10:00:00", "", objects}}));
  }
  static layouts::Descriptor calendarAt(int x, int y, char kind, int month = 1, int year = 2030) {
    layouts::Descriptor d = layouts::Descriptor::newCalendar(x, y, year);
    d.setCalendarStart(month, year);
    d.set(80, kind);
    return d;
  }
  static calendar::CALENDAR1* calendarOf(designers::CALENDARS* d) {
    designers::CalendarObject* o = d->GETFIRSTCALENDAROBJECT_();
    return o ? o->calendar() : nullptr;
  }
  // The records of the layouts table, read by the table engine.
  struct Record {
    QString FOID, LODE;
    QStringList OB, OT;
  };
  std::vector<Record> records() {
    std::vector<Record> out;
    db::Table t;
    if (!t.open(dir.filePath("layout.dbf"), true)) return out;
    for (t.goTop(); !t.eof(); t.skip()) {
      Record r;
      r.FOID = t.get("FOID").toString().trimmed();
      r.LODE = t.get("LODE").toString().trimmed();
      for (int n = 1; n <= 42; ++n) {
        r.OB << t.get(QStringLiteral("OB%1").arg(n)).toString();
        r.OT << t.get(QStringLiteral("OT%1").arg(n)).toString();
      }
      out.push_back(r);
    }
    return out;
  }
};
