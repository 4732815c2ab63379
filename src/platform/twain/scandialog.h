#pragma once
// The source's own dialogs: the scan settings shown before each scan, and the
// choice of the default source. SANE has no driver dialog, so we bring ours.
// Both are asked through gui::asker().dialog().

#include <QDialog>

#include "gui/dialogwindow.h"
#include <QStringList>

class QComboBox;
class QSpinBox;
class QListWidget;

namespace twain {

struct ScanSettings {
  QStringList modes;  // empty: the device has no choice
  QString mode;
  int resolutionMin = 0;  // 0..0: the device has no choice
  int resolutionMax = 0;
  int resolution = 0;
  QStringList sources;  // flatbed, feeder ...
  QString source;
};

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

class SourceSelectDialog : public gui::DIALOGWINDOW {
  Q_OBJECT
 public:
  // `names` are the sources' names, `labels` what the list shows for each.
  SourceSelectDialog(QWidget* parent, const QStringList& names, const QStringList& labels, const QString& current);
  // The chosen source's name; empty when none is chosen.
  QString chosen() const;

 private:
  QStringList names_;
  QListWidget* list_ = nullptr;
};

}  // namespace twain
