#include "shell/fontboxes.h"

#include <QFontDatabase>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>

#include "gui/dialogunits.h"
#include "richedit/richedit20.h"
#include "shell/shellwindow.h"
#include "shell/toolbar.h"

namespace shell {

const QStringList& fontSizeTexts() {
  static const QStringList texts{"5",  "6",  "7",  "8",  "9",  "10", "11", "12", "13", "14", "15", "16", "17",
                                 "18", "20", "22", "24", "26", "28", "30", "32", "36", "40", "48", "60", "72"};
  return texts;
}

int sizeOfText(const QString& text) {
  // Read as a number is read in the program: leading digits count, anything else is 0.
  const QString t = text.trimmed();
  qsizetype n = 0;
  while (n < t.size() && t.at(n).isDigit()) ++n;
  return n == 0 ? 0 : t.left(n).toInt();
}

FONTBOX::FONTBOX(STANDARDSHELLWINDOW* shell, MYTOOLBAR* toolBar, int id)
    : QComboBox(toolBar), shell_(shell), toolBar_(toolBar), id_(id) {
  setObjectName(QStringLiteral("combo%1").arg(id));
  // The shown text may be one the list lacks; the user still only picks from the list.
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);
  lineEdit()->setReadOnly(true);
  setFocusPolicy(Qt::ClickFocus);
  // The band gives the width; the padded face names would make the box as wide as 40 characters.
  setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  setMinimumContentsLength(1);
  connect(this, &QComboBox::highlighted, this, &FONTBOX::highlight);
  connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (!dropped_) lastSeen_ = index;
  });
  connect(this, &QComboBox::activated, this, [this](int) {
    if (toolBar_) toolBar_->boxNotify(this, CBN_SELENDOK);
  });
}

QString FONTBOX::CURRENTITEM() const { return currentText(); }

void FONTBOX::CURRENTITEM(const QString& text) {
  const int index = findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
  setCurrentIndex(index);
  setEditText(text);
}

void FONTBOX::FILLUSING(const QStringList& texts) {
  clear();
  addItems(texts);
  setCurrentIndex(-1);
}

void FONTBOX::showPopup() {
  if (toolBar_) toolBar_->boxNotify(this, CBN_DROPDOWN);
  // The list marks an item as it opens; that is no move of the user's highlight.
  opening_ = true;
  QComboBox::showPopup();
  opening_ = false;
  dropped_ = true;
  lastSeen_ = currentIndex();
}

void FONTBOX::hidePopup() {
  QComboBox::hidePopup();
  const bool was = dropped_;
  dropped_ = false;
  if (was && toolBar_) toolBar_->boxNotify(this, CBN_CLOSEUP);
}

void FONTBOX::highlight(int index) {
  if (opening_) return;
  // The sample moves only when the highlight reaches another item than the one seen last.
  if (dropped_ && index != lastSeen_) showSample(index);
  lastSeen_ = index;
}

QPoint FONTBOX::samplePoint() const {
  if (!shell_) return {};
  const QPoint right = mapTo(shell_.data(), QPoint(width(), 0));
  const QWidget* bar = toolBar_.data();
  const int below = bar ? bar->mapTo(shell_.data(), QPoint(0, bar->height())).y() : right.y() + height();
  return {right.x(), below};
}

void CBSPECIAL::showSample(int index) {
  if (shell_) shell_->FONTSHOW(samplePoint(), itemText(index), shell_->NPTS);
}

void CBSPECIALSIZE::showSample(int index) {
  if (shell_) shell_->FONTSHOW(samplePoint(), shell_->SFACE, sizeOfText(itemText(index)));
}

FONTSAMPLE::FONTSAMPLE(STANDARDSHELLWINDOW* shell) : QWidget(shell), shell_(shell) {
  setObjectName(QStringLiteral("FontSample"));
  const gui::DialogUnits units(QStringLiteral("MS Shell Dlg"), 8);
  resize(units.size(138, 64));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  edit_ = new richedit::RICHEDIT20(this, 100);
  edit_->setReadOnly(true);
  edit_->setFocusPolicy(Qt::NoFocus);
  layout->addWidget(edit_);
  edit_->setPlainText(QStringLiteral("AaBbCc..."));
  FONTSET(shell ? shell->SFACE : QString());
}

void FONTSAMPLE::FONTSET(const QString& face, int points) {
  edit_->selectAll();
  richedit::CHARFORMAT f;
  f.mask = richedit::CFM_ALL;
  f.height = 20 * (points > 0 ? points : 12);
  f.face = face;
  f.effects = 0;
  if (shell_) {
    if (shell_->LBOLD) f.effects |= richedit::CFE_BOLD;
    if (shell_->LITALIC) f.effects |= richedit::CFE_ITALIC;
    if (shell_->LUNDERLINE) f.effects |= richedit::CFE_UNDERLINE;
    f.colour = QColor(shell_->NRED & 255, shell_->NGREEN & 255, shell_->NBLUE & 255);
  }
  f.charSet = 1;
  edit_->setCharFormat(f, richedit::SCF_SELECTION | richedit::SCF_WORD);
}

}  // namespace shell
