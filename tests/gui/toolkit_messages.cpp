#include "toolkit_messages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

#include <sys/types.h>
#include <unistd.h>

// GLib's structured logging, declared here as settle.cpp declares its few GTK calls: the
// toolkit's development headers are not needed for the build otherwise, and these are stable
// parts of the GLib 2 ABI (GLogField, GLogLevelFlags and GLogWriterOutput as int-sized enums).
extern "C"
{
    struct TavrelLogField
    {
        const char* key;
        const void* value;
        long length; // gssize: -1 for a text ending in a NUL
    };
    using TavrelLogWriter = int (*)(int level, const TavrelLogField* fields, size_t count,
                                    void* data);
    void g_log_set_writer_func(TavrelLogWriter writer, void* data, void (*destroy)(void*));
    int g_log_writer_default(int level, const TavrelLogField* fields, size_t count, void* data);
}

namespace
{
// GLogLevelFlags
constexpr int kLevelError = 1 << 2;
constexpr int kLevelCritical = 1 << 3;
constexpr int kLevelWarning = 1 << 4;
constexpr int kWriterHandled = 1; // G_LOG_WRITER_HANDLED

std::atomic<bool> g_outside{false};

bool InTest() { return ::testing::UnitTest::GetInstance()->current_test_info() != nullptr; }

void Report(const std::string& what)
{
    if (InTest())
    {
        ADD_FAILURE() << what;
        return;
    }
    g_outside = true;
    std::fprintf(stderr, "gui_tests: outside any test: %s\n", what.c_str());
}

std::string FieldText(const TavrelLogField& field)
{
    if (!field.value)
        return std::string();
    const char* text = static_cast<const char*>(field.value);
    return field.length < 0 ? std::string(text) : std::string(text, size_t(field.length));
}

const char* LevelName(int level)
{
    if (level & kLevelError)
        return "ERROR";
    if (level & kLevelCritical)
        return "CRITICAL";
    return "WARNING";
}

int WriteLog(int level, const TavrelLogField* fields, size_t count, void* data)
{
    // Written out as ever (to stderr, debug messages only when G_MESSAGES_DEBUG asks for them).
    const int written = g_log_writer_default(level, fields, count, data);
    if (!(level & (kLevelError | kLevelCritical | kLevelWarning)))
        return written;
    std::string domain = "(default domain)", message;
    for (size_t i = 0; i < count; ++i)
    {
        if (std::strcmp(fields[i].key, "GLIB_DOMAIN") == 0)
            domain = FieldText(fields[i]);
        else if (std::strcmp(fields[i].key, "MESSAGE") == 0)
            message = FieldText(fields[i]);
    }
    Report(domain + "-" + LevelName(level) + ": " + message);
    return kWriterHandled;
}

// ---- the stderr watcher ----------------------------------------------------------------------

// Written by the test process into its own stderr to ask the watcher for what it has found;
// never copied on. The control characters keep it from ever starting ordinary output.
const std::string kAsk = "\x1e\x1ftavrel-stderr-ask\x1f\x1e";

int g_answers = -1; // the test process's end of the watcher's answers
std::mutex g_askLock;

bool WriteAll(int fd, const char* data, size_t size)
{
    while (size > 0)
    {
        const ssize_t done = ::write(fd, data, size);
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0)
            return false;
        data += done;
        size -= size_t(done);
    }
    return true;
}

bool ReadAll(int fd, char* data, size_t size)
{
    while (size > 0)
    {
        const ssize_t got = ::read(fd, data, size);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        data += got;
        size -= size_t(got);
    }
    return true;
}

// The watcher process: copies what comes in on `in` to its stderr (the test process's real
// one) as it comes, and answers each ask on `out` with the bug reports seen before it.
class Watcher
{
public:
    Watcher(int in, int out) : m_in(in), m_out(out) {}

