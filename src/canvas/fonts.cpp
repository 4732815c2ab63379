/*
 * Runs the font selection and keeps the installed font list. FONTSELECT reads a stored spec and
 * fills the NEWGETFONT dialog from it. After OK it builds a new point-form spec in which each
 * property keeps its stored value unless the dialog flags it or shows a different value.
 * FILLAFONTS fills a process-wide list of entries padded by fontListEntry, and installedFonts
 * hands that list out. SETFONT gives a rich-text control its first character format.
 */
#include "canvas/fonts.h"

#include "richedit/richedit20.h"

#include <QColor>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QWidget>
#include <algorithm>

#include "canvas/newgetfont.h"
#include "gui/ask.h"

namespace canvas {

namespace {

QStringList& fontList() {
  // One list serves the whole process; FILLAFONTS replaces it whole.
  static QStringList list;
  return list;
}

}  // namespace

layouts::FontSpec FONTSELECT(const layouts::FontSpec& spec, QWidget* owner) {
  const int dpi = logicalDpiY(owner);
  const FontDescription d = readFontSpec(spec, dpi);
  // The dialog starts on the object's own face, size, style, effects and colour.
  int points = 10;
  if (spec.isPointForm()) {
    points = spec.pointSize();
  } else if (!d.blankFace && d.height != 0 && dpi > 0) {
    // A negative height is already the character's pixel height; a positive one is measured
    // through the built font. For example, 16 pixels at 96 dpi gives 12 points.
    const int px = d.height < 0 ? -d.height : QFontInfo(fontFromDescription(d)).pixelSize();
    // Held to at least 1, so the dialog never starts at 0 points.
    points = std::max(1, mulDiv(px, 72, dpi));
  }
  // An unset weight counts as normal.
  const int weight = d.weight <= 0 ? 400 : d.weight;
  const QString face = d.blankFace ? QStringLiteral("Arial") : d.face;
  const QColor colour = spec.colour();
  NEWGETFONT dialog(owner);
  dialog.CFACE = face;
  dialog.NSIZE = points;
  const bool bold = weight > 500;
  dialog.NSTYLE = bold ? (d.italic ? NEWGETFONT::BoldItalic : NEWGETFONT::Bold)
                       : (d.italic ? NEWGETFONT::Italic : NEWGETFONT::Regular);
  dialog.LULIN = d.underline;
  dialog.NRED = colour.red();
  dialog.NGREEN = colour.green();
  dialog.NBLUE = colour.blue();
  dialog.SETVALUES();
  // Any result other than 1 (OK) returns the spec untouched.
  if (gui::asker().dialog(dialog) != 1) return spec;

  // What the user left alone stays as stored; OK without a change keeps every byte.
  const bool faceChanged = dialog.LCFACE || dialog.CFACE.trimmed() != face;
  const bool sizeChanged = dialog.LCSIZE || dialog.NSIZE != points;
  const bool styleChanged = dialog.LCSTYLE;
  const bool underlineChanged = dialog.LCULIN && dialog.LULIN != d.underline;
  // Each channel is masked to 0-255: a red of 300 reads as 44.
  const QColor chosen(dialog.NRED & 255, dialog.NGREEN & 255, dialog.NBLUE & 255);
  const bool colourChanged = dialog.LCCOLOR && chosen != colour;
  // When nothing changed, every stored byte is kept rather than the spec being rewritten in point
  // form.
  if (!faceChanged && !sizeChanged && !styleChanged && !underlineChanged && !colourChanged) return spec;

  const bool italic = styleChanged ? (dialog.NSTYLE == NEWGETFONT::Italic || dialog.NSTYLE == NEWGETFONT::BoldItalic)
                                   : d.italic;
  // The weight moves only across the bold line: 300 chosen bold becomes 700, 600 chosen bold stays
  // 600, 800 chosen regular becomes 400, and 300 chosen regular stays 300.
  const int newWeight = !styleChanged ? weight
                        : (dialog.NSTYLE == NEWGETFONT::Bold || dialog.NSTYLE == NEWGETFONT::BoldItalic)
                            ? (bold ? weight : 700)
                            : (bold ? 400 : weight);
  // An italic that was already on keeps its stored byte; one newly turned on is '1'; off is 0.
  const int italicByte = italic ? (d.italic ? spec.italicByte() : '1') : 0;
  // Underline follows the dialog's final state, whether or not it changed.
  const int underlineByte = dialog.LULIN ? (d.underline ? spec.underlineByte() : '1') : 0;
  return layouts::FontSpec::point(sizeChanged ? dialog.NSIZE : points, newWeight, italicByte, underlineByte,
                                  faceChanged ? dialog.CFACE.trimmed() : face, colourChanged ? chosen : colour);
}

void SETFONT(QWidget* control) {
  auto* edit = qobject_cast<richedit::RICHEDIT20*>(control);
  if (!edit) return;
  // The control's text is copied into CTEXT before the format is set.
  edit->CTEXT = edit->VALUE();
  richedit::CHARFORMAT f;
  // Every part of the format below applies, over both the selection and the word.
  f.mask = richedit::CFM_ALL;
  f.effects = 0;
  f.height = 200;  // 10 points
  f.offset = 0;
  f.colour = QColor(0, 0, 0);
  f.charSet = 0;
  f.face = QStringLiteral("Arial");
  edit->setCharFormat(f, richedit::SCF_SELECTION | richedit::SCF_WORD);
}

// Longer names are not cut; leftJustified only pads.
QString fontListEntry(const QString& face) { return face.trimmed().leftJustified(40, QLatin1Char(' ')); }

bool FILLAFONTS() {
  // This needs a GUI application with a screen; without one the old list stays as it was.
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()) || !QGuiApplication::primaryScreen())
    return false;
  QStringList list;
  // These are the raw family names, kept apart from the padded entries, so the extra faces below
  // are added only when no installed family matches them case-insensitively.
  const QStringList installed = QFontDatabase::families();
  for (const QString& family : installed) list.append(fontListEntry(family));
  // The faces stored layouts name are drawn here with metric-compatible stand-ins, which the
  // font system picks by itself; list them under their own names, so that a layout's face
  // shows in the boxes and a choice of it stores that name.
  for (const QString& face : {QStringLiteral("Arial"), QStringLiteral("Arial Narrow"), QStringLiteral("Times New Roman"),
                              QStringLiteral("Courier New")})
    if (!installed.contains(face, Qt::CaseInsensitive)) list.append(fontListEntry(face));
  // The sort is stable, so names that are equal in upper case keep the order they were added in.
  std::stable_sort(list.begin(), list.end(),
                   [](const QString& a, const QString& b) { return a.toUpper() < b.toUpper(); });
  // The list is built aside and swapped in whole.
  fontList() = list;
  return true;
}

const QStringList& installedFonts() { return fontList(); }

}  // namespace canvas
