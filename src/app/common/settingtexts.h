#pragma once
#include <QString>
#include <QStringList>

namespace mirevo {

class PatternSettings;
class Setting;

// What the windows show of a setting, in the user's language: its name, its value and the
// pattern's description. The model's own texts (English, numbers with a decimal point) stay
// what is stored and written into pictures: bookmark captions, metadata, file names.
//
// Names are looked up as "kSettingName_<asset>", named values as "kSettingValue_<asset>_<n>",
// the grid as "kWaffleValue_FMT" with its parts; an entry that is missing reads as the model's
// text. Numbers follow the default locale ("0,50" in German).
class SettingTexts {
public:
    static QString name(const Setting& setting);
    // The name for a narrow label: long words may carry soft hyphens where they can break.
    static QString label(const Setting& setting);
    static QString value(const Setting& setting);
    // "Name: value" for each setting, the two colours left out in grey scale.
    static QStringList descriptionLines(const PatternSettings& settings, bool grayScale);
    static QString description(const PatternSettings& settings, const QString& separator,
                               bool grayScale);
};

}  // namespace mirevo
