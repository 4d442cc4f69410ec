/*
 * Shares a map of each path's last answer between the window thread and one detached worker.
 * Lookup returns the stored answer at once and queues the path when there is no answer, it is
 * Unknown, or it is older than freshFor. The worker pops paths and probes each outside the lock.
 * It stores the result with the time it was made, and calls notify only when the state differs
 * from before. Stop sets a flag and empties the queue, and the worker returns on its next wake.
 */
#include "table/file_check.h"

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <unordered_set>

struct FileCheckCache::Shared
{
    struct Answer
    {
        FileState state = FileState::Unknown;
        std::chrono::steady_clock::time_point when;
    };

    Probe probe;
    Notify notify;
    std::chrono::milliseconds freshFor;

    std::mutex mutex;
    std::condition_variable wake;
    std::unordered_map<std::string, Answer> answers;
    std::deque<std::string> queue;
    // Holds every path that is waiting or being probed, so a path is queued once. It is erased
    // only after its probe, so a Lookup during a slow probe does not queue the path again.
    std::unordered_set<std::string> queued;
    bool stopped = false;

    // The worker owns a reference, so a probe stuck on a dead network path can outlive the
    // window without touching freed memory.
    static void Work(std::shared_ptr<Shared> self)
    {
        std::unique_lock<std::mutex> lock(self->mutex);
        for (;;)
        {
            self->wake.wait(lock, [&] { return self->stopped || !self->queue.empty(); });
            if (self->stopped)
                return;
            const std::string path = self->queue.front();
            self->queue.pop_front();
            // The lock is released while the probe runs, so Lookup never waits for the disk.
            lock.unlock();
            const FileState state = self->probe(path) ? FileState::Exists : FileState::Missing;
            lock.lock();
            self->queued.erase(path);
            Answer& answer = self->answers[path];
            // A new entry starts as Unknown, so the first answer for a path always counts as a
            // change.
            const bool changed = answer.state != state;
            answer.state = state;
            answer.when = std::chrono::steady_clock::now();
            if (changed && !self->stopped && self->notify)
                self->notify(); // under the lock, so Stop() waits for it
        }
    }
};

FileCheckCache::FileCheckCache(Probe probe, Notify notify, std::chrono::milliseconds freshFor)
    : m_shared(std::make_shared<Shared>())
{
    m_shared->probe = std::move(probe);
    m_shared->notify = std::move(notify);
    m_shared->freshFor = freshFor;
    std::thread(&Shared::Work, m_shared).detach();
}

FileCheckCache::~FileCheckCache() { Stop(); }

void FileCheckCache::Stop()
{
    {
        std::lock_guard<std::mutex> lock(m_shared->mutex);
        m_shared->stopped = true;
        m_shared->queue.clear();
    }
    m_shared->wake.notify_all();
}

FileState FileCheckCache::Lookup(const std::string& path)
{
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    const auto now = std::chrono::steady_clock::now();
    const auto found = m_shared->answers.find(path);
    const bool fresh = found != m_shared->answers.end() &&
                       found->second.state != FileState::Unknown &&
                       now - found->second.when < m_shared->freshFor;
    // For example, with freshFor at 3 s, an answer 4 s old is queued again, and the old state is
    // still returned until the worker replaces it.
    if (!fresh && !m_shared->stopped && m_shared->queued.insert(path).second)
    {
        m_shared->queue.push_back(path);
        m_shared->wake.notify_one();
    }
    return found == m_shared->answers.end() ? FileState::Unknown : found->second.state;
}

bool FileCheckCache::RegularFileExists(const std::string& path)
{
    std::error_code ec;
    // With the error_code overload, a failure such as a denied or missing path gives false instead
    // of throwing.
    return std::filesystem::is_regular_file(std::filesystem::path(path), ec);
}
