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

}  // namespace testutil
