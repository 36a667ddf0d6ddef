#include "platform/text_stream.hpp"

#include "platform/stop_request.hpp"
#include "platform/text.hpp"
#include "tests/support/scratch_folder.hpp"
#include "tests/support/sshfs_mirror.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace plinmark {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// The streams read and write 64 KiB at a time; the boundary tests straddle that size.
constexpr std::size_t kChunk = 64 * 1024;

class TextStreamTest : public ::testing::Test, protected test::ScratchFolder {
protected:
    fs::path file(const char* name) const { return folder / name; }

    static void writeBytes(const fs::path& path, const std::string& bytes) {
        test::writeFile(path, bytes);
    }
    static std::string readBytes(const fs::path& path) { return test::readFile(path); }
    // Every line left in the stream, read as the batch reads them: until ReadLine says
    // there is none, so that a last line it fills but does not report is lost here too.
    static Lines remainingLines(TextInputStream& in) {
        Lines lines;
        std::string line;
        while (in.ReadLine(line)) {
            lines.push_back(line);
        }
        return lines;
    }
    // Every line of the file.
    static Lines readLines(const fs::path& path) {
        TextInputStream in = TextInputStream::Open(path);
        Lines lines = remainingLines(in);
        in.Close();
        return lines;
    }
};

struct EndingCase {
    const char* name;
    std::string bytes;
};

