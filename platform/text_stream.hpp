// Buffered text files, read and written line by line in constant memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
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

// The error as one sentence that names the file by fileName, e.g.
//   Cannot read "survey.csv": Permission denied (13).
std::string DescribeFileError(const IOException& error, std::string_view fileName);

// Reads lines ended by LF, CR LF or a lone CR; a UTF-8 byte order mark at the start of
// the file is skipped. A line ending after the last line yields no further empty line.
class TextInputStream {
public:
    // Opens path for reading; raises IOException when it cannot, and at once, without
    // waiting, when path is not a regular file (a directory, a named pipe, a socket, a
    // device). Read errors raise IOException too; they never pass for the end of the file.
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

private:
    TextInputStream(std::FILE* file, std::filesystem::path path);
    bool fill();
    bool prepare();

    static constexpr std::size_t kBufferSize = 64 * 1024;
    std::FILE* m_file = nullptr;
    std::filesystem::path m_path; // named in the errors
    std::unique_ptr<char[]> m_buffer;
    std::size_t m_position = 0;     // next unread byte in m_buffer
    std::size_t m_end = 0;          // one past the last byte read into m_buffer
    std::size_t m_nextLineFeed = 0; // first LF at or after m_position, or m_end if none
    bool m_lineFeedKnown = false;   // m_nextLineFeed holds for the current buffer
    bool m_started = false;         // the byte order mark has been looked for
    bool m_exhausted = false;       // the file has no more bytes to give
    bool m_skipLineFeed = false;    // a CR ended the last line; an LF right after belongs to it
};

// Writes lines, each followed by EndOfLine. A write error closes the stream, and the file
// keeps the whole lines written before it: a line cut part way is removed.
class TextOutputStream {
public:
    // Creates path, or empties an existing file, for writing; raises IOException when it
    // cannot. A named pipe, a socket or a directory is refused at once, without waiting and
    // without emptying anything; a character device such as /dev/null may be written.
    static TextOutputStream Create(const std::filesystem::path& path);

    TextOutputStream(TextOutputStream&& other) noexcept;
    TextOutputStream& operator=(TextOutputStream&& other) noexcept;
    TextOutputStream(const TextOutputStream&) = delete;
    TextOutputStream& operator=(const TextOutputStream&) = delete;
    ~TextOutputStream();

    void WriteLine(std::string_view text);
    // Flushes and closes; raises IOException when the data cannot be written.
    void Close();

private:
    TextOutputStream(std::FILE* file, std::filesystem::path path);
    [[noreturn]] void raiseWriteError(int errorNumber) const;
    void writeOut(const char* data, std::size_t size);
    void flush();
    void closeQuietly() noexcept;

    static constexpr std::size_t kBufferSize = 64 * 1024;
    std::FILE* m_file = nullptr;
    std::filesystem::path m_path; // named in the errors
    std::unique_ptr<char[]> m_buffer;
    std::size_t m_used = 0;         // bytes waiting in m_buffer
    std::uint64_t m_written = 0;    // bytes written to the file
    std::uint64_t m_wholeLines = 0; // bytes of the file up to the end of its last whole line
};

} // namespace plinmark
