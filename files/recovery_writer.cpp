/*
 * Runs one worker thread for a single recovery file. Store and Remove overwrite the one pending
 * request under the mutex and wake the thread. Run takes that request and does the disk work
 * unlocked while marked busy, which Flush also waits out.
 */
#include "files/recovery_writer.h"

#include "files/safe_write.h"

#include <utility>

#include <unistd.h>

RecoveryWriter::RecoveryWriter(std::string path)
    : m_path(std::move(path)), m_thread([this] { Run(); })
{
}

RecoveryWriter::~RecoveryWriter()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void RecoveryWriter::Store(std::string bytes)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_pending = Request::Store;
        m_bytes = std::move(bytes);
    }
    m_changed.notify_all();
}

void RecoveryWriter::Remove()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_pending = Request::Remove;
        m_bytes.clear();
        m_bytes.shrink_to_fit();
    }
    m_changed.notify_all();
}

void RecoveryWriter::Flush()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // A request Run has already taken reads as None, so busy must be checked too.
    m_changed.wait(lock, [this] { return m_pending == Request::None && !m_busy; });
}

std::string RecoveryWriter::LastFailure()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_failure;
}

void RecoveryWriter::Run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;)
    {
        m_changed.wait(lock, [this] { return m_pending != Request::None || m_stopping; });
        if (m_pending == Request::None)
            return; // stopping, nothing left to do
        const Request request = std::exchange(m_pending, Request::None);
        std::string bytes = std::move(m_bytes);
        m_bytes.clear();
        m_busy = true;
        // While the lock is released, a Store that arrives mid-write just becomes the next pending
        // request.
        lock.unlock();

        std::string failure;
        if (request == Request::Store)
            WriteFileSafely(m_path, bytes, failure, {}, 0600);
        else
            ::unlink(m_path.c_str());

        lock.lock();
        m_busy = false;
        // A removal keeps the previous write's failure text.
        if (request == Request::Store)
            m_failure = failure;
        m_changed.notify_all();
    }
}
