#pragma once
// A shell with the door hanger designer registered, over a forms table of door hanger
// forms whose canvases and copy positions the tests know.

#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>

#include "support/kindshell.h"

#include "designers/hangers/hangers.h"
#include "layoutdialogs/savelayout.h"
#include "layoutdialogs/selectlayout.h"
#include "layouts/formats.h"
#include "support/formstable.h"

struct HangerForm {
  const char* FOID;
  const char* FODE;
  int SWID, SHIG;
  double SUBW, SUBH;  // SUBW < 0: left blank
  int NSUB;
  const char* FORI = "P";
  double FWID = 8.5, FHIG = 11;
  double X1 = 1.0, X2 = 4.5, Y = 0.5;
};

// HA01 one hanger 4 x 10 in two to a sheet; HA02 and HA04 two-up designs on one copy a
// sheet (HA04 on the 802-pixel canvas); HA03 one 4.25 x 11 in hanger; HA05 without a copy
// width; HA06 4.25 x 8 in hangers two to a landscape sheet.
inline const std::vector<HangerForm>& hangerForms() {
  static const std::vector<HangerForm> forms = {
      {"HA01", "  Hanger 4 x 10  ", 400, 1000, 4.0, 10.0, 2},
      {"HA02", "Hangers two-up", 800, 1000, 8.0, 10.0, 1, "P", 8.5, 11, 0.25, 0, 0.5},
      {"HA03", "Hanger 4.25 x 11", 425, 1100, 4.25, 11.0, 2, "P", 8.5, 11, 0.25, 4.5, 0.25},
      {"HA04", "Hangers wide", 802, 1000, 8.0, 10.0, 1, "P", 8.5, 11, 0.25, 0, 0.5},
      {"HA05", "Hanger unmeasured", 400, 1000, -1, 10.0, 2},
      {"HA06", "Hanger landscape", 425, 800, 4.25, 8.0, 2, "L", 11, 8.5, 1.0, 5.5, 0.25},
  };
  return forms;
}

inline bool writeHangerForms(const QString& path) {
  std::vector<formstable::Form> rows;
  for (const HangerForm& f : hangerForms())
    rows.push_back({.FOID = f.FOID, .FODE = f.FODE, .FORI = f.FORI, .FSID = "S", .FHIG = f.FHIG, .FWID = f.FWID,
                    .SUBH = f.SUBH, .SUBW = f.SUBW >= 0 ? std::optional<double>(f.SUBW) : std::nullopt,
                    .NSUB = f.NSUB, .SCAL = 3, .XDEV = 0, .YDEV = 0, .SDEV = 0, .SHIG = f.SHIG, .SWID = f.SWID,
                    .copies = {{f.X1, f.Y}, {f.X2, f.Y}}});
  return formstable::write(path, rows);
}

class HangerShell : public KindShell {
 protected:
  static constexpr int kHangersItem = 27633;

  void SetUp() override {
    useKind("HANGERS", designers::registerHangers);
    startShell(writeHangerForms, QSize(1400, 1250));
  }

  // A new layout opened with `parameter`; a door hanger form in it ("HA040") is the form the
  // user picks in the selection, as from the menu.
  designers::HANGERS* openNew(const QString& parameter = QStringLiteral("HA010")) {
    choose("PUSHBUTTON5", {}, parameter.startsWith(QLatin1String("HA")) ? parameter.left(4) : QString());
    shell->openDesigner(QStringLiteral("HANGERS"), parameter);
    return newest();
  }
  designers::HANGERS* newest() const { return newestOf<designers::HANGERS>(); }
};
