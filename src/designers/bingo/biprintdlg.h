#pragma once
// The bingo print dialog: the form BingoPrintForm ("Print Bingo sheets") and its behaviour
// BIPRINTDLG. It shows how many sheets the working pool "boards.dbf" still allows (the
// installed pool "bboards.dbf" before the first print) without changing either; Print
// hands the quantity to the designer's check of the boards.

#include "gui/dialogwindow.h"
#include <functional>
#include <memory>

#include "printing/printdialog.h"
#include "printing/request.h"

class QAbstractButton;
class QLabel;
class QLineEdit;
class QPushButton;

namespace print {
class PRINTINGDEVICE;
}

namespace designers {

class BingoPrintForm : public gui::DIALOGWINDOW {
  Q_OBJECT
 public:
  explicit BingoPrintForm(QWidget* parent);

  QPushButton* PUSHBUTTON1 = nullptr;
  QPushButton* PUSHBUTTON2 = nullptr;
  QPushButton* PUSHBUTTON3 = nullptr;
  QLineEdit* SINGLELINEEDIT1 = nullptr;  // sheets
  QLabel* FIXEDTEXT1 = nullptr;
  QPushButton* PUSHBUTTON4 = nullptr;
  QLineEdit* SINGLELINEEDIT2 = nullptr;  // boards per sheet
  QLabel* FIXEDTEXT2 = nullptr;
  QLineEdit* SINGLELINEEDIT3 = nullptr;  // maximum sheets
  QLabel* FIXEDTEXT3 = nullptr;
  QLabel* FIXEDTEXT4 = nullptr;
  QLabel* FIXEDTEXT7 = nullptr;
  QLabel* FIXEDTEXT5 = nullptr;
  QLabel* FIXEDTEXT6 = nullptr;
  QLabel* FIXEDTEXT8 = nullptr;
  QLabel* FIXEDTEXT9 = nullptr;
  QLabel* FIXEDTEXT10 = nullptr;
  QLabel* FIXEDTEXT11 = nullptr;
  QLabel* FIXEDTEXT12 = nullptr;


 protected:
};

class BIPRINTDLG : public printing::PrintDialog<BingoPrintForm> {
  Q_OBJECT
 public:
  // `boards`: the number of bingo cards in the layout being printed.
  BIPRINTDLG(printing::PrintOwner& owner, print::PRINTINGDEVICE* device, int boards);
  ~BIPRINTDLG() override;

  // Declared for the bingo designer; the dialog neither sets nor reads them.
  QString NSTART;
  bool LROW = false;
  bool LNONO = false;
  bool LNOLZ = false;

  // The number of bingo cards in the layout.
  int BOARDSPERFORM() const { return boards_; }
  // The most copies the pool allows: records / cards per copy; one sheet's worth of copies
  // for a layout without cards.
  static int maximumCopies(qint64 records, int cardsPerCopy, int perSheet);

  // The designer's check of the boards, run by Print with the quantity typed: the copies
  // to print, 0 to print nothing (it has said why). Without it a quantity above the
  // maximum shown is refused.
  std::function<int(int copies, QWidget* dialog)> checkBoards;

 protected:
  void print_() override;

 private:
  int boards_;
};

inline constexpr const char* kInsufficientCaption = "Insufficient board configurations";
inline constexpr const char* kInsufficientText =
    "There are not enough unique board configurations to produce the requested number of forms";

}  // namespace designers
