#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>

// A value of the defaults store. Dates are kept as ISO 8601 text so people can read the file.
using OmDefaultsValue = std::variant<bool, int64_t, std::string>;

// The persistent layer under OmUserDefaults. Implementations need not be thread-safe:
// OmUserDefaults serializes every call.
class OmDefaultsStore {
public:
    virtual ~OmDefaultsStore() = default;
    virtual std::optional<OmDefaultsValue> value(const std::string& key) const = 0;
    virtual void setValue(const std::string& key, const OmDefaultsValue& value) = 0;
    virtual void remove(const std::string& key) = 0;
};

// A store that lives in memory only: the fallback for tests and for runs without a platform.
class OmMemoryDefaultsStore : public OmDefaultsStore {
public:
    std::optional<OmDefaultsValue> value(const std::string& key) const override {
        auto it = values_.find(key);
        if (it == values_.end()) return std::nullopt;
        return it->second;
    }
    void setValue(const std::string& key, const OmDefaultsValue& value) override {
        values_[key] = value;
    }
    void remove(const std::string& key) override { values_.erase(key); }

private:
    std::map<std::string, OmDefaultsValue> values_;
};
