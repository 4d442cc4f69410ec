/*
 * Builds, reads, names and locks recovery files. A record is a magic line, then keyed lines for
 * the escaped path, the write time and six identity numbers, then a blank line, then the table
 * bytes as they are. File names pair each recovery file with a lock file by swapping the suffix.
 * RecoveryLock holds a nonblocking flock on that lock file, so a scan can skip files that another
 * process still holds.
 */
#include "files/recovery_file.h"

#include "files/cue_list.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

const char* const RecoveryUntitled = "Untitled";

namespace
{
constexpr char kMagic[] = "Tavrel recovery 1\n";
constexpr char kRecoverySuffix[] = ".recovery";
constexpr char kLockSuffix[] = ".lock";

std::string ErrorText(int code)
{
    char buffer[512];
    return strerror_r(code, buffer, sizeof buffer);
}

// A path on one line: backslashes, line feeds and carriage returns escaped.
std::string Escape(const std::string& text)
{
    std::string out;
    for (const char ch : text)
    {
        if (ch == '\\')
            out += "\\\\";
        else if (ch == '\n')
            out += "\\n";
        else if (ch == '\r')
            out += "\\r";
        else
            out += ch;
    }
    return out;
}

// Reverses Escape. A backslash must be followed by a backslash, n or r; anything else, or a
// backslash at the very end, fails the parse.
bool Unescape(std::string_view text, std::string& out)
{
    out.clear();
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] != '\\')
        {
            out += text[i];
            continue;
        }
        if (++i == text.size())
            return false;
        switch (text[i])
        {
        case '\\':
            out += '\\';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        default:
            return false;
        }
    }
    return true;
}

// Skips the spaces between fields, reads one number and moves the view past it. from_chars takes
// no '+' sign and reports an out-of-range value as an error, so both fail.
template <typename Number>
bool ParseNumber(std::string_view& text, Number& value)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr == text.data())
        return false;
    text.remove_prefix(static_cast<size_t>(result.ptr - text.data()));
    return true;
}

// Takes the next line (without its line feed) off the front of the bytes.
bool NextLine(std::string_view& bytes, std::string_view& line)
{
    const size_t end = bytes.find('\n');
    if (end == std::string_view::npos)
        return false;
    line = bytes.substr(0, end);
    bytes.remove_prefix(end + 1);
    return true;
}

bool TakeKey(std::string_view& line, std::string_view key)
{
    if (line.substr(0, key.size()) != key)
        return false;
    line.remove_prefix(key.size());
    return true;
}

bool EndsWith(const std::string& text, std::string_view suffix)
{
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}
} // namespace

std::string FormatWholeTable(const TableAccess& table)
{
    const int cols = table.Cols();
    int rows = 0;
    // Scans up from the bottom for the last row with any text. Text last in row index 41 of 100
    // gives 42 rows. A table with no text writes only widths and labels.
    for (int r = table.Rows() - 1; r >= 0 && rows == 0; --r)
        for (int c = 0; c < cols; ++c)
            if (!table.Cell(r, c).empty())
            {
                rows = r + 1;
                break;
            }

    // Every column is written, and every cell is quoted and followed by a space, so the columns
    // keep their places. Lines end in CR LF, and rows are numbered from 1.
    std::string out = "//40 ";
    for (int c = 0; c < cols; ++c)
        out += std::to_string(table.ColWidth(c)) + ' ';
    out += "\r\nCue# ";
    for (int c = 0; c < cols; ++c)
    {
        AppendQuotedText(out, table.ColLabel(c));
        out += ' ';
    }
    out += "\r\n";
    for (int r = 0; r < rows; ++r)
    {
        out += std::to_string(r + 1);
        out += ' ';
        for (int c = 0; c < cols; ++c)
        {
            AppendQuotedText(out, table.Cell(r, c));
            out += ' ';
        }
        out += "\r\n";
    }
    return out;
}

// exists is written as 1 or 0, and the header ends in an empty line before the table bytes.
std::string FormatRecovery(const RecoveryRecord& record)
{
    const FileIdentity& id = record.originalIdentity;
    std::string out = kMagic;
    out += "path " + Escape(record.originalPath) + "\n";
    out += "written " + std::to_string(record.writtenAt) + "\n";
    out += "identity " + std::to_string(id.exists ? 1 : 0) + ' ' + std::to_string(id.device) + ' ' +
           std::to_string(id.inode) + ' ' + std::to_string(id.size) + ' ' +
           std::to_string(id.modifiedSeconds) + ' ' + std::to_string(id.modifiedNanoseconds) +
           "\n\n";
    out += record.table;
    return out;
}

