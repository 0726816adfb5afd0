#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace mirevo {

class PatternCatalogue;

// One adjustable setting of a pattern. The byte is the value; the normalized value and the
// display text are derived from it by the presentation style.
class Setting {
public:
    enum SettingStyle : int32_t {
        SettingStyleFloatRange = 0,
        SettingStyleFloatCenterRange = 1,
        SettingStyleDiscreteSteps = 2,
        SettingStyleDiscreteNamed = 3,
        SettingStyleColorRange = 4,
    };
    static constexpr double kCenterTolerance = 1.0 / 256.0;

    explicit Setting(int32_t style);  // base: no index, no names, default value
    Setting(int32_t settingIndex, std::string settingIDName, std::string assetName,
                 std::string displayName, int32_t settingStyle, uint64_t numDiscreteSteps,
                 std::optional<std::vector<std::string>> namesForDiscreteValues);

    static Setting initFloatRange(int32_t settingIndex, std::string settingIDName,
                                       std::string assetName, std::string displayName,
                                       double displayValueMin, double displayValueMax);
    static Setting initFloatCenterRange(int32_t settingIndex, std::string settingIDName,
                                             std::string assetName, std::string displayName,
                                             double displayValueMin, double displayValueMax);
    static Setting initColorRange(int32_t settingIndex, std::string settingIDName,
                                       std::string assetName, std::string displayName);

    void resetToDefaultValue();
    uint8_t mCurrentBytePersistValue() const { return mCurrentBytePersistValue_; }
    void setMCurrentBytePersistValue(uint8_t value) { mCurrentBytePersistValue_ = value; }
    double mCurrentNormedValue() const;
    void setMCurrentNormedValue(double value);
    std::string mCurrentValueForDisplay() const;

    bool isDiscrete() const {
        return mSettingUIStyle_ == SettingStyleDiscreteSteps ||
               mSettingUIStyle_ == SettingStyleDiscreteNamed;
    }

    void injectEquationsRef(std::shared_ptr<const PatternCatalogue> equations) {
        mEquationsRef_ = std::move(equations);
    }
    const std::shared_ptr<const PatternCatalogue>& mEquationsRef() const { return mEquationsRef_; }

    int32_t mSettingIndex() const { return mSettingIndex_; }
    int32_t mSettingUIStyle() const { return mSettingUIStyle_; }
    void setMSettingUIStyle(int32_t style) { mSettingUIStyle_ = style; }
    const std::string& mIDName() const { return mIDName_; }
    const std::string& mAssetName() const { return mAssetName_; }
    const std::string& mDisplayName() const { return mDisplayName_; }
    void setMDisplayName(std::string name) { mDisplayName_ = std::move(name); }
    uint64_t mNumIntegerSteps() const { return mNumIntegerSteps_; }
    void setMNumIntegerSteps(uint64_t n) { mNumIntegerSteps_ = n; }
    const std::optional<std::vector<std::string>>& mNamesForDiscreteValues() const {
        return mNamesForDiscreteValues_;
    }
    void setMNamesForDiscreteValues(std::optional<std::vector<std::string>> names) {
        mNamesForDiscreteValues_ = std::move(names);
    }
    double mMinValueFloatForUIDisplay() const { return mMinValueFloatForUIDisplay_; }
    double mMaxValueFloatForUIDisplay() const { return mMaxValueFloatForUIDisplay_; }

private:
    std::shared_ptr<const PatternCatalogue> mEquationsRef_;
    uint8_t mCurrentBytePersistValue_ = 0;
    int32_t mSettingIndex_ = 0;
    int32_t mSettingUIStyle_ = 0;
    std::string mIDName_;
    std::string mAssetName_;
    std::string mDisplayName_;
    uint64_t mNumIntegerSteps_ = 0;
    std::optional<std::vector<std::string>> mNamesForDiscreteValues_;
    double mMinValueFloatForUIDisplay_ = 0.0;
    double mMaxValueFloatForUIDisplay_ = 0.0;
};

}  // namespace mirevo
