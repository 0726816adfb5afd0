#include <gtest/gtest.h>

#include <set>

#include "codes/keldecimalbytearray.h"
#include "codes/keldecimalformatter.h"
#include "codes/keldecimalinteger.h"
#include "codes/msettingsstringrep.h"
#include "model/msettings.h"
#include "model/mvmodelcontroller.h"
#include "prefs/appuserdefaults.h"
#include "prefs/omuserdefaults.h"
#include "render/mequations.h"

namespace {
std::string L(unsigned d) { return std::string(1, KelDecimal::kAlphabet[d]); }
std::string U(unsigned d) { return std::string(1, static_cast<char>(KelDecimal::kAlphabet[d] - 32)); }

class CleanDefaults : public ::testing::Test {
protected:
    void SetUp() override {
        OmUserDefaults::resetForTesting();
        AppUserDefaults::saveInitialValues();
    }
    void TearDown() override { OmUserDefaults::resetForTesting(); }
};
}  // namespace

TEST(KelDecimal, AlphabetIsSixteenDistinctLowerCaseLetters) {
    const std::string a = KelDecimalInteger::validKelDecimalCharset();
    ASSERT_EQ(a.size(), 16u);
    EXPECT_EQ(std::set<char>(a.begin(), a.end()).size(), 16u);
    for (char c : a) {
        EXPECT_TRUE(c >= 'a' && c <= 'z');
        EXPECT_NE(c, 'l');
        EXPECT_NE(c, 'i');
        EXPECT_NE(c, 'o');
    }
    for (unsigned d = 0; d < 16; ++d) {
        EXPECT_EQ(KelDecimal::digitValueOfChar(static_cast<unsigned char>(a[d])), int(d));
        EXPECT_EQ(KelDecimal::digitValueOfChar(static_cast<unsigned char>(a[d] - 32)), int(d));
    }
}

TEST(KelDecimal, ValidCharacters) {
    EXPECT_TRUE(KelDecimalInteger::isValidKelDecimalChar(uint32_t(L(3)[0])));
    EXPECT_TRUE(KelDecimalInteger::isValidKelDecimalChar(uint32_t(U(3)[0])));
    EXPECT_FALSE(KelDecimalInteger::isValidKelDecimalChar('-'));
    EXPECT_FALSE(KelDecimalInteger::isValidKelDecimalChar(' '));
    EXPECT_FALSE(KelDecimalInteger::isValidKelDecimalChar('1'));
    EXPECT_FALSE(KelDecimalInteger::isValidKelDecimalChar(128));
    EXPECT_FALSE(KelDecimalInteger::isValidKelDecimalChar(char16_t(0x00E1)));  // a with acute
    EXPECT_FALSE(KelDecimalInteger::isValidKelDecimalChar(uint32_t(L(0)[0]) + 0x100));
}

TEST(KelDecimal, ValidTypedCodes) {
    EXPECT_TRUE(KelDecimalInteger::isValidKelDecimalString("-"));
    EXPECT_TRUE(KelDecimalInteger::isValidKelDecimalString("  "));
    EXPECT_TRUE(KelDecimalInteger::isValidKelDecimalString(" -"));
    EXPECT_TRUE(KelDecimalInteger::isValidKelDecimalString("  " + L(1) + "-" + U(2) + "--" + L(3)));
    EXPECT_FALSE(KelDecimalInteger::isValidKelDecimalString(""));
    EXPECT_FALSE(KelDecimalInteger::isValidKelDecimalString(std::nullopt));
    EXPECT_FALSE(KelDecimalInteger::isValidKelDecimalString(L(1) + " " + L(2)));
    EXPECT_FALSE(KelDecimalInteger::isValidKelDecimalString("- " + L(2)));
    EXPECT_FALSE(KelDecimalInteger::isValidKelDecimalString(L(1) + "\xc3\xa1"));
    EXPECT_FALSE(KelDecimalInteger::isValidKelDecimalString(L(1) + "1"));
}

