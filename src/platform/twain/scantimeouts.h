#pragma once

#include <QtGlobal>

namespace twain {

// How a running scan is watched (milliseconds): the progress dialog shows once a scan
// takes `showProgressMs`; a scan that receives nothing for `stallMs` is stopped with a
// message; a backend that has not let go `cancelGraceMs` after being stopped is left
// to itself, and its device stays unusable until it does.
struct ScanTimeouts {
  qint64 showProgressMs = 300;
  qint64 stallMs = 30000;
  qint64 cancelGraceMs = 3000;
};
// Sets the timeouts of the scans to come and returns the ones replaced.
ScanTimeouts setScanTimeouts(const ScanTimeouts& t);

}  // namespace twain
