#pragma once
// ZELINPUTDLG: a small modal prompt: one line of prompt text, a one-line edit field,
// OK (the default button) and Cancel. INPUT is the initial text before SHOW and the
// typed text after OK; RESULT is 1 after OK and 2 after Cancel.

#include <QDialog>

#include "gui/dialogwindow.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace utilities {

class ZELINPUTDLG : public gui::DIALOGWINDOW {
  Q_OBJECT
 public:
  explicit ZELINPUTDLG(QWidget* owner = nullptr);

  ZELINPUTDLG& SHOW();
  int RESULT() const { return result_; }
  QString INPUT;
  QString PROMPT() const;
  QString PROMPT(const QString& text);
  void OK(const QString& caption);
  void CANCEL(const QString& caption);
  QString CAPTION() const { return windowTitle(); }
  void CAPTION(const QString& caption) { setWindowTitle(caption); }
  void OKPB();
  void CANCELPB();
  // Escape and the close box count as Cancel.
  void reject() override { CANCELPB(); }

 private:
  QLineEdit* valueText_;
  QPushButton* okPB_;
  QPushButton* cancelPB_;
  QLabel* promptText_;
  int result_ = 0;
};

}  // namespace utilities
