#pragma once
// A SANE configuration folder of the tests' own. SANE reads the folder's name
// once per process, so it is made once; its files are rewritten per test.

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>

#include "support/testutil.h"
#include "twain/sanesourcemanager.h"

namespace testutil {

inline QString saneConfigDir() {
  static QTemporaryDir dir;
  static const bool set = [] {
    qputenv("SANE_CONFIG_DIR", dir.path().toLocal8Bit());
    return true;
  }();
  (void)set;
  return dir.path();
}

// dll.conf lists the backends; test.conf sets the test backend's start values. The scanners
// known this run are looked for again.
inline void writeSaneConfig(const QByteArray& dllConf, const QByteArray& testConf = {}) {
  twain::forgetScanners();
  const QDir dir(saneConfigDir());
  writeFile(dir.filePath("dll.conf"), dllConf);
  writeFile(dir.filePath("test.conf"), testConf);
}

// A slow scan of the test backend, which hands over what it is asked for, 64 KB, every 0.2 s: a
// grey page of 80 x 100 mm at 600 dpi, 1889 x 2362 pixels, takes it some 14 s.
struct SlowScan {
  static constexpr double kDpi = 600;
  static constexpr int kBytesPerLine = 1889;
  static constexpr int kLines = 2362;
  static QByteArray config() {
    return "resolution 600.0\nbr_x 80.0\nbr_y 100.0\nread-delay true\nread-delay-duration 200000\n";
  }
  // The least time the backend takes to hand over `lines` lines, however idle the machine: what
  // a scan that read on after Cancel would wait for. A test bounds the end of a cancelled scan
  // by it, not by a time a busy machine may need anyway.
  static qint64 msToHandOver(int lines) { return qint64(lines) * kBytesPerLine / (64 * 1024) * 200; }
};

}  // namespace testutil
