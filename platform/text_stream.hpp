// Buffered text files, read and written line by line in constant memory.
#pragma once

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace plinmark {

// A file that could not be opened or created: the system's error number and its message.
class IOException : public std::runtime_error {
public:
    IOException(int errorNumber, std::string message);
    int ErrorNumber;
    std::string Message;
};

// Reads lines ended by LF, CR LF or a lone CR; a UTF-8 byte order mark at the start of
// the file is skipped. A line ending after the last line yields no further empty line.
class TextInputStream {
public:
    // Opens path for reading; raises IOException when it cannot.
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
    explicit TextInputStream(std::FILE* file);
    bool fill();
    bool prepare();

    static constexpr std::size_t kBufferSize = 64 * 1024;
    std::FILE* m_file = nullptr;
    std::unique_ptr<char[]> m_buffer;
    std::size_t m_position = 0;     // next unread byte in m_buffer
    std::size_t m_end = 0;          // one past the last byte read into m_buffer
    std::size_t m_nextLineFeed = 0; // first LF at or after m_position, or m_end if none
    bool m_lineFeedKnown = false;   // m_nextLineFeed holds for the current buffer
    bool m_started = false;         // the byte order mark has been looked for
    bool m_exhausted = false;       // the file has no more bytes to give
    bool m_skipLineFeed = false;    // a CR ended the last line; an LF right after belongs to it
};

// Writes lines, each followed by EndOfLine.
class TextOutputStream {
public:
    // Creates path, or empties an existing file, for writing; raises IOException when it
    // cannot.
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
    explicit TextOutputStream(std::FILE* file);
    void writeOut(const char* data, std::size_t size);
    void flush();
    void closeQuietly() noexcept;

    static constexpr std::size_t kBufferSize = 64 * 1024;
    std::FILE* m_file = nullptr;
    std::unique_ptr<char[]> m_buffer;
    std::size_t m_used = 0; // bytes waiting in m_buffer
};

} // namespace plinmark
