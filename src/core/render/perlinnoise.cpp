/*
 * Builds a doubled permutation table, either from a fixed reference or by a seeded shuffle, and
 * samples smooth gradient noise through it. Both constructors fill the first 256 entries, copy
 * them into the upper half and then call widen(), which needs the finished table. Sampling hashes
 * the eight corners of a lattice cell through that table, blends their gradients and rescales the
 * result. The arithmetic order matters because the vector kernel repeats it lane by lane and must
 * give the same doubles.
 */
#include "core/render/perlinnoise.h"

#include <cmath>

#include "core/render/exactfloor.h"

namespace mirevo {

namespace {
constexpr uint64_t kModulus = 2147483647u;

// Multiplicative congruential engine (48271, mod 2^31 - 1). Written out because library
// shuffles and distributions draw differently across standard libraries.
class SeededEngine {
public:
    explicit SeededEngine(uint32_t seed) : state_(seed % kModulus) {
        // Zero would multiply to zero forever, so seeds 0 and 2147483647 both start from 1, and
        // the state stays in 1..2147483646.
        if (state_ == 0) state_ = 1;
    }
    uint64_t draw() {
        // The product stays below 2^47, so 64 bits hold it before the remainder.
        state_ = (48271u * state_) % kModulus;
        return state_;
    }

private:
    uint64_t state_;
};

// A uniform whole number in 0..d by masking draws to the fewest bits that cover d + 1.
uint64_t uniformUpTo(SeededEngine& engine, uint64_t d) {
    const uint64_t range = d + 1;
    unsigned bits = 0;
    while ((uint64_t(1) << bits) < range) ++bits;
    const uint64_t span = uint64_t(1) << bits;
    // Draws at or past the last whole multiple of span are redrawn, or low remainders would come
    // up more often. For d = 254, span is 256 and limit 2147483392; a remainder of 255 is also
    // rejected. A d of 2^30 or more would make limit zero and loop forever.
    const uint64_t limit = (2147483646u / span) * span;
    for (;;) {
        uint64_t e;
        do {
            e = engine.draw() - 1;
        } while (e >= limit);
        const uint64_t c = e % span;
        if (c < range) return c;
    }
}

double fade(double t) { return (((t * 6.0 - 15.0) * t) + 10.0) * (t * t * t); }
double lerp(double t, double a, double b) { return a + t * (b - a); }
double grad(int32_t hash, double x, double y, double z) {
    const int32_t h = hash & 15;
    // For h = 14, a is y and b is x; bit 0 is clear and bit 1 set, giving y - x.
    const double a = h < 8 ? x : y;
    const double b = h < 4 ? y : (h == 12 || h == 14 ? x : z);
    return ((h & 1) == 0 ? a : -a) + ((h & 2) == 0 ? b : -b);
}
// The mask wraps negative cells too: -0.5 floors to -1, which becomes 255.
int32_t cell(double v) { return static_cast<int32_t>(static_cast<int64_t>(exactFloor(v)) & 255); }
}  // namespace

const std::array<int32_t, 256>& PerlinNoise::referencePermutation() {
    static const std::array<int32_t, 256> ref = {
        151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,
        103, 30,  69,  142, 8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,
        0,   26,  197, 62,  94,  252, 219, 203, 117, 35,  11,  32,  57,  177, 33,  88,  237, 149,
        56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165, 71,  134, 139, 48,  27,  166,
        77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,  55,  46,
        245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187,
        208, 89,  18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186,
        3,   64,  52,  217, 226, 250, 124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212,
        207, 206, 59,  227, 47,  16,  58,  17,  182, 189, 28,  42,  223, 183, 170, 213, 119, 248,
        152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,   129, 22,  39,  253,
        19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
        242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107,
        49,  192, 214, 31,  181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,
        150, 254, 138, 236, 205, 93,  222, 114, 67,  29,  24,  72,  243, 141, 128, 195, 78,  66,
        215, 61,  156, 180};
    return ref;
}

PerlinNoise::PerlinNoise() {
    const auto& ref = referencePermutation();
    for (int i = 0; i < 256; ++i) p_[i] = p_[i + 256] = ref[i];
    widen();
}

PerlinNoise::PerlinNoise(uint32_t seed) {
    for (int i = 0; i < 256; ++i) p_[i] = i;
    SeededEngine engine(seed);
    // Entry i swaps with one at i..255, so the last needs no draw. Changing the order or number of
    // draws changes the table for every seed.
    for (int i = 0; i < 255; ++i) {
        const uint64_t j = uniformUpTo(engine, uint64_t(255 - i));
        if (j != 0) {
            const int32_t keep = p_[i];
            p_[i] = p_[i + j];
            p_[i + j] = keep;
        }
    }
    for (int i = 0; i < 256; ++i) p_[i + 256] = p_[i];
    widen();
}

void PerlinNoise::widen() {
    for (size_t i = 0; i < p_.size(); ++i) wide_[i] = p_[i];
}

double PerlinNoise::coreNoise(double x, double y, double z) const {
    const int32_t X = cell(x), Y = cell(y), Z = cell(z);
    x = x - exactFloor(x);
    y = y - exactFloor(y);
    z = z - exactFloor(z);
    const double u = fade(x), v = fade(y), w = fade(z);
    // Y and Z are added unmasked: 255 + 255 + 1 = 511 is the highest index, which the doubled
    // table just covers.
    const int32_t A = p_[X] + Y, AA = p_[A] + Z, AB = p_[A + 1] + Z;
    const int32_t B = p_[X + 1] + Y, BA = p_[B] + Z, BB = p_[B + 1] + Z;
    const double noise = lerp(
        w,
        lerp(v, lerp(u, grad(p_[AA], x, y, z), grad(p_[BA], x - 1, y, z)),
             lerp(u, grad(p_[AB], x, y - 1, z), grad(p_[BB], x - 1, y - 1, z))),
        lerp(v, lerp(u, grad(p_[AA + 1], x, y, z - 1), grad(p_[BA + 1], x - 1, y, z - 1)),
             lerp(u, grad(p_[AB + 1], x, y - 1, z - 1), grad(p_[BB + 1], x - 1, y - 1, z - 1))));
    return (noise + 1.0) * 0.5;
}

double PerlinNoise::noiseX(double x, double y, double z) const {
    const double n = coreNoise(x, y, z);
    // Doubles the distance from 0.5, so a core value of 0.8 becomes 1.1; nothing is clamped.
    return ((n - 0.5) + (n - 0.5)) + 0.5;
}

}  // namespace mirevo
