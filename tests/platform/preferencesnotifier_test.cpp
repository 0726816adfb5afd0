/*
 * Checks that a preference change is announced once with its stored key, and that only preferences
 * affecting the look also raise the appearance signal. The fixture resets the store, connects both
 * signals to recorders, and the tests then change values and read the records.
 */
#include "platform/store/preferencesnotifier.h"

#include <memory>
#include <set>

#include <QStringList>
#include <gtest/gtest.h>

#include "core/prefs/preferences.h"
#include "core/prefs/preferencestore.h"

using namespace mirevo;

namespace {
class NotifierTest : public ::testing::Test {
protected:
    void SetUp() override {
        PreferenceStore::resetForTesting();
        preferences.saveInitialValues();
        notifier = std::make_unique<PreferencesNotifier>(preferences);
        QObject::connect(notifier.get(), &PreferencesNotifier::changed,
                         [this](const QString& key) { changed << key; });
        QObject::connect(notifier.get(), &PreferencesNotifier::appearanceChanged,
                         [this] { ++appearance; });
    }
    void TearDown() override { PreferenceStore::resetForTesting(); }

    // Declared before the notifier, which is built on it, and therefore destroyed after it.
    Preferences preferences;
    std::unique_ptr<PreferencesNotifier> notifier;
    QStringList changed;
    int appearance = 0;
};

// A value the preference can hold that differs from the one it reads as now.
PreferenceValue differentValue(const PreferenceDefinition& d, const PreferenceValue& now) {
    switch (d.type) {
        case PreferenceDefinition::Type::Boolean:
            return !std::get<bool>(now);
        case PreferenceDefinition::Type::Integer:
            // Stays within the allowed range: for 0 to 3, a current 0 becomes 3 and a current 2
            // becomes 0. The two ends must differ.
            return std::get<int64_t>(now) == d.range.min ? d.range.max : d.range.min;
        case PreferenceDefinition::Type::Text:
            return std::get<std::string>(now) + "x";
    }
    return now;
}
}  // namespace

TEST_F(NotifierTest, ChangedCarriesTheStoredKeyAndOnlyTheLookAnnouncesAppearance) {
    // The main window restyles after exactly these.
    const std::set<std::string> look = {"UseGrayScale", "DarkModeStyle", "StickySettingSliders",
                                        "ShowSettingsLabelText"};
    // Walks the whole table, so a new preference is tested as soon as it is listed.
    for (const PreferenceDefinition& d : kPreferenceTable) {
        const std::string key(d.key);
        SCOPED_TRACE(key);
        changed.clear();
        appearance = 0;
        const PreferenceValue other = differentValue(d, preferences.value(d.id));
        preferences.setValue(d.id, other);
        EXPECT_EQ(changed, QStringList{QString::fromStdString(key)});
        EXPECT_EQ(appearance, look.count(key) ? 1 : 0);

        preferences.setValue(d.id, other);  // no change, no word
        EXPECT_EQ(changed.size(), 1);
    }
}

TEST_F(NotifierTest, GoneNotifierIsNoLongerTold) {
    notifier.reset();
    preferences.setUseGrayScale(true);  // would call into the destroyed notifier
    EXPECT_TRUE(changed.isEmpty());
    // The change itself must still be stored when nobody listens.
    EXPECT_TRUE(preferences.useGrayScale());
}
