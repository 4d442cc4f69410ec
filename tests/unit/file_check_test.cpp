/*
 * Checks FileCheckCache. Lookup answers at once from its cache and leaves the probe of the disk to
 * a worker thread. A first lookup gives Unknown, and later lookups give Exists or Missing once the
 * probe has run, with the notify callback called. The tests use a real probe on a temporary file,
 * a probe held by a locked mutex to show that lookups do not wait for the disk, and a counting
 * probe to check that stale answers are probed again and that Stop ends notifications.
 */
#include "table/file_check.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <thread>

using namespace std::chrono_literals;

namespace
{
// Polls until the cache gives an answer other than Unknown, or a second has passed.
FileState AnswerOf(FileCheckCache& cache, const std::string& path)
{
    // 200 tries with 5 ms sleeps: about one second before giving up with Unknown.
    for (int i = 0; i < 200; ++i)
    {
        const FileState state = cache.Lookup(path);
        if (state != FileState::Unknown)
            return state;
        std::this_thread::sleep_for(5ms);
    }
    return FileState::Unknown;
}
} // namespace

TEST(FileCheck, AnswersFromTheDiskThroughTheWorker)
{
    const std::string existing = ::testing::TempDir() + "/tavrel-file-check.wav";
    std::ofstream(existing) << "x";
    std::atomic<int> notified{0};
    FileCheckCache cache(FileCheckCache::RegularFileExists, [&] { ++notified; });
    // The worker cannot have answered yet, so the first lookup is Unknown.
    EXPECT_EQ(cache.Lookup(existing), FileState::Unknown);
    EXPECT_EQ(AnswerOf(cache, existing), FileState::Exists);
    EXPECT_EQ(AnswerOf(cache, existing + ".missing"), FileState::Missing);
    EXPECT_EQ(AnswerOf(cache, ::testing::TempDir()), FileState::Missing); // a folder is no file
    // At least two callbacks across the three answers.
    EXPECT_GE(notified.load(), 2);
    std::remove(existing.c_str());
}

TEST(FileCheck, ASlowDiskNeverBlocksLookup)
{
    std::mutex gate;
    gate.lock(); // the probe hangs until the test lets it go
    FileCheckCache cache(
        [&](const std::string&) {
            std::lock_guard<std::mutex> wait(gate);
            return true;
        },
        nullptr);
    const auto start = std::chrono::steady_clock::now();
    // Three paths asked again and again while the probe hangs must each give Unknown, with all 100
    // calls done within half a second.
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(cache.Lookup("//server/show/" + std::to_string(i % 3)), FileState::Unknown);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 500ms);
    gate.unlock();
    // Once the mutex is released, the blocked probe finishes and its answer reaches the cache.
    EXPECT_EQ(AnswerOf(cache, "//server/show/1"), FileState::Exists);
}

TEST(FileCheck, StaleAnswersAreCheckedAgainAndStopEndsNotifications)
{
    std::atomic<bool> exists{false};
    std::atomic<int> probes{0};
    std::atomic<int> notified{0};
    auto cache = std::make_unique<FileCheckCache>(
        [&](const std::string&) {
            ++probes;
            return exists.load();
        },
        [&] { ++notified; }, 20ms);
    EXPECT_EQ(AnswerOf(*cache, "a"), FileState::Missing);
    exists = true;
    std::this_thread::sleep_for(30ms);
    EXPECT_EQ(cache->Lookup("a"), FileState::Missing); // the old answer while it looks again
    for (int i = 0; i < 200 && cache->Lookup("a") != FileState::Exists; ++i)
        std::this_thread::sleep_for(5ms);
    EXPECT_EQ(cache->Lookup("a"), FileState::Exists);
    EXPECT_GE(probes.load(), 2);

    // After Stop, no notification may come, even after the file state changes and a lookup asks
    // about the path again.
    cache->Stop();
    const int before = notified.load();
    exists = false;
    std::this_thread::sleep_for(30ms);
    cache->Lookup("a");
    std::this_thread::sleep_for(30ms);
    EXPECT_EQ(notified.load(), before);
    cache.reset();
}
