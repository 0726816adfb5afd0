// Synthesizes Mirevo's effect sounds and the about-box music and writes them as AIFF files.
// Usage: mirevo_sfxgen OUTPUT_DIR
// Everything is computed from fixed notes and envelopes, so every build makes the same bytes.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;

void put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v));
}
void put32(std::vector<uint8_t>& out, uint32_t v) {
    put16(out, v >> 16);
    put16(out, v & 0xffff);
}

// The sample rate as an 80-bit IEEE extended number, which AIFF's COMM chunk requires.
void putExtended(std::vector<uint8_t>& out, uint32_t value) {
    int exponent = 16383 + 31;
    uint64_t mantissa = value;
    while (!(mantissa & 0x8000000000000000ull)) {
        mantissa <<= 1;
        --exponent;
    }
    put16(out, uint32_t(exponent));
    put32(out, uint32_t(mantissa >> 32));
    put32(out, uint32_t(mantissa));
}

bool writeAiff(const std::string& path, const std::vector<double>& samples) {
    std::vector<uint8_t> comm, ssnd, file;
    put16(comm, 1);  // mono
    put32(comm, uint32_t(samples.size()));
    put16(comm, 16);
    putExtended(comm, kRate);
    put32(ssnd, 0);  // offset
    put32(ssnd, 0);  // block size
    for (double s : samples) {
        const double clipped = std::fmax(-1.0, std::fmin(1.0, s));
        put16(ssnd, uint32_t(uint16_t(int16_t(std::lround(clipped * 32000.0)))));
    }
    file.insert(file.end(), {'F', 'O', 'R', 'M'});
    put32(file, uint32_t(4 + 8 + comm.size() + 8 + ssnd.size()));
    file.insert(file.end(), {'A', 'I', 'F', 'F', 'C', 'O', 'M', 'M'});
    put32(file, uint32_t(comm.size()));
    file.insert(file.end(), comm.begin(), comm.end());
    file.insert(file.end(), {'S', 'S', 'N', 'D'});
    put32(file, uint32_t(ssnd.size()));
    file.insert(file.end(), ssnd.begin(), ssnd.end());
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    return bool(f);
}

double midiHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// A bell-like tone: a few inharmonic partials, a quick attack and an exponential decay.
void addBell(std::vector<double>& buf, double startSec, double note, double gain, double decay) {
    const double f = midiHz(note);
    const double partials[][2] = {{1.0, 1.0}, {2.0, 0.35}, {2.76, 0.18}, {5.4, 0.06}};
    const size_t begin = size_t(startSec * kRate);
    const size_t length = size_t(decay * 6.0 * kRate);
    for (size_t i = 0; i < length && begin + i < buf.size(); ++i) {
        const double t = double(i) / kRate;
        const double env = std::fmin(1.0, t / 0.004) * std::exp(-t / decay);
        double v = 0.0;
        for (const auto& p : partials)
            v += p[1] * std::sin(2.0 * std::numbers::pi * f * p[0] * t) * std::exp(-t * p[0] * 0.8);
        buf[begin + i] += gain * env * v;
    }
}

void normalize(std::vector<double>& buf, double peak) {
    double m = 0.0;
    for (double s : buf) m = std::fmax(m, std::fabs(s));
    if (m > 0.0)
        for (double& s : buf) s *= peak / m;
}

std::vector<double> effect(int index) {
    // Eight short chimes on a pentatonic scale, each a rising pair of notes.
    static const double scale[] = {72, 74, 76, 79, 81, 84, 86, 88};
    std::vector<double> buf(size_t(0.45 * kRate), 0.0);
    const double root = scale[index % 8];
    addBell(buf, 0.0, root, 1.0, 0.07);
    addBell(buf, 0.06, root + (index % 2 ? 5 : 7), 0.8, 0.08);
    normalize(buf, 0.7);
    return buf;
}

std::vector<double> music() {
    // A calm arpeggio over four chords, with a soft sustained bass, about twelve seconds long.
    const double chords[][4] = {
        {60, 64, 67, 71}, {57, 60, 64, 67}, {53, 57, 60, 64}, {55, 59, 62, 67}};
    const double step = 0.25;
    std::vector<double> buf(size_t(12.5 * kRate), 0.0);
    double t = 0.0;
    for (int bar = 0; bar < 12; ++bar) {
        const auto& c = chords[bar % 4];
        addBell(buf, t, c[0] - 12, 0.5, 0.6);
        const int order[] = {0, 1, 2, 3, 2, 1};
        for (int k = 0; k < 4; ++k) addBell(buf, t + k * step, c[order[k]] + 12, 0.35, 0.25);
        t += 4 * step;
    }
    // Fade the last second out so the end does not click.
    const size_t fade = size_t(1.0 * kRate);
    for (size_t i = 0; i < fade; ++i) buf[buf.size() - 1 - i] *= double(i) / fade;
    normalize(buf, 0.6);
    return buf;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: mirevo_sfxgen OUTPUT_DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    for (int i = 0; i < 8; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "/sfx-bling-%d.aif", i);
        if (!writeAiff(dir + name, effect(i))) {
            std::fprintf(stderr, "mirevo_sfxgen: cannot write %s%s\n", dir.c_str(), name);
            return 1;
        }
    }
    if (!writeAiff(dir + "/about-music.aif", music())) {
        std::fprintf(stderr, "mirevo_sfxgen: cannot write %s/about-music.aif\n", dir.c_str());
        return 1;
    }
    return 0;
}
