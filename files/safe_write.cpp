#include "files/safe_write.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <random>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// The C library's text for an error number (GNU strerror_r, which may return its own string).
std::string ErrorText(int code)
{
    char buffer[1024];
    return strerror_r(code, buffer, sizeof buffer);
}

// The folder part of a path with its separator; empty for a bare name.
std::string FolderOf(const std::string& path)
{
    const size_t sep = path.rfind('/');
    return sep == std::string::npos ? std::string() : path.substr(0, sep + 1);
}

// Closes a descriptor once, keeping errno as the caller left it.
class Descriptor
{
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() { Release(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return m_fd; }
    bool IsOpen() const { return m_fd >= 0; }
    // Closes now; false (errno set) when the close reports a failure.
    bool Close()
    {
        const int fd = std::exchange(m_fd, -1);
        return fd < 0 || ::close(fd) == 0;
    }

private:
    void Release()
    {
        if (m_fd >= 0)
        {
            const int saved = errno;
            ::close(m_fd);
            errno = saved;
            m_fd = -1;
        }
    }
    int m_fd;
};

// The file a write really replaces: symbolic links followed to their end, so each link
// survives. A relative link target counts from the link's own folder.
bool ResolveTarget(const std::string& path, std::string& target, int& error)
{
    target = path;
    for (int hops = 0; hops < 40; ++hops)
    {
        struct stat info;
        if (::lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return true;
        std::string link(PATH_MAX, '\0');
        const ssize_t length = ::readlink(target.c_str(), link.data(), link.size());
        if (length < 0)
        {
            error = errno;
            return false;
        }
        link.resize(static_cast<size_t>(length));
        target = !link.empty() && link[0] == '/' ? link : FolderOf(target) + link;
    }
    error = ELOOP;
    return false;
}

bool WriteAll(int fd, const char* data, size_t size)
{
    while (size > 0)
    {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (written == 0)
        {
            errno = EIO;
            return false;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// Creates a new file beside the target with the mode, less the user's file creation mask.
// Returns its descriptor, or -1 with errno set.
int CreateTemporary(const std::string& target, std::string& tempPath, unsigned mode)
{
    static std::mt19937 random{std::random_device{}()};
    const std::string folder = FolderOf(target);
    // Hidden, and short enough that a long target name still leaves room for the suffix.
    const std::string name = target.substr(folder.size(), 64);
    const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        std::string suffix;
        for (int i = 0; i < 8; ++i)
            suffix += letters[random() % (sizeof letters - 1)];
        tempPath = folder + "." + name + "." + suffix + ".tmp";
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC,
                              static_cast<mode_t>(mode));
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Makes the new file carry the replaced file's mode and, where allowed, its owner.
void TakeOverAttributes(int fd, const struct stat& old)
{
    // Only the superuser may hand the file back to its owner; anyone else's copy stays theirs.
    if (::geteuid() == 0)
    {
        const int given = ::fchown(fd, old.st_uid, old.st_gid);
        (void)given; // the mode below applies either way
    }
    // Changing the owner may clear set-id bits, so the mode comes after it.
    ::fchmod(fd, old.st_mode & 07777);
}

void SyncFolder(const std::string& target)
{
    const std::string folder = FolderOf(target);
    Descriptor dir(
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.IsOpen())
        ::fsync(dir.Get());
}
} // namespace

bool ReadRegularFile(const std::string& path, std::string& bytes, std::string& reason)
{
    if (path.empty())
    {
        reason = "no file name";
        return false;
    }
    // Opening a FIFO or some devices can block or have effects of its own; look first.
    struct stat info;
    if (::stat(path.c_str(), &info) != 0)
    {
        reason = ErrorText(errno);
        return false;
    }
    if (!S_ISREG(info.st_mode))
    {
        reason = S_ISDIR(info.st_mode) ? "it is a folder" : "it is not a regular file";
        return false;
    }
    Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.IsOpen())
    {
        reason = ErrorText(errno);
        return false;
    }
    // Whatever was opened may not be what was looked at a moment before.
    if (::fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode))
    {
        reason = "it is not a regular file";
        return false;
    }

    std::string data;
    // The size is a hint: files of /proc report 0 and still hold text.
    size_t used = 0;
    data.resize(info.st_size > 0 ? static_cast<size_t>(info.st_size) + 1 : 4096);
    for (;;)
    {
        if (used == data.size())
            data.resize(data.size() * 2);
        const ssize_t got = ::read(file.Get(), data.data() + used, data.size() - used);
        if (got < 0)
        {
            if (errno == EINTR)
                continue;
            reason = ErrorText(errno);
            return false;
        }
        if (got == 0)
            break;
        used += static_cast<size_t>(got);
    }
    data.resize(used);
    bytes.swap(data);
    return true;
}

bool WriteFileSafely(const std::string& path, const std::string& bytes, std::string& reason,
                     const BeforeReplaceHook& beforeReplace, unsigned newFileMode)
{
    std::string target;
    int error = 0;
    if (!ResolveTarget(path, target, error))
    {
        reason = ErrorText(error);
        return false;
    }

    struct stat old;
    const bool replacing = ::stat(target.c_str(), &old) == 0;
    if (replacing)
    {
        if (S_ISDIR(old.st_mode))
        {
            reason = "The path names a folder.";
            return false;
        }
        if (!S_ISREG(old.st_mode))
        {
            reason = "The path names a device or a pipe, not a file.";
            return false;
        }
        // The old file must be one we may write: renaming over it would otherwise replace a
        // read-only or immutable file. Opening without truncating leaves it as it is.
        Descriptor check(::open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
        if (!check.IsOpen())
        {
            reason = ErrorText(errno);
            return false;
        }
    }

    std::string tempPath;
    Descriptor temp(CreateTemporary(target, tempPath, newFileMode));
    if (!temp.IsOpen())
    {
        reason = ErrorText(errno);
        return false;
    }
    // From here on every failure removes the temporary file again.
    const auto fail = [&](int code) {
        temp.Close();
        ::unlink(tempPath.c_str());
        reason = ErrorText(code);
        return false;
    };

    if (replacing)
        TakeOverAttributes(temp.Get(), old);
    if (!WriteAll(temp.Get(), bytes.data(), bytes.size()) || ::fsync(temp.Get()) != 0)
        return fail(errno);
    if (!temp.Close())
        return fail(errno);
    if (beforeReplace)
        if (const int injected = beforeReplace(tempPath))
            return fail(injected);
    if (::rename(tempPath.c_str(), target.c_str()) != 0)
        return fail(errno);
    SyncFolder(target);
    return true;
}
