/*
 * Builds a fixed-size modal prompt laid out in dialog units and runs it. SHOW fills the edit field
 * from INPUT, runs the dialog and copies the text back only after OK. Both buttons end the dialog
 * through done, and the code passed there becomes RESULT.
 */
#include "utilities/gui/zelinputdlg.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "gui/dialogunits.h"

namespace utilities {

ZELINPUTDLG::ZELINPUTDLG(QWidget* owner) : gui::DIALOGWINDOW(owner) {
  setObjectName(QStringLiteral("ZELINPUTDLG"));
  setWindowTitle(QStringLiteral("Caption"));
  setModal(true);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  const gui::DialogUnits du(QStringLiteral("MS Sans Serif"), 8);
  setFont(du.font());
  // Sizes and positions are given in dialog units of 8-point MS Sans Serif, and DialogUnits
  // converts them to pixels.
  setFixedSize(du.size(192, 59));
  const auto place = [&du](QWidget* w, int x, int y, int cx, int cy) { w->setGeometry(du.rect(x, y, cx, cy)); };
  promptText_ = new QLabel(QStringLiteral("Prompt"), this);
  promptText_->setObjectName(QStringLiteral("PromptText"));
  place(promptText_, 6, 6, 180, 12);
  valueText_ = new QLineEdit(this);
  valueText_->setObjectName(QStringLiteral("ValueText"));
  place(valueText_, 6, 18, 180, 12);
  okPB_ = new QPushButton(QStringLiteral("Ok"), this);
  okPB_->setObjectName(QStringLiteral("OkPB"));
  okPB_->setDefault(true);
  place(okPB_, 40, 43, 53, 12);
  cancelPB_ = new QPushButton(QStringLiteral("Cancel"), this);
  cancelPB_->setObjectName(QStringLiteral("CancelPB"));
  place(cancelPB_, 100, 43, 53, 12);
  connect(okPB_, &QPushButton::clicked, this, &ZELINPUTDLG::OKPB);
  connect(cancelPB_, &QPushButton::clicked, this, &ZELINPUTDLG::CANCELPB);
}

ZELINPUTDLG& ZELINPUTDLG::SHOW() {
  // An empty INPUT leaves whatever text the field already holds.
  if (!INPUT.isEmpty()) valueText_->setText(INPUT);
  valueText_->setFocus();
  result_ = exec();
  // Only code 1 (OK) copies the field, so Cancel, Escape and the close box leave INPUT as it was.
  if (result_ == 1) INPUT = valueText_->text();
  return *this;
}

QString ZELINPUTDLG::PROMPT() const { return promptText_->text(); }

QString ZELINPUTDLG::PROMPT(const QString& text) {
  promptText_->setText(text);
  return text;
}

void ZELINPUTDLG::OK(const QString& caption) { okPB_->setText(caption); }
void ZELINPUTDLG::CANCEL(const QString& caption) { cancelPB_->setText(caption); }

void ZELINPUTDLG::OKPB() {
  INPUT = valueText_->text();
  done(1);
}

void ZELINPUTDLG::CANCELPB() { done(2); }

}  // namespace utilities
