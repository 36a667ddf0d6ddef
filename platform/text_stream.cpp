#include "platform/text_stream.hpp"

#include "platform/text.hpp"

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#ifdef _WIN32
#include <io.h>
#include <sys/stat.h>
#include <sys/types.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace plinmark {
namespace {

namespace fs = std::filesystem;

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
constexpr std::size_t kByteOrderMarkSize = 3;
constexpr int kNotRegularError = ENXIO;

[[noreturn]] void raiseFileError(int errorNumber, FileAction action, const fs::path& path) {
    if (errorNumber == kNotRegularError) {
        throw IOException(errorNumber, std::string(kNotRegularFile), action, path);
    }
    throw IOException(errorNumber, std::strerror(errorNumber), action, path);
}

// Why a file of this type cannot be used, or 0 when it can: any regular file; for writing
// also a character device such as /dev/null. A named pipe holds its reader or writer until
// another program joins it, and a device read may never end. A file not yet there is left
// to the open to report or create.
int refusalOf(fs::file_type type, bool forWriting) {
    switch (type) {
    case fs::file_type::regular:
    case fs::file_type::not_found:
        return 0;
    case fs::file_type::directory:
        return EISDIR;
    case fs::file_type::character:
        return forWriting ? 0 : kNotRegularError;
    default:
        return kNotRegularError;
    }
}

#ifdef _WIN32

fs::file_type typeOf(unsigned mode) {
    switch (mode & _S_IFMT) {
    case _S_IFREG:
        return fs::file_type::regular;
    case _S_IFDIR:
        return fs::file_type::directory;
    case _S_IFCHR:
        return fs::file_type::character;
    default:
        return fs::file_type::unknown;
    }
}

std::FILE* openFile(const fs::path& path, bool forWriting) {
    const FileAction action = forWriting ? FileAction::Create : FileAction::Open;
    // Looked at before the open, so that no file of the wrong kind is emptied; a file that
    // cannot be looked at is left to the open to report.
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (const int refusal = error ? 0 : refusalOf(status.type(), forWriting)) {
        raiseFileError(refusal, action, path);
    }
    // Binary mode: the streams handle line endings themselves.
    errno = 0;
    std::FILE* file = _wfopen(path.c_str(), forWriting ? L"wb" : L"rb");
    if (file == nullptr) {
        raiseFileError(errno != 0 ? errno : EIO, action, path);
    }
    // A device name such as NUL opens as a character device whatever the folder says.
    struct _stat64 info {};
    if (_fstat64(_fileno(file), &info) == 0) {
        if (const int refusal = refusalOf(typeOf(info.st_mode), forWriting)) {
            std::fclose(file);
            raiseFileError(refusal, action, path);
        }
    }
    return file;
}

#else

fs::file_type typeOf(mode_t mode) {
    if (S_ISREG(mode)) {
        return fs::file_type::regular;
    }
    if (S_ISDIR(mode)) {
        return fs::file_type::directory;
    }
    if (S_ISCHR(mode)) {
        return fs::file_type::character;
    }
    return S_ISFIFO(mode) ? fs::file_type::fifo : fs::file_type::unknown;
}

[[noreturn]] void closeAndRaise(int fd, int errorNumber, FileAction action, const fs::path& path) {
    ::close(fd);
    raiseFileError(errorNumber, action, path);
}

std::FILE* openFile(const fs::path& path, bool forWriting) {
    const FileAction action = forWriting ? FileAction::Create : FileAction::Open;
    // Without waiting, so that a named pipe cannot hold the open until another program
    // joins it; and without emptying, which waits until the kind of file is known.
    const int flags =
        (forWriting ? O_WRONLY | O_CREAT : O_RDONLY) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    const int fd = ::open(path.c_str(), flags, 0666);
    if (fd < 0) {
        const int error = errno;
        // A socket, or a named pipe that no program reads, is refused by the open itself.
        struct stat info {};
        if (error == ENXIO && ::stat(path.c_str(), &info) == 0 &&
            refusalOf(typeOf(info.st_mode), forWriting) != 0) {
            raiseFileError(kNotRegularError, action, path);
        }
        raiseFileError(error, action, path);
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        closeAndRaise(fd, errno, action, path);
    }
    if (const int refusal = refusalOf(typeOf(info.st_mode), forWriting)) {
        closeAndRaise(fd, refusal, action, path);
    }
    if (forWriting && S_ISREG(info.st_mode) && ::ftruncate(fd, 0) != 0) {
        closeAndRaise(fd, errno, action, path);
    }
    // From here on a device may make the stream wait, as any file does.
    const int status = ::fcntl(fd, F_GETFL);
    if (status == -1 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) == -1) {
        closeAndRaise(fd, errno, action, path);
    }
    // Binary mode: the streams handle line endings themselves.
    std::FILE* file = ::fdopen(fd, forWriting ? "wb" : "rb");
    if (file == nullptr) {
        closeAndRaise(fd, errno != 0 ? errno : EIO, action, path);
    }
    return file;
}

#endif

