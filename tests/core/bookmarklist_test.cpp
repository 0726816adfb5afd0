/*
 * Checks bookmarks and the bounded list that holds them, from single edits to reading stored text
 * back. An item is written as seven fields joined by [BMISEP], and a list joins its items with
 * [BMLSEP]; the tests also build such text by hand, which pins the format exactly. On reading,
 * malformed entries are dropped, while well-formed ones whose identifier, revision or checksum
 * differ from the list's go to a separate archive. The thumbnail codec is state shared by all
 * bookmarks, so the fixture installs a fake one before each of its tests and removes it
 * afterwards.
 */
#include "core/codes/bookmarklist.h"

#include <climits>

#include <gtest/gtest.h>

#include "core/codes/bookmark.h"
#include "core/codes/lettercodebytes.h"

using namespace mirevo;

namespace {
// A thumbnail that is just its bytes; the codec accepts anything starting with "PIC".
struct FakeThumbnail : ThumbnailImage {
    explicit FakeThumbnail(std::vector<uint8_t> b) : bytes(std::move(b)) {}
    // Hands back the very bytes it was made from, so a round trip can be checked by comparing
    // vectors.
    std::optional<std::vector<uint8_t>> dataFromImage() const override { return bytes; }
    std::vector<uint8_t> bytes;
};
struct FakeCodec : ThumbnailCodec {
    std::shared_ptr<const ThumbnailImage> imageFromData(
        const std::vector<uint8_t>& data) const override {
        // The length is tested first, so the three reads stay inside the data. A null result means
        // "not a picture", and the bookmark then has no thumbnail.
        if (data.size() < 3 || data[0] != 'P' || data[1] != 'I' || data[2] != 'C') return nullptr;
        return std::make_shared<FakeThumbnail>(data);
    }
};

class BookmarkListTest : public ::testing::Test {
protected:
    void SetUp() override { Bookmark::setThumbnailCodec(std::make_shared<FakeCodec>()); }
    // The codec is static and would otherwise carry over into tests that run later in the same
    // process.
    void TearDown() override { Bookmark::setThumbnailCodec(nullptr); }
};

// The defaults, identifier 7, revision 1 and checksum 99, match the lists built here with 7, 1,
// 99. Mind the order: the constructor takes checksum, revision, identifier, while the list and the
// text form use identifier, revision, checksum.
Bookmark bm(const std::string& code, const std::string& text = "t", uint8_t revision = 1,
            uint8_t id = 7, uint64_t checksum = 99) {
    return Bookmark(code, checksum, revision, id, nullptr, text);
}
std::vector<std::string> codesOf(const BookmarkList& list) {
    std::vector<std::string> out;
    for (const auto& item : list.bookmarkItemArray()) out.push_back(item.magicCodeString());
    return out;
}
using Codes = std::vector<std::string>;
const std::string kSep = "[BMISEP]";
// Writes one entry by hand. The sixth field, the thumbnail, is left empty, which is why two
// separators meet before the text.
std::string entry(const std::string& first, const std::string& code, const std::string& id,
                  const std::string& rev, const std::string& sum, const std::string& text) {
    return first + kSep + code + kSep + id + kSep + rev + kSep + sum + kSep + kSep + text;
}
}  // namespace

