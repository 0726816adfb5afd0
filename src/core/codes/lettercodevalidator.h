#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace mirevo {

// The edit check for text fields that take decimal codes. The widget layer attaches it to a
// field; the core keeps only the rules. The "kKelDecimalFormatterNCID_Updated" notice is the
// optional updated callback, called with the proposed text after every check.
class LetterCodeValidator {
public:
    static constexpr const char* kUpdatedNotificationName = "kKelDecimalFormatterNCID_Updated";

    LetterCodeValidator() = default;  // at most 8 characters, no delimiters

    std::string textFor(const std::string& object) const { return object; }
    bool parse(std::string* objectValue, const std::optional<std::string>& forString) const;
    static uint64_t countCodeCharacters(const std::string& text);
    bool acceptsPartial(const std::string& proposedString) const;

    uint64_t maxCodeCharacters() const { return maxCodeCharacters_; }
    void setMaxCodeCharacters(uint64_t n) { maxCodeCharacters_ = n; }
    bool allowDelimiters() const { return allowDelimiters_; }
    void setAllowDelimiters(bool allow) { allowDelimiters_ = allow; }
    void setUpdatedCallback(std::function<void(const std::string&)> callback) {
        updated_ = std::move(callback);
    }

private:
    bool allowDelimiters_ = false;
    uint64_t maxCodeCharacters_ = 8;
    std::function<void(const std::string&)> updated_;
};

}  // namespace mirevo
