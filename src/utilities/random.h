#pragma once
// The program's one random generator.
//
// Every shuffle (bingo boards, random ticket numbers, the board-pool builder) draws
// from this generator, so a test can seed it once and get the same run every time.

#include <QtGlobal>
#include <cmath>
#include <random>
#include <utility>

namespace utilities {

// The generator itself; seeded from the system at first use.
std::mt19937_64& randomEngine();
// Restarts the generator from `seed`.
void seedRandom(quint64 seed);
// A fresh uniform value in [0, 1).
double random01();

// Shuffles `array` in place by Ceil(r x 50) + n exchanges of two random elements,
// drawn from the program's generator. Returns the array.
template <class Array>
Array& SHAKEARRAY(Array& array) {
  const auto n = static_cast<long long>(array.size());
  if (n == 0) return array;
  const long long count = static_cast<long long>(std::ceil(random01() * 50)) + n;
  auto pick = [n] {
    long long k = static_cast<long long>(std::ceil(random01() * double(n)));
    return k < 1 ? 1 : (k > n ? n : k);
  };
  for (long long c = 0; c < count; ++c) {
    const long long i = pick();
    const long long j = pick();
    using std::swap;
    swap(array[i - 1], array[j - 1]);
  }
  return array;
}

}  // namespace utilities
