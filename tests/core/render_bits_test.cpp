/*
 * Hashes the exact doubles that the pattern formulas give and compares one hash per equation ID
 * with a recorded one. The hash of an ID runs on through the parameter sets and the pixels of the
 * grid, so the sets, the pixels and the two values of a pixel must keep their order. One noise
 * generator with a fixed seed serves every ID. A mismatch names its ID, and the whole new table is
 * printed at the end.
 */
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/render/patternfunctions.h"
#include "core/render/perlinnoise.h"
#include "core/render/pixelpipeline.h"

using namespace mirevo;

// The picture hashes see a value only after it is cut to a byte, so a regrouped sum or product
// that moves the last bits of a pattern value rarely shows there. These hashes are of the exact
// doubles: the pattern value f and the waffle term of every pixel of a small grid, under three
// parameter sets that turn on every stage of the coordinate pipeline.
namespace {

// Each byte is mixed in by xor and then multiplied, with the product wrapping at 64 bits. The
// caller passes the running hash in h and gets it back, so hashing two blocks in turn gives the
// same result as hashing them joined.
uint64_t fnv1a(const void* data, size_t n, uint64_t h) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

// The order of the returned sets is part of every recorded hash. The plain set leaves all but two
// fields at their defaults, so a changed default in RenderParams can move the hashes too. Swirl is
// positive in one set and negative in another, to cover both signs.
std::vector<RenderParams> parameterSets() {
    RenderParams plain;
    plain.zoomStep = 0;
    plain.rippleStep = 0;

    RenderParams mid;
    mid.zoomStep = 5;
    mid.rippleStep = 3;
    mid.swirl = 0.6;
    mid.lensBulge = 0.35;
    mid.waffleValue = 9;
    mid.symmetryMode = Symmetry(5);
    mid.tileUpCount = 2;
    mid.cropInsetPercent = 7.5;

    RenderParams strong;
    strong.zoomStep = 12;
    strong.rippleStep = 1;
    strong.swirl = -0.8;
    strong.lensBulge = 0.8;
    strong.waffleValue = 40;
    strong.symmetryMode = Symmetry(7);
    strong.tileUpCount = 3;
    strong.cropInsetPercent = 20.0;
    return {plain, mid, strong};
}

uint64_t bitsHashForEquationID(int32_t id, const PerlinNoise& perlin) {
    uint64_t h = 1469598103934665603ull;
    for (RenderParams p : parameterSets()) {
        p.equationID = id;
        // One ID hashes 3 sets * 29 * 23 pixels * 16 bytes = 32016 bytes.
        const PixelPipeline pl(p, true, 29, 23, &perlin);
        for (double py = 0; py < 23; ++py)
            for (double px = 0; px < 29; ++px) {
                const PatternInputs in = pl.patternInputs(px, py);
                // The raw bytes are hashed, so even 0.0 and -0.0 count as different.
                const double values[] = {PatternFunctions::patternValue(id, in), in.Wf};
                h = fnv1a(values, sizeof values, h);
            }
    }
    return h;
}

TEST(RenderBits, PatternValuesMatchTheirRecordedBits) {
    static const std::vector<std::pair<int32_t, uint64_t>> kRecorded = {
        {0, 0xa8fe986071dad41aull},  {1, 0xa0b6f32bffe126e2ull},  {2, 0xd44df2eb53795487ull},
        {3, 0x409b8bb4c73d7e4eull},  {4, 0x878ba0e03a10287eull},  {5, 0xcfabd4e26f6914c1ull},
        {6, 0x9e2aa771fae93219ull},  {7, 0x8fd7e7adf8822627ull},  {8, 0x3b93ef592d21d9adull},
        {9, 0x4b4e68b07a6c4a27ull},  {10, 0xbf8a078c54de4292ull}, {11, 0x7136d2cad46828cdull},
        {12, 0x4f24cfb16a6bb1eeull}, {13, 0xac609ebc2643211full}, {14, 0x92e158958696427eull},
        {15, 0x3af41d3e09427db5ull}, {16, 0x2eff72bde23fe9d5ull}, {17, 0x32b422edf3e7d00eull},
        {18, 0x44b02ba03fca1babull}, {19, 0x4d91ffe5b2e19186ull}, {20, 0x2b8ebd2d69c8046cull},
        {21, 0x629fcb1396e10dadull}, {22, 0xdda5af2317b00224ull}, {23, 0x883609ce29764debull},
        {24, 0xf69763525bc787e6ull}, {25, 0x2cc89f873bb25f02ull}, {26, 0x795eec7926a4252full},
        {27, 0xd01376813233986eull}, {28, 0x9a88dbc2d66a591dull}, {29, 0x01330d9b9e313edcull},
        {30, 0x4c5d14cf5940c88cull}, {31, 0xdf312e17a12524bdull}, {32, 0xf4a449d3bcb96e0cull},
        {33, 0xc97c91d34d72a8f4ull}, {34, 0x22b3d1a93e9118faull}, {35, 0x710fbda8957ce776ull},
        {36, 0x2797dddaa5b06b71ull}, {37, 0xb1ccadef97340e14ull}, {38, 0x39dd4171d23de064ull},
        {39, 0x28d0a9bbe0bdff93ull}, {40, 0xb5348de33b20a47eull}, {41, 0xf92c7d9eb23e4b0eull},
        {42, 0x45ecc1438fb3046eull}, {43, 0x94cf7c93ffc46d1cull}, {44, 0x5016c28867ad98e8ull},
        {45, 0x8b874e2725bdfd0bull}, {46, 0x1103e8c92b376de3ull}, {47, 0xedb3e52650f03a51ull},
        {48, 0x4eeac229165153a3ull}, {49, 0xbdf5cd58e140dffaull}, {50, 0x6892f0a4caf63da0ull},
        {51, 0x7af2be0ad597b90bull}, {52, 0x171338c639fe3434ull}, {53, 0x6e149922e0ffe297ull},
        {54, 0x93591b70b6651e6cull}, {55, 0x3823131260ca46b8ull}, {56, 0x068ca79c35c5c33eull},
        {57, 0x81b5f23b22fd8ce7ull}, {58, 0xd8d402217e7f3245ull}, {59, 0xee2e89bf9d2a55c3ull},
        {60, 0xf3af1dc441c8fc1aull}, {61, 0x50a8df16ee61ccddull}, {62, 0x28de44eccf4cb7fdull},
        {63, 0xe29b1659057312ceull},
    };
    const PerlinNoise perlin(173);
    std::string actual;
    // The loop below compares only the IDs it finds in the table, so without this size check a
    // table that lacks a row could pass.
    bool allMatch = kRecorded.size() == 64;
    for (int32_t id = 0; id < 64; ++id) {
        const uint64_t h = bitsHashForEquationID(id, perlin);
        // The longest line, with a two-digit ID, takes 37 characters and the closing zero.
        char line[64];
        std::snprintf(line, sizeof line, "        {%d, 0x%016llxull},\n", id,
                      (unsigned long long)h);
        // The lines have the layout of the table above, so the text shown on failure can replace
        // its rows when a change of values is intended.
        actual += line;
        for (const auto& [recordedID, expected] : kRecorded)
            if (recordedID == id && expected != h) {
                allMatch = false;
                // This does not end the test, so the later IDs are still checked and the printed
                // table is complete.
                ADD_FAILURE() << "equation ID " << id;
            }
    }
    EXPECT_TRUE(allMatch) << actual;
}

}  // namespace