TEST(KelDecimal, IntegerWriting) {
    EXPECT_EQ(KelDecimalInteger(0).asKelDecimalStringWithUpperCase(false, 0, 0), L(0));
    EXPECT_EQ(KelDecimalInteger(0).asKelDecimalStringWithUpperCase(false, 3, 0), L(0) + L(0) + L(0));
    EXPECT_EQ(KelDecimalInteger(0x1234).asKelDecimalStringWithUpperCase(false, 0, 2),
              L(1) + L(2) + "-" + L(3) + L(4));
    EXPECT_EQ(KelDecimalInteger(0x1234).asKelDecimalStringWithUpperCase(false, 6, 4),
              L(0) + L(0) + "-" + L(1) + L(2) + L(3) + L(4));
    EXPECT_EQ(KelDecimalInteger(0xFA).asKelDecimalStringWithUpperCase(true, 0, 0), U(15) + U(10));
    EXPECT_EQ(KelDecimalInteger::encryptKelDecimalStringFromInt(0xFA, true, 4, 2),
              U(0) + U(0) + "-" + U(15) + U(10));
    EXPECT_EQ(KelDecimalInteger(0x1F).asRuneStringWithPadDigits(0), L(1) + L(15));
    EXPECT_EQ(KelDecimalInteger(0x1F).asRuneStringWithPadDigits(8), U(1) + U(15));
    EXPECT_EQ(KelDecimalInteger(0xABC).asHexaDecimalStringWithUpperCase(true, 6), "000abc");
    EXPECT_EQ(KelDecimalInteger(0).asHexaDecimalStringWithUpperCase(false, 0), "0");
    EXPECT_EQ(KelDecimalInteger(UINT64_MAX).asHexaDecimalStringWithUpperCase(false, 0),
              "ffffffffffffffff");
}

TEST(KelDecimal, IntegerReading) {
    std::string sixteen;
    for (int i = 0; i < 16; ++i) sixteen += L(15);
    KelDecimalInteger full = KelDecimalInteger::initWithString(sixteen);
    EXPECT_FALSE(full.isInError());
    EXPECT_EQ(full.asIntValue(), UINT64_MAX);
    KelDecimalInteger tooLong = KelDecimalInteger::initWithString(sixteen + L(1));
    EXPECT_TRUE(tooLong.isInError());
    EXPECT_EQ(tooLong.asIntValue(), UINT64_MAX);
    KelDecimalInteger empty = KelDecimalInteger::initWithString("");
    EXPECT_FALSE(empty.isInError());
    EXPECT_EQ(empty.asIntValue(), 0u);
    EXPECT_EQ(KelDecimalInteger::initWithString(std::nullopt).asIntValue(), 0u);
    // Leading spaces and dashes anywhere; either case.
    EXPECT_EQ(KelDecimalInteger::decryptIntFromKelDecimalString("  " + U(1) + "-" + L(2) + "--"), 0x12u);
    // A stray character stops reading and keeps what was read.
    KelDecimalInteger bad = KelDecimalInteger::initWithString(L(1) + L(2) + "9" + L(3));
    EXPECT_TRUE(bad.isInError());
    EXPECT_EQ(bad.asIntValue(), 0x12u);
    KelDecimalInteger spaceLater = KelDecimalInteger::initWithString(L(1) + " " + L(2));
    EXPECT_TRUE(spaceLater.isInError());
    EXPECT_EQ(spaceLater.asIntValue(), 1u);
    for (uint64_t v : {uint64_t{0}, uint64_t{1}, uint64_t{0xDEADBEEF}, UINT64_MAX})
        EXPECT_EQ(KelDecimalInteger::decryptIntFromKelDecimalString(
                      KelDecimalInteger::encryptKelDecimalStringFromInt(v, true, 0, 3)),
                  v);
}

TEST(KelDecimal, NumberWords) {
    auto words = [](uint64_t v, bool r) { return KelDecimalInteger(v).asHumanTextStringWithRounding(r); };
    EXPECT_EQ(words(0, false), "zero");
    EXPECT_EQ(words(7, false), "seven");
    EXPECT_EQ(words(19, false), "nineteen");
    EXPECT_EQ(words(20, false), "twenty");
    EXPECT_EQ(words(21, false), "twenty one");
    EXPECT_EQ(words(100, false), "one hundred");
    EXPECT_EQ(words(115, false), "one hundred fifteen");
    EXPECT_EQ(words(1000001, false), "one million one");
    EXPECT_EQ(words(1234567, false),
              "one million two hundred thirty four thousand five hundred sixty seven");
    EXPECT_EQ(words(1234567, true), "one million");
    EXPECT_EQ(words(999999, true), "nine hundred ninety nine thousand");
    EXPECT_EQ(words(1000000, true), "one million");
    EXPECT_EQ(words(1000000, false), "one million");
    EXPECT_EQ(words(UINT64_MAX, true), "eighteen quintillion");
}

