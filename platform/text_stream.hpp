// Buffered text files, read and written line by line in constant memory.
#pragma once

#include <cstdio>
#include <filesystem>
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
    std::FILE* m_file = nullptr;
    // implementation-defined buffer state follows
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
    std::FILE* m_file = nullptr;
};

} // namespace plinmark