TEST_F(BookmarkListTest, InsertAndAddKeepTheBoundAndRefuseDuplicates) {
    // Room for two items, so the next insertion already has to push one out.
    BookmarkList list(2, 180, 7, 1, 99);
    list.append(bm("P"));
    list.append(bm("Q"));
    EXPECT_EQ(codesOf(list), (Codes{"P", "Q"}));

    // Works on a copy, so that the appending part below starts again from P and Q.
    BookmarkList inserted = list;
    // Adding at the front of a full list drops the last item, here Q.
    inserted.prepend(bm("R"));
    EXPECT_EQ(codesOf(inserted), (Codes{"R", "P"}));
    // A code already in the list is refused even with another text, and an absent bookmark is
    // ignored; neither pushes anything out. The item at 1 therefore keeps its text "t".
    inserted.prepend(bm("P", "other text"));
    inserted.append(bm("R"));
    inserted.prepend(std::nullopt);
    EXPECT_EQ(codesOf(inserted), (Codes{"R", "P"}));
    EXPECT_EQ(inserted.at(1)->displayString(), "t");

    BookmarkList added = list;
    // Adding at the end of a full list drops the first item, here P.
    added.append(bm("R"));
    EXPECT_EQ(codesOf(added), (Codes{"Q", "R"}));
    // The code that dropped out may come back; equality is exact, case included.
    added.append(bm("P"));
    // Q and R become R and P, then P and r: "r" is not a duplicate of "R", so it enters and pushes
    // "R" out.
    added.append(bm("r"));
    EXPECT_EQ(codesOf(added), (Codes{"P", "r"}));
    EXPECT_TRUE(added.hasMagicCodeString("r"));
    EXPECT_FALSE(added.hasBookmarkItemWithMagicCode("R"));
    EXPECT_TRUE(BookmarkList::bookmarkItemArray(added.bookmarkItemArray(), bm("P")));

    // A limit of 0 is raised to 1, so the newest item always has a place.
    BookmarkList one(0, 180, 0, 0, 0);
    EXPECT_EQ(one.maxBMListSize(), 1u);
    one.prepend(bm("A"));
    one.prepend(bm("B"));
    EXPECT_EQ(codesOf(one), (Codes{"B"}));
}

TEST_F(BookmarkListTest, RemovingClearingAndPositionsPastTheEnd) {
    BookmarkList list(5, 180, 0, 0, 0);
    for (const char* c : {"A", "B", "C"}) list.append(bm(c, std::string("d") + c));
    list.addToArchive(bm("X", "dx"));
    // The archive refuses a known code too and keeps the first entry, so only "dx" is left to be
    // seen below.
    list.addToArchive(bm("X", "again"));
    // Past the end, so nothing happens. The next call then removes B.
    list.removeAt(3);
    list.removeAt(1);
    EXPECT_EQ(codesOf(list), (Codes{"A", "C"}));
    // Positions past the end are answered with null or an empty text, not with an error.
    EXPECT_EQ(list.at(2), nullptr);
    EXPECT_EQ(list.displayText(1), "dC");
    EXPECT_EQ(list.displayText(2), "");
    list.append(bm("B"));  // removed codes are free again
    EXPECT_EQ(codesOf(list), (Codes{"A", "C", "B"}));

    // Empties the list only; the archive stays.
    list.clear();
    EXPECT_EQ(list.count(), 0u);
    EXPECT_EQ(list.archivedDisplayTexts(), (Codes{"dx"}));
    EXPECT_EQ(list.archivedDisplayText(1), "");
    EXPECT_EQ(list.archivedAt(1), nullptr);
}

