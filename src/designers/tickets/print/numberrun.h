#pragma once

#include <QString>

namespace designers::tickets {

class RandomList;

// What the running print gives every number: the start as typed, the random list of the
// run, and the prefix unless the numbers print without one.
struct NumberRun {
  QString start;
  const RandomList* randomList = nullptr;
  bool noPrefix = false;  // LNONO
  QString prefix;         // CPFX
};

}  // namespace designers::tickets
