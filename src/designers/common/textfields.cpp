/*
 * Commands of rotatable text fields: a name is matched in upper case and dispatched to adding a
 * field at the insertion point or to editing the selected field's text, font or alignment. Every
 * change goes through the designer's document by slot number, and the edits act only on a selected
 * slot that is shown and of an accepted kind letter.
 */
#include "designers/common/textfields.h"

#include <cstring>

#include "canvas/editdialogs.h"
#include "canvas/fonts.h"
#include "canvas/textobjects.h"
#include "designers/common/designer.h"
#include "gui/ask.h"
#include "layouts/fontspec.h"

namespace designers {

namespace {

constexpr int kFieldSize = 52;  // a new field's 50 pixels and its frame

// Zero-padded to five digits: 37 gives "00037".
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
  // A hidden selection, or one of another kind, counts as none, so the commands do nothing.
  return n && std::strchr(kinds, d.OSELEDIT.kind()) ? n : 0;
}

void NUMFONT(Designer& d) {
  // A rotatable text or a ticket number field. Even a cancelled font dialog gives back a
  // font for it, and so counts as a change.
  const int n = selectedSlotOf(d, "DN");
  if (n == 0) return;
  // The dialog starts from the slot's current font.
  const layouts::FontSpec chosen = canvas::FONTSELECT(d.DOC.ALAYOUT[n].descriptor.font(), &d);
  d.DOC.EDIT(n, layouts::Edit::NumFont, chosen);
}

void align(Designer& d, char letter) {
  const int n = selectedSlotOf(d, "DN");
  if (n == 0) return;
  // Any letter but L or C is taken as right.
  d.DOC.EDIT(n, letter == 'L'   ? layouts::Edit::NumberLeft
                : letter == 'C' ? layouts::Edit::NumberCenter
                                : layouts::Edit::NumberRight);
}

}  // namespace

bool ADDDESCFIELD(Designer& d, const QString& code) {
  const QPoint at = d.newFieldPlace();
  // The descriptor is a fixed head, then X and Y as five-digit numbers, fixed text, the turn code
  // and a fixed end; a field at (120, 8) writes "0012000008".
  const QByteArray head = QByteArray("10-1370000Arial") + QByteArray(27, ' ') + "000000000";
  const QString tail = number5(at.x()) + number5(at.y()) + QStringLiteral("0005000050") + code + QStringLiteral("00000D");
  // False when the document takes no new object.
  return d.ADDOBJECT(layouts::Descriptor(head + tail.toLatin1()), QStringLiteral("TEXT")) != nullptr;
}

void DESCEDIT(Designer& d) {
  const int n = selectedSlotOf(d, "D");
  if (n == 0) return;
  canvas::EDITDESC1 dialog(&d, d.DOC.ALAYOUT[n].text);
  dialog.setWindowTitle(QStringLiteral("Edit a rotatable text field"));
  gui::asker().dialog(dialog);
  // The dialog's text is written back however the dialog was closed.
  d.DOC.SETTEXT(n, dialog.CTEXT);
}

bool isTextFieldCommand(const QString& name) {
  static const QStringList names = {"ADDDESC270", "ADDDESC90",    "DESCEDIT",   "NUMFONT",
                                    "NUMBERLEFT", "NUMBERCENTER", "NUMBERRIGHT"};
  // Upper-cased first, so "numfont" matches too.
  return names.contains(name.toUpper());
}

bool performTextField(Designer& d, const QString& name) {
  const QString n = name.toUpper();
  if (n == QLatin1String("ADDDESC270")) ADDDESCFIELD(d, QStringLiteral("CRD"));
  else if (n == QLatin1String("ADDDESC90")) ADDDESCFIELD(d, QStringLiteral("CLD"));
  else if (n == QLatin1String("DESCEDIT")) DESCEDIT(d);
  else if (n == QLatin1String("NUMFONT")) NUMFONT(d);
  else if (n == QLatin1String("NUMBERLEFT")) align(d, 'L');
  else if (n == QLatin1String("NUMBERCENTER")) align(d, 'C');
  else if (n == QLatin1String("NUMBERRIGHT")) align(d, 'R');
  else return false;
  // Reached only when one of the commands above ran.
  return true;
}

}  // namespace designers
