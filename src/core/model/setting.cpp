#include "core/model/setting.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace mirevo {

namespace {
// Truncation toward zero into int32, saturating where the language leaves it undefined.
int32_t truncToInt32(double x) {
    if (std::isnan(x)) return 0;
    if (x <= -2147483648.0) return INT32_MIN;
    if (x >= 2147483647.0) return INT32_MAX;
    return static_cast<int32_t>(x);
}
}  // namespace

Setting::Setting(int32_t style) : mSettingUIStyle_(style) { resetToDefaultValue(); }

Setting::Setting(int32_t settingIndex, std::string settingIDName, std::string assetName,
                           std::string displayName, int32_t settingStyle,
                           uint64_t numDiscreteSteps,
                           std::optional<std::vector<std::string>> namesForDiscreteValues)
    : Setting(settingStyle) {
    mSettingIndex_ = settingIndex;
    mIDName_ = std::move(settingIDName);
    mAssetName_ = std::move(assetName);
    mDisplayName_ = std::move(displayName);
    mNumIntegerSteps_ = numDiscreteSteps;
    mNamesForDiscreteValues_ = std::move(namesForDiscreteValues);
    // The base initializer ran before the index was known; the colours' defaults depend on it.
    resetToDefaultValue();
}

Setting Setting::initFloatRange(int32_t settingIndex, std::string settingIDName,
                                          std::string assetName, std::string displayName,
                                          double displayValueMin, double displayValueMax) {
    Setting item(SettingStyleFloatRange);
    item.mSettingIndex_ = settingIndex;
    item.mIDName_ = std::move(settingIDName);
    item.mAssetName_ = std::move(assetName);
    item.mDisplayName_ = std::move(displayName);
    item.mMinValueFloatForUIDisplay_ = displayValueMin;
    item.mMaxValueFloatForUIDisplay_ = displayValueMax;
    return item;
}

Setting Setting::initFloatCenterRange(int32_t settingIndex, std::string settingIDName,
                                                std::string assetName, std::string displayName,
                                                double displayValueMin, double displayValueMax) {
    Setting item = initFloatRange(settingIndex, std::move(settingIDName),
                                       std::move(assetName), std::move(displayName),
                                       displayValueMin, displayValueMax);
    item.mSettingUIStyle_ = SettingStyleFloatCenterRange;
    item.resetToDefaultValue();
    return item;
}

Setting Setting::initColorRange(int32_t settingIndex, std::string settingIDName,
                                          std::string assetName, std::string displayName) {
    Setting item = initFloatRange(settingIndex, std::move(settingIDName),
                                       std::move(assetName), std::move(displayName), 0.0, 1.0);
    item.mSettingUIStyle_ = SettingStyleColorRange;
    item.resetToDefaultValue();
    return item;
}

void Setting::resetToDefaultValue() {
    mCurrentBytePersistValue_ = mSettingUIStyle_ == SettingStyleFloatCenterRange ? 127 : 0;
    if (mSettingIndex_ == 9) mCurrentBytePersistValue_ = 128;
    if (mSettingIndex_ == 10) mCurrentBytePersistValue_ = 178;
}

double Setting::mCurrentNormedValue() const {
    const uint8_t b = mCurrentBytePersistValue_;
    if (isDiscrete()) {
        if (mNumIntegerSteps_ < 2) return 0.0;  // a malformed item has no range to spread over
        const uint64_t last = mNumIntegerSteps_ - 1;
        const uint64_t step = b < last ? b : last;
        return static_cast<double>(step) / static_cast<double>(last);
    }
    double n = b / 255.0;
    if (mSettingUIStyle_ == SettingStyleFloatCenterRange && std::fabs(n - 0.5) < kCenterTolerance)
        n = 0.5;
    return n;
}

void Setting::setMCurrentNormedValue(double value) {
    if (isDiscrete()) {
        const int32_t t = truncToInt32(static_cast<double>(mNumIntegerSteps_) * value);
        const uint8_t low = static_cast<uint8_t>(static_cast<uint32_t>(t) & 0xFFu);
        mCurrentBytePersistValue_ =
            mNumIntegerSteps_ > low ? low : static_cast<uint8_t>((mNumIntegerSteps_ - 1) & 0xFFu);
        return;
    }
    if (std::isnan(value) || value < 0.0) value = 0.0;
    if (value > 1.0) value = 1.0;
    mCurrentBytePersistValue_ = static_cast<uint8_t>(value * 255.0);
}

std::string Setting::mCurrentValueForDisplay() const {
    char buf[64];
    switch (mSettingUIStyle_) {
        case SettingStyleFloatRange:
        case SettingStyleFloatCenterRange: {
            const double n = mCurrentNormedValue();
            const double value =
                (mMaxValueFloatForUIDisplay_ - mMinValueFloatForUIDisplay_) * n +
                mMinValueFloatForUIDisplay_;
            // to_chars keeps the decimal point whatever locale the application runs in.
            auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 2);
            std::string text(buf, res.ptr);
            if (text == "-0.00") text = "0.00";
            return text;
        }
        case SettingStyleColorRange: {
            const int k = static_cast<int>(mCurrentNormedValue() * 98.0 + 1.0);
            std::snprintf(buf, sizeof buf, "%2d", k);
            return buf;
        }
        default: {
            const uint8_t b = mCurrentBytePersistValue_;
            if (mNamesForDiscreteValues_) {
                if (b < mNamesForDiscreteValues_->size()) return (*mNamesForDiscreteValues_)[b];
                std::snprintf(buf, sizeof buf, "?name_%02d?", b);
                return buf;
            }
            std::snprintf(buf, sizeof buf, "%d", b);
            return buf;
        }
    }
}

}  // namespace mirevo
