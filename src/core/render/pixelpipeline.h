#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>

#include "core/render/patternfunctions.h"
#include "core/render/patterninputs.h"
#include "core/render/pixelkernel.h"
#include "core/render/pixelterms.h"
#include "core/render/renderconstants.h"
#include "core/render/renderparams.h"

namespace mirevo {

class Bitmap;
class PerlinNoise;

// Everything one render needs, fixed at its start: its own copy of the parameters, the values
// derived for the bitmap size and the chosen pattern function. Read-only during the render, so
// any number of rows may be computed at once.
class PixelPipeline {
public:
    // The per-render preparation. hasSettings false (nothing loaded yet) leaves the waffle
    // decoding at 0.0. The kernel computes the spans; all kernels give the same bytes.
    PixelPipeline(const RenderParams& params, bool hasSettings, uint64_t width, uint64_t height,
                  const PerlinNoise* perlin, PixelKernel kernel = PixelKernel::fromEnvironment());

    const RenderParams& params() const { return terms_.params; }
    const RenderConstants& constants() const { return terms_.constants; }
    PixelKernel kernel() const { return kernel_; }

    // Stage 1: the folded, swirled, bulged and rippled position and the terms derived from it.
    PatternInputs patternInputs(double px, double py) const;
    // Stage 3: the pattern value f and waffle term shaped into (value, alpha).
    std::pair<double, double> shapeValue(double f, double Wf, double px, double py) const;
    // All three stages for one pixel.
    std::pair<double, double> valueAt(double px, double py) const;
    // The premultiplied pixel for a (value, alpha) pair.
    uint32_t pixel(std::pair<double, double> va) const;

    // One whole row, left to right, exactly as the serial walk computes it.
    void renderRow(Bitmap& bitmap, uint64_t y) const;
    // Pixels x0 .. x0 + count - 1 of row y, written to out as R, G, B, A.
    void renderSpan(uint8_t* out, uint64_t y, uint64_t x0, uint64_t count) const;

private:
    using SpanKernel = void (PixelPipeline::*)(uint8_t*, uint64_t, uint64_t, uint64_t) const;
    friend struct SpanKernelTable;
    friend struct PixelKernelAccess;

    template <ColoringStyle kStyle>
    uint32_t pixelWith(std::pair<double, double> va) const;
    template <bool kPlainPosition, Fold kFold, ColoringStyle kStyle>
    void spanWith(uint8_t* out, uint64_t y, uint64_t x0, uint64_t count) const;

    PixelTerms terms_;
    PatternFunction fn_;
    size_t styleIndex_ = 0;      // a named colouring style, or kStyleKinds - 1 for bytes beyond
    SpanKernel span_ = nullptr;  // the scalar walk, also the vector kernels' tail
    PixelKernel kernel_;
};

}  // namespace mirevo
