#include "platform/store/bookmarklibraryfile.h"

#include <string>
#include <vector>

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mirevo;

namespace {
std::string codes(const std::vector<std::string>& codes) {
    std::string out;
    for (size_t i = 0; i < codes.size(); ++i)
        out += (i ? "[BMLSEP]" : "") + ("3[BMISEP]" + codes[i] +
                                        "[BMISEP]0[BMISEP]1[BMISEP]0[BMISEP][BMISEP]n");
    return out;
}
}  // namespace

// Two copies of Mirevo that read the same library each add and remove one: the file ends with
// both copies' changes, and what either removed stays removed.
TEST(BookmarkLibraryFile, TwoCopiesWritingLoseNothing) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("mirevo/bookmarks.txt").toStdString();
    const std::string base = codes({"a", "b"});
    ASSERT_TRUE(BookmarkLibraryFile::write(base, path));

    const auto first = BookmarkLibraryFile::writeMerged(base, codes({"x", "a"}), path);
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, codes({"x", "a"}));
    const auto second = BookmarkLibraryFile::writeMerged(base, codes({"y", "b"}), path);
    ASSERT_TRUE(second);
    EXPECT_EQ(*second, codes({"y", "x"}));
    EXPECT_EQ(BookmarkLibraryFile::read(path), second);

    // With no file yet, this copy's list is the library.
    const std::string fresh = dir.filePath("other/bookmarks.txt").toStdString();
    EXPECT_EQ(BookmarkLibraryFile::writeMerged("", codes({"z"}), fresh), codes({"z"}));
}
