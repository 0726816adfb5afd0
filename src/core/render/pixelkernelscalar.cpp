// The kernel choice of builds without the vector kernels (the web build): the scalar walk is
// the only kernel there is.
#include <cstdio>
#include <cstdlib>

#include "core/render/pixelkernel.h"

namespace mirevo {

namespace {
// ASCII letters are lowered by hand, so "SIMD" and "Scalar" match whatever the locale. "simd" asks
// for the best kernel, which here is the scalar walk, so both names count as known.
bool isScalarName(std::string_view name) {
    constexpr std::string_view kScalar = "scalar", kSimd = "simd";
    const auto same = [&](std::string_view known) {
        if (name.size() != known.size()) return false;
        for (size_t i = 0; i < name.size(); ++i) {
            const char c = name[i] >= 'A' && name[i] <= 'Z' ? char(name[i] - 'A' + 'a') : name[i];
            if (c != known[i]) return false;
        }
        return true;
    };
    return same(kScalar) || same(kSimd);
}
}  // namespace

PixelKernel PixelKernel::best() { return scalar(); }

std::optional<PixelKernel> PixelKernel::named(std::string_view name) {
    if (isScalarName(name)) return scalar();
    return std::nullopt;
}

PixelKernel PixelKernel::fromEnvironment() {
    // The local static is initialised once, even when several threads arrive together, so the
    // message appears at most once and later changes to the variable have no effect. An empty
    // value counts as unset and prints nothing.
    static const PixelKernel chosen = [] {
        const char* value = std::getenv("MIREVO_KERNEL");
        if (value && *value && !named(value))
            std::fprintf(stderr, "MIREVO_KERNEL=%s is not a kernel here (scalar, simd); using scalar\n",
                         value);
        return scalar();
    }();
    return chosen;
}

std::vector<PixelKernel> PixelKernel::all() { return {scalar()}; }

}  // namespace mirevo