TEST(BookmarkItemShortening, Styles) {
    struct Case {
        std::optional<std::string> text;
        uint64_t n;
        // 3 keeps the start, 1 the end and 2 both; other values leave the length alone.
        int32_t style;
        std::optional<std::string> expected;
    };
    // Line breaks become spaces before anything is cut, and in every style. Text that fits, such
    // as "abc" with n = 3, gets no dots. In styles 3 and 1, n counts the characters kept, not
    // bytes and not the dots: n = 2 keeps two accented letters, which take four bytes. Style 2
    // with n = 6 keeps two at each end.
    const Case cases[] = {
        {"abcdefgh", 5, 3, "abcde..."},
        {"abcdefgh", 6, 2, "ab...gh"},
        {"abcdefgh", 3, 1, "...fgh"},
        {"abcdefgh", 5, 0, "abcdefgh"},
        {"abcdefgh", 5, 9, "abcdefgh"},
        {"abc", 3, 3, "abc"},
        {"line one\nline two\n", 4, 0, "line one line two "},
        {"a\nbcdef", 3, 3, "a b..."},
        {"abcdef", 1, 2, "..."},  // no room for head or tail
        {"abcdef", 0, 1, "..."},
        {"\xc3\xa9\xc3\xa9\xc3\xa9x", 2, 3, "\xc3\xa9\xc3\xa9..."},  // whole characters only
        {"x\xe6\x97\xa5\xe6\x9c\xac", 1, 1, "...\xe6\x9c\xac"},
        {std::nullopt, 3, 3, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Bookmark::shortenString(c.text, c.n, c.style), c.expected)
            << c.text.value_or("<none>") << " n=" << c.n << " style=" << c.style;
}

TEST(BookmarkItemFields, IntegerReadingsNeverOverflow) {
    struct Case {
        const char* text;
        int64_t asInt;
        int64_t asLongLong;
    };
    // Leading blanks and one sign are accepted, and reading stops at the first character that is
    // not a digit, so "- 5" and "abc" give 0. Numbers out of range stop at the nearest limit
    // instead of wrapping: 2147483648 reads as INT32_MAX in the narrow form but exactly in the
    // wide one.
    const Case cases[] = {
        {"3", 3, 3},
        {"  \t+42xyz", 42, 42},
        {"-17", -17, -17},
        {"", 0, 0},
        {"abc", 0, 0},
        {"- 5", 0, 0},
        {"2147483648", INT32_MAX, 2147483648LL},
        {"-2147483649", INT32_MIN, -2147483649LL},
        {"9223372036854775807", INT32_MAX, INT64_MAX},
        {"-9223372036854775808", INT32_MIN, INT64_MIN},
        {"99999999999999999999999999999999", INT32_MAX, INT64_MAX},
        {"-99999999999999999999999999999999", INT32_MIN, INT64_MIN},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Bookmark::intValueOfText(c.text), c.asInt) << c.text;
        EXPECT_EQ(Bookmark::longLongValueOfText(c.text), c.asLongLong) << c.text;
    }
}

TEST_F(BookmarkListTest, ItemTextFormatIsExactAndRoundTrips) {
    const std::string code = "abcd-efgh";
    // The bytes 0 and 255 show that the letter code carries any byte, not just printable ones.
    const auto thumb = std::make_shared<FakeThumbnail>(std::vector<uint8_t>{'P', 'I', 'C', 0, 255});
    Bookmark item(code, UINT64_MAX, 2, 200, thumb, "Two\nlines");
    EXPECT_EQ(item.displayString(), "Two lines");
    // The data is the code itself decoded, so it needs no field of its own in the text.
    EXPECT_EQ(item.bookmarkData(), LetterCodeBytes::decodeBytes(code));
    EXPECT_EQ(Bookmark(code, 0, 0, 0, nullptr, std::nullopt).displayString(), "");

    const std::string thumbCode = LetterCodeBytes(thumb->bytes).toLetterCode();
    const std::string text = Bookmark::toText(item);
    // The checksum is written as a signed number: UINT64_MAX appears as -1 and has to come back as
    // UINT64_MAX below.
    EXPECT_EQ(text, "3[BMISEP]abcd-efgh[BMISEP]200[BMISEP]2[BMISEP]-1[BMISEP]" + thumbCode +
                        "[BMISEP]Two lines");

    const auto back = Bookmark::fromText(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->magicCodeString(), code);
    EXPECT_EQ(back->bookmarkIndex(), 200);
    EXPECT_EQ(back->bookmarkRevision(), 2);
    EXPECT_EQ(back->bookmarkChecksum(), UINT64_MAX);
    EXPECT_EQ(back->displayString(), "Two lines");
    ASSERT_NE(back->displayImage(), nullptr);
    EXPECT_EQ(back->displayImage()->dataFromImage(), thumb->bytes);

    // Not a picture, or no codec: the bookmark loads without a thumbnail.
    const std::string notPicture = LetterCodeBytes(std::vector<uint8_t>{1, 2, 3}).toLetterCode();
    const auto noPic = Bookmark::fromText("3[BMISEP]c[BMISEP]1[BMISEP]1[BMISEP]1[BMISEP]" +
                                          notPicture + "[BMISEP]d");
    ASSERT_TRUE(noPic.has_value());
    EXPECT_EQ(noPic->displayImage(), nullptr);
    // Changes the shared codec, so this step belongs at the end: from here on, no thumbnail in
    // this test can be decoded.
    Bookmark::setThumbnailCodec(nullptr);
    EXPECT_EQ(Bookmark::fromText(text)->displayImage(), nullptr);
}

