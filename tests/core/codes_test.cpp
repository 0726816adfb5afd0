/*
 * Pins down the text codes that carry a pattern's settings, from single letters up to a stored
 * document. Expected texts are mostly built from digit values by two small helpers, so they follow
 * whatever letters the alphabet holds. The first tests treat a code as a 64-bit integer and as a
 * byte string; later ones put a 19-byte record, a version byte followed by 18 setting bytes,
 * through the same byte codes and follow it into links, file names and a stored preference. The
 * preference store is shared static state, so tests of settings and documents run in fixtures that
 * reset it before and after.
 */
#include <set>

#include <gtest/gtest.h>

#include "core/codes/lettercodebytes.h"
#include "core/codes/lettercodeinteger.h"
#include "core/codes/lettercodevalidator.h"
#include "core/codes/patterncodes.h"
#include "core/document/patterndocument.h"
#include "core/model/patterncatalogue.h"
#include "core/model/patternsettings.h"
#include "core/prefs/preferences.h"
#include "core/prefs/preferencestore.h"

using namespace mirevo;

namespace {
// The digit value indexes the alphabet directly, so it has to be below 16.
std::string L(unsigned d) { return std::string(1, LetterCode::kAlphabet[d]); }
std::string U(unsigned d) {
    // Subtracting 32 turns an ASCII lower-case letter into its capital, which works because the
    // alphabet holds nothing outside a to z.
    return std::string(1, static_cast<char>(LetterCode::kAlphabet[d] - 32));
}

class CleanDefaults : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset has to come first: it also drops registered fallbacks, so in the other order
        // the tests would start without them.
        PreferenceStore::resetForTesting();
        preferences.saveInitialValues();
    }
    void TearDown() override { PreferenceStore::resetForTesting(); }
    Preferences preferences;
};
}  // namespace

TEST(LetterCode, AlphabetIsSixteenDistinctLowerCaseLetters) {
    const std::string a = LetterCodeInteger::codeAlphabet();
    ASSERT_EQ(a.size(), 16u);
    // A set drops duplicates, so a size of 16 means no letter stands for two digit values.
    EXPECT_EQ(std::set<char>(a.begin(), a.end()).size(), 16u);
    for (char c : a) {
        EXPECT_TRUE(c >= 'a' && c <= 'z');
        EXPECT_NE(c, 'l');
        EXPECT_NE(c, 'i');
        EXPECT_NE(c, 'o');
    }
    // A letter's position is its digit value, and the capital form must map to the same number,
    // since decoding accepts either case.
    for (unsigned d = 0; d < 16; ++d) {
        EXPECT_EQ(LetterCode::digitValueOfChar(static_cast<unsigned char>(a[d])), int(d));
        EXPECT_EQ(LetterCode::digitValueOfChar(static_cast<unsigned char>(a[d] - 32)), int(d));
    }
}

TEST(LetterCode, ValidCharacters) {
    EXPECT_TRUE(LetterCodeInteger::isValidCodeChar(uint32_t(L(3)[0])));
    EXPECT_TRUE(LetterCodeInteger::isValidCodeChar(uint32_t(U(3)[0])));
    EXPECT_FALSE(LetterCodeInteger::isValidCodeChar('-'));
    EXPECT_FALSE(LetterCodeInteger::isValidCodeChar(' '));
    EXPECT_FALSE(LetterCodeInteger::isValidCodeChar('1'));
    EXPECT_FALSE(LetterCodeInteger::isValidCodeChar(128));
    EXPECT_FALSE(LetterCodeInteger::isValidCodeChar(char16_t(0x00E1)));  // a with acute
    // The low byte of this value is a valid letter. Cutting the character down to eight bits
    // before looking it up would wrongly accept it.
    EXPECT_FALSE(LetterCodeInteger::isValidCodeChar(uint32_t(L(0)[0]) + 0x100));
}

