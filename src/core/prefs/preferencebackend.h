#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace mirevo {

// A value of the defaults store. Dates are kept as ISO 8601 text so people can read the file.
using PreferenceValue = std::variant<bool, int64_t, std::string>;

// The persistent layer under PreferenceStore. Implementations need not be thread-safe:
// PreferenceStore serializes every call.
class PreferenceBackend {
public:
    virtual ~PreferenceBackend() = default;
    virtual std::optional<PreferenceValue> value(const std::string& key) const = 0;
    virtual void setValue(const std::string& key, const PreferenceValue& value) = 0;
    virtual void remove(const std::string& key) = 0;
};

// A store that lives in memory only: the fallback for tests and for runs without a platform.
class MemoryPreferenceBackend : public PreferenceBackend {
public:
    std::optional<PreferenceValue> value(const std::string& key) const override {
        auto it = values_.find(key);
        if (it == values_.end()) return std::nullopt;
        return it->second;
    }
    void setValue(const std::string& key, const PreferenceValue& value) override {
        values_[key] = value;
    }
    void remove(const std::string& key) override { values_.erase(key); }

private:
    std::map<std::string, PreferenceValue> values_;
};

}  // namespace mirevo
