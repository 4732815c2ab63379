#include "designers/common/textfields.h"

#include <cstring>

#include "canvas/editdesc1.h"
#include "canvas/fonts.h"
#include "canvas/turnedtextcontrol.h"
#include "designers/common/designer.h"
#include "gui/ask.h"
#include "layouts/fontspec.h"

namespace designers {

namespace {

constexpr int kFieldSize = 52;  // a new field's 50 pixels and its frame

QString number5(int v) { return QStringLiteral("%1").arg(v, 5, 10, QLatin1Char('0')); }

}  // namespace

QPoint fieldPlace(const Designer& d) {
  const int m = d.NMARGIN, s = kFieldSize + m;
  return d.newObjectPlace({{s, s}, {s, s}, {2 + m, m}, {m, m}});
}

namespace {

// The selected object's slot when it is shown and of one of `kinds`; 0 otherwise.
int selectedSlotOf(const Designer& d, const char* kinds) {
  const int n = d.OSELEDIT.shownSlot();
  return n && std::strchr(kinds, d.OSELEDIT.kind()) ? n : 0;
}

void NUMFONT(Designer& d) {
  // A rotatable text or a ticket number field. Even a cancelled font dialog gives back a
  // font for it, and so counts as a change.
  const int n = selectedSlotOf(d, "DN");
  if (n == 0) return;
  const layouts::FontSpec chosen = canvas::FONTSELECT(d.DOC.ALAYOUT[n].descriptor.font(), &d);
  d.DOC.EDIT(n, layouts::Edit::NumFont, chosen);
}

void align(Designer& d, char letter) {
  const int n = selectedSlotOf(d, "DN");
  if (n == 0) return;
  d.DOC.EDIT(n, letter == 'L'   ? layouts::Edit::NumberLeft
                : letter == 'C' ? layouts::Edit::NumberCenter
                                : layouts::Edit::NumberRight);
}

}  // namespace

bool ADDDESCFIELD(Designer& d, const QString& code) {
  const QPoint at = d.newFieldPlace();
  const QByteArray head = QByteArray("10-1370000Arial") + QByteArray(27, ' ') + "000000000";
  const QString tail = number5(at.x()) + number5(at.y()) + QStringLiteral("0005000050") + code + QStringLiteral("00000D");
  return d.ADDOBJECT(layouts::Descriptor(head + tail.toLatin1()), QStringLiteral("TEXT")) != nullptr;
}

void DESCEDIT(Designer& d) {
  const int n = selectedSlotOf(d, "D");
  if (n == 0) return;
  canvas::EDITDESC1 dialog(&d, d.DOC.ALAYOUT[n].text);
  dialog.setWindowTitle(QStringLiteral("Edit a rotatable text field"));
  gui::asker().dialog(dialog);
  d.DOC.SETTEXT(n, dialog.CTEXT);
}

const gui::CommandTable<Designer>& textFieldCommands() {
  static const gui::CommandTable<Designer> t{
      {"ADDDESC270", [](Designer& d) { ADDDESCFIELD(d, QStringLiteral("CRD")); }},
      {"ADDDESC90", [](Designer& d) { ADDDESCFIELD(d, QStringLiteral("CLD")); }},
      {"DESCEDIT", DESCEDIT},
      {"NUMFONT", NUMFONT},
      {"NUMBERLEFT", [](Designer& d) { align(d, 'L'); }},
      {"NUMBERCENTER", [](Designer& d) { align(d, 'C'); }},
      {"NUMBERRIGHT", [](Designer& d) { align(d, 'R'); }},
  };
  return t;
}

}  // namespace designers
