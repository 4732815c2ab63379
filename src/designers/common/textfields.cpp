#include "designers/common/textfields.h"

#include "canvas/editdialogs.h"
#include "canvas/fonts.h"
#include "canvas/textobjects.h"
#include "designers/common/designer.h"
#include "gui/ask.h"
#include "layouts/fontspec.h"

namespace designers {

namespace {

constexpr int kFieldSize = 52;  // a new field's 50 pixels and its frame

QString number5(int v) { return QStringLiteral("%1").arg(v, 5, 10, QLatin1Char('0')); }

}  // namespace

QPoint fieldPlace(const DESIGNER& d) {
  const int m = d.NMARGIN, s = kFieldSize + m;
  return d.newObjectPlace({{s, s}, {s, s}, {2 + m, m}, {m, m}});
}

namespace {

// The selected rotatable field and its slot; slot 0 when there is none.
canvas::DECONTROL* selectedField(DESIGNER& d, int* slot) {
  auto* field = qobject_cast<canvas::DECONTROL*>(d.OSELEDIT.data());
  *slot = field ? d.GETLAYOUTBYOBJECT_(field) : 0;
  return field;
}

void NUMFONT(DESIGNER& d) {
  // A rotatable text or a ticket number field.
  auto* field = qobject_cast<canvas::TurnedTextControl*>(d.OSELEDIT.data());
  if (!field) return;
  const int n = d.GETLAYOUTBYOBJECT_(field);
  const bool before = d.DOC.LCHANGE;
  d.DOC.LCHANGE = true;  // even a cancelled font dialog counts as a change
  if (n == 0) {
    d.DOC.LCHANGE = before;
    return;
  }
  layouts::Descriptor& desc = d.DOC.ALAYOUT[n].descriptor;
  const layouts::FontSpec chosen = canvas::FONTSELECT(desc.font(), &d);
  field->SETFONT(chosen, QString(QLatin1Char(desc.at(73))));
  d.DOC.EDIT(n, layouts::Edit::NumFont, chosen);
  field->update();
  d.canvasWidget()->update(field->geometry());
}

void align(DESIGNER& d, char letter) {
  QWidget* selected = d.OSELEDIT.data();
  // A rotatable text or a kind's own turned field.
  auto* turned = qobject_cast<canvas::TurnedTextControl*>(selected);
  if (!turned) return;
  const int n = d.GETLAYOUTBYOBJECT_(selected);
  if (n == 0) return;
  d.DOC.EDIT(n, letter == 'L'   ? layouts::Edit::NumberLeft
                : letter == 'C' ? layouts::Edit::NumberCenter
                                : layouts::Edit::NumberRight);
  turned->CALIGN = QString(QLatin1Char(letter));
  selected->update();
  d.canvasWidget()->update(selected->geometry());
}

}  // namespace

bool ADDDESCFIELD(DESIGNER& d, const QString& code) {
  const QPoint at = d.newFieldPlace();
  const QByteArray head = QByteArray("10-1370000Arial") + QByteArray(27, ' ') + "000000000";
  const QString tail = number5(at.x()) + number5(at.y()) + QStringLiteral("0005000050") + code + QStringLiteral("00000D");
  return d.ADDOBJECT(layouts::Descriptor(head + tail.toLatin1()), QStringLiteral("TEXT")) != nullptr;
}

void DESCEDIT(DESIGNER& d) {
  int n = 0;
  canvas::DECONTROL* field = selectedField(d, &n);
  if (!field || n == 0) return;
  canvas::EDITDESC1 dialog(&d, field->CTEXT);
  dialog.setWindowTitle(QStringLiteral("Edit a rotatable text field"));
  gui::asker().dialog(dialog);
  field->CTEXT = dialog.CTEXT;
  d.DOC.SETTEXT(n, dialog.CTEXT);
  field->update();
  d.canvasWidget()->update(field->geometry());
}

bool isTextFieldCommand(const QString& name) {
  static const QStringList names = {"ADDDESC270", "ADDDESC90",    "DESCEDIT",   "NUMFONT",
                                    "NUMBERLEFT", "NUMBERCENTER", "NUMBERRIGHT"};
  return names.contains(name.toUpper());
}

bool performTextField(DESIGNER& d, const QString& name) {
  const QString n = name.toUpper();
  if (n == QLatin1String("ADDDESC270")) ADDDESCFIELD(d, QStringLiteral("CRD"));
  else if (n == QLatin1String("ADDDESC90")) ADDDESCFIELD(d, QStringLiteral("CLD"));
  else if (n == QLatin1String("DESCEDIT")) DESCEDIT(d);
  else if (n == QLatin1String("NUMFONT")) NUMFONT(d);
  else if (n == QLatin1String("NUMBERLEFT")) align(d, 'L');
  else if (n == QLatin1String("NUMBERCENTER")) align(d, 'C');
  else if (n == QLatin1String("NUMBERRIGHT")) align(d, 'R');
  else return false;
  return true;
}

}  // namespace designers
