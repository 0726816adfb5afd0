#pragma once
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/prefs/preferencekey.h"

namespace mirevo {

// One row of the preference table: the stored key, its type, its default and the rule that
// keeps a stored integer inside the range the application can use.
struct PreferenceDefinition {
    // In the order of PreferenceValue's alternatives.
    enum class Type : uint8_t { Boolean = 0, Integer = 1, Text = 2 };

    // A value outside min..max reads as `outside` (which need not be the default).
    struct Range {
        int64_t min = std::numeric_limits<int64_t>::min();
        int64_t max = std::numeric_limits<int64_t>::max();
        int64_t outside = 0;
        bool onWrite = false;  // writes store the limited value too

        constexpr int64_t limited(int64_t value) const {
            return value < min || value > max ? outside : value;
        }
    };

    // A row of the table names only what differs from these defaults.
    PreferenceKey id;
    std::string_view key;  // the text the store keeps it under
    Type type;
    int64_t defaultValue = 0;  // booleans as 0 and 1; a text preference's default is the empty text
    bool registered = true;    // a fallback is registered for it at start
    Range range = {};          // any value
    bool affectsAppearance = false;  // the main window's look follows it

    template <class T>
    static constexpr Type typeOf() {
        if constexpr (std::is_same_v<T, bool>)
            return Type::Boolean;
        else if constexpr (std::is_same_v<T, int64_t>)
            return Type::Integer;
        else {
            static_assert(std::is_same_v<T, std::string>, "preferences are bool, int64_t or text");
            return Type::Text;
        }
    }
};

}  // namespace mirevo
