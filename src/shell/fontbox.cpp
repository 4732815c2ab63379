#include "shell/fontbox.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QAbstractItemView>
#include <QLineEdit>
#include <QStyle>
#include <algorithm>

#include "shell/mytoolbar.h"
#include "shell/standardshellwindow.h"

namespace shell {

FontBox::FontBox(STANDARDSHELLWINDOW* shell, MYTOOLBAR* toolBar, int id)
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
  // The items are padded with blanks: shown from their start, the names stay in view, and the
  // list does not cut a name for the blanks behind it.
  connect(lineEdit(), &QLineEdit::textChanged, this, [this] { lineEdit()->setCursorPosition(0); });
  view()->setTextElideMode(Qt::ElideNone);
  connect(this, &QComboBox::highlighted, this, &FontBox::highlight);
  connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (!dropped_) lastSeen_ = index;
  });
  connect(this, &QComboBox::activated, this, [this](int) {
    if (toolBar_) toolBar_->boxNotify(this, CBN_SELENDOK);
  });
}

QString FontBox::CURRENTITEM() const { return currentText(); }

void FontBox::CURRENTITEM(const QString& text) {
  const int index = findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
  setCurrentIndex(index);
  setEditText(text);
  lineEdit()->setCursorPosition(0);  // the same text set again leaves the cursor at its end
}

void FontBox::FILLUSING(const QStringList& texts) {
  clear();
  addItems(texts);
  setCurrentIndex(-1);
}

void FontBox::showPopup() {
  if (toolBar_) toolBar_->boxNotify(this, CBN_DROPDOWN);
  // The list marks an item as it opens; that is no move of the user's highlight.
  opening_ = true;
  // The band makes the box narrow; its list is as wide as its longest entry needs.
  const QFontMetrics metrics(view()->font());
  int widest = 0;
  for (int i = 0; i < count(); ++i) widest = std::max(widest, metrics.horizontalAdvance(itemText(i).trimmed()));
  const int frame = 2 * view()->frameWidth() + view()->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 24;
  view()->setMinimumWidth(std::max(width(), widest + frame));
  QComboBox::showPopup();
  opening_ = false;
  dropped_ = true;
  lastSeen_ = currentIndex();
}

void FontBox::hidePopup() {
  QComboBox::hidePopup();
  const bool was = dropped_;
  dropped_ = false;
  if (was && toolBar_) toolBar_->boxNotify(this, CBN_CLOSEUP);
}

void FontBox::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier && !dropped_ && toolBar_) {
    toolBar_->boxNotify(this, CBN_SELENDCANCEL);
    return;
  }
  QComboBox::keyPressEvent(e);
}

void FontBox::highlight(int index) {
  if (opening_) return;
  // The sample moves only when the highlight reaches another item than the one seen last.
  if (dropped_ && index != lastSeen_) showSample(index);
  lastSeen_ = index;
}

QPoint FontBox::samplePoint() const {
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

}  // namespace shell
