#pragma once
// The print adjustment dialog: the form PRINTADJUSTDLG ("Print adjustments") and its
// behaviour PRINTADJUST (readings, the scale diagram, the result).

#include "gui/dialogwindow.h"
#include "gui/spinner.h"
#include <QSize>

class QAbstractButton;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;


namespace printing {

class PrintOwner;
struct PrintRequest;

class PRINTADJUSTDLG : public gui::DIALOGWINDOW {
  Q_OBJECT
 public:
  explicit PRINTADJUSTDLG(QWidget* parent);

  QGroupBox* GROUPBOX1 = nullptr;
  gui::Spinner* HORIZONTALSPINNER1 = nullptr;
  QLineEdit* SINGLELINEEDIT1 = nullptr;
  gui::Spinner* VERTICALSPINNER1 = nullptr;
  QLineEdit* SINGLELINEEDIT2 = nullptr;
  QLabel* FIXEDTEXT1 = nullptr;
  QLabel* FIXEDTEXT2 = nullptr;
  QGroupBox* GROUPBOX2 = nullptr;
  gui::Spinner* VERTICALSPINNER2 = nullptr;
  QLineEdit* SINGLELINEEDIT3 = nullptr;
  QLabel* FIXEDTEXT3 = nullptr;
  QPushButton* PUSHBUTTON1 = nullptr;
  QPushButton* PUSHBUTTON2 = nullptr;
  QCheckBox* CHECKBOX1 = nullptr;
  QLabel* FIXEDTEXT4 = nullptr;
  QLabel* FIXEDTEXT5 = nullptr;


 protected:
  virtual void HORIZONTALSPIN() {}
  virtual void VERTICALSPIN() {}
};

class PRINTADJUST : public PRINTADJUSTDLG {
  Q_OBJECT
 public:
  // Starts from `request`'s NHADJ, NVADJ and NSADJ and shows `owner`'s form description.
  PRINTADJUST(QWidget* parent, const PrintRequest& request, const PrintOwner& owner);

  // The result, set by "&OK".
  int NADJH = 0;
  int NADJV = 0;
  int NADJS = 0;
  bool LUPDT = false;

  // The diagram: the reference rectangle and the one scaled by the scale spinner, in
  // pixels, both with their bottom-left corner at (320, 190) from the client area's
  // bottom-left corner.
  QSize referenceRect() const { return QSize(40, 60); }
  QSize scaledRect() const { return scaled_; }
  static QSize scaledRectFor(int percent);

  // The readings of the three spinners.
  static QString horizontalReading(int n);
  static QString verticalReading(int n);
  static QString scaleReading(int n);

 protected:
  void BUTTONCLICK(QAbstractButton* control) override;
  void HORIZONTALSPIN() override;
  void VERTICALSPIN() override;
  void paintEvent(QPaintEvent* e) override;

 private:
  QRect diagramBox_(QSize size) const;
  QSize scaled_{40, 60};
};

}  // namespace printing
