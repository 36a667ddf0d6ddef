#include "platform/text_stream.hpp"

#include "platform/stop_request.hpp"
#include "platform/text.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

namespace plinmark {
namespace {

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
constexpr std::size_t kByteOrderMarkSize = 3;

} // namespace

// ---------------------------------------------------------------------------------------
// TextInputStream

TextInputStream TextInputStream::Open(const std::filesystem::path& path) {
    OpenFile file = OpenFile::ForReading(path);
    std::optional<FileIdentity> identity = file.Identity();
    TextInputStream stream(std::move(file), path);
    if (identity && identity->size > 0) {
        stream.m.remaining = identity->size;
    }
    stream.m.identity = std::move(identity);
    return stream;
}

TextInputStream::TextInputStream(OpenFile file, std::filesystem::path path) {
    m.file = std::make_shared<OpenFile>(std::move(file));
    m.remaining = std::numeric_limits<std::uint64_t>::max();
    m.path = std::move(path);
    m.buffer.reset(new char[kBufferSize]);
    m.exhausted = false;
}

TextInputStream::TextInputStream(TextInputStream&& other) noexcept
    : m(std::exchange(other.m, State{})) {}

TextInputStream& TextInputStream::operator=(TextInputStream&& other) noexcept {
    if (this != &other) {
        Close();
        m = std::exchange(other.m, State{});
    }
    return *this;
}

TextInputStream::~TextInputStream() {
    Close();
}

void TextInputStream::Close() {
    m.file.reset();
    m.position = m.end = m.nextLineFeed = 0;
    m.lineFeedKnown = false;
    m.exhausted = true;
    m.skipLineFeed = false;
}

bool TextInputStream::fill() {
    if (m.exhausted || !m.file || m.remaining == 0) {
        m.exhausted = true;
        return false;
    }
    // Keep any unread bytes (at most a few, at the start) in front of the new ones.
    const std::size_t kept = m.end - m.position;
    if (kept > 0 && m.position > 0) {
        std::memmove(m.buffer.get(), m.buffer.get() + m.position, kept);
    }
    m.position = 0;
    m.end = kept;
    m.lineFeedKnown = false;
    for (;;) {
        // Before every read, so that a line of gigabytes without an ending stops at once too.
        if (StopRequested() != 0) {
            m.exhausted = true;
            RaiseFileError(EINTR, FileAction::Read, m.path);
        }
        errno = 0;
        const std::size_t room = kBufferSize - m.end;
        const long got =
            m.file->Read(m.buffer.get() + m.end,
                         static_cast<std::size_t>(std::min<std::uint64_t>(room, m.remaining)));
        if (got > 0) {
            if (m.head.empty()) { // the first bytes read
                m.head.assign(m.buffer.get() + m.end, static_cast<std::size_t>(got));
            }
            m.end += static_cast<std::size_t>(got);
            m.remaining -= static_cast<std::uint64_t>(got);
            return true;
        }
        if (got == 0) {
            m.exhausted = true;
            return false;
        }
        const int error = errno != 0 ? errno : EIO;
        if (error == EINTR && StopRequested() == 0) {
            continue; // a signal that asked for nothing
        }
        // A failed read must not pass for the end of the file.
        m.exhausted = true;
        RaiseFileError(error, FileAction::Read, m.path);
    }
}

// Brings the next unread byte into the buffer, skipping the LF of a CR LF pair split by a
// refill and the byte order mark at the start of the file; false when none is left.
bool TextInputStream::prepare() {
    if (!m.started) {
        m.started = true;
        while (m.end - m.position < kByteOrderMarkSize && fill()) {
        }
        if (m.end - m.position >= kByteOrderMarkSize &&
            std::memcmp(m.buffer.get() + m.position, kByteOrderMark, kByteOrderMarkSize) == 0) {
            m.position += kByteOrderMarkSize;
        }
    }
    if (m.position == m.end && !fill()) {
        return false;
    }
    if (m.skipLineFeed) {
        m.skipLineFeed = false;
        if (m.buffer[m.position] == '\n') {
            ++m.position;
            if (m.position == m.end && !fill()) {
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
    try {
        return readLine(line);
    } catch (const std::bad_alloc&) {
        // A line longer than memory holds (a file with no line ending for gigabytes): the
        // file cannot be read, which is said of the file, not of the allocator.
        std::string().swap(line);
        m.exhausted = true;
        m.position = m.end;
        RaiseFileError(ENOMEM, FileAction::Read, m.path);
    }
}

bool TextInputStream::readLine(std::string& line) {
    line.clear();
    if (!prepare()) {
        return false;
    }
    for (;;) {
        const char* const data = m.buffer.get();
        // The next LF is found once per buffer at most, so a file of lone CRs stays linear.
        if (!m.lineFeedKnown || m.nextLineFeed < m.position) {
            const void* lf = std::memchr(data + m.position, '\n', m.end - m.position);
            m.nextLineFeed = lf != nullptr
                                 ? static_cast<std::size_t>(static_cast<const char*>(lf) - data)
                                 : m.end;
            m.lineFeedKnown = true;
        }
        const void* cr = std::memchr(data + m.position, '\r', m.nextLineFeed - m.position);
        const std::size_t stop = cr != nullptr
                                     ? static_cast<std::size_t>(static_cast<const char*>(cr) - data)
                                     : m.nextLineFeed;
        line.append(data + m.position, stop - m.position);
        if (stop < m.end) {
            m.position = stop + 1;
            if (data[stop] == '\r') {
                if (m.position < m.end) {
                    if (data[m.position] == '\n') {
                        ++m.position;
                    }
                } else {
                    m.skipLineFeed = true; // the LF, if any, comes with the next refill
                }
            }
            return true;
        }
        // The line goes on past the buffer.
        m.position = m.end;
        if (!fill()) {
            return true; // the last line, without an ending
        }
    }
}

std::optional<FileIdentity> TextInputStream::Identity() const {
    std::optional<FileIdentity> identity = m.identity;
    if (identity) {
        identity->head = m.head;
        identity->source = m.file;
    }
    return identity;
}

std::string TextInputStream::ReadLine() {
    std::string line;
    ReadLine(line);
    return line;
}

// ---------------------------------------------------------------------------------------
// TextOutputStream

TextOutputStream TextOutputStream::Create(const std::filesystem::path& path) {
    return std::move(*CreateUnlessOneOf(path, {}));
}

std::optional<TextOutputStream>
TextOutputStream::CreateUnlessOneOf(const std::filesystem::path& path,
                                    std::span<const FileIdentity> keep) {
    std::optional<OpenFile> file = OpenFile::ForWritingUnlessOneOf(path, keep);
    if (!file) {
        return std::nullopt;
    }
    // A stop asked for while the open waited (a slow network or FUSE file) leaves the file
    // as it was.
    if (StopRequested() != 0) {
        file->Close();
        RaiseFileError(EINTR, FileAction::Create, path);
    }
    if (const int error = file->Empty()) {
        RaiseFileError(error, FileAction::Create, path);
    }
    return TextOutputStream(std::move(*file), path);
}

TextOutputStream::TextOutputStream(OpenFile file, std::filesystem::path path) {
    m.file = std::move(file);
    m.path = std::move(path);
    m.buffer.reset(new char[kBufferSize]);
}

TextOutputStream::TextOutputStream(TextOutputStream&& other) noexcept
    : m(std::exchange(other.m, State{})) {}

TextOutputStream& TextOutputStream::operator=(TextOutputStream&& other) noexcept {
    if (this != &other) {
        closeQuietly();
        m = std::exchange(other.m, State{});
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
    RaiseFileError(errorNumber != 0 ? errorNumber : EIO, FileAction::Write, m.path);
}

// Counts count bytes of data as written and moves past them.
void TextOutputStream::accepted(const char*& data, std::size_t& size, std::size_t count) {
    // Every line ends in an LF, whichever EndOfLine is in use.
    const std::size_t lastLineFeed = std::string_view(data, count).rfind('\n');
    if (lastLineFeed != std::string_view::npos) {
        m.wholeLines = m.written + lastLineFeed + 1;
    }
    m.written += count;
    data += count;
    size -= count;
}

// Writes what is left of a write that a stop cut short, without waiting: 0 once it is all
// written, EINTR when the rest would only wait (a terminal nobody reads), or the error that
// it fails with (a full disk).
int TextOutputStream::writeRestWithoutWaiting(const char*& data, std::size_t& size) {
    while (size > 0) {
        errno = 0;
        const long written = m.file.WriteWithoutWaiting(data, size);
        if (written > 0) {
            accepted(data, size, static_cast<std::size_t>(written));
            continue;
        }
        const int error = errno;
        if (error == EAGAIN || error == EWOULDBLOCK || error == EINTR) {
            return EINTR;
        }
        return error != 0 ? error : EIO;
    }
    return 0;
}

// A write that fails part way, as on a disk that fills up, would leave the start of a line
// at the end of the file, whose cut number reads as another value: the file is cut back to
// the end of its last whole line and closed, and the error raised. A stop is no reason to
// hide a real error: only a write that the stop interrupted, or whose rest would wait, ends
// with EINTR.
void TextOutputStream::writeOut(const char* data, std::size_t size) {
    while (size > 0) {
        errno = 0;
        const long written = m.file.Write(data, size);
        int error = errno;
        if (written > 0) {
            accepted(data, size, static_cast<std::size_t>(written));
            if (size == 0) {
                return;
            }
            if (StopRequested() == 0) {
                continue; // the rest, after a short write
            }
            error = writeRestWithoutWaiting(data, size);
            if (error == 0) {
                return;
            }
        } else if (error == EINTR && StopRequested() == 0) {
            continue; // a signal that asked for nothing
        }
        OpenFile file = std::exchange(m.file, OpenFile());
        m.used = 0;
        file.CutTo(m.wholeLines);
        file.Close();
        raiseWriteError(error);
    }
}

void TextOutputStream::flush() {
    const std::size_t used = std::exchange(m.used, 0);
    writeOut(m.buffer.get(), used);
}

void TextOutputStream::WriteLine(std::string_view text) {
    if (!m.file.IsOpen()) {
        raiseWriteError(EBADF);
    }
    const std::size_t needed = text.size() + EndOfLine.size();
    if (needed > kBufferSize - m.used) {
        flush();
        if (needed > kBufferSize) {
            writeOut(text.data(), text.size());
            writeOut(EndOfLine.data(), EndOfLine.size());
            return;
        }
    }
    char* at = m.buffer.get() + m.used;
    std::memcpy(at, text.data(), text.size());
    std::memcpy(at + text.size(), EndOfLine.data(), EndOfLine.size());
    m.used += needed;
}

void TextOutputStream::Close() {
    if (!m.file.IsOpen()) {
        return;
    }
    flush(); // a failed write closes the file itself
    if (const int error = m.file.Close()) {
        raiseWriteError(error);
    }
}

} // namespace plinmark
