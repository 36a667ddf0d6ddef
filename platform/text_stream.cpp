#include "platform/text_stream.hpp"

#include "platform/text.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace plinmark {
namespace {

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
constexpr std::size_t kByteOrderMarkSize = 3;

IOException errorOf(int errorNumber) {
    return IOException(errorNumber, std::strerror(errorNumber));
}

std::FILE* openFile(const std::filesystem::path& path, bool forWriting) {
    // Binary mode: the streams handle line endings themselves.
#ifdef _WIN32
    std::FILE* file = _wfopen(path.c_str(), forWriting ? L"wb" : L"rb");
#else
    std::FILE* file = std::fopen(path.c_str(), forWriting ? "wb" : "rb");
#endif
    if (file == nullptr) {
        throw errorOf(errno != 0 ? errno : EIO);
    }
    // A directory opens for reading on some systems but holds no lines.
    struct stat info {};
    if (fstat(fileno(file), &info) == 0 && S_ISDIR(info.st_mode)) {
        std::fclose(file);
        throw errorOf(EISDIR);
    }
    // The streams keep their own buffers; a second one in the C library would only copy.
    std::setvbuf(file, nullptr, _IONBF, 0);
    return file;
}

} // namespace

IOException::IOException(int errorNumber, std::string message)
    : std::runtime_error(message), ErrorNumber(errorNumber), Message(std::move(message)) {}

// ---------------------------------------------------------------------------------------
// TextInputStream

TextInputStream TextInputStream::Open(const std::filesystem::path& path) {
    errno = 0;
    return TextInputStream(openFile(path, false));
}

TextInputStream::TextInputStream(std::FILE* file) : m_file(file), m_buffer(new char[kBufferSize]) {}

TextInputStream::TextInputStream(TextInputStream&& other) noexcept
    : m_file(std::exchange(other.m_file, nullptr)), m_buffer(std::move(other.m_buffer)),
      m_position(std::exchange(other.m_position, 0)), m_end(std::exchange(other.m_end, 0)),
      m_nextLineFeed(std::exchange(other.m_nextLineFeed, 0)),
      m_lineFeedKnown(std::exchange(other.m_lineFeedKnown, false)),
      m_started(std::exchange(other.m_started, false)),
      m_exhausted(std::exchange(other.m_exhausted, true)),
      m_skipLineFeed(std::exchange(other.m_skipLineFeed, false)) {}

TextInputStream& TextInputStream::operator=(TextInputStream&& other) noexcept {
    if (this != &other) {
        if (m_file != nullptr) {
            std::fclose(m_file);
        }
        m_file = std::exchange(other.m_file, nullptr);
        m_buffer = std::move(other.m_buffer);
        m_position = std::exchange(other.m_position, 0);
        m_end = std::exchange(other.m_end, 0);
        m_nextLineFeed = std::exchange(other.m_nextLineFeed, 0);
        m_lineFeedKnown = std::exchange(other.m_lineFeedKnown, false);
        m_started = std::exchange(other.m_started, false);
        m_exhausted = std::exchange(other.m_exhausted, true);
        m_skipLineFeed = std::exchange(other.m_skipLineFeed, false);
    }
    return *this;
}

TextInputStream::~TextInputStream() {
    Close();
}

void TextInputStream::Close() {
    if (m_file != nullptr) {
        std::fclose(m_file);
        m_file = nullptr;
    }
    m_position = m_end = m_nextLineFeed = 0;
    m_lineFeedKnown = false;
    m_exhausted = true;
    m_skipLineFeed = false;
}

bool TextInputStream::fill() {
    if (m_exhausted || m_file == nullptr) {
        m_exhausted = true;
        return false;
    }
    // Keep any unread bytes (at most a few, at the start) in front of the new ones.
    const std::size_t kept = m_end - m_position;
    if (kept > 0 && m_position > 0) {
        std::memmove(m_buffer.get(), m_buffer.get() + m_position, kept);
    }
    m_position = 0;
    m_end = kept;
    m_lineFeedKnown = false;
    errno = 0;
    const std::size_t got = std::fread(m_buffer.get() + m_end, 1, kBufferSize - m_end, m_file);
    m_end += got;
    if (got < kBufferSize - kept) {
        if (std::ferror(m_file) != 0) {
            // A failed read must not pass for the end of the file.
            const int error = errno != 0 ? errno : EIO;
            m_exhausted = true;
            throw errorOf(error);
        }
        m_exhausted = true;
    }
    return got > 0;
}

