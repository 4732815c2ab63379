#pragma once

#include <QString>

namespace layouts {

// Name and form of a layout, with the stamps of its last save.
struct LayoutKey {
  QString formatId;
  QString name;
  QString dstamp;
  QString tstamp;
  bool operator==(const LayoutKey&) const = default;
};

}  // namespace layouts