bool ParseRecovery(std::string_view bytes, RecoveryRecord& record, std::string& reason)
{
    // The reason is set before any check, so each early false returns it. Fields go into a local
    // record, and the caller's record is replaced only when every line checks.
    reason = "it is not a recovery file of this program";
    if (bytes.substr(0, sizeof kMagic - 1) != kMagic)
        return false;
    bytes.remove_prefix(sizeof kMagic - 1);
    RecoveryRecord read;
    std::string_view line;
    if (!NextLine(bytes, line) || !TakeKey(line, "path ") || !Unescape(line, read.originalPath) ||
        read.originalPath.empty())
        return false;
    if (!NextLine(bytes, line) || !TakeKey(line, "written ") ||
        !ParseNumber(line, read.writtenAt) || !line.empty())
        return false;
    int exists = 0;
    FileIdentity& id = read.originalIdentity;
    if (!NextLine(bytes, line) || !TakeKey(line, "identity ") || !ParseNumber(line, exists) ||
        !ParseNumber(line, id.device) || !ParseNumber(line, id.inode) ||
        !ParseNumber(line, id.size) || !ParseNumber(line, id.modifiedSeconds) ||
        !ParseNumber(line, id.modifiedNanoseconds) || !line.empty() || exists < 0 || exists > 1)
        return false;
    id.exists = exists == 1;
    // The empty line after the header is required. Everything after it is the table, taken
    // verbatim and possibly empty.
    if (!NextLine(bytes, line) || !line.empty())
        return false;
    read.table.assign(bytes.data(), bytes.size());
    record = std::move(read);
    reason.clear();
    return true;
}

// Only values starting with '/' count, and a null pointer counts as unset. With stateHome "state"
// and home "/h", the result is "/h/.local/state/tavrel".
std::string RecoveryFolder(const char* stateHome, const char* home)
{
    // Relative values are to be ignored, as the base directory rules say.
    if (stateHome && stateHome[0] == '/')
        return std::string(stateHome) + "/tavrel";
    if (home && home[0] == '/')
        return std::string(home) + "/.local/state/tavrel";
    return std::string();
}

bool MakePrivateFolder(const std::string& folder, std::string& reason)
{
    if (folder.empty() || folder[0] != '/')
    {
        reason = "no folder for recovery files (neither XDG_STATE_HOME nor HOME is set)";
        return false;
    }
    // Each missing folder on the way is made for the user alone.
    for (size_t sep = folder.find('/', 1);; sep = folder.find('/', sep + 1))
    {
        // Creates each prefix in turn: for "/a/b/c" it tries "/a", "/a/b", then the whole path,
        // where sep is npos and the loop ends. Existing parts are passed over, and 0700 applies
        // only to folders made here.
        const std::string part = folder.substr(0, sep);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
        {
            reason = part + ": " + ErrorText(errno);
            return false;
        }
        if (sep == std::string::npos)
            break;
    }
    struct stat info;
    // stat follows links, so a link to a folder passes, but a plain file at the path does not.
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
    {
        reason = folder + ": not a folder";
        return false;
    }
    // Only the final folder is narrowed, and only when group or others have any bit set.
    if ((info.st_mode & 077) != 0 && ::chmod(folder.c_str(), 0700) != 0)
    {
        reason = folder + ": " + ErrorText(errno);
        return false;
    }
    return true;
}

std::string RecoveryFileName(long pid, const std::string& token)
{
    return std::to_string(pid) + "-" + token + kRecoverySuffix;
}

std::string LockFileName(const std::string& recoveryFileName)
{
    std::string name = recoveryFileName;
    if (EndsWith(name, kRecoverySuffix))
        name.resize(name.size() - (sizeof kRecoverySuffix - 1));
    return name + kLockSuffix;
}

bool IsRecoveryFileName(const std::string& name)
{
    // Safe writing's temporary files begin with a dot and end otherwise; they are never offered.
    return !name.empty() && name[0] != '.' && name.size() > sizeof kRecoverySuffix - 1 &&
           EndsWith(name, kRecoverySuffix) && name.find('/') == std::string::npos;
}

std::vector<std::string> ListRecoveryFiles(const std::string& folder)
{
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return names;
    while (const dirent* entry = ::readdir(dir))
        if (IsRecoveryFileName(entry->d_name))
            names.emplace_back(entry->d_name);
    ::closedir(dir);
    return names;
}

RecoveryLock::~RecoveryLock() { Release(); }

bool RecoveryLock::Take(const std::string& path)
{
    Release();
    // O_CLOEXEC closes the descriptor across exec, so a program this one executes does not inherit
    // it.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOCTTY | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    // The lock is refused at once when another descriptor holds it. The descriptor opened here is
    // then closed, so nothing is kept.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
    {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    return true;
}

void RecoveryLock::Release()
{
    // Closing the descriptor lets go of the flock, and -1 makes a second call do nothing. The lock
    // file itself stays on disk.
    if (m_fd >= 0)
    {
        ::close(m_fd);
        m_fd = -1;
    }
}