// Brings the next unread byte into the buffer, skipping the LF of a CR LF pair split by a
// refill and the byte order mark at the start of the file; false when none is left.
bool TextInputStream::prepare() {
    if (!m_started) {
        m_started = true;
        while (m_end - m_position < kByteOrderMarkSize && fill()) {
        }
        if (m_end - m_position >= kByteOrderMarkSize &&
            std::memcmp(m_buffer.get() + m_position, kByteOrderMark, kByteOrderMarkSize) == 0) {
            m_position += kByteOrderMarkSize;
        }
    }
    if (m_position == m_end && !fill()) {
        return false;
    }
    if (m_skipLineFeed) {
        m_skipLineFeed = false;
        if (m_buffer[m_position] == '\n') {
            ++m_position;
            if (m_position == m_end && !fill()) {
                return false;
            }
        }
    }
    return true;
}

bool TextInputStream::EndOfFile() {
    return !prepare();
}

bool TextInputStream::ReadLine(std::string& line) {
    line.clear();
    if (!prepare()) {
        return false;
    }
    for (;;) {
        const char* const data = m_buffer.get();
        // The next LF is found once per buffer at most, so a file of lone CRs stays linear.
        if (!m_lineFeedKnown || m_nextLineFeed < m_position) {
            const void* lf = std::memchr(data + m_position, '\n', m_end - m_position);
            m_nextLineFeed = lf != nullptr
                                 ? static_cast<std::size_t>(static_cast<const char*>(lf) - data)
                                 : m_end;
            m_lineFeedKnown = true;
        }
        const void* cr = std::memchr(data + m_position, '\r', m_nextLineFeed - m_position);
        const std::size_t stop = cr != nullptr
                                     ? static_cast<std::size_t>(static_cast<const char*>(cr) - data)
                                     : m_nextLineFeed;
        line.append(data + m_position, stop - m_position);
        if (stop < m_end) {
            m_position = stop + 1;
            if (data[stop] == '\r') {
                if (m_position < m_end) {
                    if (data[m_position] == '\n') {
                        ++m_position;
                    }
                } else {
                    m_skipLineFeed = true; // the LF, if any, comes with the next refill
                }
            }
            return true;
        }
        // The line goes on past the buffer.
        m_position = m_end;
        if (!fill()) {
            return true; // the last line, without an ending
        }
    }
}

std::string TextInputStream::ReadLine() {
    std::string line;
    ReadLine(line);
    return line;
}

// ---------------------------------------------------------------------------------------
// TextOutputStream

TextOutputStream TextOutputStream::Create(const std::filesystem::path& path) {
    errno = 0;
    return TextOutputStream(openFile(path, true));
}

TextOutputStream::TextOutputStream(std::FILE* file)
    : m_file(file), m_buffer(new char[kBufferSize]) {}

TextOutputStream::TextOutputStream(TextOutputStream&& other) noexcept
    : m_file(std::exchange(other.m_file, nullptr)), m_buffer(std::move(other.m_buffer)),
      m_used(std::exchange(other.m_used, 0)) {}

TextOutputStream& TextOutputStream::operator=(TextOutputStream&& other) noexcept {
    if (this != &other) {
        closeQuietly();
        m_file = std::exchange(other.m_file, nullptr);
        m_buffer = std::move(other.m_buffer);
        m_used = std::exchange(other.m_used, 0);
    }
    return *this;
}

TextOutputStream::~TextOutputStream() {
    closeQuietly();
}

void TextOutputStream::closeQuietly() noexcept {
    try {
        Close();
    } catch (...) {
        // A destructor has no one to tell; Close() reports the error to those who call it.
    }
}

void TextOutputStream::writeOut(const char* data, std::size_t size) {
    errno = 0;
    if (size > 0 && std::fwrite(data, 1, size, m_file) != size) {
        throw errorOf(errno != 0 ? errno : EIO);
    }
}

void TextOutputStream::flush() {
    const std::size_t used = std::exchange(m_used, 0);
    writeOut(m_buffer.get(), used);
}

void TextOutputStream::WriteLine(std::string_view text) {
    if (m_file == nullptr) {
        throw errorOf(EBADF);
    }
    const std::size_t needed = text.size() + EndOfLine.size();
    if (needed > kBufferSize - m_used) {
        flush();
        if (needed > kBufferSize) {
            writeOut(text.data(), text.size());
            writeOut(EndOfLine.data(), EndOfLine.size());
            return;
        }
    }
    char* at = m_buffer.get() + m_used;
    std::memcpy(at, text.data(), text.size());
    std::memcpy(at + text.size(), EndOfLine.data(), EndOfLine.size());
    m_used += needed;
}

void TextOutputStream::Close() {
    if (m_file == nullptr) {
        return;
    }
    std::FILE* const file = std::exchange(m_file, nullptr);
    const std::size_t used = std::exchange(m_used, 0);
    errno = 0;
    const bool written = used == 0 || std::fwrite(m_buffer.get(), 1, used, file) == used;
    const int writeError = errno;
    errno = 0;
    const bool closed = std::fclose(file) == 0;
    const int closeError = errno;
    if (!written) {
        throw errorOf(writeError != 0 ? writeError : EIO);
    }
    if (!closed) {
        throw errorOf(closeError != 0 ? closeError : EIO);
    }
}

} // namespace plinmark
