/*
 * Answers typed reads from a stored layer first and then from registered in-memory fallbacks;
 * writes and removals touch the stored layer only. The typed methods go through lookUp, write and
 * erase, which share one Defaults object and each hold its mutex for a single access. Reads
 * convert between the three value types, since a store may return text for a number or boolean.
 * The launch bookkeeping at the end is built on those typed methods with fixed keys.
 */
#include "core/prefs/preferencestore.h"

#include <cstdlib>
#include <ctime>
#include <mutex>

#include "buildinfo.h"

namespace mirevo {

namespace {
// The store is never null: it starts as a memory store, and setDefaultsStore puts one in place of
// a null, so lookUp, write and erase use it unchecked. The mutex is not recursive, so code holding
// it must not call those three.
struct Defaults {
    std::mutex mutex;
    std::unique_ptr<PreferenceBackend> store = std::make_unique<MemoryPreferenceBackend>();
    PreferenceStore::Dictionary fallbacks;
};

// Built on first use, so it is ready even for calls made while other static objects are being
// initialised.
Defaults& defaults() {
    static Defaults d;
    return d;
}

std::optional<PreferenceValue> lookUp(const std::string& key) {
    Defaults& d = defaults();
    std::lock_guard lock(d.mutex);
    if (auto v = d.store->value(key)) return v;
    auto it = d.fallbacks.find(key);
    if (it != d.fallbacks.end()) return it->second;
    return std::nullopt;
}

void write(const std::string& key, const PreferenceValue& value) {
    Defaults& d = defaults();
    std::lock_guard lock(d.mutex);
    d.store->setValue(key, value);
}

void erase(const std::string& key) {
    Defaults& d = defaults();
    std::lock_guard lock(d.mutex);
    d.store->remove(key);
}

// Stores that keep no types (INI files) hand numbers and booleans back as text.
bool textAsBool(const std::string& s) {
    if (s == "true" || s == "yes" || s == "YES") return true;
    // Other text counts as a number: "1" is true, while "0", "false" and the empty text parse as 0
    // and are false.
    return std::strtoll(s.c_str(), nullptr, 10) != 0;
}
int64_t textAsInteger(const std::string& s) {
    if (s == "true") return 1;
    return std::strtoll(s.c_str(), nullptr, 10);
}

// These are the stored keys; renaming one leaves values saved under the old name unreachable.
const char* const kIchiBan = "IchiBan";
const char* const kLaunchCount = "LaunchCount";
const char* const kFirstDate = "FirstDate";
const char* const kAppShortVersion = "AppShortVersion";
const char* const kIntroAllowed = "OmIntroScreenWindowAllowed";
const char* const kIntroEveryStart = "IntroShowEveryStart";
}  // namespace

void PreferenceStore::setDefaultsStore(std::unique_ptr<PreferenceBackend> store) {
    Defaults& d = defaults();
    std::lock_guard lock(d.mutex);
    d.store = store ? std::move(store) : std::make_unique<MemoryPreferenceBackend>();
}

void PreferenceStore::resetForTesting() {
    Defaults& d = defaults();
    std::lock_guard lock(d.mutex);
    d.store = std::make_unique<MemoryPreferenceBackend>();
    d.fallbacks.clear();
}

void PreferenceStore::registerDefaultsFromDictionary(const Dictionary& dictionary) {
    Defaults& d = defaults();
    std::lock_guard lock(d.mutex);
    // Merges into earlier registrations; a key registered again takes the new value.
    for (const auto& [key, value] : dictionary) d.fallbacks[key] = value;
}

// A registered fallback counts as existing, even when nothing is stored.
bool PreferenceStore::valueExistsForKey(const std::string& key) { return lookUp(key).has_value(); }

bool PreferenceStore::boolForKey(const std::string& key) {
    auto v = lookUp(key);
    if (!v) return false;
    if (auto* b = std::get_if<bool>(&*v)) return *b;
    if (auto* i = std::get_if<int64_t>(&*v)) return *i != 0;
    return textAsBool(std::get<std::string>(*v));
}

void PreferenceStore::setBool(bool value, const std::string& forKey) { write(forKey, value); }

int64_t PreferenceStore::integerForKey(const std::string& key) {
    auto v = lookUp(key);
    if (!v) return 0;
    if (auto* i = std::get_if<int64_t>(&*v)) return *i;
    if (auto* b = std::get_if<bool>(&*v)) return *b ? 1 : 0;
    return textAsInteger(std::get<std::string>(*v));
}

void PreferenceStore::setInteger(int64_t value, const std::string& forKey) { write(forKey, value); }

void PreferenceStore::incrementIntegerForKey(const std::string& key) {
    setInteger(integerForKey(key) + 1, key);
}

std::optional<std::string> PreferenceStore::stringForKey(const std::string& key) {
    auto v = lookUp(key);
    if (!v) return std::nullopt;
    if (auto* s = std::get_if<std::string>(&*v)) return *s;
    if (auto* i = std::get_if<int64_t>(&*v)) return std::to_string(*i);
    return std::get<bool>(*v) ? "true" : "false";
}

// None removes the stored entry, so a later read finds the registered fallback, if there is one.
void PreferenceStore::setString(const std::optional<std::string>& value,
                                const std::string& forKey) {
    if (value)
        write(forKey, *value);
    else
        erase(forKey);
}

void PreferenceStore::setDate(const std::optional<Date>& value, const std::string& forKey) {
    if (!value) {
        erase(forKey);
        return;
    }
    const std::time_t t = std::chrono::system_clock::to_time_t(*value);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
    // The explicit std::string guarantees the text alternative; with older std::variant rules a
    // bare char pointer would convert to bool.
    write(forKey, std::string(buf));
}

std::optional<PreferenceStore::Date> PreferenceStore::dateForKey(const std::string& key) {
    auto s = stringForKey(key);
    if (!s) return std::nullopt;
    std::tm tm{};
    if (!strptime(s->c_str(), "%Y-%m-%dT%H:%M:%SZ", &tm)) return std::nullopt;
    // timegm reads the fields as UTC, matching gmtime_r in setDate; mktime would shift the result
    // by the local offset.
    return std::chrono::system_clock::from_time_t(timegm(&tm));
}

bool PreferenceStore::firstLaunch() {
    // boolForKey gives false for a missing key, so a start with nothing recorded needs the
    // explicit true.
    return valueExistsForKey(kIchiBan) ? boolForKey(kIchiBan) : true;
}
void PreferenceStore::setFirstLaunch(bool value) { setBool(value, kIchiBan); }

int64_t PreferenceStore::launchCount() {
    return valueExistsForKey(kLaunchCount) ? integerForKey(kLaunchCount) : 0;
}
void PreferenceStore::bumpLaunchCount() { incrementIntegerForKey(kLaunchCount); }

// Replaces a date that is already stored, so the caller decides which launch counts as the first.
void PreferenceStore::recordFirstLaunchDate() {
    setDate(std::chrono::system_clock::now(), kFirstDate);
}

std::optional<std::string> PreferenceStore::storedAppShortVersion() {
    return valueExistsForKey(kAppShortVersion) ? stringForKey(kAppShortVersion) : std::nullopt;
}

void PreferenceStore::recordAppShortVersion() {
    const std::string v = appShortVersion();
    // An empty version removes the stored entry instead of storing empty text.
    setString(v.empty() ? std::nullopt : std::optional<std::string>(v), kAppShortVersion);
}

bool PreferenceStore::introScreenWindowAllowed() {
    return valueExistsForKey(kIntroAllowed) ? boolForKey(kIntroAllowed) : true;
}
void PreferenceStore::setIntroScreenWindowAllowed(bool value) { setBool(value, kIntroAllowed); }
bool PreferenceStore::introEveryStart() {
    return valueExistsForKey(kIntroEveryStart) && boolForKey(kIntroEveryStart);
}
void PreferenceStore::setIntroEveryStart(bool value) { setBool(value, kIntroEveryStart); }

std::string PreferenceStore::appShortVersion() { return buildinfo::kVersion; }

}  // namespace mirevo
