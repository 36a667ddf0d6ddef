// Buffered text files, read and written line by line in constant memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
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

// The message of a file that is no regular file: a named pipe, a socket, a device. Its
// error number is ENXIO, which the system itself gives for some of them.
inline constexpr std::string_view kNotRegularFile = "Not a regular file";

// The error as one sentence that names the file by fileName (Quoted, so an empty name shows
// as ""), or as "a file" when its name is not known, e.g.
//   Cannot read "survey.csv": Permission denied (13).
std::string DescribeFileError(const IOException& error, std::optional<std::string_view> fileName);

// The file itself, whichever path reaches it: its device and inode number on Linux, its
// volume serial number and file index on Windows, with its size and modification time.
struct FileIdentity {
    std::uint64_t volume = 0;
    std::uint64_t index = 0;
    std::uint64_t size = 0;
    std::int64_t modified = 0; // nanoseconds on Linux, 100 ns on Windows
};

// Whether two identities are one file: the same file number on the same device or volume,
// also through another drive letter, a link or a network path; or the same file number,
// size and modification time on another device or volume, as one file shows through a
// second mount of its folder (a bind or FUSE mirror, an overlay's lower folder, an NFS or
// SMB mount, another drive letter under Wine). Taking two such files for one costs the user
// another choice; taking one file for two would empty the input.
bool SameFile(const FileIdentity& a, const FileIdentity& b);

// The identity of the file that path names now (links followed), or nullopt when it cannot
// be looked at (a file not there, a folder without access).
std::optional<FileIdentity> IdentityOf(const std::filesystem::path& path);
// The identity of the process's standard output, or nullopt when it has none or it cannot
// be told.
std::optional<FileIdentity> IdentityOfStandardOutput();
// Whether the process's standard output is a file on a disk (not a terminal, a pipe, a
// device or nothing).
bool StandardOutputIsFile();

// Reads lines ended by LF, CR LF or a lone CR; a UTF-8 byte order mark at the start of
// the file is skipped. A line ending after the last line yields no further empty line.
class TextInputStream {
public:
    // Opens path for reading; raises IOException when it cannot, and at once, without
    // waiting, when path is not a regular file (a directory, a named pipe, a socket, a
    // device). Read errors raise IOException too; they never pass for the end of the file,
    // nor does a line too long for memory (ENOMEM). A read that a stop request
    // (StopRequested) interrupts raises EINTR; one that another signal interrupts goes on.
    static TextInputStream Open(const std::filesystem::path& path);

    TextInputStream(TextInputStream&& other) noexcept;
    TextInputStream& operator=(TextInputStream&& other) noexcept;
    TextInputStream(const TextInputStream&) = delete;
    TextInputStream& operator=(const TextInputStream&) = delete;
    ~TextInputStream();

    bool EndOfFile();
    std::string ReadLine();
    // Reads the next line into line (reusing its storage); false at the end of the file.
    bool ReadLine(std::string& line);
    void Close();

    // The open file's identity, taken when it was opened; nullopt for a file that has none
    // to give (a device on Windows).
    const std::optional<FileIdentity>& Identity() const { return m.identity; }

private:
    TextInputStream(std::FILE* file, std::filesystem::path path);
    bool fill();
    bool prepare();
    bool readLine(std::string& line);

    static constexpr std::size_t kBufferSize = 64 * 1024;
    // Everything a move hands over, and a moved-from or closed stream holds by default.
    struct State {
        std::FILE* file = nullptr;
        std::filesystem::path path; // named in the errors
        std::optional<FileIdentity> identity;
        std::unique_ptr<char[]> buffer;
        std::size_t position = 0;     // next unread byte in buffer
        std::size_t end = 0;          // one past the last byte read into buffer
        std::size_t nextLineFeed = 0; // first LF at or after position, or end if none
        bool lineFeedKnown = false;   // nextLineFeed holds for the current buffer
        bool started = false;         // the byte order mark has been looked for
        bool exhausted = true;        // the file has no more bytes to give
        bool skipLineFeed = false;    // a CR ended the last line; an LF right after belongs to it
    };
    State m;
};

// Writes lines, each followed by EndOfLine. A write error closes the stream, and the file
// keeps the whole lines written before it: a line cut part way is removed. A write that a
// stop request (StopRequested) interrupts, or that returns short once one was made, fails so
// with EINTR; one that another signal interrupts goes on.
class TextOutputStream {
public:
    // Creates path, or empties an existing file, for writing; raises IOException when it
    // cannot. A named pipe, a socket or a directory is refused at once, without waiting and
    // without emptying anything; a character device such as /dev/null may be written.
    static TextOutputStream Create(const std::filesystem::path& path);
    // The same, unless the file that path opens is one of keep (by identity, so by any path
    // or alias, and with no moment between the look and the emptying where another file
    // could take its place): then it is closed unchanged and nullopt is given. A file that
    // cannot be opened for writing (no write permission, a read-only disk) is looked up by
    // path, and one of keep is refused the same way rather than reported as an error.
    static std::optional<TextOutputStream> CreateUnlessOneOf(const std::filesystem::path& path,
                                                             std::span<const FileIdentity> keep);

    TextOutputStream(TextOutputStream&& other) noexcept;
    TextOutputStream& operator=(TextOutputStream&& other) noexcept;
    TextOutputStream(const TextOutputStream&) = delete;
    TextOutputStream& operator=(const TextOutputStream&) = delete;
    ~TextOutputStream();

    void WriteLine(std::string_view text);
    // Flushes and closes; raises IOException when the data cannot be written. The file then
    // keeps its whole lines, as after any write error.
    void Close();

private:
    TextOutputStream(std::FILE* file, std::filesystem::path path);
    [[noreturn]] void raiseWriteError(int errorNumber) const;
    void writeOut(const char* data, std::size_t size);
    void flush();
    void closeQuietly() noexcept;

    static constexpr std::size_t kBufferSize = 64 * 1024;
    // Everything a move hands over, and a moved-from or closed stream holds by default.
    struct State {
        std::FILE* file = nullptr;
        std::filesystem::path path; // named in the errors
        std::unique_ptr<char[]> buffer;
        std::size_t used = 0;         // bytes waiting in buffer
        std::uint64_t written = 0;    // bytes written to the file
        std::uint64_t wholeLines = 0; // bytes of the file up to the end of its last whole line
    };
    State m;
};

} // namespace plinmark
