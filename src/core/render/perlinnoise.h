#pragma once
#include <array>
#include <cstdint>

namespace mirevo {

// Improved gradient noise (Perlin 2002) over a 512-entry doubled permutation. Read-only after
// construction, so any number of threads may sample it at once.
class PerlinNoise {
public:
    PerlinNoise();                        // the reference permutation
    explicit PerlinNoise(uint32_t seed);  // the identity shuffled by our own seeded draw

    // The noise at (x, y, z) plus 0.5: about -0.5..1.5, exactly 0.5 at every lattice point.
    double noiseX(double x, double y, double z) const;

    // The core's value: (noise + 1) * 0.5.
    double coreNoise(double x, double y, double z) const;

    const std::array<int32_t, 512>& permutation() const { return p_; }
    // The same entries in 64-bit lanes, for vector gathers.
    const std::array<int64_t, 512>& widePermutation() const { return wide_; }
    static const std::array<int32_t, 256>& referencePermutation();

private:
    void widen();

    std::array<int32_t, 512> p_{};
    std::array<int64_t, 512> wide_{};
};

}  // namespace mirevo
