#include "platform/text_stream.hpp"

#include "platform/stop_request.hpp"
#include "platform/text.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <system_error>
#include <utility>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#endif

namespace plinmark {
namespace {

namespace fs = std::filesystem;

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
constexpr std::size_t kByteOrderMarkSize = 3;
constexpr int kNotRegularError = ENXIO;

// A failure of the system, in its own words.
[[noreturn]] void raiseFileError(int errorNumber, FileAction action, const fs::path& path) {
    throw IOException(errorNumber, std::strerror(errorNumber), action, path);
}

// A refusal of refusalOf: a folder in the system's words, any other kind as no regular file.
[[noreturn]] void raiseRefusal(int refusal, FileAction action, const fs::path& path) {
    if (refusal == kNotRegularError) {
        throw IOException(refusal, std::string(kNotRegularFile), action, path);
    }
    raiseFileError(refusal, action, path);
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

bool isOneOf(const std::optional<FileIdentity>& identity, std::span<const FileIdentity> keep) {
    return identity && std::any_of(keep.begin(), keep.end(), [&](const FileIdentity& kept) {
               return SameFile(*identity, kept);
           });
}

// A file that cannot be opened for writing may still be one to keep: looked up by path, it
// is refused as such, so the user is told that it is the input, not that it is read-only.
bool namesOneOf(const fs::path& path, std::span<const FileIdentity> keep) {
    return !keep.empty() && isOneOf(IdentityOf(path), keep);
}

// An open file, and its identity when it has one.
struct OpenedFile {
    std::FILE* file = nullptr;
    std::optional<FileIdentity> identity;
};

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

std::int64_t ticksOf(const FILETIME& time) {
    return static_cast<std::int64_t>((std::uint64_t{time.dwHighDateTime} << 32) |
                                     time.dwLowDateTime);
}

// The volume serial number and file index of an open handle: the same for every path to
// one file, whatever drive letter, network path or \\?\ form named it. A handle that the
// first way cannot look at (under Wine, a standard handle made from a Unix file) is asked
// for its file number, size and time one by one.
std::optional<FileIdentity> identityOfHandle(HANDLE handle) {
    if (handle == INVALID_HANDLE_VALUE || handle == nullptr) {
        return std::nullopt;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileInformationByHandle(handle, &info)) {
        return FileIdentity{info.dwVolumeSerialNumber,
                            (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow,
                            (std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow,
                            ticksOf(info.ftLastWriteTime)};
    }
    FILE_ID_INFO id{};
    FILE_BASIC_INFO basic{};
    FILE_STANDARD_INFO standard{};
    if (!GetFileInformationByHandleEx(handle, FileIdInfo, &id, sizeof id) ||
        !GetFileInformationByHandleEx(handle, FileBasicInfo, &basic, sizeof basic) ||
        !GetFileInformationByHandleEx(handle, FileStandardInfo, &standard, sizeof standard)) {
        return std::nullopt;
    }
    std::uint64_t index = 0;
    std::memcpy(&index, id.FileId.Identifier, sizeof index);
    return FileIdentity{id.VolumeSerialNumber, index,
                        static_cast<std::uint64_t>(standard.EndOfFile.QuadPart),
                        basic.LastWriteTime.QuadPart};
}

[[noreturn]] void closeAndRaise(int fd, int errorNumber, FileAction action, const fs::path& path) {
    _close(fd);
    raiseFileError(errorNumber, action, path);
}

std::optional<OpenedFile> openFile(const fs::path& path, bool forWriting,
                                   std::span<const FileIdentity> keep) {
    const FileAction action = forWriting ? FileAction::Create : FileAction::Open;
    // Looked at before the open, so that no open waits on a file of the wrong kind; a file
    // that cannot be looked at is left to the open to report.
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (const int refusal = error ? 0 : refusalOf(status.type(), forWriting)) {
        raiseRefusal(refusal, action, path);
    }
    // Binary mode: the streams handle line endings themselves. Opened without emptying,
    // which waits until the file is known.
    errno = 0;
    const int fd = forWriting
                       ? _wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_BINARY | _O_NOINHERIT,
                                _S_IREAD | _S_IWRITE)
                       : _wopen(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    if (fd < 0) {
        const int failure = errno != 0 ? errno : EIO;
        if (forWriting && namesOneOf(path, keep)) {
            return std::nullopt;
        }
        raiseFileError(failure, action, path);
    }
    // A device name such as NUL opens as a character device whatever the folder says.
    struct _stat64 info {};
    if (_fstat64(fd, &info) != 0) {
        closeAndRaise(fd, errno != 0 ? errno : EIO, action, path);
    }
    if (const int refusal = refusalOf(typeOf(info.st_mode), forWriting)) {
        _close(fd);
        raiseRefusal(refusal, action, path);
    }
    OpenedFile opened;
    opened.identity = identityOfHandle(reinterpret_cast<HANDLE>(_get_osfhandle(fd)));
    if (isOneOf(opened.identity, keep)) {
        _close(fd);
        return std::nullopt;
    }
    if (forWriting && (info.st_mode & _S_IFMT) == _S_IFREG && _chsize_s(fd, 0) != 0) {
        closeAndRaise(fd, errno != 0 ? errno : EIO, action, path);
    }
    opened.file = _fdopen(fd, forWriting ? "wb" : "rb");
    if (opened.file == nullptr) {
        closeAndRaise(fd, errno != 0 ? errno : EIO, action, path);
    }
    return opened;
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
    if (S_ISSOCK(mode)) {
        return fs::file_type::socket;
    }
    return S_ISFIFO(mode) ? fs::file_type::fifo : fs::file_type::unknown;
}

FileIdentity identityOf(const struct stat& info) {
    return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
            static_cast<std::uint64_t>(info.st_size),
            static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec};
}

// The identity of path relative to the folder dirFd (of dirFd itself when path is empty),
// its size and time asked afresh of the file system: a FUSE mirror or a network mount may
// otherwise answer from what it kept of an earlier look, and one file would seem two.
std::optional<FileIdentity> freshIdentity(int dirFd, const char* path) {
    const int flags = (*path == '\0' ? AT_EMPTY_PATH : 0) | AT_STATX_FORCE_SYNC;
    struct statx info {};
    if (::statx(dirFd, path, flags, STATX_INO | STATX_SIZE | STATX_MTIME, &info) == 0) {
        return FileIdentity{makedev(info.stx_dev_major, info.stx_dev_minor), info.stx_ino,
                            info.stx_size,
                            static_cast<std::int64_t>(info.stx_mtime.tv_sec) * 1'000'000'000 +
                                info.stx_mtime.tv_nsec};
    }
    struct stat plain {};
    const int status = *path == '\0' ? ::fstat(dirFd, &plain) : ::fstatat(dirFd, path, &plain, 0);
    if (status != 0) {
        return std::nullopt;
    }
    return identityOf(plain);
}

[[noreturn]] void closeAndRaise(int fd, int errorNumber, FileAction action, const fs::path& path) {
    ::close(fd);
    raiseFileError(errorNumber, action, path);
}

std::optional<OpenedFile> openFile(const fs::path& path, bool forWriting,
                                   std::span<const FileIdentity> keep) {
    const FileAction action = forWriting ? FileAction::Create : FileAction::Open;
    // Without waiting, so that a named pipe cannot hold the open until another program
    // joins it; and without emptying, which waits until the file is known.
    const int flags =
        (forWriting ? O_WRONLY | O_CREAT : O_RDONLY) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    const int fd = ::open(path.c_str(), flags, 0666);
    if (fd < 0) {
        const int error = errno;
        if (forWriting && namesOneOf(path, keep)) {
            return std::nullopt;
        }
        // A socket, or a named pipe that no program reads, is refused by the open itself; a
        // device that cannot be opened (a terminal where there is none) gives its own reason.
        struct stat info {};
        if (error == ENXIO && ::stat(path.c_str(), &info) == 0 &&
            (S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode))) {
            raiseRefusal(kNotRegularError, action, path);
        }
        raiseFileError(error, action, path);
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        closeAndRaise(fd, errno, action, path);
    }
    if (const int refusal = refusalOf(typeOf(info.st_mode), forWriting)) {
        ::close(fd);
        raiseRefusal(refusal, action, path);
    }
    // The file that is open now, not the one a path named a moment ago.
    OpenedFile opened;
    opened.identity = freshIdentity(fd, "");
    if (isOneOf(opened.identity, keep)) {
        ::close(fd);
        return std::nullopt;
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
    opened.file = ::fdopen(fd, forWriting ? "wb" : "rb");
    if (opened.file == nullptr) {
        closeAndRaise(fd, errno != 0 ? errno : EIO, action, path);
    }
    return opened;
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

std::optional<OpenedFile> openStream(const fs::path& path, bool forWriting,
                                     std::span<const FileIdentity> keep = {}) {
    std::optional<OpenedFile> opened = openFile(path, forWriting, keep);
    if (opened) {
        // The streams keep their own buffers; a second one in the C library would only copy.
        std::setvbuf(opened->file, nullptr, _IONBF, 0);
    }
    return opened;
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

// One read or write of the file's descriptor: the bytes moved, or -1 with errno set.
long readSome(std::FILE* file, char* data, std::size_t size) {
#ifdef _WIN32
    const unsigned chunk = static_cast<unsigned>(std::min<std::size_t>(size, 1u << 30));
    return _read(_fileno(file), data, chunk);
#else
    return static_cast<long>(::read(::fileno(file), data, size));
#endif
}

long writeSome(std::FILE* file, const char* data, std::size_t size) {
#ifdef _WIN32
    const unsigned chunk = static_cast<unsigned>(std::min<std::size_t>(size, 1u << 30));
    return _write(_fileno(file), data, chunk);
#else
    return static_cast<long>(::write(::fileno(file), data, size));
#endif
}

} // namespace

bool SameFile(const FileIdentity& a, const FileIdentity& b) {
    if (a.index != b.index) {
        return false;
    }
    return a.volume == b.volume || (a.size == b.size && a.modified == b.modified);
}

std::optional<FileIdentity> IdentityOf(const std::filesystem::path& path) {
#ifdef _WIN32
    // No access asked: a file that another program holds open can still be looked at.
    const HANDLE handle =
        CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    const std::optional<FileIdentity> identity = identityOfHandle(handle);
    CloseHandle(handle);
    return identity;
#else
    return freshIdentity(AT_FDCWD, path.c_str());
#endif
}

std::optional<FileIdentity> IdentityOfStandardOutput() {
#ifdef _WIN32
    return identityOfHandle(GetStdHandle(STD_OUTPUT_HANDLE));
#else
    return freshIdentity(STDOUT_FILENO, "");
#endif
}

bool StandardOutputIsFile() {
#ifdef _WIN32
    const HANDLE handle = GetStdHandle(STD_OUTPUT_HANDLE);
    return handle != INVALID_HANDLE_VALUE && handle != nullptr &&
           GetFileType(handle) == FILE_TYPE_DISK;
#else
    struct stat info {};
    return ::fstat(STDOUT_FILENO, &info) == 0 && S_ISREG(info.st_mode);
#endif
}

IOException::IOException(int errorNumber, std::string message, FileAction action,
                         std::filesystem::path file)
    : std::runtime_error(message), ErrorNumber(errorNumber), Message(std::move(message)),
      Action(action), File(std::move(file)) {}

std::string DescribeFileError(const IOException& error, std::optional<std::string_view> fileName) {
    std::string text = "Cannot ";
    text += verbOf(error.Action);
    text += fileName ? " " + Quoted(*fileName) : std::string(" a file");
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
    const OpenedFile opened = *openStream(path, false);
    TextInputStream stream(opened.file, path);
    stream.m.identity = opened.identity;
    return stream;
}

TextInputStream::TextInputStream(std::FILE* file, std::filesystem::path path) {
    m.file = file;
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
    if (m.file != nullptr) {
        std::fclose(m.file);
        m.file = nullptr;
    }
    m.position = m.end = m.nextLineFeed = 0;
    m.lineFeedKnown = false;
    m.exhausted = true;
    m.skipLineFeed = false;
}

bool TextInputStream::fill() {
    if (m.exhausted || m.file == nullptr) {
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
        errno = 0;
        const long got = readSome(m.file, m.buffer.get() + m.end, kBufferSize - m.end);
        if (got > 0) {
            m.end += static_cast<std::size_t>(got);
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
        raiseFileError(error, FileAction::Read, m.path);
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
        raiseFileError(ENOMEM, FileAction::Read, m.path);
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
    const std::optional<OpenedFile> opened = openStream(path, true, keep);
    if (!opened) {
        return std::nullopt;
    }
    return TextOutputStream(opened->file, path);
}

TextOutputStream::TextOutputStream(std::FILE* file, std::filesystem::path path) {
    m.file = file;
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
    raiseFileError(errorNumber != 0 ? errorNumber : EIO, FileAction::Write, m.path);
}

// A write that fails part way, as on a disk that fills up, would leave the start of a line
// at the end of the file, whose cut number reads as another value: the file is cut back to
// the end of its last whole line and closed, and the error raised.
void TextOutputStream::writeOut(const char* data, std::size_t size) {
    while (size > 0) {
        errno = 0;
        const long written = writeSome(m.file, data, size);
        int error = errno;
        if (written > 0) {
            const auto count = static_cast<std::size_t>(written);
            // Every line ends in an LF, whichever EndOfLine is in use.
            const std::size_t lastLineFeed = std::string_view(data, count).rfind('\n');
            if (lastLineFeed != std::string_view::npos) {
                m.wholeLines = m.written + lastLineFeed + 1;
            }
            m.written += count;
            data += count;
            size -= count;
            if (size == 0) {
                return;
            }
            error = 0;
        }
        // A write that a stop interrupted, whether before its first byte or part way.
        if (StopRequested() != 0) {
            error = EINTR;
        } else if (written > 0 || error == EINTR) {
            continue; // the rest, after a short write or a signal that asked for nothing
        }
        std::FILE* const file = std::exchange(m.file, nullptr);
        m.used = 0;
        cutFile(file, m.wholeLines);
        std::fclose(file);
        raiseWriteError(error);
    }
}

void TextOutputStream::flush() {
    const std::size_t used = std::exchange(m.used, 0);
    writeOut(m.buffer.get(), used);
}

void TextOutputStream::WriteLine(std::string_view text) {
    if (m.file == nullptr) {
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
    if (m.file == nullptr) {
        return;
    }
    flush(); // a failed write closes the file itself
    std::FILE* const file = std::exchange(m.file, nullptr);
    errno = 0;
    if (std::fclose(file) != 0) {
        raiseWriteError(errno);
    }
}

} // namespace plinmark
