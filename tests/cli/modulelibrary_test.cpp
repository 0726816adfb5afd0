// Optional parts load only from Mirevo's own folders: never from where it runs, with or
// without /proc. The planted library is the tests' thread counter, which says when it was
// loaded by writing MIREVO_TEST_THREAD_COUNT as the process ends.
#include "platform/services/modulelibrary.h"

#include <climits>
#include <cstdlib>
#include <string>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <dlfcn.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/clitestfiles.h"

namespace {
using mirevo::test::quoted;

using mirevo::ModuleLibrary;
using ::testing::HasSubstr;

// Gives an empty string when the file can't be opened, so a run that left no error file prints
// nothing instead of ending the test.
std::string slurp(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
}

// An answer worked out apart from ModuleLibrary, to compare its answers with. The link is read
// through /proc, so the test process itself needs it mounted. readlink ends its text with no null,
// which is why the path is built from the returned length; a failed call gives an empty string.
std::string ownFolder() {
    char self[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    std::string path(self, n > 0 ? size_t(n) : 0);
    return path.substr(0, path.rfind('/'));
}

// The working folder for a while.
struct InFolder {
    // The old folder is kept before the change, as the member is set ahead of the constructor's
    // body. The working folder belongs to the whole process, so the destructor puts it back even
    // when an ASSERT leaves the test early.
    explicit InFolder(const QString& path) : before(QDir::currentPath()) { QDir::setCurrent(path); }
    ~InFolder() { QDir::setCurrent(before); }
    QString before;
};

TEST(ModuleLibrary, TheProgramsFolderIsFoundWithoutProc) {
    const std::string expected = ownFolder();
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(ModuleLibrary::folderOf(), expected);
    EXPECT_EQ(ModuleLibrary::folderOf(nullptr, {.useProc = false}), expected);
    // A "." adds nothing to the program's folder, while "../lib" is joined as written, its dots
    // unresolved. The order of the folders is kept.
    EXPECT_EQ(ModuleLibrary::candidates("x.so", {".", "../lib"}),
              (std::vector<std::string>{expected + "/x.so", expected + "/../lib/x.so"}));
}

TEST(ModuleLibrary, ALibrarysFolderIsTheOneItWasLoadedFrom) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("deep/er"));
    const QString copy = dir.filePath("deep/er/counter.so");
    ASSERT_TRUE(QFile::copy(QStringLiteral(MIREVO_THREAD_COUNTER), copy));
    void* handle = ::dlopen(QFile::encodeName(copy).constData(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_TRUE(handle) << ::dlerror();
    // An address in the copy itself. The library must define pthread_create, or dlsym would go on
    // to its dependencies and the address would belong to another folder.
    const void* inside = ::dlsym(handle, "pthread_create");
    ASSERT_TRUE(inside);
    // Links in the temporary path are resolved first, because the folder is compared as plain
    // text.
    const std::string folder = QFileInfo(copy).canonicalPath().toStdString();
    EXPECT_EQ(ModuleLibrary::folderOf(inside), folder);
    EXPECT_EQ(ModuleLibrary::folderOf(inside, {.useProc = false}), folder);
    ::dlclose(handle);
}

TEST(ModuleLibrary, APlantedLibraryInTheCurrentFolderIsNeverLoaded) {
    QTemporaryDir dir;
    ASSERT_TRUE(QFile::copy(QStringLiteral(MIREVO_THREAD_COUNTER), dir.filePath("planted.so")));
    const InFolder here(dir.path());
    // Once with /proc and once without, since each way of finding the folder must ignore the
    // working one.
    for (const ModuleLibrary::Lookup lookup : {ModuleLibrary::Lookup{true}, {false}}) {
        const auto candidates = ModuleLibrary::candidates("planted.so", {"."}, nullptr, lookup);
        ASSERT_EQ(candidates.size(), 1u);
        EXPECT_EQ(candidates[0], ownFolder() + "/planted.so");
        std::string why;
        // planted.so does exist in the working folder, so a null here shows that the bare name was
        // not tried there.
        EXPECT_EQ(ModuleLibrary::open(candidates, &why), nullptr);
        EXPECT_EQ(why, "No such file or directory");
    }
    std::string why;
    EXPECT_EQ(ModuleLibrary::open({}, &why), nullptr);
    EXPECT_THAT(why, HasSubstr("cannot be found"));
}

// The real command with /proc out of sight, where a private mount namespace can hide it.
TEST(ModuleLibrary, TheCommandFindsItsOwnPartsWithProcHidden) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers' own runtime needs /proc";
#endif
    // Tries the very mount that the runs below depend on. Where it isn't permitted the test is
    // skipped, as their failures would say nothing about the command.
    if (std::system("unshare -m sh -c 'mount -t tmpfs none /proc' >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "no private mount namespace here";
    QTemporaryDir dir, config;
    ASSERT_TRUE(QDir(dir.path()).mkpath("bin"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(MIREVO_EXE), dir.filePath("bin/mirevo")));
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(MIREVO_THREAD_COUNTER), dir.filePath("mirevo-imaging.so")));
    const QString loaded = dir.filePath("planted-was-loaded");
    const QString err = dir.filePath("err.txt");
    const std::string build = QFileInfo(QStringLiteral(MIREVO_EXE)).absolutePath().toStdString();
    // Gives the command's exit status, or -1 when the shell didn't end normally.
    const auto run = [&](const std::string& folder, const std::string& exe, const QString& out) {
        // /proc is covered before the command starts, so it can't read its own path there even at
        // startup. The exec lets the command take the shell's place, and its status comes back
        // unchanged.
        const std::string inner = "mount -t tmpfs none /proc && cd " + quoted(folder) +
                                  " && exec " + exe + " render --size 4 -o " +
                                  quoted(out.toStdString());
        // The inner script is quoted once more to reach sh as a single argument. Each run empties
        // the error file first, so it holds the messages of the latest run alone.
        const std::string line = "env XDG_CONFIG_HOME=" + quoted(config.path().toStdString()) +
                                 " MIREVO_TEST_THREAD_COUNT=" + quoted(loaded.toStdString()) +
                                 " unshare -m sh -c " + quoted(inner) + " 2>" +
                                 quoted(err.toStdString());
        const int raw = std::system(line.c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    };
    // Started by a relative name, from the build tree: its picture library is found.
    EXPECT_EQ(run(build, "./mirevo", dir.filePath("ok.png")), 0) << slurp(err);
    EXPECT_TRUE(QFile::exists(dir.filePath("ok.png")));
    // A copy alone, run from a folder holding a planted mirevo-imaging.so: refused, not loaded.
    EXPECT_EQ(run(dir.path().toStdString(), "bin/mirevo", dir.filePath("no.png")), 1);
    EXPECT_THAT(slurp(err),
                HasSubstr("cannot load the picture library " +
                          QFileInfo(dir.path()).canonicalFilePath().toStdString() + "/bin/"));
    EXPECT_FALSE(QFile::exists(loaded)) << "the planted library was loaded";
    EXPECT_FALSE(QFile::exists(dir.filePath("no.png")));
}
}  // namespace
