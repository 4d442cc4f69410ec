// Recovery files: the table being edited, written now and then to the user's state folder, so
// that a crash or a power cut loses at most the last few seconds. What such a file holds, what
// it is named, where it lives, and how a program tells its own live files from those a program
// that died left behind.
#ifndef TAVREL_FILES_RECOVERY_FILE_H
#define TAVREL_FILES_RECOVERY_FILE_H

#include "files/file_identity.h"
#include "table/table_access.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What a recovery file holds. The table is in the table file's own form, every row and column
// that holds anything, so that cells a save would leave out come back too.
struct RecoveryRecord
{
    // The table file's native path, or "Untitled" for a table never saved.
    std::string originalPath;
    // When the recovery was written, in seconds since 1970 (UTC).
    std::int64_t writtenAt = 0;
    // The table file as it was when the document last read or wrote it.
    FileIdentity originalIdentity;
    std::string table;
};

extern const char* const RecoveryUntitled; // "Untitled"

// The whole table in the table file's form: widths and labels of every column, then every row
// up to the last one holding text, each cell quoted; no end line, so that the reader puts every
// cell back where it was.
std::string FormatWholeTable(const TableAccess& table);

std::string FormatRecovery(const RecoveryRecord& record);
// False, with the reason, for bytes that are not a recovery file.
bool ParseRecovery(std::string_view bytes, RecoveryRecord& record, std::string& reason);

// The folder: $XDG_STATE_HOME/tavrel, or ~/.local/state/tavrel when that is unset, empty or
// not an absolute path. Empty when neither variable helps.
std::string RecoveryFolder(const char* stateHome, const char* home);

// Creates the folder and any missing parents for the user alone (mode 0700), and takes the
// folder itself back to 0700 when it is more open. False, with the reason, on failure.
bool MakePrivateFolder(const std::string& folder, std::string& reason);

// A program's recovery file and the lock file it holds while it runs, both in the folder:
// "<pid>-<token>.recovery" and "<pid>-<token>.lock".
std::string RecoveryFileName(long pid, const std::string& token);
std::string LockFileName(const std::string& recoveryFileName);
bool IsRecoveryFileName(const std::string& name);

// The recovery files in the folder, by name, oldest name order not implied.
std::vector<std::string> ListRecoveryFiles(const std::string& folder);

// An exclusive lock on a lock file, held until the object goes (or the process ends, however
// it ends: the system lets go of it then).
class RecoveryLock
{
public:
    RecoveryLock() = default;
    ~RecoveryLock();
    RecoveryLock(const RecoveryLock&) = delete;
    RecoveryLock& operator=(const RecoveryLock&) = delete;

    // Creates the lock file (mode 0600) when missing and takes the lock without waiting.
    // False when another process holds it, or on failure.
    bool Take(const std::string& path);
    void Release();
    bool IsHeld() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

#endif
