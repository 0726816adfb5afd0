#pragma once
#include <cstdint>

namespace mirevo {

// The named values of the settings the pixel pipeline branches on, in byte order. A decoded
// record may hold any byte: these types carry it unchanged, and every reader has a rule for
// bytes beyond the named values.
enum class ColoringStyle : uint8_t {
    Gradient = 0,
    Darken,
    Stripes,
    BandIt,
    ThinLines,
    ThickLines,
    TwoColor,
    FourColor,
};
enum class Transparency : uint8_t { Opaque = 0, LightRamp, LightCutoff, DarkRamp, DarkCutoff };
enum class Symmetry : uint8_t {
    None = 0,
    Horizontal,
    Vertical,
    DiagonalForward,
    DiagonalBack,
    Perpendicular,
    DoubleDiagonal,
    FourAxis,
};
enum class BorderShape : uint8_t { Rect = 0, RoundRect, Circle };

}  // namespace mirevo