TEST(KelDecimal, ByteStringWritingAndReading) {
    KelDecimalByteArray a(std::vector<uint8_t>{0x00, 0xFF});
    EXPECT_FALSE(a.isInError());
    EXPECT_EQ(a.asKelDecimalString(), L(0) + L(0) + L(15) + L(15));
    EXPECT_EQ(a.asKelDecimalStringWithUpperCase(true), U(0) + U(0) + U(15) + U(15));
    EXPECT_EQ(a.asHexaDecimalStringWithUpperCase(true), "00ff");
    EXPECT_EQ(a.asHexaDecimalString(), "00ff");
    for (const std::string& t : {a.asKelDecimalString(), a.asKelDecimalStringWithUpperCase(true)})
        EXPECT_EQ(KelDecimalByteArray::decryptDataFromKelDecimalString(t),
                  (std::vector<uint8_t>{0x00, 0xFF}));

    std::vector<uint8_t> nineteen(19, 0x5A);
    const std::string code = KelDecimalByteArray(nineteen).asKelDecimalStringWithUpperCase(false, 4);
    EXPECT_EQ(code.size(), 47u);
    EXPECT_EQ(std::count(code.begin(), code.end(), '-'), 9);
    EXPECT_EQ(code.substr(code.size() - 3, 1), "-");
    // Dashes anywhere, several in a row, are ignored.
    std::string dashed = "---" + L(1) + "--" + L(2) + "-" + L(3) + L(4) + "-";
    EXPECT_EQ(KelDecimalByteArray::decryptDataFromKelDecimalString(dashed),
              (std::vector<uint8_t>{0x12, 0x34}));
    // An odd last letter is dropped.
    EXPECT_EQ(KelDecimalByteArray::decryptDataFromKelDecimalString(L(1) + L(2) + L(3)),
              (std::vector<uint8_t>{0x12}));
    EXPECT_EQ(KelDecimalByteArray::decryptDataFromKelDecimalString("   " + L(1) + L(2)),
              (std::vector<uint8_t>{0x12}));
}

TEST(KelDecimal, ByteStringErrors) {
    KelDecimalByteArray none;
    EXPECT_TRUE(none.isInError());
    EXPECT_EQ(none.length(), 0u);
    EXPECT_EQ(none.asKelDecimalString(), "");
    EXPECT_TRUE(KelDecimalByteArray(std::vector<uint8_t>{}).asKelDecimalString().empty());
    for (const std::optional<std::string>& t :
         {std::optional<std::string>(), std::optional<std::string>(""),
          std::optional<std::string>(L(1) + "z" + L(2)), std::optional<std::string>(L(1) + " " + L(2))}) {
        KelDecimalByteArray b = KelDecimalByteArray::initWithKelDecimalString(t);
        EXPECT_TRUE(b.isInError());
        EXPECT_FALSE(b.hasData());
        EXPECT_TRUE(b.asNSData().empty());
        EXPECT_EQ(b.asKelDecimalString(), "");
    }
    // Only dashes and spaces: valid, no bytes, no error.
    KelDecimalByteArray dashes = KelDecimalByteArray::initWithKelDecimalString(" --");
    EXPECT_FALSE(dashes.isInError());
    EXPECT_EQ(dashes.length(), 0u);
}

