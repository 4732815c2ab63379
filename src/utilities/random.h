#pragma once
// The program's one random generator.
//
// Every shuffle (bingo boards, random ticket numbers, the board-pool builder) draws
// from this generator, so a test can seed it once and get the same run every time.

#include <QtGlobal>
#include <random>

namespace utilities {

// The generator itself; seeded from the system at first use.
std::mt19937_64& randomEngine();
// Restarts the generator from `seed`.
void seedRandom(quint64 seed);
// A fresh uniform value in [0, 1).
double random01();

}  // namespace utilities
