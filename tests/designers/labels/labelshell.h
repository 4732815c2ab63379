#pragma once
// A shell with the address label designer registered, over a forms table of label forms
// whose canvases and sheets the tests know.

#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include "support/kindshell.h"

#include "canvas/contextmenu.h"
#include "designers/common/canvasmouse.h"
#include "designers/labels/labels.h"
#include "layoutdialogs/savelayout.h"
#include "layoutdialogs/selectlayout.h"
#include "layouts/formats.h"
#include "shell/shellmenu.h"
#include "support/formstable.h"

struct LabelForm {
  const char* FOID;
  const char* FODE;
  int NSUB;
  double FHIG = 11;
};

// LA01 the installed sheet: thirty 2.625 x 1 in labels on a 336 x 128 canvas; LA02 the
// same labels on a form that does not say how many a sheet holds; LA03 one that says 31.
inline const std::vector<LabelForm>& labelForms() {
  static const std::vector<LabelForm> forms = {
      {"LA01", "Address labels 2.625 x 1 in", 30},
      {"LA02", "Labels uncounted", 0},
      {"LA03", "Labels overfull", 31},
  };
  return forms;
}

inline bool writeLabelForms(const QString& path) {
  std::vector<formstable::Form> rows;
  for (const LabelForm& f : labelForms())
    rows.push_back({.FOID = f.FOID, .FODE = f.FODE, .FORI = "P", .FSID = "S", .FHIG = f.FHIG, .FWID = 8.5,
                    .SUBH = 1.0, .SUBW = 2.625, .NSUB = f.NSUB, .SCAL = 2.34, .XDEV = 0, .YDEV = 0, .SDEV = 0,
                    .SHIG = 128, .SWID = 336, .copies = {{0.188, 0.5}}});
  return formstable::write(path, rows);
}

class LabelShell : public KindShell {
 protected:
  static constexpr int kLabelsItem = 27634;

  void SetUp() override {
    useKind("LABELS", designers::registerLabels);
    startShell(writeLabelForms, QSize(1200, 900));
  }

  // A new layout on form `form`, opened through the Selection menu's item.
  designers::LABELS* openNew(const QString& form = QStringLiteral("LA01")) {
    choose("PUSHBUTTON5", {}, form);
    shell->MENU()->item(kLabelsItem)->trigger();
    return newest();
  }
  designers::LABELS* newest() const { return newestOf<designers::LABELS>(); }
  // The canvas menu a right press at canvas point `p` (y up) opens in Select Mode.
  static canvas::ContextMenu* canvasMenuAt(designers::LABELS* d, QPoint p) {
    QTest::mousePress(d->canvasWidget(), Qt::LeftButton, {}, d->frame().toWidget(p));
    QTest::mouseRelease(d->canvasWidget(), Qt::LeftButton, {}, d->frame().toWidget(p));
    QTest::mousePress(d->canvasWidget(), Qt::RightButton, {}, d->frame().toWidget(p));
    return d->mouseEditing()->menu();
  }
  static QString rtf(const char* word) {
    return QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 %1\\par}").arg(QLatin1String(word));
  }
};
