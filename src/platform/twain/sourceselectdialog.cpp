/*
 * Shows the source labels in a list with Select and Cancel buttons, and a double-click also
 * accepts. chosen() maps the selected row back to `names` by index, so labels and names must line
 * up row for row.
 */
#include "twain/sourceselectdialog.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace twain {

SourceSelectDialog::SourceSelectDialog(QWidget* parent, const QStringList& names, const QStringList& labels,
                                       const QString& current)
    : gui::DIALOGWINDOW(parent), names_(names) {
  setWindowTitle(QStringLiteral("Select Source"));
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("sources"));
  list_->addItems(labels);
  // indexOf gives -1 when `current` is empty or not among the names, and the max turns that into
  // row 0, so the first source is preselected.
  list_->setCurrentRow(std::max<qsizetype>(0, names.indexOf(current)));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&Select"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list_);
  layout->addWidget(buttons);
}

QString SourceSelectDialog::chosen() const {
  // Row -1, from an empty list, or a row past the end of names_ gives an empty name.
  const int row = list_->currentRow();
  return row >= 0 && row < names_.size() ? names_.at(row) : QString();
}

}  // namespace twain
