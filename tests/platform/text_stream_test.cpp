#include "platform/text_stream.hpp"

#include "platform/text.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace plinmark {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// The streams read and write 64 KiB at a time; the boundary tests straddle that size.
constexpr std::size_t kChunk = 64 * 1024;

class TextStreamTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        m_dir = fs::temp_directory_path() /
                ("plinmark_platform_" + std::to_string(random()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_dir);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(m_dir, ignored);
    }

    fs::path file(const char* name) const { return m_dir / name; }

    static void writeBytes(const fs::path& path, const std::string& bytes) {
        std::ofstream out(path, std::ios::binary);
        out << bytes;
    }
    static std::string readBytes(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Every line, read the way the batch reads: EndOfFile, then ReadLine.
    static Lines readLines(const fs::path& path) {
        TextInputStream in = TextInputStream::Open(path);
        Lines lines;
        while (!in.EndOfFile()) {
            lines.push_back(in.ReadLine());
        }
        in.Close();
        return lines;
    }

    fs::path m_dir;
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

TEST_F(TextStreamTest, MovedInputStreamGoesOn) {
    writeBytes(file("in.txt"), "a\r");
    writeBytes(file("in.txt"), "a\r\nb\nc");
    TextInputStream in = TextInputStream::Open(file("in.txt"));
    EXPECT_EQ(in.ReadLine(), "a");
    TextInputStream moved = std::move(in);
    EXPECT_EQ(moved.ReadLine(), "b");
    EXPECT_EQ(moved.ReadLine(), "c");
    EXPECT_TRUE(moved.EndOfFile());
}

void expectError(const IOException& e, int errorNumber) {
    EXPECT_EQ(e.ErrorNumber, errorNumber);
    EXPECT_EQ(e.Message, std::strerror(errorNumber));
    EXPECT_STREQ(e.what(), e.Message.c_str());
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
        {"open_folder", m_dir, false, EISDIR},
        {"create_folder", m_dir, true, EISDIR},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.name);
        try {
            if (f.create) {
                TextOutputStream::Create(f.path);
            } else {
                TextInputStream::Open(f.path);
            }
            ADD_FAILURE() << "no IOException";
        } catch (const IOException& e) {
            expectError(e, f.errorNumber);
        }
    }
}

TEST_F(TextStreamTest, WriteErrorIsRaisedNotLost) {
    // The full device accepts the open and refuses every write.
    if (!fs::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full";
    }
    TextOutputStream small = TextOutputStream::Create("/dev/full");
    small.WriteLine("buffered until Close");
    try {
        small.Close();
        ADD_FAILURE() << "no IOException at Close";
    } catch (const IOException& e) {
        expectError(e, ENOSPC);
    }
    small.Close(); // closed despite the error

    // A line that does not fit the buffer is written at once, and fails at once.
    TextOutputStream large = TextOutputStream::Create("/dev/full");
    try {
        large.WriteLine(std::string(2 * kChunk, 'z'));
        ADD_FAILURE() << "no IOException at WriteLine";
    } catch (const IOException& e) {
        expectError(e, ENOSPC);
    }
}

} // namespace
} // namespace plinmark
