// Files opened for the line streams: the kinds of file refused, the open that never waits
// on a file of the wrong kind, and the identity of a file whichever path reaches it. One
// back end per system does the system's part (open_file_posix.cpp, open_file_windows.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace plinmark {

// What was being done to a file when it failed.
enum class FileAction { Open, Read, Create, Write };

// A file that could not be opened, read, created or written: the system's error number and
// its message (also what() gives), and beside them what was being done and to which file.
class IOException : public std::runtime_error {
public:
    IOException(int errorNumber, std::string message, FileAction action = FileAction::Open,
                std::filesystem::path file = {});
    int ErrorNumber;
    std::string Message;
    FileAction Action;
    std::filesystem::path File; // as the stream was given it; empty when not known
};

// Raises the IOException of a failure of the system, in its own words (strerror).
[[noreturn]] void RaiseFileError(int errorNumber, FileAction action,
                                 const std::filesystem::path& path);

// The message of a file that is no regular file: a named pipe, a socket, a device. Its
// error number is ENXIO, which the system itself gives for some of them.
inline constexpr std::string_view kNotRegularFile = "Not a regular file";

// The error as one sentence that names the file by fileName (Quoted, so an empty name shows
// as ""), or as "a file" when its name is not known, e.g.
//   Cannot read "survey.csv": Permission denied (13).
std::string DescribeFileError(const IOException& error, std::optional<std::string_view> fileName);

class OpenFile;

// The file itself, whichever path reaches it: its device and inode number on Linux, its
// volume serial number and file index on Windows, with its size and modification time.
struct FileIdentity {
    std::uint64_t volume = 0;
    std::uint64_t index = 0;
    std::uint64_t size = 0;
    std::int64_t modified = 0;                 // nanoseconds on Linux, 100 ns on Windows
    static const std::int64_t kTicksPerSecond; // of modified
    // The file's first bytes, as far as they were read (an input's first block); empty
    // when none were.
    std::string head;
    // The open file that the identity was taken of, while it is open: a comparison asks it
    // afresh for its size and time. Empty for an identity taken of a path.
    std::weak_ptr<const OpenFile> source;
};

// Whether two identities are one file: the same file number on the same device or volume,
// also through another drive letter, a link or a network path; or the same file number,
// size and modification time on another device or volume, as one file shows through a
// second mount of its folder (a bind or FUSE mirror, an overlay's lower folder, an NFS or
// SMB mount, another drive letter under Wine); or, on another device or volume with
// another file number, bytes in both, the same modification time to the second and first
// bytes that agree as far as both were read, as a mount that numbers its files itself and
// drops the fraction of a second shows one file (sshfs), also a moment behind while another
// program adds to it. Taking two such files for one costs the user another choice; taking
// one file for two would empty the input.
bool SameFile(const FileIdentity& a, const FileIdentity& b);
// Whether a and b agree in all that SameFile's last rule asks but the first bytes: only
// those can tell them apart.
bool OnlyFirstBytesTell(const FileIdentity& a, const FileIdentity& b);

// The identity of the file that path names now (links followed), or nullopt when it cannot
// be looked at (a file not there, a folder without access).
std::optional<FileIdentity> IdentityOf(const std::filesystem::path& path);
// The identity of the process's standard output, or nullopt when it has none or it cannot
// be told.
std::optional<FileIdentity> IdentityOfStandardOutput();
// Whether the process's standard output is a file on a disk (not a terminal, a pipe, a
// device or nothing).
bool StandardOutputIsFile();

// A file open for reading or writing, closed when the object goes. Reads and writes go
// straight to the system, one call each; the streams keep their own buffers.
class OpenFile {
public:
    // Opens path for reading; raises IOException (FileAction::Open) when it cannot, and at
    // once, without waiting, when path is not a regular file (a directory, a named pipe, a
    // socket, a device).
    static OpenFile ForReading(const std::filesystem::path& path);
    // Opens path for writing, created when it is not there, not emptied (Empty does that);
    // raises IOException (FileAction::Create) when it cannot. A named pipe, a socket or a
    // directory is refused at once, without waiting; a character device such as /dev/null
    // may be written. When the file that path opens is one of keep (by identity, so by any
    // path or alias), it is closed unchanged and nullopt is given. A file that cannot be
    // opened for writing (no write permission, a read-only disk) is looked up by path, and
    // one of keep is given as nullopt the same way rather than raised as an error.
    // Each of keep that has its open file as source is looked at again, in turn with the
    // output, until neither changed between two looks, so that a file that another program
    // writes meanwhile is compared as it is now; when it changed, or where it and the
    // output show different sizes on another device under another number (a mount a
    // moment behind), the first bytes decide whatever the times. When only the first bytes
    // can tell the output from one of keep, they are read from the output, which is opened
    // for reading too where it may be read; an output that cannot be read is taken for that
    // file. A file refused for its kind, or one of keep, is never emptied: nothing is
    // written.
    static std::optional<OpenFile> ForWritingUnlessOneOf(const std::filesystem::path& path,
                                                         std::span<const FileIdentity> keep);

    OpenFile() = default;
    OpenFile(OpenFile&& other) noexcept;
    OpenFile& operator=(OpenFile&& other) noexcept;
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile();

    bool IsOpen() const { return m_descriptor >= 0; }
    // The open file's identity, its size and time looked at now; nullopt for a file that
    // has none to give (a device on Windows).
    std::optional<FileIdentity> Identity() const;
    // One read or one write: the bytes moved, or -1 with errno set.
    long Read(char* data, std::size_t size);
    long Write(const char* data, std::size_t size);
    // A write that does not wait: what it cannot write at once fails with EAGAIN, where the
    // file can make a write wait (a terminal, a pipe). The open file is this object's own,
    // so no other program sees the change.
    long WriteWithoutWaiting(const char* data, std::size_t size);
    // Empties a regular file; a device, which has no size, stays as it is. 0 or the error
    // number.
    int Empty();
    // Shortens the file to size bytes, as far as it can; a device stays as it is.
    void CutTo(std::uint64_t size);
    // Up to size bytes from the start of the file, or nullopt when it cannot be read.
    std::optional<std::string> FirstBytes(std::size_t size) const;
    // Closes the file: 0, or the error number of data that could not be written after all.
    int Close();

private:
    OpenFile(int descriptor, bool regular) : m_descriptor(descriptor), m_regular(regular) {}
    static std::optional<OpenFile> open(const std::filesystem::path& path, bool forWriting,
                                        std::span<const FileIdentity> keep);

    int m_descriptor = -1; // the system's (C run time's on Windows) file descriptor
    bool m_regular = false;
};

} // namespace plinmark
