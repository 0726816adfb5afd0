#include "app/common/settingtexts.h"

#include <QLocale>

#include "app/common/localizedstrings.h"
#include "core/model/patternsettings.h"
#include "core/model/setting.h"
#include "core/model/waffle.h"

namespace mirevo {

namespace {

// The key's text, or `fallback` when the tables have none.
QString textOr(const QString& key, const QString& fallback) {
    const QString found = LocalizedStrings::text(key);
    return found == key ? fallback : found;
}

// The grid's value from its parts, as the model spells it: "off", or "2x-45d-Thk".
QString waffleText(uint8_t w, const QString& fallback) {
    if (w == 0) return textOr(QStringLiteral("kWaffleValueOff"), fallback);
    const uint8_t m = Waffle::modIndex(w);
    const QString format = textOr(QStringLiteral("kWaffleValue_FMT"), QString());
    if (format.isEmpty()) return fallback;
    return LocalizedStrings::fill(
        format, {QLocale().toString(static_cast<int>(Waffle::scaleIndex(w))),
                 QLocale().toString((m & 1) != 0 ? 0 : 45),
                 LocalizedStrings::text(m < 2 ? "kWaffleValueThick" : "kWaffleValueThin")});
}

}  // namespace

QString SettingTexts::label(const Setting& setting) {
    const QString fallback = QString::fromStdString(setting.displayName());
    return textOr(QStringLiteral("kSettingName_") + QString::fromStdString(setting.assetName()),
                  fallback);
}

QString SettingTexts::name(const Setting& setting) {
    // Soft hyphens only help a label break; a tooltip, a menu or a screen reader needs none.
    return label(setting).remove(QChar(0x00AD));
}

QString SettingTexts::value(const Setting& setting) {
    const QString model = QString::fromStdString(setting.displayValue());
    switch (setting.style()) {
        case SettingStyle::FloatRange:
        case SettingStyle::FloatCenterRange: {
            // The model's text is the value rounded to two places: read back, it prints the same.
            bool ok = false;
            const double shown = model.toDouble(&ok);
            return ok ? QLocale().toString(shown, 'f', 2) : model;
        }
        case SettingStyle::DiscreteNamed: {
            const auto& names = setting.valueNames();
            const uint8_t b = setting.byteValue();
            if (!names || b >= names->size()) return model;  // the model's "?name_NN?"
            const QString asset = QString::fromStdString(setting.assetName());
            if (setting.index() == static_cast<int32_t>(SettingIndex::Waffle))
                return waffleText(b, model);
            return textOr(QStringLiteral("kSettingValue_%1_%2").arg(asset).arg(b), model);
        }
        default:
            return model;  // whole numbers: the same digits in every language we have
    }
}

QStringList SettingTexts::descriptionLines(const PatternSettings& settings, bool grayScale) {
    QStringList lines;
    for (const Setting& item : settings.all()) {
        const auto i = static_cast<SettingIndex>(item.index());
        if (grayScale && (i == SettingIndex::LightColor || i == SettingIndex::DarkColor)) continue;
        lines << LocalizedStrings::format("kSettingDescriptionLine_FMT", {name(item), value(item)});
    }
    return lines;
}

QString SettingTexts::description(const PatternSettings& settings, const QString& separator,
                                  bool grayScale) {
    return descriptionLines(settings, grayScale).join(separator);
}

}  // namespace mirevo
