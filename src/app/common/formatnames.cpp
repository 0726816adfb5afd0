/*
 * Translates the name part of a file filter through a fixed table from English names to string
 * keys; a name without an entry stays as given.
 */
#include "app/common/formatnames.h"

#include "app/common/localizedstrings.h"

namespace mirevo {

namespace {
struct FormatKey {
    const char* english;
    const char* key;
};

const FormatKey kFormatKeys[] = {
    {"PNG image", "kFormatName_PNGImage"},       {"JPEG image", "kFormatName_JPEGImage"},
    {"WebP image", "kFormatName_WebPImage"},     {"TIFF image", "kFormatName_TIFFImage"},
    {"Animated PNG", "kFormatName_AnimatedPNG"}, {"Animated WebP", "kFormatName_AnimatedWebP"},
    {"MP4 video", "kFormatName_MP4Video"},       {"WebM video", "kFormatName_WebMVideo"},
};

QString translated(const QString& english) {
    for (const FormatKey& k : kFormatKeys) {
        if (english != QLatin1String(k.english)) continue;
        const QString found = LocalizedStrings::text(k.key);
        // qtTrId returns the id itself when it finds no translation, so getting the key back means
        // the English name is kept.
        return found == QLatin1String(k.key) ? english : found;
    }
    return english;
}
}  // namespace

QString FormatNames::filter(const QString& englishFilter) {
    const qsizetype patterns = englishFilter.indexOf(QLatin1String(" ("));
    if (patterns <= 0) return translated(englishFilter.trimmed());
    // For "PNG image (*.png)" patterns is 9: the first nine characters are looked up and "
    // (*.png)" is appended with its leading space.
    return translated(englishFilter.left(patterns)) + englishFilter.mid(patterns);
}

QString FormatNames::name(const QString& englishFilter) {
    const qsizetype patterns = englishFilter.indexOf(QLatin1String(" ("));
    return translated((patterns > 0 ? englishFilter.left(patterns) : englishFilter).trimmed());
}

}  // namespace mirevo
