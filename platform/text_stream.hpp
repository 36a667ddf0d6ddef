// Buffered text files, read and written line by line in constant memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/open_file.hpp"

namespace plinmark {

// Reads lines ended by LF, CR LF or a lone CR; a UTF-8 byte order mark at the start of
// the file is skipped. A line ending after the last line yields no further empty line.
class TextInputStream {
public:
    // Opens path for reading; raises IOException when it cannot, and at once, without
    // waiting, when path is not a regular file (a directory, a named pipe, a socket, a
    // device). Read errors raise IOException too; they never pass for the end of the file,
    // nor does a line too long for memory (ENOMEM). The stream looks for a stop request
    // (StopRequested) before every read of the file, also within a line: a stop seen there,
    // or a read that a stop interrupts, raises EINTR (FileAction::Read); a read that another
    // signal interrupts goes on.
    // The stream reads no byte that the file did not hold when it was opened: at most the
    // size it had then, so that what another program (or a batch writing into this very
    // file by a path not recognised) adds meanwhile is never read. A file that reports
    // size 0 (an empty file, or one made as it is read, such as those of /proc) is read to
    // its end: an empty file ends at its first read.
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

    // The open file's identity, taken when it was opened, with the first block read from
    // it (once EndOfFile or ReadLine has read it) and the open file itself as its source,
    // which TextOutputStream::CreateUnlessOneOf asks afresh for its size and time; nullopt
    // for a file that has none to give (a device on Windows).
    std::optional<FileIdentity> Identity() const;

private:
    TextInputStream(OpenFile file, std::filesystem::path path);
    bool fill();
    bool prepare();
    bool readLine(std::string& line);

    static constexpr std::size_t kBufferSize = 64 * 1024;
    // Everything a move hands over, and a moved-from or closed stream holds by default.
    struct State {
        std::shared_ptr<OpenFile> file; // shared only with the sources of Identity()
        std::filesystem::path path;     // named in the errors
        std::optional<FileIdentity> identity;
        std::string head;            // the bytes of the first read
        std::uint64_t remaining = 0; // bytes left to read of those the file held at its open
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
// keeps the whole lines written before it: a line cut part way is removed. A stop request
// (StopRequested) never hides a real error: a write that fails (ENOSPC, EFBIG, EIO...)
// raises that error, stop or not. A write that a stop interrupts before its first byte
// raises EINTR. One that the stop cuts short is tried once more without waiting: when the
// rest would only wait (a terminal nobody reads), EINTR is raised; when it fails, its error.
// A write that another signal interrupts goes on.
class TextOutputStream {
public:
    // Creates path, or empties an existing file, for writing; raises IOException when it
    // cannot. A named pipe, a socket or a directory is refused at once, without waiting and
    // without emptying anything; a character device such as /dev/null may be written. A
    // stop request seen once the file is open, before it is emptied, or an open that a stop
    // interrupts, closes it unchanged and raises EINTR (FileAction::Create).
    static TextOutputStream Create(const std::filesystem::path& path);
    // The same, unless the file that path opens is one of keep (SameFile, so by any path or
    // alias, and with no moment between the look and the emptying where another file could
    // take its place; each of keep looked at afresh and by its first bytes as
    // OpenFile::ForWritingUnlessOneOf says): then it is closed unchanged and nullopt is
    // given. A file that cannot be opened for writing (no write permission, a read-only
    // disk) is looked up by path, and one of keep is refused the same way rather than
    // reported as an error.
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
    TextOutputStream(OpenFile file, std::filesystem::path path);
    [[noreturn]] void raiseWriteError(int errorNumber) const;
    void accepted(const char*& data, std::size_t& size, std::size_t count);
    int writeRestWithoutWaiting(const char*& data, std::size_t& size);
    void writeOut(const char* data, std::size_t size);
    void flush();
    void closeQuietly() noexcept;

    static constexpr std::size_t kBufferSize = 64 * 1024;
    // Everything a move hands over, and a moved-from or closed stream holds by default.
    struct State {
        OpenFile file;
        std::filesystem::path path; // named in the errors
        std::unique_ptr<char[]> buffer;
        std::size_t used = 0;         // bytes waiting in buffer
        std::uint64_t written = 0;    // bytes written to the file
        std::uint64_t wholeLines = 0; // bytes of the file up to the end of its last whole line
    };
    State m;
};

} // namespace plinmark
