#pragma once
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace mirevo {

class PixelPipeline;

// Which code computes a render's pixels: the scalar row walk, the reference, or the vector path
// compiled for one instruction set. Every kernel gives the same bytes.
class PixelKernel {
public:
    using Span = void (*)(const PixelPipeline&, uint8_t* out, uint64_t y, uint64_t x0,
                          uint64_t count);
    // For tests: writes the pattern value f, the waffle term and the shaped value and alpha of
    // pixels x0 .. x0 + count - 1 (count a whole number of vectors) as four doubles each.
    using Values = void (*)(const PixelPipeline&, double* out, uint64_t y, uint64_t x0,
                            uint64_t count);

    PixelKernel() = default;  // scalar
    static PixelKernel scalar() { return PixelKernel(); }
    // The widest instruction set this machine runs, or the scalar walk where that is faster
    // (below SSE4).
    static PixelKernel best();
    // "scalar", "simd" (the best), or an instruction set's name ("avx2", "sse4", "emu128"...),
    // in any case; nothing for a name this build or this machine does not have.
    static std::optional<PixelKernel> named(std::string_view name);
    // The kernel MIREVO_KERNEL names, read once; the best when it is unset, or with a line on
    // standard error when it names nothing known.
    static PixelKernel fromEnvironment();
    // The scalar kernel, then every vector kernel this machine runs, best first.
    static std::vector<PixelKernel> all();

    bool isScalar() const { return span_ == nullptr; }
    const char* name() const { return name_; }
    // nullptr for the scalar kernel.
    Span span() const { return span_; }
    Values values() const { return values_; }

    friend bool operator==(const PixelKernel& a, const PixelKernel& b) {
        return a.span_ == b.span_;
    }

private:
    PixelKernel(Span span, Values values, const char* name)
        : span_(span), values_(values), name_(name) {}

    Span span_ = nullptr;
    Values values_ = nullptr;
    const char* name_ = "scalar";
};

}  // namespace mirevo
