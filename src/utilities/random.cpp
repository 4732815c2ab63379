#include "utilities/random.h"

namespace utilities {

std::mt19937_64& randomEngine() {
  static std::mt19937_64 engine{std::random_device{}()};
  return engine;
}

void seedRandom(quint64 seed) { randomEngine().seed(seed); }

double random01() {
  // generate_canonical may round up to 1.0 on some libraries; keep the half-open range.
  double r = std::generate_canonical<double, 53>(randomEngine());
  return r < 1.0 ? r : 0.0;
}

}  // namespace utilities
