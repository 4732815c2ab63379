#pragma once
// The scan settings shown before each scan. SANE has no driver dialog, so we bring
// ours; it is asked through gui::asker().dialog().

#include <QStringList>

#include "gui/dialogwindow.h"
#include "twain/scansettings.h"

class QComboBox;
class QSpinBox;

namespace twain {

class ScanDialog : public gui::DIALOGWINDOW {
  Q_OBJECT
 public:
  ScanDialog(QWidget* parent, const QString& device, const ScanSettings& settings);
  // The settings as the user left them.
  ScanSettings settings() const;

 private:
  ScanSettings settings_;
  QComboBox* mode_ = nullptr;
  QSpinBox* resolution_ = nullptr;
  QComboBox* source_ = nullptr;
};

}  // namespace twain