TEST_F(BookmarkListTest, ReadingChecksTheFormatOfEachEntry) {
    struct Case {
        std::string text;
        size_t count;
    };
    // An entry counts only with exactly seven fields and a first field that reads as 3. That
    // number is read leniently, so " +3junk" passes. A separator inside the text makes an eighth
    // field and loses the entry, while garbage between two good entries costs neither of them.
    const Case cases[] = {
        {"", 0},
        {entry("3", "A", "7", "1", "99", "ok"), 1},
        {entry("2", "A", "7", "1", "99", "old format"), 0},
        {entry(" +3junk", "A", "7", "1", "99", "lenient number"), 1},
        {"3[BMISEP]A[BMISEP]7[BMISEP]1[BMISEP]99[BMISEP]", 0},        // six fields
        {entry("3", "A", "7", "1", "99", "has [BMISEP] inside"), 0},  // eight
        {entry("3", "A", "7", "1", "99", "a") + "[BMLSEP]" + "garbage" + "[BMLSEP]" +
             entry("3", "B", "7", "1", "99", "b"),
         2},
        {"[BMLSEP][BMLSEP]", 0},
    };
    for (const Case& c : cases) {
        const auto list = BookmarkList::fromText(c.text, 10, 180, 7, 1, 99);
        EXPECT_EQ(list.count(), c.count) << c.text;
        // Malformed entries disappear altogether; the archive is for well-formed ones that belong
        // elsewhere.
        EXPECT_EQ(list.archivedCount(), 0u) << c.text;
    }
    // Identifier and revision keep their low eight bits.
    const auto wrapped =
        BookmarkList::fromText(entry("3", "A", "263", "-255", "99", "x"), 10, 180, 7, 1, 99);
    // 263 - 256 = 7 and -255 + 256 = 1, so both fields match the list and the entry lands in it,
    // not in the archive.
    ASSERT_EQ(wrapped.count(), 1u);
    EXPECT_EQ(wrapped.at(0)->bookmarkIndex(), 7);
}

TEST_F(BookmarkListTest, MismatchesGoToTheArchiveUnlessRevisionZeroTakesAll) {
    // B, C and D each differ from the list in a single field: revision, identifier and checksum.
    // The last entry repeats the code B.
    const std::string text = entry("3", "A", "7", "1", "99", "a") + "[BMLSEP]" +
                             entry("3", "B", "7", "2", "99", "b") + "[BMLSEP]" +
                             entry("3", "C", "8", "1", "99", "c") + "[BMLSEP]" +
                             entry("3", "D", "7", "1", "98", "d") + "[BMLSEP]" +
                             entry("3", "B", "7", "2", "99", "b again");
    const auto strict = BookmarkList::fromText(text, 10, 180, 7, 1, 99);
    EXPECT_EQ(codesOf(strict), (Codes{"A"}));
    // The second B is refused as a duplicate within the archive, so "b again" does not appear.
    EXPECT_EQ(strict.archivedDisplayTexts(), (Codes{"b", "c", "d"}));

    // Revision 0 on the list switches off all three comparisons, not just the one for the
    // revision. Duplicates are still refused.
    const auto all = BookmarkList::fromText(text, 10, 180, 7, 0, 99);
    EXPECT_EQ(codesOf(all), (Codes{"A", "B", "C", "D"}));
    EXPECT_EQ(all.archivedCount(), 0u);
}

TEST_F(BookmarkListTest, ListTextRoundTripsAndLongListsKeepTheirLastEntries) {
    BookmarkList list(10, 180, 7, 1, 99);
    for (int i = 0; i < 5; ++i)
        list.append(bm("code" + std::to_string(i), "text " + std::to_string(i)));
    const std::string text = BookmarkList::toText(list);
    // The first separator stands right after the first item's own text, so nothing is written
    // before or between them.
    EXPECT_EQ(text.find("[BMLSEP]"), Bookmark::toText(*list.at(0)).size());
    EXPECT_EQ(BookmarkList::toText(BookmarkList(3, 180, 0, 0, 0)), "");

    const auto same = BookmarkList::fromText(text, 10, 180, 7, 1, 99);
    EXPECT_EQ(BookmarkList::toText(same), text);

    // Entries are added in order and push out the oldest once the limit of 2 is reached, so the
    // last two remain.
    const auto shorter = BookmarkList::fromText(text, 2, 180, 7, 1, 99);
    EXPECT_EQ(codesOf(shorter), (Codes{"code3", "code4"}));
}