TEST(KelDecimal, TextsThroughCodes) {
    const std::string text = "Mirevo \xe2\x9c\xbf";
    const std::string code = KelDecimalByteArray::encryptKelDecimalStringFromString(text, true);
    EXPECT_EQ(code.find('-'), std::string::npos);
    EXPECT_EQ(KelDecimalByteArray::decryptStringFromKelDecimalString(code), text);
    KelDecimalByteArray badUtf8(std::vector<uint8_t>{0xC3});
    EXPECT_EQ(badUtf8.asNSStringWithUTF8Encoding(), std::nullopt);
    EXPECT_EQ(badUtf8.asNSStringWithEncoding(KelDecimalByteArray::TextEncoding::Latin1), "\xc3\x83");
    EXPECT_EQ(badUtf8.asNSStringWithEncoding(KelDecimalByteArray::TextEncoding::ASCII), std::nullopt);
}

TEST(KelDecimal, FormatterEditCheck) {
    KelDecimalFormatter f;
    EXPECT_EQ(f.maxKelDecimalCharacters(), 8u);
    EXPECT_FALSE(f.allowDelimiters());
    std::vector<std::string> notices;
    f.setUpdatedCallback([&](const std::string& s) { notices.push_back(s); });
    std::string eight;
    for (int i = 0; i < 8; ++i) eight += L(i);
    EXPECT_TRUE(f.isPartialStringValid(eight));
    EXPECT_FALSE(f.isPartialStringValid(eight + L(8)));
    EXPECT_FALSE(f.isPartialStringValid(""));  // emptying the field is refused
    EXPECT_FALSE(f.isPartialStringValid(eight.substr(0, 4) + "-" + eight.substr(4)));
    f.setAllowDelimiters(true);
    EXPECT_TRUE(f.isPartialStringValid(eight.substr(0, 4) + "-" + eight.substr(4)));
    EXPECT_FALSE(f.isPartialStringValid(eight + "-" + L(1)));
    EXPECT_FALSE(f.isPartialStringValid(L(1) + "9"));
    EXPECT_EQ(notices.size(), 7u);  // posted whether accepted or not
    EXPECT_EQ(notices[1], eight + L(8));
    EXPECT_EQ(KelDecimalFormatter::countKelDecimalCharactersInString(L(1) + "-z " + U(2)), 2u);
    std::string value;
    EXPECT_TRUE(f.getObjectValue(&value, std::string("abc")));
    EXPECT_EQ(value, "abc");
    EXPECT_FALSE(f.getObjectValue(&value, std::nullopt));
    EXPECT_EQ(f.stringForObjectValue("xy"), "xy");
}

class StringRep : public CleanDefaults {};