// Shortens the file to size bytes; a device, which has no size, stays as it is.
void cutFile(std::FILE* file, std::uint64_t size) {
#ifdef _WIN32
    (void)_chsize_s(_fileno(file), static_cast<long long>(size));
#else
    (void)::ftruncate(::fileno(file), static_cast<off_t>(size));
#endif
}

std::FILE* openStream(const fs::path& path, bool forWriting) {
    std::FILE* file = openFile(path, forWriting);
    // The streams keep their own buffers; a second one in the C library would only copy.
    std::setvbuf(file, nullptr, _IONBF, 0);
    return file;
}

std::string_view verbOf(FileAction action) {
    switch (action) {
    case FileAction::Open:
        return "open";
    case FileAction::Read:
        return "read";
    case FileAction::Create:
        return "create";
    case FileAction::Write:
        break;
    }
    return "write";
}

} // namespace

IOException::IOException(int errorNumber, std::string message, FileAction action,
                         std::filesystem::path file)
    : std::runtime_error(message), ErrorNumber(errorNumber), Message(std::move(message)),
      Action(action), File(std::move(file)) {}

std::string DescribeFileError(const IOException& error, std::string_view fileName) {
    std::string text = "Cannot ";
    text += verbOf(error.Action);
    if (fileName.empty()) {
        text += " a file";
    } else {
        text += " \"";
        text += fileName;
        text += '"';
    }
    if (error.Message.empty()) {
        text += " (error " + std::to_string(error.ErrorNumber) + ").";
    } else {
        text += ": " + error.Message + " (" + std::to_string(error.ErrorNumber) + ").";
    }
    return text;
}

// ---------------------------------------------------------------------------------------
// TextInputStream

TextInputStream TextInputStream::Open(const std::filesystem::path& path) {
    return TextInputStream(openStream(path, false), path);
}

TextInputStream::TextInputStream(std::FILE* file, std::filesystem::path path)
    : m_file(file), m_path(std::move(path)), m_buffer(new char[kBufferSize]) {}

TextInputStream::TextInputStream(TextInputStream&& other) noexcept
    : m_file(std::exchange(other.m_file, nullptr)), m_path(std::move(other.m_path)),
      m_buffer(std::move(other.m_buffer)), m_position(std::exchange(other.m_position, 0)),
      m_end(std::exchange(other.m_end, 0)), m_nextLineFeed(std::exchange(other.m_nextLineFeed, 0)),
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
        m_path = std::move(other.m_path);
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
            raiseFileError(error, FileAction::Read, m_path);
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
    return TextOutputStream(openStream(path, true), path);
}

TextOutputStream::TextOutputStream(std::FILE* file, std::filesystem::path path)
    : m_file(file), m_path(std::move(path)), m_buffer(new char[kBufferSize]) {}

TextOutputStream::TextOutputStream(TextOutputStream&& other) noexcept
    : m_file(std::exchange(other.m_file, nullptr)), m_path(std::move(other.m_path)),
      m_buffer(std::move(other.m_buffer)), m_used(std::exchange(other.m_used, 0)),
      m_written(std::exchange(other.m_written, 0)),
      m_wholeLines(std::exchange(other.m_wholeLines, 0)) {}

TextOutputStream& TextOutputStream::operator=(TextOutputStream&& other) noexcept {
    if (this != &other) {
        closeQuietly();
        m_file = std::exchange(other.m_file, nullptr);
        m_path = std::move(other.m_path);
        m_buffer = std::move(other.m_buffer);
        m_used = std::exchange(other.m_used, 0);
        m_written = std::exchange(other.m_written, 0);
        m_wholeLines = std::exchange(other.m_wholeLines, 0);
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

void TextOutputStream::raiseWriteError(int errorNumber) const {
    raiseFileError(errorNumber != 0 ? errorNumber : EIO, FileAction::Write, m_path);
}

// A write that fails part way, as on a disk that fills up, would leave the start of a line
// at the end of the file, whose cut number reads as another value: the file is cut back to
// the end of its last whole line and closed, and the error raised.
void TextOutputStream::writeOut(const char* data, std::size_t size) {
    if (size == 0) {
        return;
    }
    errno = 0;
    const std::size_t written = std::fwrite(data, 1, size, m_file);
    const int error = errno;
    // Every line ends in an LF, whichever EndOfLine is in use.
    const std::size_t lastLineFeed = std::string_view(data, written).rfind('\n');
    if (lastLineFeed != std::string_view::npos) {
        m_wholeLines = m_written + lastLineFeed + 1;
    }
    m_written += written;
    if (written != size) {
        std::FILE* const file = std::exchange(m_file, nullptr);
        m_used = 0;
        cutFile(file, m_wholeLines);
        std::fclose(file);
        raiseWriteError(error);
    }
}

void TextOutputStream::flush() {
    const std::size_t used = std::exchange(m_used, 0);
    writeOut(m_buffer.get(), used);
}

void TextOutputStream::WriteLine(std::string_view text) {
    if (m_file == nullptr) {
        raiseWriteError(EBADF);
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
    flush(); // a failed write closes the file itself
    std::FILE* const file = std::exchange(m_file, nullptr);
    errno = 0;
    if (std::fclose(file) != 0) {
        raiseWriteError(errno);
    }
}

} // namespace plinmark