TEST(LetterCode, ValidTypedCodes) {
    // A text without a single letter still counts as valid when it holds dashes or leading spaces;
    // empty and absent texts do not.
    EXPECT_TRUE(LetterCodeInteger::isValidCode("-"));
    EXPECT_TRUE(LetterCodeInteger::isValidCode("  "));
    EXPECT_TRUE(LetterCodeInteger::isValidCode(" -"));
    EXPECT_TRUE(LetterCodeInteger::isValidCode("  " + L(1) + "-" + U(2) + "--" + L(3)));
    EXPECT_FALSE(LetterCodeInteger::isValidCode(""));
    EXPECT_FALSE(LetterCodeInteger::isValidCode(std::nullopt));
    // Spaces are padding only in front of everything else. After a letter, or even after a dash as
    // in the next check, a space makes the text invalid.
    EXPECT_FALSE(LetterCodeInteger::isValidCode(L(1) + " " + L(2)));
    EXPECT_FALSE(LetterCodeInteger::isValidCode("- " + L(2)));
    EXPECT_FALSE(LetterCodeInteger::isValidCode(L(1) + "\xc3\xa1"));
    EXPECT_FALSE(LetterCodeInteger::isValidCode(L(1) + "1"));
}

TEST(LetterCode, IntegerWriting) {
    // The arguments are capitals, minimum number of letters and group size, where 0 asks for no
    // padding or no dashes. Zero still writes one letter instead of an empty text.
    EXPECT_EQ(LetterCodeInteger(0).toLetterCode(false, 0, 0), L(0));
    EXPECT_EQ(LetterCodeInteger(0).toLetterCode(false, 3, 0), L(0) + L(0) + L(0));
    EXPECT_EQ(LetterCodeInteger(0x1234).toLetterCode(false, 0, 2), L(1) + L(2) + "-" + L(3) + L(4));
    // Padding comes before grouping, and groups are counted from the right: 0x1234 padded to six
    // digits is 001234, which splits into 00 and 1234.
    EXPECT_EQ(LetterCodeInteger(0x1234).toLetterCode(false, 6, 4),
              L(0) + L(0) + "-" + L(1) + L(2) + L(3) + L(4));
    EXPECT_EQ(LetterCodeInteger(0xFA).toLetterCode(true, 0, 0), U(15) + U(10));
    EXPECT_EQ(LetterCodeInteger::encode(0xFA, true, 4, 2), U(0) + U(0) + "-" + U(15) + U(10));
    EXPECT_EQ(LetterCodeInteger(0x1F).toRunes(0), L(1) + L(15));
    // The 8 brings capitals here and is no width, as the result still has two letters.
    EXPECT_EQ(LetterCodeInteger(0x1F).toRunes(8), U(1) + U(15));
    EXPECT_EQ(LetterCodeInteger(0xABC).toHex(true, 6), "000abc");
    EXPECT_EQ(LetterCodeInteger(0).toHex(false, 0), "0");
    EXPECT_EQ(LetterCodeInteger(UINT64_MAX).toHex(false, 0), "ffffffffffffffff");
}

