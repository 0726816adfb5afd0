#pragma once
#include <QString>

namespace mirevo {

// File formats as the save panels and the animation dialog name them, in the user's language.
// The platform's filters are English ("PNG image (*.png *.PNG)"); the name before the patterns
// is looked up here and the patterns stay as they are, so a filter still tells its extensions.
class FormatNames {
public:
    static QString filter(const QString& englishFilter);
    // The filter's name alone: "Animated PNG (*.png)" gives "Animated PNG" (or its German).
    static QString name(const QString& englishFilter);
};

}  // namespace mirevo
