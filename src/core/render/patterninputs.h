#pragma once

namespace mirevo {

class PerlinNoise;

// What the coordinate pipeline hands to a pattern function for one pixel.
struct PatternInputs {
    double X = 0.0, Y = 0.0;    // centred coordinates after swirl and lens bulge
    double Xa = 0.0, Ya = 0.0;  // 2pi * X, 2pi * Y
    double U = 0.0, V = 0.0;    // corner-based coordinates after swirl and lens bulge
    double Ua = 0.0, Va = 0.0;  // U * 2pi, V * 2pi
    double K = 1.0;             // ripple factor
    double RU = 0.0, RV = 0.0, RC = 0.0;
    double D = 0.0, E = 0.0, S = 0.0;
    double Z = 1.0;   // zoom
    double Wf = 0.0;  // waffle term, not read by the pattern functions
    // Read by the volume functions only.
    double rippleStep = 0.0;
    const PerlinNoise* perlin = nullptr;
};

}  // namespace mirevo