    [[noreturn]] void Run()
    {
        char block[4096];
        for (;;)
        {
            const ssize_t got = ::read(m_in, block, sizeof block);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break; // every writer has gone
            m_pending.append(block, size_t(got));
            Take();
        }
        Pass(m_pending);
        if (!m_line.empty())
            Pass("\n");
        ::_exit(0);
    }

private:
    void Take()
    {
        for (;;)
        {
            const size_t ask = m_pending.find(kAsk);
            if (ask != std::string::npos)
            {
                Pass(m_pending.substr(0, ask));
                m_pending.erase(0, ask + kAsk.size());
                Answer();
                continue;
            }
            // Everything but an end that may be the start of an ask goes on at once.
            size_t keep = std::min(m_pending.size(), kAsk.size() - 1);
            while (keep > 0 && m_pending.compare(m_pending.size() - keep, keep, kAsk, 0, keep) != 0)
                --keep;
            Pass(m_pending.substr(0, m_pending.size() - keep));
            m_pending.erase(0, m_pending.size() - keep);
            return;
        }
    }

    void Pass(const std::string& text)
    {
        if (text.empty())
            return;
        WriteAll(STDERR_FILENO, text.data(), text.size());
        for (const char c : text)
        {
            if (c != '\n')
            {
                if (m_line.size() < 4096)
                    m_line += c;
                continue;
            }
            Line(m_line);
            m_line.clear();
        }
    }

    // pixman's report: "*** BUG ***", then "In <function>: <what>", then a hint and a blank line.
    void Line(const std::string& line)
    {
        if (m_afterBug)
        {
            m_reports += "pixman *** BUG ***: " + line + "\n";
            m_afterBug = false;
        }
        else if (line == "*** BUG ***")
            m_afterBug = true;
    }

    void Answer()
    {
        const uint32_t size = uint32_t(m_reports.size());
        WriteAll(m_out, reinterpret_cast<const char*>(&size), sizeof size);
        WriteAll(m_out, m_reports.data(), m_reports.size());
        m_reports.clear();
    }

    int m_in, m_out;
    std::string m_pending, m_line, m_reports;
    bool m_afterBug = false;
};

class CheckAfterEachTest : public ::testing::EmptyTestEventListener
{
    // Listeners hear a test's end in the reverse order of their adding, so this one, added
    // after the printer, reports before the printer writes the result.
    void OnTestEnd(const ::testing::TestInfo&) override { ExpectNoLibraryBugReports(); }
};
} // namespace

void WatchStderr()
{
    int data[2], answers[2];
    if (::pipe(data) != 0 || ::pipe(answers) != 0)
    {
        std::perror("gui_tests: stderr watcher");
        return;
    }
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0)
    {
        std::perror("gui_tests: stderr watcher");
        return;
    }
    if (pid == 0)
    {
        ::close(data[1]);
        ::close(answers[0]);
        // An interrupted run (Ctrl-C) still has its last output copied: the watcher ends when
        // the test process has.
        std::signal(SIGINT, SIG_IGN);
        std::signal(SIGQUIT, SIG_IGN);
        Watcher(data[0], answers[1]).Run();
    }
    ::close(data[0]);
    ::close(answers[1]);
    ::dup2(data[1], STDERR_FILENO);
    ::close(data[1]);
    g_answers = answers[0];
}

void FailOnToolkitWarnings() { g_log_set_writer_func(WriteLog, nullptr, nullptr); }

std::vector<std::string> TakeLibraryBugReports()
{
    std::vector<std::string> reports;
    const std::lock_guard<std::mutex> hold(g_askLock);
    if (g_answers < 0)
        return reports;
    std::fflush(stderr);
    uint32_t size = 0;
    std::string text;
    bool answered = WriteAll(STDERR_FILENO, kAsk.data(), kAsk.size()) &&
                    ReadAll(g_answers, reinterpret_cast<char*>(&size), sizeof size);
    if (answered)
    {
        text.resize(size);
        answered = ReadAll(g_answers, text.data(), size);
    }
    if (!answered)
    {
        ::close(g_answers);
        g_answers = -1;
        reports.push_back("the stderr watcher has stopped; library bug reports are not seen");
        return reports;
    }
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        reports.push_back(text.substr(start, end - start));
    return reports;
}

void ExpectNoLibraryBugReports()
{
    for (const std::string& report : TakeLibraryBugReports())
        Report(report);
}

void CheckLibraryBugReportsAfterEachTest()
{
    ::testing::UnitTest::GetInstance()->listeners().Append(new CheckAfterEachTest);
}

bool ToolkitComplainedOutsideTests() { return g_outside; }