TEST_F(BookmarkListTest, HugeStoredTextsReadInBoundedWork) {
    // Many distinct mismatching entries all go to the archive; this must stay linear.
    std::string text;
    // Comparing each new code with all earlier ones would take about n * n / 2, or 1.25 billion,
    // comparisons here.
    const int n = 50000;
    text.reserve(static_cast<size_t>(n) * 40);
    for (int i = 0; i < n; ++i) {
        if (i) text += "[BMLSEP]";
        text += entry("3", "c" + std::to_string(i), "1", "2", "3", "");
    }
    // The entries carry revision 2 and the list wants 1, so every one goes to the archive. The
    // limit of UINT64_MAX is only a bound and must not be used as an amount of memory to reserve.
    const auto list = BookmarkList::fromText(text, UINT64_MAX, 180, 1, 1, 3);
    EXPECT_EQ(list.count(), 0u);
    EXPECT_EQ(list.archivedCount(), static_cast<uint64_t>(n));
    // With revision 0 the same entries go into the list itself, so its own duplicate check faces
    // the full number too.
    const auto kept = BookmarkList::fromText(text, UINT64_MAX, 180, 1, 0, 3);
    EXPECT_EQ(kept.count(), static_cast<uint64_t>(n));
}

TEST_F(BookmarkListTest, InsertingIntoAFullListRefusesInsteadOfDropping) {
    // Unlike prepend and append, insertAt never pushes an item out: it returns false and leaves a
    // full list as it was.
    BookmarkList list(3, 180, 7, 1, 99);
    EXPECT_TRUE(list.insertAt(0, bm("b")));
    EXPECT_TRUE(list.insertAt(0, bm("a")));
    EXPECT_TRUE(list.insertAt(99, bm("c")));  // past the end: at the end
    EXPECT_FALSE(list.insertAt(1, bm("a")));  // known
    EXPECT_TRUE(list.isFull());
    EXPECT_FALSE(list.insertAt(0, bm("d")));
    EXPECT_EQ(codesOf(list), (Codes{"a", "b", "c"}));
    EXPECT_FALSE(list.hasMagicCodeString("d"));
    list.removeAt(1);
    // The removal made room, so the code refused before is now accepted at the given position.
    EXPECT_TRUE(list.insertAt(1, bm("d")));
    EXPECT_EQ(codesOf(list), (Codes{"a", "d", "c"}));
}

TEST_F(BookmarkListTest, RenamingTrimsCutsAndSurvivesTheTextForm) {
    // Texts are limited to 8 characters here, so the longer name below has to be cut.
    BookmarkList list(5, 8, 7, 1, 99);
    list.append(bm("a", "caption"));
    struct Case {
        std::string name;
        bool taken;
        std::string shown;
    };
    // The cases run on the same item, and each starts from the name the last one left. Blanks at
    // both ends go and inner line breaks become spaces; "two line" is exactly 8 characters and
    // stays whole. "Wüstensa" is 8 characters as well, though 9 bytes. A name with nothing but
    // blanks is refused, so the previous one stays.
    for (const Case& c : std::vector<Case>{{"  Dune\n", true, "Dune"},
                                           {"two\nline", true, "two line"},
                                           {"Wüstensand am Abend", true, "Wüstensa..."},
                                           {"", false, "Wüstensa..."},
                                           {" \t\n ", false, "Wüstensa..."}}) {
        EXPECT_EQ(list.rename(0, c.name), c.taken) << c.name;
        EXPECT_EQ(list.displayText(0), c.shown) << c.name;
    }
    EXPECT_FALSE(list.rename(1, "past the end"));
    // Reads back with a limit of 180: the cut name is what was stored, so the wider limit doesn't
    // bring the rest back, and the dots aren't added twice.
    const auto back = BookmarkList::fromText(BookmarkList::toText(list), 5, 180, 7, 1, 99);
    EXPECT_EQ(back.displayText(0), "Wüstensa...");
}
