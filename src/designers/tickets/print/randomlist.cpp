/*
 * Holds the shuffled numbers for random numbering. build fills start .. start + count - 1, seeds
 * the program's generator, and shuffles the list with SHAKE. NUMRANDOM then maps ticket n to its
 * entry. Seeds come from seedSource when it is set, and otherwise from freshSeed.
 */
#include "designers/tickets/print/randomlist.h"

#include <chrono>
#include <random>

#include "utilities/random.h"

namespace designers::tickets {

void RandomList::build(int start, int count, quint64 seed) {
  start_ = start;
  ARA_.clear();
  // With a count of 0 or below the list stays empty and the generator is not reseeded, so
  // NUMRANDOM returns 0.
  if (count <= 0) return;
  ARA_.reserve(size_t(count));
  for (int i = 0; i < count; ++i) ARA_.push_back(start + i);
  utilities::seedRandom(seed);
  SHAKE(ARA_);
}

void RandomList::SHAKE(std::vector<int>& list) {
  // Fisher-Yates: position i swaps with a position drawn from those not yet fixed.
  for (size_t i = list.size(); i > 1; --i) {
    std::uniform_int_distribution<size_t> pick(0, i - 1);
    std::swap(list[i - 1], list[pick(utilities::randomEngine())]);
  }
}

int RandomList::NUMRANDOM(int n) const {
  // The offset is computed in 64 bits so n - start cannot overflow. Example: start 100 and n 103
  // give k 4, which is ARA_[3].
  const qint64 k = qint64(n) - start_ + 1;
  if (ARA_.empty() || k < 1 || k > qint64(ARA_.size())) return 0;
  return ARA_[size_t(k - 1)];
}

quint64 RandomList::freshSeed() {
  std::random_device entropy;
  // Two draws are joined into one 64-bit value.
  const quint64 device = (quint64(entropy()) << 32) ^ quint64(entropy());
  const quint64 clock = quint64(std::chrono::high_resolution_clock::now().time_since_epoch().count());
  // splitmix-style mixing, so neighbouring clock values give unrelated seeds
  quint64 z = device ^ (clock + 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

std::function<quint64()>& RandomList::seedSource() {
  // A function-local static gives one source shared by every caller. It stays empty until
  // something assigns it.
  static std::function<quint64()> source;
  return source;
}

quint64 RandomList::nextSeed() {
  const auto& s = seedSource();
  return s ? s() : freshSeed();
}

}  // namespace designers::tickets