TEST(LetterCode, IntegerReading) {
    std::string sixteen;
    // Each letter carries four bits, so sixteen letters of value 15 fill all 64 bits. One more
    // letter no longer fits and must be reported as an error, not wrap around.
    for (int i = 0; i < 16; ++i) sixteen += L(15);
    LetterCodeInteger full = LetterCodeInteger::fromText(sixteen);
    EXPECT_FALSE(full.isInError());
    EXPECT_EQ(full.asIntValue(), UINT64_MAX);
    LetterCodeInteger tooLong = LetterCodeInteger::fromText(sixteen + L(1));
    EXPECT_TRUE(tooLong.isInError());
    EXPECT_EQ(tooLong.asIntValue(), UINT64_MAX);
    // Empty text reads as zero without an error, although isValidCode refuses it and
    // LetterCodeBytes treats it as an error.
    LetterCodeInteger empty = LetterCodeInteger::fromText("");
    EXPECT_FALSE(empty.isInError());
    EXPECT_EQ(empty.asIntValue(), 0u);
    EXPECT_EQ(LetterCodeInteger::fromText(std::nullopt).asIntValue(), 0u);
    // Leading spaces and dashes anywhere; either case.
    EXPECT_EQ(LetterCodeInteger::decode("  " + U(1) + "-" + L(2) + "--"), 0x12u);
    // A stray character stops reading and keeps what was read.
    LetterCodeInteger bad = LetterCodeInteger::fromText(L(1) + L(2) + "9" + L(3));
    EXPECT_TRUE(bad.isInError());
    EXPECT_EQ(bad.asIntValue(), 0x12u);
    LetterCodeInteger spaceLater = LetterCodeInteger::fromText(L(1) + " " + L(2));
    EXPECT_TRUE(spaceLater.isInError());
    EXPECT_EQ(spaceLater.asIntValue(), 1u);
    // Groups of three give uneven dashes, as 0xDEADBEEF has eight digits and splits into 2, 3 and
    // 3. Decoding must skip them and still return the exact value at both ends of the range.
    for (uint64_t v : {uint64_t{0}, uint64_t{1}, uint64_t{0xDEADBEEF}, UINT64_MAX})
        EXPECT_EQ(LetterCodeInteger::decode(LetterCodeInteger::encode(v, true, 0, 3)), v);
}