TEST_F(TextStreamTest, EveryLineEndingGivesTheSameLines) {
    const Lines expected{"1,42.5,-89.5", "", "2,43,-90"};
    const EndingCase cases[] = {
        {"lf", "1,42.5,-89.5\n\n2,43,-90\n"},
        {"cr_lf", "1,42.5,-89.5\r\n\r\n2,43,-90\r\n"},
        {"lone_cr", "1,42.5,-89.5\r\r2,43,-90\r"},
        {"mixed_no_final_ending", "1,42.5,-89.5\n\r\n2,43,-90"},
        {"byte_order_mark", "\xEF\xBB\xBF"
                            "1,42.5,-89.5\r\n\n2,43,-90\r"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(file("in.txt"), c.bytes);
        EXPECT_EQ(readLines(file("in.txt")), expected);
    }
}

TEST_F(TextStreamTest, ShortFilesAndTheLastLine) {
    const EndingCase cases[] = {
        {"empty", ""},
        {"byte_order_mark_only", "\xEF\xBB\xBF"},
        {"one_lf", "\n"},
        {"one_cr", "\r"},
        {"one_cr_lf", "\r\n"},
        {"two_lf", "\n\n"},
        {"cr_then_cr_lf", "\r\r\n"},
        {"no_ending", "x"},
        {"partial_mark_is_text", "\xEF\xBB"
                                 "x"},
        {"mark_later_is_text", "a\n\xEF\xBB\xBF"
                               "b"},
    };
    const Lines expected[] = {
        {},
        {},
        {""},
        {""},
        {""},
        {"", ""},
        {"", ""},
        {"x"},
        {"\xEF\xBB"
         "x"},
        {"a", "\xEF\xBB\xBF"
              "b"},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        writeBytes(file("in.txt"), cases[i].bytes);
        EXPECT_EQ(readLines(file("in.txt")), expected[i]);
    }
}

TEST_F(TextStreamTest, ReadingPastTheEnd) {
    writeBytes(file("in.txt"), "a\n");
    TextInputStream in = TextInputStream::Open(file("in.txt"));
    std::string line = "stale";
    EXPECT_TRUE(in.ReadLine(line));
    EXPECT_EQ(line, "a");
    EXPECT_TRUE(in.EndOfFile());
    EXPECT_FALSE(in.ReadLine(line));
    EXPECT_EQ(line, "");
    EXPECT_EQ(in.ReadLine(), "");
    EXPECT_TRUE(in.EndOfFile());
    in.Close();
    in.Close(); // a second Close does nothing
    EXPECT_TRUE(in.EndOfFile());
}

TEST_F(TextStreamTest, LinesAcrossTheReadBuffer) {
    // Lines ending at, just before and just after a buffer boundary, with each ending, so
    // that a CR LF pair is split between two reads; and lines longer than the buffer.
    for (const char* ending : {"\r\n", "\r", "\n"}) {
        for (std::size_t length : {kChunk - 2, kChunk - 1, kChunk, kChunk + 1, 3 * kChunk + 7}) {
            SCOPED_TRACE(::testing::Message() << "length " << length << " ending "
                                              << std::strlen(ending) << (ending[0] == '\r'));
            const std::string longLine(length, 'x');
            writeBytes(file("in.txt"), longLine + ending + "tail" + ending + ending + longLine);
            EXPECT_EQ(readLines(file("in.txt")), (Lines{longLine, "tail", "", longLine}));
        }
    }
    // The same with a byte order mark, which shifts every later byte by three.
    const std::string longLine(kChunk - 4, 'y');
    writeBytes(file("in.txt"), "\xEF\xBB\xBF" + longLine + "\r\nz");
    EXPECT_EQ(readLines(file("in.txt")), (Lines{longLine, "z"}));
}

TEST_F(TextStreamTest, WrittenLinesReadBack) {
    Lines lines;
    for (int i = 0; i < 50000; ++i) {
        lines.push_back(std::to_string(i) + ",42.1836,-89.2345");
    }
    lines.emplace_back();                 // an empty line
    lines.emplace_back(3 * kChunk, 'w');  // a line larger than the buffer
    lines.emplace_back("\xC2\xB0 UTF-8"); // bytes pass unchanged
    {
        TextOutputStream out = TextOutputStream::Create(file("out.txt"));
        for (const auto& line : lines) {
            out.WriteLine(line);
        }
        out.Close();
    }
    EXPECT_EQ(readLines(file("out.txt")), lines);

    std::string expected;
    for (const auto& line : lines) {
        expected += line;
        expected += EndOfLine;
    }
    EXPECT_EQ(readBytes(file("out.txt")), expected);
}

TEST_F(TextStreamTest, CreateEmptiesAndDestructorFlushes) {
    writeBytes(file("out.txt"), "old contents\nmore\n");
    {
        TextOutputStream out = TextOutputStream::Create(file("out.txt"));
        out.WriteLine("new");
        TextOutputStream moved = std::move(out); // the moved-to stream owns the file
        moved.WriteLine("line");
    } // no Close: the destructor writes what is buffered
    EXPECT_EQ(readBytes(file("out.txt")),
              "new" + std::string(EndOfLine) + "line" + std::string(EndOfLine));

    TextOutputStream empty = TextOutputStream::Create(file("out.txt"));
    empty.Close();
    empty.Close();
    EXPECT_EQ(readBytes(file("out.txt")), "");
}

TEST_F(TextStreamTest, MovedStreamsGoOnAndLeaveNothingBehind) {
    // A CR that ends the first buffer read: the LF after it belongs to it, so the state
    // that a move hands over includes the pending LF.
    writeBytes(file("in.txt"), std::string(kChunk - 1, 'a') + "\r\nb\nc");
    writeBytes(file("other.txt"), "other\n");
    TextInputStream in = TextInputStream::Open(file("in.txt"));
    std::string line;
    ASSERT_TRUE(in.ReadLine(line));
    EXPECT_EQ(line.size(), kChunk - 1);
    TextInputStream moved = std::move(in);
    EXPECT_TRUE(in.EndOfFile()); // the moved-from stream is empty and closed
    TextInputStream assigned = TextInputStream::Open(file("other.txt"));
    assigned = std::move(moved);
    EXPECT_EQ(remainingLines(assigned), (Lines{"b", "c"}));
    EXPECT_TRUE(assigned.EndOfFile());

    // A move-assigned output stream writes out what the stream it replaces held.
    {
        TextOutputStream first = TextOutputStream::Create(file("first.txt"));
        first.WriteLine("first");
        TextOutputStream second = TextOutputStream::Create(file("second.txt"));
        second.WriteLine("second");
        first = std::move(second);
        first.WriteLine("more");
        second.Close(); // nothing left to close
    }
    EXPECT_EQ(readBytes(file("first.txt")), "first" + std::string(EndOfLine));
    EXPECT_EQ(readBytes(file("second.txt")),
              "second" + std::string(EndOfLine) + "more" + std::string(EndOfLine));
}

// The check that the batch and the window make before emptying an output file: the file
// that a path opens is compared with the input as open files, whichever path names it.
TEST_F(TextStreamTest, CreateKeepsTheFilesItIsToldToKeepByAnyPath) {
    const std::string content = "P,45,90\n";
    writeBytes(file("in.txt"), content);
    fs::create_directory(file("sub"));
    std::vector<fs::path> aliases = {file("in.txt"), folder / "sub" / ".." / "in.txt"};
    fs::create_hard_link(file("in.txt"), file("hard link.txt"));
    aliases.push_back(file("hard link.txt"));
#ifndef _WIN32 // Wine makes no symbolic links
    fs::create_symlink(file("in.txt"), file("symbolic link.txt"));
    aliases.push_back(file("symbolic link.txt"));
#endif
    TextInputStream in = TextInputStream::Open(file("in.txt"));
    EXPECT_FALSE(in.EndOfFile());
    ASSERT_TRUE(in.Identity());
    EXPECT_EQ(in.Identity()->head, content); // the first block, which the batch reads first
    const FileIdentity keep[] = {*in.Identity()};
    for (const auto& alias : aliases) {
        SCOPED_TRACE(alias.string());
        const std::optional<FileIdentity> identity = IdentityOf(alias);
        ASSERT_TRUE(identity);
        EXPECT_TRUE(SameFile(*identity, keep[0]));
        EXPECT_FALSE(TextOutputStream::CreateUnlessOneOf(alias, keep));
        EXPECT_EQ(readBytes(file("in.txt")), content);
    }
    // Another file, there or not yet, is created as usual.
    writeBytes(file("other.txt"), "old\n");
    for (const char* other : {"other.txt", "new.txt"}) {
        SCOPED_TRACE(other);
        const std::optional<FileIdentity> identity = IdentityOf(file(other));
        EXPECT_FALSE(identity && SameFile(*identity, keep[0]));
        std::optional<TextOutputStream> out =
            TextOutputStream::CreateUnlessOneOf(file(other), keep);
        ASSERT_TRUE(out);
        out->Close();
        EXPECT_EQ(readBytes(file(other)), "");
    }
    EXPECT_FALSE(IdentityOf(file("missing.txt")));
}

// Regression: through sshfs, which numbers the files itself and drops the fractions of
// their times, the input seemed another file and was emptied, whichever side went through
// the mount. Another file of the same size and time there is created as usual.
TEST_F(TextStreamTest, CreateKeepsTheInputThroughAMountThatRenumbersIt) {
    const fs::path real = file("real");
    fs::create_directory(real);
    std::string content;
    for (int i = 0; i < 5000; ++i) {
        content += "P" + std::to_string(i) + ",43.0412,89.2520\n"; // more than one block
    }
    writeBytes(real / "in.txt", content);
    writeBytes(real / "other.txt", "Q" + content.substr(1));
    fs::last_write_time(real / "other.txt", fs::last_write_time(real / "in.txt"));
    const test::SshfsMirror mirror(real, file("mirror"));
    if (!mirror.mounted()) {
        GTEST_SKIP() << mirror.whyNot();
    }
    struct Case {
        const char* name;
        fs::path input;
        fs::path output;
        bool kept;
    };
    const Case cases[] = {
        {"output through the mount", real / "in.txt", file("mirror") / "in.txt", true},
        {"input through the mount", file("mirror") / "in.txt", real / "in.txt", true},
        {"another file through the mount", real / "in.txt", file("mirror") / "other.txt", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextInputStream in = TextInputStream::Open(c.input);
        EXPECT_FALSE(in.EndOfFile());
        ASSERT_TRUE(in.Identity());
        const FileIdentity keep[] = {*in.Identity()};
        std::optional<TextOutputStream> out = TextOutputStream::CreateUnlessOneOf(c.output, keep);
        EXPECT_EQ(!out, c.kept);
        if (out) {
            out->Close();
        }
        in.Close();
        EXPECT_TRUE(readBytes(real / "in.txt") == content) << "the input was changed";
    }
    EXPECT_EQ(readBytes(real / "other.txt"), "");
}

// A mount that keeps what it saw (sshfs, for seconds) shows a file that is being written with
// the size and time of an earlier moment, also while the file holds still during the looks.
// A file on another device with another number stands for such a view here: the input's
// first lines, an hour older, are the input; other first bytes are another file.
TEST_F(TextStreamTest, CreateKeepsTheInputShownAMomentBehind) {
    const fs::path elsewhere = "/dev/shm";
    const std::optional<FileIdentity> here = IdentityOf(folder);
    const std::optional<FileIdentity> there = IdentityOf(elsewhere);
    if (!here || !there || here->volume == there->volume) {
        GTEST_SKIP() << "no folder on another device (/dev/shm) beside " << folder;
    }
    const std::string content = "P1,43.0412,89.2520\nP2,43.0412,89.2520\n";
    writeBytes(file("in.txt"), content);
    TextInputStream in = TextInputStream::Open(file("in.txt"));
    in.EndOfFile();
    const FileIdentity keep[] = {*in.Identity()};
    struct Case {
        const char* name;
        std::string bytes;
        bool kept;
    };
    const Case cases[] = {
        {"the input's first line", content.substr(0, content.find('\n') + 1), true},
        {"other first bytes", "Q1,43.0412,89.2520\n", false},
    };
    const fs::path view = elsewhere / folder.filename(); // the scratch folder's unique name
    std::error_code error;
    if (!fs::create_directory(view, error)) {
        GTEST_SKIP() << "cannot make a folder in " << elsewhere << ": " << error.message();
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(view / "in.txt", c.bytes);
        fs::last_write_time(view / "in.txt",
                            fs::last_write_time(file("in.txt")) - std::chrono::hours(1));
        EXPECT_EQ(!TextOutputStream::CreateUnlessOneOf(view / "in.txt", keep), c.kept);
        EXPECT_EQ(readBytes(view / "in.txt"), c.kept ? c.bytes : "");
    }
    fs::remove_all(view);
    EXPECT_EQ(readBytes(file("in.txt")), content);
}

// Regression: an input that another program added to all the time was compared by the size
// and time it had at its open, and emptied through a second mount. It is looked at again
// around the look at the output.
TEST_F(TextStreamTest, CreateKeepsAnInputThatGrowsMeanwhile) {
    const fs::path real = file("real");
    fs::create_directory(real);
    const std::string content = "P1,43.0412,89.2520\n";
    writeBytes(real / "in.txt", content);
    const test::SshfsMirror mirror(real, file("mirror"));
    if (!mirror.mounted()) {
        GTEST_SKIP() << mirror.whyNot();
    }
    std::atomic<bool> adding = true;
    std::thread adder([&] {
        std::ofstream more(real / "in.txt", std::ios::binary | std::ios::app);
        while (adding) {
            more << "A,43.0412,89.2520\n" << std::flush;
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    });
    // Either way through the mount, the input's view a moment behind the output's or ahead.
    const fs::path ends[][2] = {{real / "in.txt", file("mirror") / "in.txt"},
                                {file("mirror") / "in.txt", real / "in.txt"}};
    int emptied = 0;
    for (int attempt = 0; attempt < 20; ++attempt) {
        const auto& [input, output] = ends[attempt % 2];
        TextInputStream in = TextInputStream::Open(input);
        in.EndOfFile();
        std::this_thread::sleep_for(std::chrono::milliseconds(5)); // it grows meanwhile
        const FileIdentity keep[] = {*in.Identity()};
        if (TextOutputStream::CreateUnlessOneOf(output, keep)) {
            ++emptied;
        }
    }
    adding = false;
    adder.join();
    EXPECT_EQ(emptied, 0);
    EXPECT_EQ(readBytes(real / "in.txt").substr(0, content.size()), content);
}

// The output is opened for reading too, so that its first bytes can be compared with the
// input's; reading them leaves the writes where they were. One that may only be written is
// opened for writing alone and used as usual. Root may read any file, so that open is made
// as nobody.
TEST_F(TextStreamTest, AnOutputIsReadWhereItMayBeAndWrittenWhereItMayNot) {
    writeBytes(file("out.txt"), "P1,43.0412,89.2520\n");
    std::optional<OpenFile> output = OpenFile::ForWritingUnlessOneOf(file("out.txt"), {});
    ASSERT_TRUE(output);
    EXPECT_EQ(output->FirstBytes(5), "P1,43");
    EXPECT_EQ(output->FirstBytes(100), "P1,43.0412,89.2520\n");
    EXPECT_EQ(output->Write("Q", 1), 1);
    output->Close();
    EXPECT_EQ(readBytes(file("out.txt")), "Q1,43.0412,89.2520\n");

    using fs::perms;
    fs::permissions(file("out.txt"), perms::owner_write | perms::group_write | perms::others_write);
    std::string error;
    try {
        const test::WithoutRootPowers nobody;
        TextOutputStream out = TextOutputStream::Create(file("out.txt"));
        out.WriteLine("written");
        out.Close();
    } catch (const IOException& e) {
        error = DescribeFileError(e, "out.txt");
    }
    fs::permissions(file("out.txt"), perms::owner_read, fs::perm_options::add);
    EXPECT_EQ(error, "");
    EXPECT_EQ(readBytes(file("out.txt")), "written" + std::string(EndOfLine));
}

// An input that the user may not write is still refused as the input, not reported as a
// file that cannot be created. Root may write any file, so the look is made as nobody.
TEST_F(TextStreamTest, CreateKeepsAKeptFileThatCannotBeOpenedForWriting) {
    const std::string content = "P,45,90\n";
    writeBytes(file("in.txt"), content);
    test::makeReadOnly(file("in.txt"));
    const TextInputStream in = TextInputStream::Open(file("in.txt"));
    ASSERT_TRUE(in.Identity());
    const FileIdentity keep[] = {*in.Identity()};
    bool refused = false;
    try {
        const test::WithoutRootPowers nobody;
        refused = !TextOutputStream::CreateUnlessOneOf(file("in.txt"), keep);
    } catch (const IOException& e) {
        ADD_FAILURE() << DescribeFileError(e, "in.txt");
    }
    EXPECT_TRUE(refused);
    EXPECT_EQ(readBytes(file("in.txt")), content);
}

// An identity as a file system gives it, with the first bytes read from it.
FileIdentity identity(std::uint64_t volume, std::uint64_t index, std::uint64_t size,
                      std::int64_t modified, std::string head = {}) {
    FileIdentity made;
    made.volume = volume;
    made.index = index;
    made.size = size;
    made.modified = modified;
    made.head = std::move(head);
    return made;
}

// One file is one file by its number on its device or volume; through a second mount of its
// folder, which shows it under another device, by its number, size and time; and through a
// mount that numbers its files itself and keeps whole seconds only (sshfs), by its time to
// the second and its first bytes, as far as both views of it hold them.
TEST(FileIdentity, SameFileByNumberOrBySizeTimeAndFirstBytes) {
    const std::int64_t second = FileIdentity::kTicksPerSecond;
    const std::int64_t time = 1'700'000'000 * second + second / 3; // a fraction past
    const FileIdentity input = identity(7, 1234, 19, time, "P1,43.0412,89.2520\n");
    struct Case {
        const char* name;
        FileIdentity other;
        bool same;
    };
    // clang-format off
    const Case cases[] = {
        {"the file itself",                  input,                                      true},
        {"grown since the first look",       identity(7, 1234, 40, time + 5),            true},
        {"another file on the device",       identity(7, 1235, 19, time, input.head),    false},
        {"a second mount of the file",       identity(9, 1234, 19, time),                true},
        {"that number on another device",    identity(9, 1234, 20, time),                false},
        {"changed a tick apart",             identity(9, 1234, 19, time + 1),            false},
        {"renumbered, whole second kept",    identity(9, 2, 19, time - second / 3, input.head), true},
        {"renumbered, first bytes unread",   identity(9, 2, 19, time - second / 3),      false},
        {"renumbered, other first bytes",    identity(9, 2, 19, time, "P2,43.0412,89.2520\n"), false},
        {"renumbered, the next second",      identity(9, 2, 19, time + second, input.head), false},
        {"renumbered, a line behind",        identity(9, 2, 40, time, input.head + "P2"), true},
        {"renumbered, its start only",       identity(9, 2, 5, time, "P1,43"),           true},
        {"renumbered, other bytes after",    identity(9, 2, 40, time, "P1,43.0412,89.2521\n"), false},
        {"renumbered, empty",                identity(9, 2, 0, time),                    false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SameFile(input, c.other), c.same);
        EXPECT_EQ(SameFile(c.other, input), c.same);
    }
    EXPECT_TRUE(OnlyFirstBytesTell(input, identity(9, 2, 19, time - second / 3)));
}

// Regression: an input that another program added to while the batch read it (or that the
// batch wrote into by a path not recognised as the input) was read on past its size at the
// open, for ever in the second case. A file that reports size 0, as those of /proc do, is
// read to its end.
TEST_F(TextStreamTest, ReadsNoByteAddedAfterTheOpen) {
    writeBytes(file("in.txt"), "P1\nP2\n" + std::string(2 * kChunk, 'x') + "\nP3");
    TextInputStream in = TextInputStream::Open(file("in.txt"));
    std::string line;
    ASSERT_TRUE(in.ReadLine(line));
    {
        std::ofstream more(file("in.txt"), std::ios::binary | std::ios::app);
        more << "4\nQ1\n" << std::string(3 * kChunk, 'q') << "\nQ2\n";
    }
    EXPECT_EQ(remainingLines(in), (Lines{"P2", std::string(2 * kChunk, 'x'), "P3"}));

    // An empty file ends at its first read, whatever is added later.
    writeBytes(file("empty.txt"), "");
    TextInputStream empty = TextInputStream::Open(file("empty.txt"));
    EXPECT_TRUE(empty.EndOfFile());
    writeBytes(file("empty.txt"), "Q1\n");
    EXPECT_FALSE(empty.ReadLine(line));

    if (fs::exists("/proc/self/status")) {
        EXPECT_FALSE(readLines("/proc/self/status").empty());
    }
}

// The error keeps the system's number and message, and names what was done to which file.
void expectError(const IOException& e, int errorNumber, FileAction action, const fs::path& path) {
    EXPECT_EQ(e.ErrorNumber, errorNumber);
    EXPECT_EQ(e.Message, std::strerror(errorNumber));
    EXPECT_STREQ(e.what(), e.Message.c_str());
    EXPECT_EQ(e.Action, action);
    EXPECT_EQ(e.File, path);
}

// Opens path for reading, or creates it when create; the IOException raised, if any.
std::optional<IOException> openError(const fs::path& path, bool create) {
    try {
        if (create) {
            TextOutputStream::Create(path);
        } else {
            TextInputStream::Open(path);
        }
    } catch (const IOException& e) {
        return e;
    }
    return std::nullopt;
}

TEST_F(TextStreamTest, FailedOpenOrCreateRaisesTheSystemError) {
    struct Failure {
        const char* name;
        fs::path path;
        bool create;
        int errorNumber;
    };
    const Failure failures[] = {
        {"open_missing", file("missing.txt"), false, ENOENT},
        {"create_in_missing_folder", file("nowhere") / "out.txt", true, ENOENT},
        // A folder opens on some systems but is no text file.
        {"open_folder", folder, false, EISDIR},
        {"create_folder", folder, true, EISDIR},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.name);
        const std::optional<IOException> error = openError(f.path, f.create);
        ASSERT_TRUE(error) << "no IOException";
        expectError(*error, f.errorNumber, f.create ? FileAction::Create : FileAction::Open,
                    f.path);
    }
}

#ifndef _WIN32
// A socket file bound at path for the test's lifetime. A socket's name holds at most 107
// bytes, which a long TMPDIR goes past: the folder is then reached through its descriptor.
class BoundSocket {
public:
    explicit BoundSocket(const fs::path& path) : m_fd(::socket(AF_UNIX, SOCK_STREAM, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::string name = path.string();
        if (name.size() >= sizeof address.sun_path) {
            m_folder = ::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            name = "/proc/self/fd/" + std::to_string(m_folder) + "/" + path.filename().string();
        }
        if (m_fd < 0 || name.size() >= sizeof address.sun_path) {
            return;
        }
        std::memcpy(address.sun_path, name.c_str(), name.size() + 1);
        m_bound = ::bind(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    ~BoundSocket() {
        for (const int fd : {m_fd, m_folder}) {
            if (fd >= 0) {
                ::close(fd);
            }
        }
    }
    BoundSocket(const BoundSocket&) = delete;
    BoundSocket& operator=(const BoundSocket&) = delete;
    bool bound() const { return m_bound; }

private:
    int m_fd;
    int m_folder = -1;
    bool m_bound = false;
};
#endif

// Regression: a named pipe held the open (and the window) until another program joined
// it, and a device read as input could go on for ever. Each is refused at once.
TEST_F(TextStreamTest, FilesThatAreNotRegularAreRefusedWithoutWaiting) {
    struct Refusal {
        const char* name;
        fs::path path;
        bool create;
    };
    std::vector<Refusal> refusals;
#ifdef _WIN32
    refusals.push_back({"open_null_device", "NUL", false});
#else
    ASSERT_EQ(::mkfifo(file("pipe").c_str(), 0600), 0) << std::strerror(errno);
    ASSERT_EQ(::mkfifo(file("read pipe").c_str(), 0600), 0) << std::strerror(errno);
    // A program reading the pipe: the create then opens without waiting, and must refuse.
    const int reader = ::open(file("read pipe").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0) << std::strerror(errno);
    const BoundSocket socket(file("sock"));
    ASSERT_TRUE(socket.bound()) << std::strerror(errno);
    refusals = {
        {"open_pipe", file("pipe"), false},
        {"create_pipe", file("pipe"), true},
        {"create_pipe_being_read", file("read pipe"), true},
        {"open_socket", file("sock"), false},
        {"create_socket", file("sock"), true},
        {"open_null_device", "/dev/null", false},
        {"open_endless_device", "/dev/zero", false},
    };
#endif
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.name);
        const std::optional<IOException> error = openError(r.path, r.create);
        ASSERT_TRUE(error) << "no IOException";
        EXPECT_EQ(error->ErrorNumber, ENXIO);
        EXPECT_EQ(error->Message, "Not a regular file");
        EXPECT_EQ(error->Action, r.create ? FileAction::Create : FileAction::Open);
        EXPECT_EQ(error->File, r.path);
    }
#ifndef _WIN32
    ::close(reader);
    EXPECT_TRUE(fs::is_fifo(file("pipe"))); // refused, not replaced
    EXPECT_TRUE(fs::is_socket(file("sock")));
#endif

    // A character device still takes output.
#ifdef _WIN32
    TextOutputStream out = TextOutputStream::Create("NUL");
#else
    TextOutputStream out = TextOutputStream::Create("/dev/null");
#endif
    out.WriteLine("gone");
    out.Close();
}

// Regression: the first block was read only after the output was created, and a read error
// must never pass for the end of the file.
TEST_F(TextStreamTest, ReadErrorIsRaisedAndNamesTheFile) {
    const fs::path& unreadable = test::kUnreadableFile;
    if (!fs::exists(unreadable)) {
        GTEST_SKIP() << "no " << unreadable;
    }
    TextInputStream in = TextInputStream::Open(unreadable);
    try {
        in.EndOfFile();
        ADD_FAILURE() << "no IOException";
    } catch (const IOException& e) {
        expectError(e, test::kUnreadableFileError, FileAction::Read, unreadable);
    }
}

TEST(DescribeFileError, SaysWhatWasDoneToWhichFile) {
    struct Case {
        IOException error;
        std::optional<std::string_view> fileName;
        const char* text;
    };
    // clang-format off
    const Case cases[] = {
        {IOException(13, "Permission denied", FileAction::Read, "/data/survey.csv"), "survey.csv",
         "Cannot read \"survey.csv\": Permission denied (13)."},
        {IOException(2, "No such file or directory", FileAction::Open), "in.csv",
         "Cannot open \"in.csv\": No such file or directory (2)."},
        {IOException(6, "Not a regular file", FileAction::Create), "pipe",
         "Cannot create \"pipe\": Not a regular file (6)."},
        {IOException(28, "No space left on device", FileAction::Write), "out.csv",
         "Cannot write \"out.csv\": No space left on device (28)."},
        {IOException(5, "", FileAction::Write), "out.csv", "Cannot write \"out.csv\" (error 5)."},
        {IOException(5, "Input/output error"), "", "Cannot open \"\": Input/output error (5)."},
        {IOException(5, "Input/output error"), std::nullopt,
         "Cannot open a file: Input/output error (5)."},
        // Control characters in a name are shown, never sent to the terminal.
        {IOException(2, "No such file or directory"), "a\x1B[2J\a\r\x7F.csv",
         "Cannot open \"a\\e[2J\\a\\r\\x7F.csv\": No such file or directory (2)."},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DescribeFileError(c.error, c.fileName), c.text);
    }
}

TEST_F(TextStreamTest, WriteErrorIsRaisedNotLost) {
    // The full device accepts the open and refuses every write.
#ifdef _WIN32
    // Windows has none; Wine passes the Linux one through, which its file look-up does not
    // show, and the C run time reports the failed writes with its own numbers.
    try {
        TextOutputStream::Create("/dev/full");
    } catch (const IOException&) {
        GTEST_SKIP() << "no /dev/full";
    }
#else
    if (!fs::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full";
    }
#endif
    TextOutputStream small = TextOutputStream::Create("/dev/full");
    small.WriteLine("buffered until Close");
    try {
        small.Close();
        ADD_FAILURE() << "no IOException at Close";
    } catch (const IOException& e) {
        expectError(e, ENOSPC, FileAction::Write, "/dev/full");
    }
    small.Close(); // closed despite the error

    // A line that does not fit the buffer is written at once, and fails at once.
    TextOutputStream large = TextOutputStream::Create("/dev/full");
    try {
        large.WriteLine(std::string(2 * kChunk, 'z'));
        ADD_FAILURE() << "no IOException at WriteLine";
    } catch (const IOException& e) {
        expectError(e, ENOSPC, FileAction::Write, "/dev/full");
    }

    // Regression: once a stop was asked for, the full disk was reported as the stop.
    const StopScope scope;
    TextOutputStream stopped = TextOutputStream::Create("/dev/full");
    std::raise(SIGTERM);
    try {
        stopped.WriteLine(std::string(2 * kChunk, 'z'));
        ADD_FAILURE() << "no IOException with a stop asked";
    } catch (const IOException& e) {
        expectError(e, ENOSPC, FileAction::Write, "/dev/full");
    }
}

// Regression: the input looked for a stop only between lines, so a line of gigabytes without
// an ending was read to its end (seconds, or until memory ran out) after the stop.
TEST_F(TextStreamTest, AStopIsSeenBeforeEveryRead) {
    writeBytes(file("in.txt"), "first\n" + std::string(3 * kChunk, 'x'));
    TextInputStream in = TextInputStream::Open(file("in.txt"));
    std::string line;
    ASSERT_TRUE(in.ReadLine(line));
    const StopScope scope;
    std::raise(SIGINT);
    try {
        in.ReadLine(line);
        ADD_FAILURE() << "the long line was read: " << line.size() << " bytes";
    } catch (const IOException& e) {
        expectError(e, EINTR, FileAction::Read, file("in.txt"));
    }
    EXPECT_TRUE(in.EndOfFile());
}

// Regression: a stop asked for while the output was being opened (a slow network or FUSE
// open takes seconds) still emptied it.
TEST_F(TextStreamTest, AStopBeforeTheOutputIsEmptiedLeavesItAsItWas) {
    writeBytes(file("out.txt"), "earlier results\n");
    const StopScope scope;
    std::raise(SIGTERM);
    try {
        TextOutputStream::Create(file("out.txt"));
        ADD_FAILURE() << "created despite the stop";
    } catch (const IOException& e) {
        expectError(e, EINTR, FileAction::Create, file("out.txt"));
    }
    EXPECT_EQ(readBytes(file("out.txt")), "earlier results\n");
}

#ifndef _WIN32
// A write to a terminal that nobody reads waits; the stop ends it with EINTR, not with an
// error of the terminal, and the next signal is not needed.
TEST_F(TextStreamTest, AStopEndsAWriteThatWaits) {
    const int terminal = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (terminal < 0 || ::grantpt(terminal) != 0 || ::unlockpt(terminal) != 0) {
        GTEST_SKIP() << "no terminal can be made here: " << std::strerror(errno);
    }
    const fs::path name = ::ptsname(terminal);
    std::optional<IOException> error;
    {
        const StopScope scope;
        TextOutputStream out = TextOutputStream::Create(name);
        // The stop comes while the write waits: the terminal's buffer is full long before
        // the line's end.
        // Sent once the first bytes reached the terminal, and a while after.
        const pthread_t writer = ::pthread_self();
        std::thread stopper([writer, terminal] {
            pollfd written{terminal, POLLIN, 0};
            ::poll(&written, 1, 10'000);
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            ::pthread_kill(writer, SIGTERM);
        });
        try {
            out.WriteLine(std::string(64 * kChunk, 'x'));
        } catch (const IOException& e) {
            error = e;
        }
        stopper.join();
    }
    ::close(terminal);
    ASSERT_TRUE(error) << "the write ended without an error";
    expectError(*error, EINTR, FileAction::Write, name);
}

// Lets this process write files of at most a given size, as a disk that fills up does: a
// write that crosses the limit writes what fits, and the next one fails with EFBIG.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &m_saved);
        m_handler = std::signal(SIGXFSZ, SIG_IGN); // fail the write instead of ending
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        m_set = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_handler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool set() const { return m_set; }

private:
    rlimit m_saved{};
    void (*m_handler)(int) = SIG_DFL;
    bool m_set = false;
};

// Regression: a write that failed part way left the start of a line at the end of the
// file, whose cut number reads as another value ("2043059.6795" as "20430"). Regression: once
// a stop was asked for, the error was reported as the stop (EINTR) and the full disk never
// named; with a stop asked or not, the error is the file's.
TEST_F(TextStreamTest, FailedWriteLeavesOnlyWholeLines) {
    struct Case {
        const char* name;
        std::size_t lines;
        std::size_t lineLength; // without its ending
        rlim_t limit;           // bytes the file may hold
    };
    // clang-format off
    const Case cases[] = {
        {"cut_at_close",       10,   29,          100},
        {"cut_at_a_refill",    3000, 29,          kChunk + 45},
        {"cut_in_a_long_line", 3,    2 * kChunk,  3 * kChunk},
        {"nothing_fits",       2,    29,          10},
    };
    // clang-format on
    for (const bool stopAsked : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.name << (stopAsked ? " stop asked" : ""));
            std::string all;
            std::vector<std::string> texts;
            for (std::size_t i = 0; i < c.lines; ++i) {
                std::string text = std::to_string(i) + ",";
                text.resize(c.lineLength, static_cast<char>('a' + i % 26));
                all += text + std::string(EndOfLine);
                texts.push_back(std::move(text));
            }
            std::optional<IOException> error;
            {
                const FileSizeLimit limit(c.limit);
                ASSERT_TRUE(limit.set());
                const StopScope scope;
                try {
                    TextOutputStream out = TextOutputStream::Create(file("out.txt"));
                    if (stopAsked) {
                        std::raise(SIGTERM);
                    }
                    for (const auto& text : texts) {
                        out.WriteLine(text);
                    }
                    out.Close();
                } catch (const IOException& e) {
                    error = e;
                }
            }
            ASSERT_TRUE(error.has_value());
            expectError(*error, EFBIG, FileAction::Write, file("out.txt"));
            // Every whole line that reached the file stays; the part of the next one goes.
            const std::size_t lastEnding = all.rfind('\n', c.limit - 1);
            const std::size_t kept = lastEnding == std::string::npos ? 0 : lastEnding + 1;
            const std::string written = readBytes(file("out.txt"));
            EXPECT_EQ(written.size(), kept);
            EXPECT_TRUE(written == all.substr(0, kept));
        }
    }
}
#endif

} // namespace
} // namespace plinmark
