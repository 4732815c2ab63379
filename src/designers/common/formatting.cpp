/*
 * Implements the designer's text-formatting commands and the font dialog for the selected
 * rich-text block. formattingCommands maps each command name to a helper that sets the SUBTOOLBAR
 * buttons and the shell's current font state (LBOLD, NRED and the like), then has the shell push
 * that one property into the block through CHECKFONT or SETALIGNMENT, or, for background colours,
 * edits the layout slot directly. RTFSELECTFONT loads the selection's format into NEWGETFONT and
 * writes back only what the dialog reports changed.
 */
#include "designers/common/formatting.h"

#include <QColor>

#include "canvas/multirich.h"
#include "canvas/newgetfont.h"
#include "designers/common/designer.h"
#include "designers/common/standardobjects.h"
#include "gui/ask.h"
#include "layouts/layoutslots.h"
#include "richedit/richedit20.h"
#include "shell/mytoolbar.h"
#include "shell/standardshellwindow.h"

namespace designers {

namespace {

const QString kSub = QStringLiteral("SUBTOOLBAR");
constexpr int kLeft = 13111, kCenter = 13112, kRight = 13113, kJustify = 13114;
constexpr int kBold = 13130, kItalic = 13131, kUnderline = 13132, kColour = 13133;

// Leaves exactly one of the four alignment buttons pressed; an id outside them releases all four.
// Example: kCenter clicks kCenter and unclicks kLeft, kRight and kJustify.
void pressOnly(shell::MYTOOLBAR* bar, int id) {
  if (!bar) return;
  for (int item : {kLeft, kCenter, kRight, kJustify}) {
    if (item == id) bar->CLICKITEM(item, kSub);
    else bar->UNCLICKITEM(item, kSub);
  }
}

// Bold, italic, underline: the tool bar item and the shell's flag flip, then the
// shell pushes that one property into the block's selection.
void toggleEffect(Designer& d, int item, int code) {
  shell::STANDARDSHELLWINDOW* shell = d.owner();
  if (!shell) return;
  shell::MYTOOLBAR* bar = d.toolBar();
  // The new state is the opposite of the button's current one; with no tool bar it is always on.
  const bool on = !(bar && bar->ISCLICKED(item, kSub));
  if (bar) {
    if (on) bar->CLICKITEM(item, kSub);
    else bar->UNCLICKITEM(item, kSub);
  }
  // Code 4 picks bold, 5 italic, and any other code underline.
  bool& flag = code == 4 ? shell->LBOLD : code == 5 ? shell->LITALIC : shell->LUNDERLINE;
  flag = on;
  shell->CHECKFONT(code);
}

void fontColour(Designer& d) {
  shell::STANDARDSHELLWINDOW* shell = d.owner();
  if (!shell) return;
  shell::MYTOOLBAR* bar = d.toolBar();
  // The colour button stays disabled while the dialog is open and is enabled again afterwards,
  // even on cancel.
  if (bar) bar->DISABLEITEM(kColour);
  // Masking keeps each stored component in 0..255 for QColor.
  QColor colour(shell->NRED & 255, shell->NGREEN & 255, shell->NBLUE & 255);
  if (gui::asker().colour(&d, colour) && colour.isValid()) {
    shell->NRED = colour.red();
    shell->NGREEN = colour.green();
    shell->NBLUE = colour.blue();
    shell->CHECKFONT(3);
  }
  if (bar) bar->ENABLEITEM(kColour);
}

void align(Designer& d, int item, const QString& code) {
  pressOnly(d.toolBar(), item);
  canvas::CHANGEFORM(d.OSELEDIT.data(), d.DOC.LCHANGE, code);
}

void justify(Designer& d) {
  pressOnly(d.toolBar(), kJustify);
  // Stays 0 when no block is selected, and that 0 is what the shell's NALIGN receives.
  int alignment = 0;
  if (canvas::MULTIRICH* edit = d.selectedBlock()) {
    edit->setALIGNMENT(richedit::PFA_JUSTIFY);
    alignment = edit->ALIGNMENT();
    // A justified paragraph is a change to the layout like any other alignment.
    d.DOC.MARKCHANGED();
  }
  if (shell::STANDARDSHELLWINDOW* shell = d.owner()) {
    shell->NALIGN = alignment;
    shell->SETALIGNMENT();
  }
}

// The font dialog for the block's selection. Only what the user changed there is
// applied; everything else of each character stays as it was.
void selectFont(Designer& d) { d.RTFSELECTFONT(d.OSELEDIT.data()); }

}  // namespace

void releaseFormatButtons(shell::MYTOOLBAR* bar) {
  if (!bar) return;
  for (int item : {kBold, kItalic, kUnderline, kLeft, kCenter, kRight, kJustify}) bar->UNCLICKITEM(item, kSub);
}

void Designer::RTFSELECTFONT(QWidget* control) {
  using namespace richedit;
  Designer& d = *this;
  canvas::MULTIRICH* block = textBlockOf(control);
  if (!block) return;
  const CHARFORMAT now = block->charFormat(SCF_SELECTION);
  canvas::NEWGETFONT dialog(&d);
  dialog.CFACE = now.face.trimmed();
  // The height divides by 20 to whole points: 240 gives 12.
  dialog.NSIZE = now.height / 20;
  const bool bold = now.effects & CFE_BOLD, italic = now.effects & CFE_ITALIC;
  dialog.NSTYLE = bold && italic ? canvas::NEWGETFONT::BoldItalic
                  : bold         ? canvas::NEWGETFONT::Bold
                  : italic       ? canvas::NEWGETFONT::Italic
                                 : canvas::NEWGETFONT::Regular;
  dialog.LULIN = now.effects & CFE_UNDERLINE;
  dialog.LSTKO = now.effects & CFE_STRIKEOUT;
  dialog.NRED = now.colour.red();
  dialog.NGREEN = now.colour.green();
  dialog.NBLUE = now.colour.blue();
  dialog.SETVALUES();
  // Any result but 1 leaves the block untouched.
  if (gui::asker().dialog(dialog) != 1) return;

  CHARFORMAT f;
  f.mask = 0;
  // The mask comes only from the dialog's changed flags; a style change covers bold and italic
  // together.
  if (dialog.LCSTYLE) f.mask |= CFM_BOLD | CFM_ITALIC;
  if (dialog.LCFACE) f.mask |= CFM_FACE;
  // A size of 0 or less is not applied even when marked changed.
  if (dialog.LCSIZE && dialog.NSIZE > 0) f.mask |= CFM_SIZE;
  if (dialog.LCULIN) f.mask |= CFM_UNDERLINE;
  if (dialog.LCSTKO) f.mask |= CFM_STRIKEOUT;
  if (dialog.LCCOLOR) f.mask |= CFM_COLOR;
  const int style = dialog.NSTYLE;
  // Styles 3 and 4 carry bold, 2 and 4 italic: style 4 sets both.
  f.effects = (style == 3 || style == 4 ? CFE_BOLD : 0) | (style == 2 || style == 4 ? CFE_ITALIC : 0) |
              (dialog.LSTKO ? CFE_STRIKEOUT : 0) | (dialog.LULIN ? CFE_UNDERLINE : 0);
  f.height = 20 * dialog.NSIZE;
  f.colour = QColor(dialog.NRED & 255, dialog.NGREEN & 255, dialog.NBLUE & 255);
  f.face = dialog.CFACE;
  // With nothing changed the block is not touched and the layout not marked changed.
  if (f.mask == 0) return;
  block->CTEXT = block->VALUE();
  block->setCharFormat(f, SCF_SELECTION | SCF_WORD);
  d.DOC.MARKCHANGED();
  if (shell::STANDARDSHELLWINDOW* shell = d.owner()) {
    // Read back after applying, so the shell shows the selection's resulting format rather than
    // the dialog's values.
    const CHARFORMAT shown = block->charFormat(SCF_SELECTION);
    shell->NPTS = shown.height / 20;
    shell->LBOLD = shown.effects & CFE_BOLD;
    shell->LITALIC = shown.effects & CFE_ITALIC;
    shell->LUNDERLINE = shown.effects & CFE_UNDERLINE;
    shell->SFACE = shown.face;
    shell->NRED = shown.colour.red();
    shell->NGREEN = shown.colour.green();
    shell->NBLUE = shown.colour.blue();
    shell->SETFONTINFO();
  }
}

namespace {

void backgroundColour(Designer& d) {
  QColor colour;
  // The dialog comes first; a cancel, an invalid colour or no selected block does nothing.
  if (!gui::asker().colour(&d, colour) || !colour.isValid()) return;
  if (!d.selectedBlock()) return;
  // The block takes its colour from the slot.
  d.DOC.EDIT(d.OSELEDIT.shownSlot(), layouts::Edit::BgColor, layouts::FontSpec(), colour);
  d.canvasWidget()->repaintWithSelection();
}

// The block is built anew without a colour, keeping its formatted text.
void clearBackgroundColour(Designer& d) {
  canvas::MULTIRICH* block = d.selectedBlock();
  if (!block) return;
  if (const int n = d.OSELEDIT.shownSlot(); n > 0) {
    d.DOC.EDIT(n, layouts::Edit::BgColorClear);
    // The text is read before the editor is rebuilt and written into the slot, so the fresh editor
    // carries it.
    const QString text = block->VALUE();
    d.DOC.SETTEXT(n, text);
    if (QWidget* fresh = d.remakeEditor(n)) {
      fresh->setEnabled(true);
      // The transparency goes to whatever block is selected once the editor is rebuilt.
      if (canvas::MULTIRICH* r = d.selectedBlock()) r->SETEXSTYLE(richedit::WS_EX_TRANSPARENT, true);
      fresh->setFocus();
    }
  }
  d.canvasWidget()->repaintWithSelection();
}

}  // namespace

const gui::CommandTable<Designer>& formattingCommands() {
  // Built once, on the first call, and shared by every designer.
  static const gui::CommandTable<Designer> t{
      {"FONTBOLD", [](Designer& d) { toggleEffect(d, kBold, 4); }},
      {"FONTITALIC", [](Designer& d) { toggleEffect(d, kItalic, 5); }},
      {"FONTUNDERLINE", [](Designer& d) { toggleEffect(d, kUnderline, 6); }},
      {"FONTCOLOR", fontColour},
      {"TEXTLEFT", [](Designer& d) { align(d, kLeft, QStringLiteral("L")); }},
      {"TEXTCENTER", [](Designer& d) { align(d, kCenter, QStringLiteral("C")); }},
      {"TEXTRIGHT", [](Designer& d) { align(d, kRight, QStringLiteral("R")); }},
      {"TEXTJUSTIFY", justify},
      {"SELECTFONT", selectFont},
      {"BGCOLOR", backgroundColour},
      {"BGCOLORCLEAR", clearBackgroundColour},
  };
  return t;
}

// One property of the shell's text format into the block's selection; the
// others stay as they are. Any such change is a change to the layout.
void Designer::RTFSETFONT(QWidget* control, int code) {
  if (!textBlockOf(control)) return;
  shell::DesignerWindow::RTFSETFONT(control, code);
  // Only codes 1 to 6 mark the layout changed; a control that is no text block does nothing at
  // all.
  if (code >= 1 && code <= 6) DOC.MARKCHANGED();
}

}  // namespace designers
