/*
 * Builds a scan form with mode, resolution and paper-source rows, each shown only where the given
 * settings offer a choice, plus Scan and Close buttons that accept or reject the dialog.
 * settings() then returns the starting settings with the values picked in whichever controls were
 * built.
 */
#include "twain/scandialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace twain {

ScanDialog::ScanDialog(QWidget* parent, const QString& device, const ScanSettings& settings)
    : gui::DIALOGWINDOW(parent), settings_(settings) {
  setWindowTitle(QStringLiteral("Scan from %1").arg(device));
  auto* form = new QFormLayout;
  if (!settings.modes.isEmpty()) {
    mode_ = new QComboBox(this);
    mode_->setObjectName(QStringLiteral("mode"));
    mode_->addItems(settings.modes);
    // indexOf gives -1 where the current mode is not among the modes, and clamping to 0 then
    // selects the first. For example, mode "Color" with modes {"Gray","Lineart"} shows "Gray".
    mode_->setCurrentIndex(std::max<qsizetype>(0, settings.modes.indexOf(settings.mode)));
    form->addRow(QStringLiteral("&Mode:"), mode_);
  }
  // A non-positive maximum means no resolution choice, so no row is shown. QSpinBox moves a
  // starting value outside the range to its nearest end.
  if (settings.resolutionMax > 0) {
    resolution_ = new QSpinBox(this);
    resolution_->setObjectName(QStringLiteral("resolution"));
    resolution_->setRange(settings.resolutionMin, settings.resolutionMax);
    resolution_->setValue(settings.resolution);
    resolution_->setSuffix(QStringLiteral(" dpi"));
    form->addRow(QStringLiteral("&Resolution:"), resolution_);
  }
  if (!settings.sources.isEmpty()) {
    source_ = new QComboBox(this);
    source_->setObjectName(QStringLiteral("source"));
    source_->addItems(settings.sources);
    source_->setCurrentIndex(std::max<qsizetype>(0, settings.sources.indexOf(settings.source)));
    form->addRow(QStringLiteral("&Paper from:"), source_);
  }
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QStringLiteral("&Scan"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("&Close"), QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);
}

// Fields whose control was never built keep the values passed to the constructor.
ScanSettings ScanDialog::settings() const {
  ScanSettings s = settings_;
  if (mode_) s.mode = mode_->currentText();
  if (resolution_) s.resolution = resolution_->value();
  if (source_) s.source = source_->currentText();
  return s;
}

}  // namespace twain
