/*
 * Tests how FileUtils finds, lists, reads and writes files. Lookups go through the search folders
 * in order and then the asset root, and relative names must not lead out of that root. The
 * FileLookup fixture lays out a small asset tree in a scratch folder, and found() turns full paths
 * back into short ones for comparison. The remaining tests cover the default asset root, the
 * writable folder that relative writes go to, and writes that either replace the whole file or
 * leave the old one untouched.
 */
#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include "engine/platform/support/Scratch.h"

namespace eng {
namespace {

using test::ScratchFolder;
using test::writeFile;

class FileLookup : public ::testing::Test {
protected:
    void SetUp() override {
        // The asset root lies one level below the scratch folder, so that secret.txt is a real
        // file just outside it.
        files.setAssetRoot(root.path() + "/assets");
        // a.png exists in three places to show which folder wins, and each file contains its own
        // path.
        for (const char* name :
             {"assets/tex/a.png", "assets/data/a.png", "assets/a.png", "assets/data/b.json", "assets/b.json",
              "assets/root_only.txt", "assets/stage/stage3/a/tex.plist", "assets/stage3/n/tex.plist", "secret.txt"}) {
            writeFile(root / name, name);
        }
    }
    std::string found(const std::string& name) {
        std::string path = files.fullPathForFilename(name);
        // Cuts off the scratch folder and the slash after it. An empty result means not found and
        // is passed on, since substr would throw on it.
        return path.empty() ? "" : path.substr(root.path().size() + 1);
    }
    ScratchFolder root;
    FileUtils files;
};

TEST_F(FileLookup, SearchFoldersAreTriedInOrderThenTheRoot) {
    files.setSearchPaths({"tex", "data", "stage"});
    EXPECT_EQ(found("a.png"), "assets/tex/a.png");
    EXPECT_EQ(found("b.json"), "assets/data/b.json");
    EXPECT_EQ(found("root_only.txt"), "assets/root_only.txt");
    EXPECT_EQ(found("stage3/a/tex.plist"), "assets/stage/stage3/a/tex.plist");
    // assets/stage/stage3 exists but has no n folder, so the search must go on to the root instead
    // of settling on the first stage3 it meets.
    EXPECT_EQ(found("stage3/n/tex.plist"), "assets/stage3/n/tex.plist");
    EXPECT_EQ(found("nowhere.png"), "");
    EXPECT_EQ(found(""), "");
    EXPECT_EQ(found("tex"), "") << "a folder is not a file";

    // true puts the folder in front of the others. a.png was already looked up in tex, so a
    // remembered result has to be dropped here.
    files.addSearchPath("data", true);
    EXPECT_EQ(found("a.png"), "assets/data/a.png") << "a front path wins, and the cache follows";
    // With no search folders, only the asset root is left.
    files.setSearchPaths({});
    EXPECT_EQ(found("a.png"), "assets/a.png");
}

TEST_F(FileLookup, FolderListingsComeFromTheFirstFolderFound) {
    writeFile(root / "assets/stage/stage3/a/back0.png", "");
    writeFile(root / "assets/stage/stage3/a/tex.png", "");
    files.setSearchPaths({"tex", "stage"});
    // Works with or without a trailing slash. The names come back with the requested folder in
    // front, so they can be looked up again as they are.
    EXPECT_EQ(files.listFolder("stage3/a/", ".png"),
              (std::vector<std::string>{"stage3/a/back0.png", "stage3/a/tex.png"}));
    EXPECT_EQ(files.listFolder("stage3/a", ".plist"), (std::vector<std::string>{"stage3/a/tex.plist"}));
    EXPECT_TRUE(files.listFolder("nowhere/", ".png").empty());
    // Both places this could mean hold a .txt file: tex/../ has root_only.txt and the folder above
    // the root has secret.txt. Neither may be listed.
    EXPECT_TRUE(files.listFolder("../", ".txt").empty());
}

TEST_F(FileLookup, AbsoluteNamesAndAbsoluteSearchFolders) {
    // An absolute name is taken as it stands, even outside the asset root; the limit tested
    // further down concerns relative names.
    EXPECT_EQ(files.fullPathForFilename(root / "secret.txt"), root / "secret.txt");
    EXPECT_EQ(files.fullPathForFilename(root / "missing.txt"), "");
    files.setSearchPaths({root / "assets/data"});
    EXPECT_EQ(found("b.json"), "assets/data/b.json");
}

TEST_F(FileLookup, NamesCannotClimbOutOfTheAssets) {
    files.setSearchPaths({"tex", "data"});
    EXPECT_EQ(found("../secret.txt"), "");
    // Goes down one folder and up two, so it ends outside the root although it starts inside.
    EXPECT_EQ(found("tex/../../secret.txt"), "");
    EXPECT_EQ(found("./../secret.txt"), "");
    EXPECT_FALSE(files.getStringFromFile("../secret.txt"));
    // Inside the root, ".." is only a way of spelling a path.
    EXPECT_EQ(found("../data/b.json"), "assets/data/b.json") << "from tex/, ../data stays inside";
    EXPECT_EQ(found("./data//b.json"), "assets/data/b.json");
}

TEST_F(FileLookup, AFileThatAppearsLaterIsFound) {
    // This miss must not be remembered, or the file written next would stay invisible.
    EXPECT_EQ(found("late.txt"), "");
    writeFile(root / "assets/late.txt", "x");
    EXPECT_EQ(found("late.txt"), "assets/late.txt");
    EXPECT_EQ(files.getStringFromFile("late.txt"), "x");
}

TEST_F(FileLookup, ReadsWholeFilesIncludingZeroBytes) {
    // The length is given because construction from a plain C string would stop at the first zero
    // byte.
    std::string binary("\x89PNG\0\0\x01", 7);
    writeFile(root / "assets/tex/bin.png", binary);
    files.setSearchPaths({"tex"});
    EXPECT_EQ(files.getStringFromFile("bin.png"), binary);
    EXPECT_TRUE(files.isFileExist("bin.png"));
    EXPECT_FALSE(files.getStringFromFile("nope.png"));
}

TEST(FileUtilsDefaults, TheAssetRootSitsBesideTheExecutable) {
    FileUtils files;
    const std::string& root = files.getAssetRoot();
    // Seven is the length of "/assets"; without this check the subtraction below could wrap
    // around.
    ASSERT_GE(root.size(), 7u);
    EXPECT_EQ(root.substr(root.size() - 7), "/assets");
    // Ties the test to the name of its own executable, so renaming that target breaks it.
    EXPECT_TRUE(test::exists(root.substr(0, root.size() - 7) + "/engine_platform_tests"));
}

TEST(WritableFolder, IsCreatedOnFirstUseAndEndsWithASlash) {
    ScratchFolder scratch;
    FileUtils files;
    files.setWritablePath(scratch / "save/deeper");
    // Setting the path creates nothing. The folders, nested ones included, appear when
    // getWritablePath() is called.
    EXPECT_FALSE(test::exists(scratch / "save"));
    EXPECT_EQ(files.getWritablePath(), scratch / "save/deeper/");
    EXPECT_TRUE(test::exists(scratch / "save/deeper"));
    ASSERT_TRUE(files.writeStringToFile("hi", "relative.txt"));
    EXPECT_EQ(test::readFile(scratch / "save/deeper/relative.txt"), "hi");
}

TEST(AtomicWrite, ReplacesTheWholeFile) {
    ScratchFolder scratch;
    FileUtils files;
    // Longer than the new text, so a write that failed to cut off the old content would leave a
    // visible tail.
    writeFile(scratch / "f.txt", "a much longer old content");
    ASSERT_TRUE(files.writeStringToFile("new", scratch / "f.txt"));
    EXPECT_EQ(test::readFile(scratch / "f.txt"), "new");
    // Also shows that no temporary file stays behind.
    EXPECT_EQ(test::listFolder(scratch.path()), std::vector<std::string>{"f.txt"});
}

TEST(AtomicWrite, AFailedWriteLeavesTheOldFileAndNoLeftovers) {
    struct Case {
        const char* label;
        std::string target;  // under the scratch folder
        bool limitFileSize;
    };
    const std::vector<Case> cases = {
        {"disk full (file size limit)", "f.txt", true},
        {"target is a folder", "folder", false},
        {"missing parent folder", "missing/f.txt", false},
    };
    for (const Case& c : cases) {
        ScratchFolder scratch;
        writeFile(scratch / "f.txt", "old");
        // Gives the folder some content, so damage done by trying to write over it would be
        // noticed.
        writeFile(scratch / "folder/inside", "kept");
        std::string target = scratch / c.target;
        // The file size limit and the signal setting apply to the whole process, so they are kept
        // in a child.
        int code = test::runInChild([&] {
            if (c.limitFileSize) {
                // By default this signal ends the process. When it is ignored, the oversized write
                // returns an error that the code can handle.
                signal(SIGXFSZ, SIG_IGN);
                // The soft limit is 1024 bytes, while the text written below has 64 * 1024 =
                // 65536, so it runs out part of the way through.
                rlimit limit{1024, RLIM_INFINITY};
                setrlimit(RLIMIT_FSIZE, &limit);
            }
            FileUtils files;
            // Success is the wrong outcome here, so it returns 1, and 0 stands for a reported
            // failure.
            return files.writeStringToFile(std::string(64 * 1024, 'x'), target) ? 1 : 0;
        });
        EXPECT_EQ(code, 0) << c.label << ": the write should report failure";
        EXPECT_EQ(test::readFile(scratch / "f.txt"), "old") << c.label;
        EXPECT_EQ(test::readFile(scratch / "folder/inside"), "kept") << c.label;
        // No temporary file is left, and the missing parent folder was not created either.
        EXPECT_EQ(test::listFolder(scratch.path()), (std::vector<std::string>{"f.txt", "folder"})) << c.label;
    }
}

TEST(AtomicWrite, DictionariesGoThroughFiles) {
    ScratchFolder scratch;
    FileUtils files;
    files.setWritablePath(scratch.path());
    PlistDict drops{{"0", PlistDict{{"kind", 3}, {"num", 2}}}, {"1", PlistDict{{"kind", 7}, {"num", 1}}}};
    // getWritablePath() ends with a slash, so the name can be appended directly.
    std::string path = files.getWritablePath() + "stage_4.plist";
    ASSERT_TRUE(files.writeDictToFile(drops, path));
    auto back = files.getDictFromFile(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->at("1").asDict()->at("kind").asInt(), 7);
    EXPECT_EQ(back->size(), 2u);

    // Cut off in the middle: the result must be empty, not a partly filled dictionary.
    writeFile(scratch / "broken.plist", "<plist><dict><key>0</key>");
    EXPECT_FALSE(files.getDictFromFile(scratch / "broken.plist"));
    EXPECT_FALSE(files.getDictFromFile(scratch / "absent.plist"));
}

}  // namespace
}  // namespace eng
