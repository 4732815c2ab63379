/*
 * Builds the left-margin-guide dialog from dialog-unit positions and reads its answer. OK parses
 * the leading number of the edit's text into NMSET and ends the dialog with 1. Cancel ends it with
 * 0 and leaves NMSET as it was.
 */
#include "canvas/marginset.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include "gui/dialogunits.h"
#include "canvas/editdialogs.h"

namespace canvas {

MARGINSET::MARGINSET(QWidget* owner) : gui::DIALOGWINDOW(owner) {
  const gui::DialogUnits du;
  frameEditDialog(this, du, 234, 53, QStringLiteral("Set left margin guide"));
  SINGLELINEEDIT1 = new QLineEdit(this);
  SINGLELINEEDIT1->setObjectName(QStringLiteral("SINGLELINEEDIT1"));
  du.place(SINGLELINEEDIT1, 169, 11, 37, 12);
  FIXEDTEXT1 = new QLabel(QStringLiteral("Enter distance from left edge to place a line guide:"), this);
  du.place(FIXEDTEXT1, 8, 13, 161, 12);
  FIXEDTEXT2 = new QLabel(QStringLiteral("inches"), this);
  du.place(FIXEDTEXT2, 208, 13, 23, 11);
  PUSHBUTTON1 = editDialogButton(this, "PUSHBUTTON1", QStringLiteral("&OK"));
  du.place(PUSHBUTTON1, 37, 34, 53, 12);
  PUSHBUTTON2 = editDialogButton(this, "PUSHBUTTON2", QStringLiteral("&Cancel"));
  du.place(PUSHBUTTON2, 137, 34, 53, 12);
  connect(PUSHBUTTON1, &QPushButton::clicked, this, [this] {
    NMSET = leadingNumber(SINGLELINEEDIT1->text());
    done(1);
  });
  connect(PUSHBUTTON2, &QPushButton::clicked, this, [this] { done(0); });
}

double MARGINSET::leadingNumber(const QString& text) {
  // An optional sign, then digits with an optional fraction, or a bare fraction: "  2.5in" gives
  // 2.5, ".75" gives 0.75, "-3" gives -3, and "abc" or "" give 0.
  static const QRegularExpression re(QStringLiteral("^\\s*([-+]?(\\d+\\.?\\d*|\\.\\d+))"));
  const auto m = re.match(text);
  return m.hasMatch() ? m.captured(1).toDouble() : 0.0;
}

}  // namespace canvas