TEST_F(StringRep, DefaultMagicCode) {
    MSettings s(std::make_shared<MEquations>());
    EXPECT_EQ(MSettingsStringRep::settingsBlobVersion(), 16);
    EXPECT_EQ(MSettingsStringRep::totalStringLengthForSettings(s), 47);
    const std::string code = MSettingsStringRep::encodedStringFromSettings(s);
    EXPECT_EQ(code.size(), 47u);
    EXPECT_EQ(KelDecimalByteArray::decryptDataFromKelDecimalString(code),
              (std::vector<uint8_t>{16, 0, 0, 0, 0, 0, 0, 0, 127, 0, 128, 178, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(MSettingsStringRep::validEncodedString(code, s));
}

TEST_F(StringRep, ApplyingInAnyFormGivesTheSameSettings) {
    MSettings a(std::make_shared<MEquations>());
    for (int i = 0; i < 18; ++i) a.settingItemAtIndex(i)->setMCurrentBytePersistValue(uint8_t(i * 13 + 1));
    const std::string code = MSettingsStringRep::encodedStringFromSettings(a);
    std::string upper = code;
    for (char& c : upper) if (c >= 'a' && c <= 'z') c = char(c - 32);
    std::string undashed;
    for (char c : code) if (c != '-') undashed += c;
    for (const std::string& form : {code, upper, undashed, "   " + code}) {
        MSettings b(std::make_shared<MEquations>());
        EXPECT_TRUE(MSettingsStringRep::updateSettings(b, form)) << form;
        for (int i = 0; i < 18; ++i) EXPECT_EQ(b.byteAtIndex(i), a.byteAtIndex(i));
    }
}

TEST_F(StringRep, WrongLengthOrVersionChangesNothing) {
    MSettings s(std::make_shared<MEquations>());
    const std::vector<uint8_t> before = MSettingsStringRep::settingsRecordFromSettings(s);
    std::vector<uint8_t> r18(18, 16), r20(20, 16), v15(19, 3);
    v15[0] = 15;
    for (const auto& r : {r18, r20, v15}) {
        const std::string code = KelDecimalByteArray(r).asKelDecimalStringWithUpperCase(false, 4);
        EXPECT_FALSE(MSettingsStringRep::validEncodedString(code, s));
        EXPECT_FALSE(MSettingsStringRep::updateSettings(s, code));
        EXPECT_EQ(MSettingsStringRep::settingsRecordFromSettings(s), before);
    }
    EXPECT_FALSE(MSettingsStringRep::updateSettings(s, "not a code"));
    EXPECT_FALSE(MSettingsStringRep::updateSettings(s, ""));
}

TEST_F(StringRep, RecordBytesAreAppliedWithoutRangeCheck) {
    MSettings s(std::make_shared<MEquations>());
    std::vector<uint8_t> r(19, 200);
    r[0] = 16;
    ASSERT_TRUE(MSettingsStringRep::updateSettings(
        s, KelDecimalByteArray(r).asKelDecimalStringWithUpperCase(false, 4)));
    EXPECT_EQ(s.byteAtIndex(MSettings::kFunction), 200);
    EXPECT_EQ(s.settingItemAtIndex(0)->mCurrentValueForDisplay(), "?name_200?");
    EXPECT_EQ(MSettingsStringRep::compactFilenameStringFromSettings(s).substr(0, 11), "unknown200_");
}

TEST_F(StringRep, LoadAndSave) {
    MSettings s(std::make_shared<MEquations>());
    EXPECT_FALSE(MSettingsStringRep::loadSettings(&s));
    EXPECT_FALSE(MSettingsStringRep::loadSettings(nullptr));
    EXPECT_FALSE(MSettingsStringRep::saveSettings(nullptr));
    s.settingItemAtIndex(1)->setMCurrentBytePersistValue(9);
    EXPECT_TRUE(MSettingsStringRep::saveSettings(&s));
    EXPECT_EQ(OmUserDefaults::stringForKey("CSettingsBlob"), MSettingsStringRep::encodedStringFromSettings(s));
    MSettings t(std::make_shared<MEquations>());
    EXPECT_TRUE(MSettingsStringRep::loadSettings(&t));
    EXPECT_EQ(t.byteAtIndex(1), 9);

    // Wrong length: reported as loaded, nothing changes, the text stays.
    OmUserDefaults::setString("caaa", "CSettingsBlob");
    MSettings u(std::make_shared<MEquations>());
    EXPECT_TRUE(MSettingsStringRep::loadSettings(&u));
    EXPECT_EQ(u.byteAtIndex(10), 178);
    EXPECT_TRUE(OmUserDefaults::valueExistsForKey("CSettingsBlob"));
    // Right length, another version: reported as loaded, and the stored text is dropped.
    std::vector<uint8_t> r(19, 1);
    r[0] = 15;
    OmUserDefaults::setString(KelDecimalByteArray(r).asKelDecimalStringWithUpperCase(false, 4), "CSettingsBlob");
    EXPECT_TRUE(MSettingsStringRep::loadSettings(&u));
    EXPECT_EQ(u.byteAtIndex(1), 0);
    EXPECT_FALSE(OmUserDefaults::valueExistsForKey("CSettingsBlob"));
    OmUserDefaults::setString("", "CSettingsBlob");
    EXPECT_FALSE(MSettingsStringRep::loadSettings(&u));
}

TEST_F(StringRep, Descriptions) {
    MSettings s(std::make_shared<MEquations>());
    const std::string full = MSettingsStringRep::descriptionStringFullFromSettings(s, "\n");
    EXPECT_EQ(std::count(full.begin(), full.end(), '\n'), 17);
    EXPECT_EQ(full.substr(0, 22), "Function: lipfinity.1\n");
    EXPECT_NE(full.find("Light Color: 50"), std::string::npos);
    EXPECT_EQ(full.back(), 't');  // "Border Shape: Rect", nothing after the last line
    AppUserDefaults::saveUseGrayScaleViaUserDefaults(true);
    EXPECT_EQ(MSettingsStringRep::descriptionLinesFromSettings(s).size(), 16u);
    const std::string gray = MSettingsStringRep::descriptionStringFullFromSettings(s, " | ");
    EXPECT_EQ(gray.find("Light Color"), std::string::npos);
    EXPECT_EQ(gray.find("Dark Color"), std::string::npos);
    EXPECT_EQ(gray.find("Coloring Style: Gradient") != std::string::npos, true);
    AppUserDefaults::saveUseGrayScaleViaUserDefaults(false);
    EXPECT_EQ(MSettingsStringRep::descriptionLinesFromSettings(s).size(), 18u);

    EXPECT_EQ(MSettingsStringRep::descriptionStringSummarizedFromSettings(s),
              "lipfinity.1 Zoom:0 Waff:off RipF:0 LnsB:0.00 Gradient No Symmetry");
    s.settingItemAtIndex(MSettings::kSymmetry)->setMCurrentBytePersistValue(6);
    const std::string summary = MSettingsStringRep::descriptionStringSummarizedFromSettings(s);
    EXPECT_EQ(summary.substr(summary.size() - 8), " 2-axis ");
}

TEST_F(StringRep, FileNameStem) {
    MSettings s(std::make_shared<MEquations>());
    EXPECT_EQ(MSettingsStringRep::compactFilenameStringFromSettings(s), "lipfinity_Zm0Wf0Rf0Lb0Sm0");
    s.settingItemAtIndex(0)->setMCurrentBytePersistValue(63);
    s.settingItemAtIndex(1)->setMCurrentBytePersistValue(3);
    s.settingItemAtIndex(4)->setMCurrentBytePersistValue(40);
    s.settingItemAtIndex(5)->setMCurrentBytePersistValue(2);
    s.settingItemAtIndex(6)->setMCurrentBytePersistValue(255);
    s.settingItemAtIndex(12)->setMCurrentBytePersistValue(7);
    EXPECT_EQ(MSettingsStringRep::compactFilenameStringFromSettings(s), "nualiens_Zm3Wf40Rf2Lb10Sm7");
    s.settingItemAtIndex(6)->setMCurrentBytePersistValue(128);
    EXPECT_NE(MSettingsStringRep::compactFilenameStringFromSettings(s).find("Lb5Sm"), std::string::npos);
    s.settingItemAtIndex(0)->setMCurrentBytePersistValue(64);
    EXPECT_EQ(MSettingsStringRep::compactFilenameStringFromSettings(s), "unknown64_Zm3Wf40Rf2Lb5Sm7");
}

class ModelController : public CleanDefaults {};

TEST_F(ModelController, DefaultsLoadAndSave) {
    {
        MvModelController m;
        EXPECT_EQ(m.equations()->mEquationsArrayCount(), 64u);
        EXPECT_EQ(m.settings().equations(), m.equations());
        EXPECT_FALSE(m.fillFromPersistentStore());
        EXPECT_EQ(m.settings().byteAtIndex(10), 178);
        m.settings().settingItemAtIndex(2)->setMCurrentBytePersistValue(77);
        EXPECT_TRUE(m.saveSettingsToPersistentStore());
    }
    MvModelController fresh;
    EXPECT_EQ(fresh.settings().byteAtIndex(2), 0);  // only fillFromPersistentStore brings it back
    EXPECT_TRUE(fresh.fillFromPersistentStore());
    EXPECT_EQ(fresh.settings().byteAtIndex(2), 77);
    fresh.setCurrentEquationToIndex(5);
    EXPECT_EQ(fresh.settings().byteAtIndex(0), 0);
}

TEST_F(ModelController, ForceTransparencyOn) {
    MvModelController m;
    MSettingItem* t = m.settings().settingItemAtIndex(MSettings::kTransparency);
    for (uint8_t b : {0, 1, 3, 4}) {
        t->setMCurrentBytePersistValue(b);
        m.forceTransparencyOn();
        EXPECT_EQ(t->mCurrentBytePersistValue(), 4) << int(b);
        EXPECT_EQ(t->mCurrentValueForDisplay(), "Dark-Cutoff");
    }
}
