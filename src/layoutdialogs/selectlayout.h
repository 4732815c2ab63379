#pragma once
// The layout selection dialog: the user picks a format of the designer's kind
// and then a saved layout of it (Open, or a double click) or a new, empty
// layout (New). Saved layouts of the selected format can be retitled and
// deleted here too. The caller reads RESULT, FID, LDE and LRNMDEL afterwards.

#include "gui/dialogwindow.h"
#include <QSet>
#include <QString>

class QLabel;
class QListWidget;
class QPushButton;

namespace layouts {
class LAYOUTS;
}

namespace layoutdialogs {

// The form "DlgSelectLayout": its controls and nothing else.
class DLGSELECTLAYOUT : public gui::DIALOGWINDOW {
  Q_OBJECT
 public:
  explicit DLGSELECTLAYOUT(QWidget* owner);

  QPushButton* PUSHBUTTON1 = nullptr;  // "&Open"
  QPushButton* PUSHBUTTON2 = nullptr;  // "&Rename"
  QLabel* FIXEDTEXT1 = nullptr;        // "Selected format:"
  QLabel* FIXEDTEXT2 = nullptr;        // "Selected layout:"
  QPushButton* PUSHBUTTON3 = nullptr;  // "&Delete"
  QPushButton* PUSHBUTTON4 = nullptr;  // "&Cancel"
  QPushButton* PUSHBUTTON5 = nullptr;  // "&New"
  QListWidget* LISTBOX1 = nullptr;     // the layouts of the selected format
  QListWidget* LISTBOX2 = nullptr;     // the formats of the kind

 protected:
  // The user changed the selection of a list.
  virtual void LISTBOXSELECT(QListWidget* list);
  // The user double-clicked an item of a list.
  virtual void LISTBOXCLICK(QListWidget* list);
};

class SELECTLAYOUT : public DLGSELECTLAYOUT {
  Q_OBJECT
 public:
  // `formatId`: the designer's format id. `title`: the caption, the form's own
  // when empty. `kindText`: its first two characters are the kind code.
  // `layoutName`: the layout to preselect; when blank, the newest saved layout
  // of the kind is preselected with its format.
  SELECTLAYOUT(QWidget* owner, const QString& formatId, const QString& title, const QString& kindText,
               const QString& layoutName);

  int SHOW();

  QString CFOR;          // format of the selected format item, trimmed
  QString FID;           // format id handed back, trimmed
  QString LDE;           // layout name handed back, as stored; empty for a new layout
  bool LRNMDEL = false;  // a layout was retitled or deleted here

  // The list's value of an item: the format id or the layout name as stored.
  static QString valueOf(const QListWidget& list, int row);

 protected:
  void BUTTONCLICK(QAbstractButton* button) override;
  void LISTBOXSELECT(QListWidget* list) override;
  void LISTBOXCLICK(QListWidget* list) override;

 private:
  void fillFormats(const QString& kindCode);
  // Refills the layouts list from `table`, filtered to CFOR; false when no layout passes.
  bool fillLayouts(layouts::LAYOUTS& table);
  void enableLayoutButtons(bool on);
  void choose();  // Open, or a double click on a layout
  // Says why the current layout cannot be opened when its form id names no form of the
  // kind; true then.
  bool refuseLostForm();
  // Says that the layout cannot be `done` ("renamed", "deleted") when `table` can only be
  // read (a read-only folder); true then.
  bool refuseReadOnly(const layouts::LAYOUTS& table, const QString& done);
  void rename();
  void deleteLayout();
  QString currentLayoutValue() const;

  QString kindCode_;
  QSet<QString> formIds_;  // the kind's form ids, trimmed
  bool formsRead_ = false;  // the forms table was read: a form id not among them is missing
};

}  // namespace layoutdialogs
