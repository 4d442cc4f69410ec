// Safe writing and whole-file reading on native paths, with the failure before the replacing
// rename injected through the hook each call is given.
#include "files/safe_write.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
// A fresh folder for each test, removed with it.
class SafeWriteTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = ::testing::TempDir() + "/tavrel-safe-write-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string File(const std::string& name) const { return m_dir + "/" + name; }

    static std::string Bytes(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static void Put(const std::string& path, const std::string& bytes)
    {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // The names in the folder, so a temporary file left behind shows.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(m_dir))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string m_dir;
};
} // namespace

TEST_F(SafeWriteTest, TheHookSeesTheWholeNewFileBesideTheOldOneAndCanFailTheWrite)
{
    // A name that is not UTF-8: the path's bytes are used as they are.
    const std::string target = File("caf\xe9.tbl");
    Put(target, "old");

    std::vector<std::string> seen;
    const BeforeReplaceHook watch = [&](const std::string& tempPath) {
        seen.push_back(tempPath);
        EXPECT_EQ(fs::path(tempPath).parent_path(), fs::path(m_dir));
        EXPECT_EQ(Bytes(tempPath), "new bytes");
        EXPECT_EQ(Bytes(target), "old");
        return 0;
    };
    std::string reason;
    ASSERT_TRUE(WriteFileSafely(target, "new bytes", reason, watch)) << reason;
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(Bytes(target), "new bytes");
    EXPECT_EQ(Names(), std::vector<std::string>{"caf\xe9.tbl"});

    // A failure reported there leaves the old file and removes the new one.
    const BeforeReplaceHook fail = [](const std::string&) { return EIO; };
    EXPECT_FALSE(WriteFileSafely(target, "lost", reason, fail));
    EXPECT_EQ(reason, "Input/output error");
    EXPECT_EQ(Bytes(target), "new bytes");
    EXPECT_EQ(Names(), std::vector<std::string>{"caf\xe9.tbl"});

    // The hook belongs to the call it was given to: the next write goes through.
    ASSERT_TRUE(WriteFileSafely(target, "third", reason)) << reason;
    EXPECT_EQ(Bytes(target), "third");

    std::string read;
    ASSERT_TRUE(ReadRegularFile(target, read, reason)) << reason;
    EXPECT_EQ(read, "third");
}

TEST_F(SafeWriteTest, WhatIsNoRegularFileIsRefusedWithItsReason)
{
    ASSERT_EQ(::mkdir(File("folder").c_str(), 0755), 0);
    ASSERT_EQ(::mkfifo(File("pipe").c_str(), 0644), 0);
    const struct
    {
        std::string path;
        const char* readReason;  // empty: the read succeeds
        const char* writeReason; // empty: the write succeeds
    } cases[] = {
        {File("missing"), "No such file or directory", ""},
        {File("folder"), "it is a folder", "The path names a folder."},
        {File("pipe"), "it is not a regular file",
         "The path names a device or a pipe, not a file."},
        {"/dev/null", "it is not a regular file", "The path names a device or a pipe, not a file."},
        {File("nowhere/new.tbl"), "No such file or directory", "No such file or directory"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.path);
        std::string bytes = "untouched", reason;
        EXPECT_EQ(ReadRegularFile(c.path, bytes, reason), !*c.readReason);
        if (*c.readReason)
        {
            EXPECT_EQ(reason, c.readReason);
            EXPECT_EQ(bytes, "untouched");
        }
        reason.clear();
        EXPECT_EQ(WriteFileSafely(c.path, "x", reason), !*c.writeReason);
        EXPECT_EQ(reason, c.writeReason);
    }
    std::string bytes, reason;
    EXPECT_FALSE(ReadRegularFile("", bytes, reason));
    EXPECT_EQ(reason, "no file name");
    // Nothing was left behind by the refused writes; the one allowed made its file.
    EXPECT_EQ(Names(), (std::vector<std::string>{"folder", "missing", "pipe"}));
}
