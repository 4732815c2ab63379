#include "designers/common/formatting.h"

#include <QColor>

#include "canvas/multirich.h"
#include "designers/common/designer.h"
#include "gui/ask.h"
#include "richedit/richedit20.h"
#include "shell/shellwindow.h"
#include "shell/toolbar.h"

namespace designers {

namespace {

const QString kSub = QStringLiteral("SUBTOOLBAR");
constexpr int kLeft = 13111, kCenter = 13112, kRight = 13113, kJustify = 13114;
constexpr int kBold = 13130, kItalic = 13131, kUnderline = 13132, kColour = 13133;

void pressOnly(shell::MYTOOLBAR* bar, int id) {
  if (!bar) return;
  for (int item : {kLeft, kCenter, kRight, kJustify}) {
    if (item == id) bar->CLICKITEM(item, kSub);
    else bar->UNCLICKITEM(item, kSub);
  }
}

// Bold, italic, underline: the tool bar item and the shell's flag flip, then the
// shell pushes that one property into the block's selection.
void toggleEffect(DESIGNER& d, int item, int code) {
  shell::STANDARDSHELLWINDOW* shell = d.owner();
  if (!shell) return;
  shell::MYTOOLBAR* bar = d.toolBar();
  const bool on = !(bar && bar->ISCLICKED(item, kSub));
  if (bar) {
    if (on) bar->CLICKITEM(item, kSub);
    else bar->UNCLICKITEM(item, kSub);
  }
  bool& flag = code == 4 ? shell->LBOLD : code == 5 ? shell->LITALIC : shell->LUNDERLINE;
  flag = on;
  shell->CHECKFONT(code);
}

void fontColour(DESIGNER& d) {
  shell::STANDARDSHELLWINDOW* shell = d.owner();
  if (!shell) return;
  shell::MYTOOLBAR* bar = d.toolBar();
  if (bar) bar->DISABLEITEM(kColour);
  QColor colour(shell->NRED & 255, shell->NGREEN & 255, shell->NBLUE & 255);
  if (gui::asker().colour(&d, colour) && colour.isValid()) {
    shell->NRED = colour.red();
    shell->NGREEN = colour.green();
    shell->NBLUE = colour.blue();
    shell->CHECKFONT(3);
  }
  if (bar) bar->ENABLEITEM(kColour);
}

void align(DESIGNER& d, int item, const QString& code) {
  pressOnly(d.toolBar(), item);
  canvas::CHANGEFORM(d.OSELEDIT.data(), d.LCHANGE_, code);
}

void justify(DESIGNER& d) {
  pressOnly(d.toolBar(), kJustify);
  int alignment = 0;
  if (auto* edit = qobject_cast<richedit::RICHEDIT20*>(d.OSELEDIT.data())) {
    edit->setALIGNMENT(richedit::PFA_JUSTIFY);
    alignment = edit->ALIGNMENT();
    // A justified paragraph is a change to the layout like any other alignment.
    d.LCHANGE_ = true;
  }
  if (shell::STANDARDSHELLWINDOW* shell = d.owner()) {
    shell->NALIGN = alignment;
    shell->SETALIGNMENT();
  }
}

}  // namespace

bool isFormattingCommand(const QString& name) {
  static const QStringList names = {"FONTBOLD", "FONTITALIC", "FONTUNDERLINE", "FONTCOLOR",
                                    "TEXTLEFT", "TEXTCENTER", "TEXTRIGHT",     "TEXTJUSTIFY"};
  return names.contains(name.toUpper());
}

bool performFormatting(DESIGNER& d, const QString& name) {
  const QString n = name.toUpper();
  if (n == QLatin1String("FONTBOLD")) toggleEffect(d, kBold, 4);
  else if (n == QLatin1String("FONTITALIC")) toggleEffect(d, kItalic, 5);
  else if (n == QLatin1String("FONTUNDERLINE")) toggleEffect(d, kUnderline, 6);
  else if (n == QLatin1String("FONTCOLOR")) fontColour(d);
  else if (n == QLatin1String("TEXTLEFT")) align(d, kLeft, QStringLiteral("L"));
  else if (n == QLatin1String("TEXTCENTER")) align(d, kCenter, QStringLiteral("C"));
  else if (n == QLatin1String("TEXTRIGHT")) align(d, kRight, QStringLiteral("R"));
  else if (n == QLatin1String("TEXTJUSTIFY")) justify(d);
  else return false;
  return true;
}

// One property of the shell's text format into the block's selection; the
// others stay as they are. Any such change is a change to the layout.
void DESIGNER::RTFSETFONT(QWidget* control, int code) {
  auto* edit = qobject_cast<richedit::RICHEDIT20*>(control);
  if (!edit) return;
  shell::DESIGNERWINDOW::RTFSETFONT(control, code);
  if (code >= 1 && code <= 6) LCHANGE_ = true;
}

}  // namespace designers
