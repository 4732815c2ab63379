#pragma once
// The page selection PAGESELECT ("Select Pages") of booklet recalculation, over its form.

#include "gui/dialogwindow.h"

class QAbstractButton;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace designers {

class NumberedPrintDialog;

class PageSelectForm : public gui::DIALOGWINDOW {
  Q_OBJECT
 public:
  explicit PageSelectForm(QWidget* parent);

  QCheckBox* CHECKBOX2 = nullptr;
  QLineEdit* SINGLELINEEDIT2 = nullptr;
  QLabel* FIXEDTEXT1 = nullptr;
  QLineEdit* SINGLELINEEDIT3 = nullptr;
  QCheckBox* CHECKBOX3 = nullptr;
  QLineEdit* SINGLELINEEDIT4 = nullptr;
  QPushButton* PUSHBUTTON1 = nullptr;
  QPushButton* PUSHBUTTON2 = nullptr;
  QLineEdit* SINGLELINEEDIT5 = nullptr;
  QLineEdit* SINGLELINEEDIT6 = nullptr;
  QLabel* FIXEDTEXT2 = nullptr;
  QLabel* FIXEDTEXT3 = nullptr;


 protected:
};

class PAGESELECT : public PageSelectForm {
  Q_OBJECT
 public:
  // Over the open numbered dialog, whose number map it builds.
  explicit PAGESELECT(NumberedPrintDialog& owner);

  // TRUE when the choice is acceptable, after writing the owner's NSITEM and NPAGES.
  bool CLIPARRAY();

  static constexpr const char* kRangeCaption = "Numbers out of range";
  static constexpr const char* kRangeText = "Ticket numbers must be between specified start and end.";
  static constexpr const char* kNoChoiceCaption = "No pages selected";
  static constexpr const char* kNoChoiceText = "Tick one of the two choices to say which pages to print.";

 protected:
  void BUTTONCLICK(QAbstractButton* control) override;

 private:
  void locate_(int x, int* remaining);
  NumberedPrintDialog& owner_;
};

}  // namespace designers
