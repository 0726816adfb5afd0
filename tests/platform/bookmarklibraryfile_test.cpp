#include "platform/store/bookmarklibraryfile.h"

#include <string>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <sys/stat.h>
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

// Whatever stands at the library's path and is no library (a folder, a pipe nobody writes to,
// a file too large) reads as none at once and is moved aside, so the library starting over
// neither blocks nor writes over it.
TEST(BookmarkLibraryFile, WhatIsNoLibraryIsMovedAsideWithoutWaiting) {
    struct Case {
        const char* name;
        void (*make)(const QString& path);
    };
    const Case cases[] = {
        {"folder", [](const QString& path) { ASSERT_TRUE(QDir().mkdir(path)); }},
        {"fifo", [](const QString& path) { ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); }},
        {"too large", [](const QString& path) {
             QFile f(path);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             ASSERT_TRUE(f.resize(BookmarkLibraryFile::kMaxFileBytes + 1));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath("bookmarks.txt");
        c.make(path);
        EXPECT_FALSE(BookmarkLibraryFile::read(path.toStdString()).has_value());
        EXPECT_FALSE(QFileInfo::exists(path));
        EXPECT_TRUE(QFileInfo::exists(path + ".unread"));
        ASSERT_TRUE(BookmarkLibraryFile::write(codes({"abc"}), path.toStdString()));
        EXPECT_EQ(BookmarkLibraryFile::read(path.toStdString()), codes({"abc"}));
    }
}
