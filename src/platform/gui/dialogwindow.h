#pragma once
// DIALOGWINDOW: the dialog every form of the program is built on. Its controls are
// children named by type and number (PUSHBUTTON1, RADIOBUTTON2, ...); a click of any of
// the buttons it dispatches reaches BUTTONCLICK with the clicked control, where the form
// tells them apart by name. RESULT is what the dialog ended with. It never cuts a text:
// see fitTexts.

#include <QAbstractButton>
#include <QDialog>
#include <QPointer>
#include <initializer_list>

namespace gui {

class DIALOGWINDOW : public QDialog {
  Q_OBJECT
 public:
  explicit DIALOGWINDOW(QWidget* owner = nullptr, Qt::WindowFlags flags = {}) : QDialog(owner, flags) {}

  int RESULT() const { return result(); }
  void ENDDIALOG(int result = 0) { done(result); }

  // The control named `name` (letter case ignored), nullptr when there is none.
  QWidget* controlNamed(const QString& name) const;

  // Lets the user resize the dialog around `list` (a browse, a list box, or the frame
  // round one): the list takes all the room gained or given up, controls right of it or
  // below it keep their distance from the dialog's right or bottom edge. The dialog
  // never shrinks below the size it opened at.
  void growWith(QWidget* list);
  QWidget* growingControl() const { return grower_; }

 protected:
  // Tab goes through the controls named (letter case ignored) in the order given; names the
  // form has not are passed over.
  void tabOrder(std::initializer_list<const char*> names);
  void tabOrder(std::initializer_list<QWidget*> controls);
  // Sends every click of `buttons` to BUTTONCLICK.
  void dispatchClicks(std::initializer_list<QAbstractButton*> buttons);
  virtual void BUTTONCLICK(QAbstractButton* /*control*/) {}
  // Before it shows, every labelled button without a mnemonic takes a free one
  // (giveMnemonics), the dialog grows where a text would not fit its control, and Enter is
  // given to its confirming button ("OK", "Save" or "Print"), or else to its "Open", unless a
  // form chose another or its fields walk on with Enter (a control with the property
  // "stnEnterMovesOn").
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // The name of a clicked control, upper case ("PUSHBUTTON1"); empty for none.
  static QString nameOf(const QAbstractButton* control);

 private:
  void pickDefaultButton();
  QPointer<QWidget> grower_;
  QSize laidOut_;  // the size the controls stand for; invalid until the dialog shows
};

}  // namespace gui
