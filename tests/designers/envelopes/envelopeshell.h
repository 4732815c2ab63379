#pragma once
// A shell with the envelope designer registered, over a forms table of envelope forms
// whose canvases, sheets and copy positions the tests know.

#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>

#include "support/kindshell.h"

#include "designers/envelopes/envelopes.h"
#include "layoutdialogs/savelayout.h"
#include "layoutdialogs/selectlayout.h"
#include "layouts/formats.h"
#include "shell/shellmenu.h"
#include "support/formstable.h"

struct EnvelopeForm {
  const char* FOID;
  const char* FODE;
  const char* FORI;
  double FWID, FHIG;  // the sheet
  double SUBW, SUBH;  // one envelope
  double X1, Y1;
  int NSUB;
  int XDEV = 0, SDEV = 0;
};

// EN01 a #10 envelope fed on its own (landscape, the sheet is the envelope); EN02 the same
// envelope placed on a letter sheet, one inch in and half an inch up, with a kept
// adjustment of 3 steps right and 20 % smaller; EN03 a form whose copies-per-sheet entry
// is out of range.
inline const std::vector<EnvelopeForm>& envelopeForms() {
  static const std::vector<EnvelopeForm> forms = {
      {"EN01", "  Envelope #10  ", "L", 9.5, 4.125, 9.5, 4.125, 0.25, 0.25, 1},
      {"EN02", "Envelope on letter", "P", 8.5, 11.0, 9.5, 4.125, 1.0, 0.5, 1, 3, -20},
      {"EN03", "Envelope eleven", "P", 8.5, 11.0, 9.5, 4.125, 1.0, 0.5, 11},
  };
  return forms;
}

inline bool writeEnvelopeForms(const QString& path) {
  std::vector<formstable::Form> rows;
  for (const EnvelopeForm& f : envelopeForms())
    rows.push_back({.FOID = f.FOID, .FODE = f.FODE, .FORI = f.FORI, .FSID = "S", .FHIG = f.FHIG, .FWID = f.FWID,
                    .SUBH = f.SUBH, .SUBW = f.SUBW, .NSUB = f.NSUB, .SCAL = 1, .XDEV = f.XDEV, .YDEV = 0,
                    .SDEV = f.SDEV, .SHIG = 413, .SWID = 950, .copies = {{f.X1, f.Y1}}});
  return formstable::write(path, rows);
}

class EnvelopeShell : public KindShell {
 protected:
  static constexpr int kEnvelopesItem = 27630;

  void SetUp() override {
    useKind("ENVELOPES", designers::registerEnvelopes);
    startShell(writeEnvelopeForms, QSize(1400, 1000));
  }

  QAction* menuItem() const { return shell->MENU()->item(kEnvelopesItem); }

  // A new layout on form `form`, opened through the Selection menu.
  designers::ENVELOPES* openNew(const QString& form = QStringLiteral("EN01")) {
    choose("PUSHBUTTON5", {}, form);
    menuItem()->trigger();
    return newest();
  }
  designers::ENVELOPES* newest() const { return newestOf<designers::ENVELOPES>(); }
  // Closes `d`'s window and cancels the layout selection that opens again.
  void closeAndCancel(designers::ENVELOPES* d) {
    choose("PUSHBUTTON4");
    closeUnsaved(d);
  }
};