TEST(LetterCode, NumberWords) {
    // The flag keeps just the leading group of three digits and drops the rest. This cuts instead
    // of rounding: 999999 stays at nine hundred ninety nine thousand and does not become one
    // million. Groups that are zero are left out, so 1000001 has no thousands in its words.
    auto words = [](uint64_t v, bool r) { return LetterCodeInteger(v).toWords(r); };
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

TEST(LetterCode, ByteStringWritingAndReading) {
    // Bytes become two letters each, high half first, so a leading zero byte keeps its two
    // letters. An integer code would drop them unless padded.
    LetterCodeBytes a(std::vector<uint8_t>{0x00, 0xFF});
    EXPECT_FALSE(a.isInError());
    EXPECT_EQ(a.toLetterCode(), L(0) + L(0) + L(15) + L(15));
    EXPECT_EQ(a.toLetterCode(true), U(0) + U(0) + U(15) + U(15));
    EXPECT_EQ(a.toHex(true), "00ff");
    EXPECT_EQ(a.toHex(), "00ff");
    for (const std::string& t : {a.toLetterCode(), a.toLetterCode(true)})
        EXPECT_EQ(LetterCodeBytes::decodeBytes(t), (std::vector<uint8_t>{0x00, 0xFF}));

    std::vector<uint8_t> nineteen(19, 0x5A);
    // Nineteen bytes make 38 letters. Groups of four need nine dashes, giving 47 characters, and
    // leave two letters in the last group. The dash third from the end shows that byte codes are
    // grouped from the front, unlike integer codes.
    const std::string code = LetterCodeBytes(nineteen).toLetterCode(false, 4);
    EXPECT_EQ(code.size(), 47u);
    EXPECT_EQ(std::count(code.begin(), code.end(), '-'), 9);
    EXPECT_EQ(code.substr(code.size() - 3, 1), "-");
    // Dashes anywhere, several in a row, are ignored.
    std::string dashed = "---" + L(1) + "--" + L(2) + "-" + L(3) + L(4) + "-";
    EXPECT_EQ(LetterCodeBytes::decodeBytes(dashed), (std::vector<uint8_t>{0x12, 0x34}));
    // An odd last letter is dropped.
    EXPECT_EQ(LetterCodeBytes::decodeBytes(L(1) + L(2) + L(3)), (std::vector<uint8_t>{0x12}));
    EXPECT_EQ(LetterCodeBytes::decodeBytes("   " + L(1) + L(2)), (std::vector<uint8_t>{0x12}));
}

TEST(LetterCode, ByteStringErrors) {
    LetterCodeBytes none;
    EXPECT_TRUE(none.isInError());
    EXPECT_EQ(none.length(), 0u);
    EXPECT_EQ(none.toLetterCode(), "");
    EXPECT_TRUE(LetterCodeBytes(std::vector<uint8_t>{}).toLetterCode().empty());
    // A stray character throws away the whole byte string, with no bytes kept, whereas
    // LetterCodeInteger keeps what it read before the stray one. Absent and empty texts end in the
    // same error state.
    for (const std::optional<std::string>& t :
         {std::optional<std::string>(), std::optional<std::string>(""),
          std::optional<std::string>(L(1) + "z" + L(2)),
          std::optional<std::string>(L(1) + " " + L(2))}) {
        LetterCodeBytes b = LetterCodeBytes::fromLetterCode(t);
        EXPECT_TRUE(b.isInError());
        EXPECT_FALSE(b.hasData());
        EXPECT_TRUE(b.toBytes().empty());
        EXPECT_EQ(b.toLetterCode(), "");
    }
    // Only dashes and spaces: valid, no bytes, no error.
    LetterCodeBytes dashes = LetterCodeBytes::fromLetterCode(" --");
    EXPECT_FALSE(dashes.isInError());
    EXPECT_EQ(dashes.length(), 0u);
}

TEST(LetterCode, TextsThroughCodes) {
    const std::string text = "Mirevo \xe2\x9c\xbf";
    const std::string code = LetterCodeBytes::encodeText(text, true);
    EXPECT_EQ(code.find('-'), std::string::npos);
    EXPECT_EQ(LetterCodeBytes::decodeText(code), text);
    // 0xC3 opens a two-byte UTF-8 sequence that never continues, so it is no valid UTF-8, and it
    // lies above the ASCII range. Latin-1 gives every byte a character, here U+00C3, which comes
    // back as the UTF-8 bytes C3 83.
    LetterCodeBytes badUtf8(std::vector<uint8_t>{0xC3});
    EXPECT_EQ(badUtf8.asUtf8Text(), std::nullopt);
    EXPECT_EQ(badUtf8.asText(LetterCodeBytes::TextEncoding::Latin1), "\xc3\x83");
    EXPECT_EQ(badUtf8.asText(LetterCodeBytes::TextEncoding::ASCII), std::nullopt);
}

TEST(LetterCode, FormatterEditCheck) {
    LetterCodeValidator f;
    EXPECT_EQ(f.maxCodeCharacters(), 8u);
    EXPECT_FALSE(f.allowDelimiters());
    std::vector<std::string> notices;
    f.setUpdatedCallback([&](const std::string& s) { notices.push_back(s); });
    std::string eight;
    for (int i = 0; i < 8; ++i) eight += L(i);
    EXPECT_TRUE(f.acceptsPartial(eight));
    EXPECT_FALSE(f.acceptsPartial(eight + L(8)));
    EXPECT_FALSE(f.acceptsPartial(""));  // emptying the field is refused
    // Until delimiters are allowed a dash is refused outright. Once they are, the same text passes
    // with nine characters, because the limit of eight counts code letters and not dashes.
    EXPECT_FALSE(f.acceptsPartial(eight.substr(0, 4) + "-" + eight.substr(4)));
    f.setAllowDelimiters(true);
    EXPECT_TRUE(f.acceptsPartial(eight.substr(0, 4) + "-" + eight.substr(4)));
    EXPECT_FALSE(f.acceptsPartial(eight + "-" + L(1)));
    EXPECT_FALSE(f.acceptsPartial(L(1) + "9"));
    // The seven calls to acceptsPartial since the callback was set each leave one notice, so a
    // listener also sees texts that were turned down, such as the nine-letter one at index 1.
    EXPECT_EQ(notices.size(), 7u);  // posted whether accepted or not
    EXPECT_EQ(notices[1], eight + L(8));
    EXPECT_EQ(LetterCodeValidator::countCodeCharacters(L(1) + "-z " + U(2)), 2u);
    std::string value;
    // parse hands the text on unchanged and fails only when there is none; the letter and length
    // checks belong to acceptsPartial.
    EXPECT_TRUE(f.parse(&value, std::string("abc")));
    EXPECT_EQ(value, "abc");
    EXPECT_FALSE(f.parse(&value, std::nullopt));
    EXPECT_EQ(f.textFor("xy"), "xy");
}

// GoogleTest uses the fixture's class name as the suite name, so this empty subclass names the
// suite and inherits the resets.
class StringRep : public CleanDefaults {};

TEST_F(StringRep, DefaultMagicCode) {
    PatternSettings s(std::make_shared<PatternCatalogue>());
    EXPECT_EQ(PatternCodes::recordVersion(), 16);
    EXPECT_EQ(PatternCodes::codeLength(s), 47);
    const std::string code = PatternCodes::encode(s);
    EXPECT_EQ(code.size(), 47u);
    // Setting i sits at index i + 1, behind the version byte 16. The default 178 of setting 10,
    // for example, is found at index 11.
    EXPECT_EQ(
        LetterCodeBytes::decodeBytes(code),
        (std::vector<uint8_t>{16, 0, 0, 0, 0, 0, 0, 0, 127, 0, 128, 178, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(PatternCodes::isValidCode(code, s));
}

TEST_F(StringRep, ApplyingInAnyFormGivesTheSameSettings) {
    PatternSettings a(std::make_shared<PatternCatalogue>());
    // The values run from 1 to 222, so they fit a byte and differ from one another; two settings
    // swapped on the way would show up.
    for (int i = 0; i < 18; ++i) a.setting(i)->setByteValue(uint8_t(i * 13 + 1));
    const std::string code = PatternCodes::encode(a);
    std::string upper = code;
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = char(c - 32);
    std::string undashed;
    for (char c : code)
        if (c != '-') undashed += c;
    for (const std::string& form : {code, upper, undashed, "   " + code}) {
        // Fresh settings for each form, so values applied by an earlier form cannot hide a later
        // one that fails.
        PatternSettings b(std::make_shared<PatternCatalogue>());
        EXPECT_TRUE(PatternCodes::applyCode(b, form)) << form;
        for (int i = 0; i < 18; ++i) EXPECT_EQ(b.byteValue(i), a.byteValue(i));
    }
}

TEST_F(StringRep, WrongLengthOrVersionChangesNothing) {
    PatternSettings s(std::make_shared<PatternCatalogue>());
    const std::vector<uint8_t> before = PatternCodes::record(s);
    // Each record breaks one rule: the first two have the right version byte but 18 or 20 bytes,
    // and the third has the right length but version 15.
    std::vector<uint8_t> r18(18, 16), r20(20, 16), v15(19, 3);
    v15[0] = 15;
    for (const auto& r : {r18, r20, v15}) {
        const std::string code = LetterCodeBytes(r).toLetterCode(false, 4);
        EXPECT_FALSE(PatternCodes::isValidCode(code, s));
        EXPECT_FALSE(PatternCodes::applyCode(s, code));
        EXPECT_EQ(PatternCodes::record(s), before);
    }
    EXPECT_FALSE(PatternCodes::applyCode(s, "not a code"));
    EXPECT_FALSE(PatternCodes::applyCode(s, ""));
}

// A link is its base and the whole code as the fragment: the code's first two letters are the
// record's version, so whoever opens the link can tell which format it holds.
TEST_F(StringRep, LinksCarryTheWholeCodeWithItsVersion) {
    PatternSettings s(std::make_shared<PatternCatalogue>());
    for (int i = 0; i < 18; ++i) s.setting(i)->setByteValue(uint8_t(200 - i * 7));
    const std::string code = PatternCodes::encode(s);
    const std::string version = LetterCodeBytes(std::vector<uint8_t>{PatternCodes::recordVersion()}).toLetterCode(false, 4);
    EXPECT_EQ(code.substr(0, 2), version);
    const std::string base = Preferences::kDefaultLinkBase;
    // The link gets a # only when the base does not already end in one, so the second base must
    // not come out with two.
    for (const auto& [given, expected] : std::vector<std::pair<std::string, std::string>>{
             {base, base + "#" + code},
             {"https://example.org/m/#", "https://example.org/m/#" + code},
             {"file:///srv/mirevo/index.html", "file:///srv/mirevo/index.html#" + code}}) {
        const std::string link = PatternCodes::link(s, given);
        EXPECT_EQ(link, expected);
        PatternSettings back(std::make_shared<PatternCatalogue>());
        EXPECT_TRUE(PatternCodes::applyCode(back, link.substr(link.find('#') + 1)));
        EXPECT_EQ(PatternCodes::record(back), PatternCodes::record(s));
    }
    EXPECT_EQ(Preferences().linkBaseOrDefault(), base);
    // Both calls use short-lived objects, so the value passes from one to the other through the
    // shared store.
    Preferences().setLinkBase("https://example.org/m/");
    EXPECT_EQ(Preferences().linkBaseOrDefault(), "https://example.org/m/");
}

TEST_F(StringRep, RecordBytesAreAppliedWithoutRangeCheck) {
    PatternSettings s(std::make_shared<PatternCatalogue>());
    // The catalogue has 64 patterns, so 200 names none of them. The byte is kept as it is, and the
    // texts made from it show the number in place of a name.
    std::vector<uint8_t> r(19, 200);
    r[0] = 16;
    ASSERT_TRUE(PatternCodes::applyCode(s, LetterCodeBytes(r).toLetterCode(false, 4)));
    EXPECT_EQ(s.byteValue(SettingIndex::Function), 200);
    EXPECT_EQ(s.setting(0)->displayValue(), "?name_200?");
    EXPECT_EQ(PatternCodes::fileNameStem(s).substr(0, 11), "unknown200_");
}

TEST_F(StringRep, LoadAndSave) {
    PatternSettings s(std::make_shared<PatternCatalogue>());
    EXPECT_FALSE(PatternDocument::loadStored(&s));
    EXPECT_FALSE(PatternDocument::loadStored(nullptr));
    EXPECT_FALSE(PatternDocument::saveStored(nullptr));
    s.setting(1)->setByteValue(9);
    EXPECT_TRUE(PatternDocument::saveStored(&s));
    EXPECT_EQ(PreferenceStore::stringForKey("CSettingsBlob"), PatternCodes::encode(s));
    PatternSettings t(std::make_shared<PatternCatalogue>());
    EXPECT_TRUE(PatternDocument::loadStored(&t));
    EXPECT_EQ(t.byteValue(1), 9);

    // Wrong length: reported as loaded, nothing changes, the text stays.
    PreferenceStore::setString("caaa", "CSettingsBlob");
    // True from loadStored means that some text was found, not that it was applied; the default
    // 178 shows these settings were left alone.
    PatternSettings u(std::make_shared<PatternCatalogue>());
    EXPECT_TRUE(PatternDocument::loadStored(&u));
    EXPECT_EQ(u.byteValue(10), 178);
    EXPECT_TRUE(PreferenceStore::valueExistsForKey("CSettingsBlob"));
    // Right length, another version: reported as loaded, and the stored text is dropped.
    std::vector<uint8_t> r(19, 1);
    r[0] = 15;
    PreferenceStore::setString(LetterCodeBytes(r).toLetterCode(false, 4), "CSettingsBlob");
    EXPECT_TRUE(PatternDocument::loadStored(&u));
    // The stored record held 1 for this setting, so 0 shows that it was not applied.
    EXPECT_EQ(u.byteValue(1), 0);
    EXPECT_FALSE(PreferenceStore::valueExistsForKey("CSettingsBlob"));
    PreferenceStore::setString("", "CSettingsBlob");
    EXPECT_FALSE(PatternDocument::loadStored(&u));
}

TEST_F(StringRep, Descriptions) {
    PatternSettings s(std::make_shared<PatternCatalogue>());
    const std::string full = PatternCodes::fullDescription(s, "\n", false);
    EXPECT_EQ(std::count(full.begin(), full.end(), '\n'), 17);
    EXPECT_EQ(full.substr(0, 22), "Function: lipfinity.1\n");
    EXPECT_NE(full.find("Light Color: 50"), std::string::npos);
    EXPECT_EQ(full.back(), 't');  // "Border Shape: Rect", nothing after the last line
    // In gray scale the two color lines drop out of the 18, leaving 16. Coloring Style stays, so
    // the filter must not go by the word Color.
    EXPECT_EQ(PatternCodes::descriptionLines(s, true).size(), 16u);
    const std::string gray = PatternCodes::fullDescription(s, " | ", true);
    EXPECT_EQ(gray.find("Light Color"), std::string::npos);
    EXPECT_EQ(gray.find("Dark Color"), std::string::npos);
    EXPECT_EQ(gray.find("Coloring Style: Gradient") != std::string::npos, true);
    EXPECT_EQ(PatternCodes::descriptionLines(s, false).size(), 18u);

    EXPECT_EQ(PatternCodes::summary(s),
              "lipfinity.1 Zoom:0 Waff:off RipF:0 LnsB:0.00 Gradient No Symmetry");
    s.setting(SettingIndex::Symmetry)->setByteValue(6);
    const std::string summary = PatternCodes::summary(s);
    // The closing space belongs to the expected text, so trimming the summary would break this
    // check.
    EXPECT_EQ(summary.substr(summary.size() - 8), " 2-axis ");
}

TEST_F(StringRep, FileNameStem) {
    PatternSettings s(std::make_shared<PatternCatalogue>());
    EXPECT_EQ(PatternCodes::fileNameStem(s), "lipfinity_Zm0Wf0Rf0Lb0Sm0");
    s.setting(0)->setByteValue(63);
    s.setting(1)->setByteValue(3);
    s.setting(4)->setByteValue(40);
    s.setting(5)->setByteValue(2);
    // Lens brightness is scaled down to 0 to 10 for the name: 255 gives 10, and 128 gives 5, as
    // 128 * 10 / 255 is about 5.02.
    s.setting(6)->setByteValue(255);
    s.setting(12)->setByteValue(7);
    EXPECT_EQ(PatternCodes::fileNameStem(s), "nualiens_Zm3Wf40Rf2Lb10Sm7");
    s.setting(6)->setByteValue(128);
    EXPECT_NE(PatternCodes::fileNameStem(s).find("Lb5Sm"), std::string::npos);
    // The last pattern is 63, so 64 is the first value without a name, and the stem falls back to
    // the number.
    s.setting(0)->setByteValue(64);
    EXPECT_EQ(PatternCodes::fileNameStem(s), "unknown64_Zm3Wf40Rf2Lb5Sm7");
}

class ModelController : public CleanDefaults {};

TEST_F(ModelController, DefaultsLoadAndSave) {
    {
        PatternDocument m;
        EXPECT_EQ(m.catalogue()->size(), 64u);
        EXPECT_EQ(m.settings().catalogue(), m.catalogue());
        // With nothing stored, load reports false and leaves the defaults in place.
        EXPECT_FALSE(m.load());
        EXPECT_EQ(m.settings().byteValue(10), 178);
        m.settings().setting(2)->setByteValue(77);
        EXPECT_TRUE(m.save());
    }
    PatternDocument fresh;
    EXPECT_EQ(fresh.settings().byteValue(2), 0);  // only load brings it back
    EXPECT_TRUE(fresh.load());
    EXPECT_EQ(fresh.settings().byteValue(2), 77);
}

TEST_F(ModelController, ForceTransparencyOn) {
    PatternDocument m;
    Setting* t = m.settings().setting(SettingIndex::Transparency);
    // Whatever the starting value, 4 has to come out, even from 3. The cast to int in the message
    // prints a number where uint8_t would print a character.
    for (uint8_t b : {0, 1, 3, 4}) {
        t->setByteValue(b);
        m.forceTransparencyOn();
        EXPECT_EQ(t->byteValue(), 4) << int(b);
        EXPECT_EQ(t->displayValue(), "Dark-Cutoff");
    }
}
