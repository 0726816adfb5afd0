// The core as the web page and the Node command see it: a small C interface over one current
// pattern, its codes and texts, the random source, the animation and the renderer. Texts are
// returned as UTF-8 in a buffer that the next call of the same kind replaces.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/codes/patterncodes.h"
#include "core/model/patterncatalogue.h"
#include "core/model/patternsettings.h"
#include "core/model/random.h"
#include "core/render/renderer.h"

using namespace mirevo;

namespace {
PatternSettings& current() {
    static PatternSettings settings(std::make_shared<PatternCatalogue>());
    return settings;
}

Renderer& renderer() {
    static Renderer r;
    return r;
}

const char* text(std::string s) {
    static std::string held;
    held = std::move(s);
    return held.c_str();
}

const Setting* settingAt(int32_t i) { return current().setting(i); }
}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int32_t mirevo_setting_count() { return PatternSettings::kNumSettings; }

EMSCRIPTEN_KEEPALIVE const char* mirevo_setting_name(int32_t i) {
    const Setting* s = settingAt(i);
    return text(s ? s->displayName() : std::string());
}

EMSCRIPTEN_KEEPALIVE const char* mirevo_setting_id(int32_t i) {
    const Setting* s = settingAt(i);
    return text(s ? s->idName() : std::string());
}

// 0 float range, 1 centred float range, 2 discrete steps, 3 named steps, 4 colour (hue).
EMSCRIPTEN_KEEPALIVE int32_t mirevo_setting_style(int32_t i) {
    const Setting* s = settingAt(i);
    return s ? static_cast<int32_t>(s->style()) : -1;
}

// The values a discrete setting names or steps through; 256 for the continuous ones.
EMSCRIPTEN_KEEPALIVE int32_t mirevo_setting_steps(int32_t i) {
    const Setting* s = settingAt(i);
    if (!s) return 0;
    if (!s->isDiscrete()) return 256;
    return static_cast<int32_t>(s->valueNames() ? s->valueNames()->size() : s->stepCount());
}

EMSCRIPTEN_KEEPALIVE int32_t mirevo_setting_default(int32_t i) {
    const Setting* s = settingAt(i);
    return s ? s->defaultByte() : 0;
}

EMSCRIPTEN_KEEPALIVE int32_t mirevo_byte(int32_t i) { return current().byteValue(i); }

EMSCRIPTEN_KEEPALIVE void mirevo_set_byte(int32_t i, int32_t value) {
    if (Setting* s = current().setting(i)) s->setByteValue(static_cast<uint8_t>(value));
}

EMSCRIPTEN_KEEPALIVE double mirevo_normed_value(int32_t i) { return current().normedValue(i); }

EMSCRIPTEN_KEEPALIVE const char* mirevo_display_value(int32_t i) {
    const Setting* s = settingAt(i);
    return text(s ? s->displayValue() : std::string());
}

// What the setting would show at another byte; the current pattern is left as it is.
EMSCRIPTEN_KEEPALIVE const char* mirevo_display_value_at(int32_t i, int32_t value) {
    const Setting* s = settingAt(i);
    if (!s) return text({});
    Setting probe = *s;
    probe.setByteValue(static_cast<uint8_t>(value));
    return text(probe.displayValue());
}

EMSCRIPTEN_KEEPALIVE void mirevo_reset() { current().resetAll(); }

EMSCRIPTEN_KEEPALIVE const char* mirevo_code() { return text(PatternCodes::encode(current())); }

EMSCRIPTEN_KEEPALIVE int32_t mirevo_code_length() { return PatternCodes::codeLength(current()); }

EMSCRIPTEN_KEEPALIVE int32_t mirevo_record_version() { return PatternCodes::recordVersion(); }

// 0 applied, 1 not a code of the right length, 2 a code of another version; the pattern is
// changed only when applied.
EMSCRIPTEN_KEEPALIVE int32_t mirevo_apply_code(const char* code) {
    switch (PatternCodes::tryApply(current(), code ? code : "")) {
    case PatternCodes::ApplyResult::Applied: return 0;
    case PatternCodes::ApplyResult::WrongLength: return 1;
    case PatternCodes::ApplyResult::WrongVersion: return 2;
    }
    return 1;
}

EMSCRIPTEN_KEEPALIVE const char* mirevo_summary() { return text(PatternCodes::summary(current())); }

EMSCRIPTEN_KEEPALIVE const char* mirevo_stem() {
    return text(PatternCodes::fileNameStem(current()));
}

// The description's lines, each ending in a line feed.
EMSCRIPTEN_KEEPALIVE const char* mirevo_description(int32_t grayscale) {
    std::string all;
    for (const std::string& line : PatternCodes::descriptionLines(current(), grayscale != 0))
        all += line + "\n";
    return text(std::move(all));
}

EMSCRIPTEN_KEEPALIVE void mirevo_random_set_seed(uint32_t seed) { Random::setSeed(seed); }

EMSCRIPTEN_KEEPALIVE uint32_t mirevo_random_seed() { return Random::seed(); }

// Bit i of locked keeps setting i.
EMSCRIPTEN_KEEPALIVE void mirevo_randomize(uint32_t locked) { current().randomize(locked); }

EMSCRIPTEN_KEEPALIVE int32_t mirevo_animation_loop_steps() {
    return static_cast<int32_t>(PatternSettings::kAnimationLoopSteps);
}

EMSCRIPTEN_KEEPALIVE void mirevo_animate_at_step(int32_t step, int32_t steps) {
    current().animateAtStep(step, steps);
}

// The rows y .. y + height - 1 and columns x .. x + width - 1 of a pictureWidth x
// pictureHeight picture of the current pattern, as premultiplied RGBA rows without padding:
// exactly the bytes of the whole render at those places. 0 when the region is not inside.
EMSCRIPTEN_KEEPALIVE int32_t mirevo_render(uint8_t* out, uint32_t pictureWidth,
                                           uint32_t pictureHeight, uint32_t x, uint32_t y,
                                           uint32_t width, uint32_t height, int32_t grayscale) {
    if (!out || x > pictureWidth || width > pictureWidth - x || y > pictureHeight ||
        height > pictureHeight - y)
        return 0;
    Renderer& r = renderer();
    r.loadSettings(current(), grayscale != 0);
    return r.renderRegion(out, uint64_t(width) * 4,
                          {pictureWidth, pictureHeight, x, y, width, height})
               ? 1
               : 0;
}

EMSCRIPTEN_KEEPALIVE uint8_t* mirevo_alloc(uint32_t bytes) {
    return static_cast<uint8_t*>(std::malloc(bytes));
}

EMSCRIPTEN_KEEPALIVE void mirevo_free(uint8_t* p) { std::free(p); }

}  // extern "C"
