#pragma once
// DLGBIMAGES: "Select image for free spot". Lists the image library's pictures by type,
// previews the one chosen in the list, deletes a picture file after a question, lets the
// previewed picture be dragged out as a file, and hands the previewed picture's name back
// on "&Select".

#include <QPoint>
#include <QStringList>

#include "gui/dialogwindow.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace imaging {
class ACONTROL;
}

namespace designers {

class DLGBIMAGES : public gui::DIALOGWINDOW {
  Q_OBJECT
 public:
  // `current`: the bare file name to make current and preview when it is listed.
  DLGBIMAGES(QWidget* owner, const QString& current);

  QListWidget* LISTBOX1 = nullptr;
  QLabel* FIXEDTEXT1 = nullptr;
  QPushButton* PUSHBUTTON1 = nullptr;  // "&Select"
  QPushButton* PUSHBUTTON2 = nullptr;  // "&Delete"
  QLabel* FIXEDTEXT2 = nullptr;
  QCheckBox* CHECKBOX1 = nullptr;      // BMP
  QCheckBox* CHECKBOX2 = nullptr;      // JPG
  QCheckBox* CHECKBOX3 = nullptr;      // PCX
  QCheckBox* CHECKBOX4 = nullptr;      // TIF
  QPushButton* PUSHBUTTON3 = nullptr;  // "&Cancel"
  imaging::ACONTROL* ISC = nullptr;    // the preview

  // The bare name of the picture the preview shows; after "&Select" (RESULT 1) the chosen
  // picture, empty when none is shown.
  QString CFILE;

  // Rebuilds the list from the ticked types and makes `select` (or item 1) current.
  void GETFILES(const QString& select = {});
  void LISTBOXSELECT();
  // The current item's text without blanks; empty without one.
  QString currentName() const;
  // The files the next drag out of the preview hands over.
  const QStringList& dragList() const { return dragList_; }

 protected:
  void BUTTONCLICK(QAbstractButton* control) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  // Runs the file drag of `files` (blocks until it is dropped or given up).
  virtual void STARTDRAG(const QStringList& files);

 private:
  void DELETE_();
  // Previews the current item when its file is there; it becomes CFILE.
  void previewCurrent_();
  void setCurrent_(int item);

  QPoint pressPoint_;
  QStringList dragList_;
  bool pressed_ = false;
  bool selecting_ = false;  // the program moves the current item: no selection event
};

}  // namespace designers
