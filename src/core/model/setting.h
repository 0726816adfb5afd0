/*
 * Holds a setting as one changing byte beside a description given at construction: style, step
 * count, names, display limits and default. The byte is written raw, through a normalized number
 * or by a reset, and nothing derived from it is cached, so a read reflects the last write.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace mirevo {

// How a setting's byte is shown and normalized.
enum class SettingStyle : int32_t {
    FloatRange = 0,
    FloatCenterRange = 1,
    DiscreteSteps = 2,
    DiscreteNamed = 3,
    ColorRange = 4,
};

// One adjustable setting of a pattern. The byte is the value; the normalized value and the
// display text are derived from it by the presentation style.
class Setting {
public:
    // Lies between half a byte step (1/510) and one and a half (3/510), so just the two bytes
    // around the middle snap to 0.5.
    static constexpr double kCenterTolerance = 1.0 / 256.0;

    Setting(int32_t index, std::string idName, std::string assetName, std::string displayName,
            SettingStyle style, uint64_t stepCount,
            std::optional<std::vector<std::string>> valueNames, double displayMin = 0.0,
            double displayMax = 0.0, uint8_t defaultByte = 0);

    void reset() { byteValue_ = defaultByte_; }
    uint8_t byteValue() const { return byteValue_; }
    // Takes any byte, even one beyond the last step; normedValue() then reads a discrete setting
    // as its last step.
    void setByteValue(uint8_t value) { byteValue_ = value; }
    double normedValue() const;
    void setNormedValue(double value);
    std::string displayValue() const;

    bool isDiscrete() const {
        return style_ == SettingStyle::DiscreteSteps || style_ == SettingStyle::DiscreteNamed;
    }

    int32_t index() const { return index_; }
    SettingStyle style() const { return style_; }
    const std::string& idName() const { return idName_; }
    const std::string& assetName() const { return assetName_; }
    const std::string& displayName() const { return displayName_; }
    uint64_t stepCount() const { return stepCount_; }
    const std::optional<std::vector<std::string>>& valueNames() const { return valueNames_; }
    double displayMin() const { return displayMin_; }
    double displayMax() const { return displayMax_; }
    uint8_t defaultByte() const { return defaultByte_; }

private:
    uint8_t byteValue_ = 0;
    uint8_t defaultByte_ = 0;
    int32_t index_ = 0;
    SettingStyle style_ = SettingStyle::FloatRange;
    std::string idName_;
    std::string assetName_;
    std::string displayName_;
    // Used by the discrete styles; the others spread over all 256 bytes.
    uint64_t stepCount_ = 0;
    std::optional<std::vector<std::string>> valueNames_;
    double displayMin_ = 0.0;
    double displayMax_ = 0.0;
};

}  // namespace mirevo
