#pragma once

#include <QStringList>

namespace twain {

// What a device offers for a scan, and what the user chose.
struct ScanSettings {
  QStringList modes;  // empty: the device has no choice
  QString mode;
  int resolutionMin = 0;  // 0..0: the device has no choice
  int resolutionMax = 0;
  int resolution = 0;
  QStringList sources;  // flatbed, feeder ...
  QString source;
};

}  // namespace twain
