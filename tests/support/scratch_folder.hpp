// A folder of the running test's own under the system's temporary folder, with the whole
// files that tests write into it and read back.
#pragma once

#include <cerrno>
#include <filesystem>
#include <string>
#include <string_view>

namespace plinmark::test {

// A file that opens as a regular file and whose first read fails: the process's own
// memory, where the system has it (Linux, and Wine, which passes it through). The read
// fails with EIO, seen through Wine's C run time as EINVAL.
inline const std::filesystem::path kUnreadableFile = "/proc/self/mem";
#ifdef _WIN32
inline constexpr int kUnreadableFileError = EINVAL;
#else
inline constexpr int kUnreadableFileError = EIO;
#endif

// Writes content byte for byte into file, replacing what it held.
void writeFile(const std::filesystem::path& file, std::string_view content);
// The bytes of file; empty when it cannot be read.
std::string readFile(const std::filesystem::path& file);

// While it lives, a process run as root reaches files as the user nobody does (its
// effective user), so that a file without write permission cannot be opened for writing,
// as for any other user. Nothing changes for another user, or on Windows.
class WithoutRootPowers {
public:
    WithoutRootPowers();
    ~WithoutRootPowers();
    WithoutRootPowers(const WithoutRootPowers&) = delete;
    WithoutRootPowers& operator=(const WithoutRootPowers&) = delete;

private:
    bool m_wasRoot = false;
};

// Removes every write permission of file.
void makeReadOnly(const std::filesystem::path& file);

// Created empty, removed with everything in it when the object goes. Its name holds the
// running test's suite and name and a random part, which keeps runs of several builds at
// once out of each other's files.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // Writes content into the file name of the folder and gives the file's path.
    std::filesystem::path writeFile(const std::filesystem::path& name,
                                    std::string_view content) const;
    static std::string readFile(const std::filesystem::path& file) { return test::readFile(file); }

    const std::filesystem::path folder;
};

} // namespace plinmark::test
