/*
 * Relabels the Open dialog's controls once the base set-up is done. It also supplies
 * relabelFileDialog, which the other Open and Save As dialogs use too.
 */
#include "utilities/gui/zelopendialog.h"

#include <QFileDialog>

namespace utilities {

void relabelFileDialog(QFileDialog* dialog, const QString& ok, const QString& cancel, const QString& folder,
                       const QString& name, const QString& types) {
  // An empty text keeps Qt's own label, so only the texts a caller set take effect.
  if (!ok.isEmpty()) dialog->setLabelText(QFileDialog::Accept, ok);
  if (!cancel.isEmpty()) dialog->setLabelText(QFileDialog::Reject, cancel);
  if (!folder.isEmpty()) dialog->setLabelText(QFileDialog::LookIn, folder);
  if (!name.isEmpty()) dialog->setLabelText(QFileDialog::FileName, name);
  if (!types.isEmpty()) dialog->setLabelText(QFileDialog::FileType, types);
}

void ZELOPENDIALOG::INITDLG(QFileDialog* dialog) {
  ZELSTANDARDFILEDIALOG::INITDLG(dialog);
  // Runs after the base INITDLG, so these labels replace any that the base sets.
  relabelFileDialog(dialog, OKTEXT, CANCELTEXT, COMBODRIVETEXT, EDITTEXT, COMBOFILTERSTEXT);
}

}  // namespace utilities
