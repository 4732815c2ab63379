#pragma once
// RandomList: the shuffled ticket numbers of a print run whose number fields print at
// random. Every confirmed print dialog builds a new one from a fresh seed, so no two
// runs draw the same order.

#include <QtGlobal>
#include <functional>
#include <vector>

namespace designers::tickets {

class RandomList {
 public:
  // The numbers start .. start + count - 1, shuffled after seeding the program's random
  // generator with `seed`.
  void build(int start, int count, quint64 seed);
  // Shuffles `list` in place with the program's generator: every order equally likely.
  static void SHAKE(std::vector<int>& list);
  // The entry that stands for ticket `n`: entry n - start + 1; 0 when n lies outside
  // the run or the list is empty.
  int NUMRANDOM(int n) const;

  const std::vector<int>& numbers() const { return ARA_; }
  int start() const { return start_; }

  // A fresh seed: the system's entropy source mixed with the high-resolution clock.
  static quint64 freshSeed();
  // Where print runs take their seed; tests put a fixed one here. Empty: freshSeed.
  static std::function<quint64()>& seedSource();
  static quint64 nextSeed();

 private:
  std::vector<int> ARA_;
  int start_ = 0;
};

}  // namespace designers::tickets
