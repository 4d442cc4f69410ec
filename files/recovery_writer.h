// Writes one recovery file on a thread of its own, so that the window never waits for the
// disk. Only the latest request waits to be carried out: a newer table replaces an older one
// not yet written, and a removal replaces a pending write.
#ifndef TAVREL_FILES_RECOVERY_WRITER_H
#define TAVREL_FILES_RECOVERY_WRITER_H

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

class RecoveryWriter
{
public:
    // The recovery file's native path; it is written with mode 0600.
    explicit RecoveryWriter(std::string path);
    // Carries out what is pending, then stops.
    ~RecoveryWriter();
    RecoveryWriter(const RecoveryWriter&) = delete;
    RecoveryWriter& operator=(const RecoveryWriter&) = delete;

    const std::string& Path() const { return m_path; }

    void Store(std::string bytes);
    void Remove();
    // Waits until every request made so far has been carried out.
    void Flush();

    // The reason the last write failed; empty once a write succeeds.
    std::string LastFailure();

private:
    enum class Request
    {
        None,
        Store,
        Remove
    };
    void Run();

    const std::string m_path;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    Request m_pending = Request::None;
    std::string m_bytes;
    bool m_busy = false;
    bool m_stopping = false;
    std::string m_failure;
    std::thread m_thread;
};

#endif
