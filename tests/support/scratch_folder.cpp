/*
 * Gives each test a folder of its own under the system's temporary folder, whole-file write and
 * read helpers, and a guard that gives up root's effective user while it lives. ScratchFolder
 * takes its path from newFolderName, creates the folder in its constructor and removes the whole
 * tree in its destructor. Its writeFile joins a name onto the folder and passes the work to the
 * free writeFile.
 */
#include "tests/support/scratch_folder.hpp"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <system_error>

#include <gtest/gtest.h>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace plinmark::test {

namespace {

std::filesystem::path newFolderName() {
    std::string name = "plinmark";
    // Outside a running test current_test_info gives null, so the name keeps only the prefix and
    // the random part.
    if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info()) {
        name += std::string("-") + info->test_suite_name() + "-" + info->name();
    }
    std::random_device random;
    name += "-" + std::to_string(random());
    // Parameterised tests carry a slash in their names.
    std::replace(name.begin(), name.end(), '/', '_');
    return std::filesystem::temp_directory_path() / name;
}

} // namespace

WithoutRootPowers::WithoutRootPowers() {
#ifndef _WIN32
    constexpr uid_t kNobody = 65534;
    m_wasRoot = ::geteuid() == 0;
    // m_wasRoot is cleared when seteuid fails, so that the destructor does not try to switch back
    // to user 0.
    if (m_wasRoot && ::seteuid(kNobody) != 0) {
        ADD_FAILURE() << "cannot act as nobody";
        m_wasRoot = false;
    }
#endif
}

WithoutRootPowers::~WithoutRootPowers() {
#ifndef _WIN32
    if (m_wasRoot && ::seteuid(0) != 0) {
        ADD_FAILURE() << "cannot act as root again";
    }
#endif
}

void makeReadOnly(const std::filesystem::path& file) {
    using std::filesystem::perms;
    std::filesystem::permissions(file,
                                 perms::owner_write | perms::group_write | perms::others_write,
                                 std::filesystem::perm_options::remove);
}

void writeFile(const std::filesystem::path& file, std::string_view content) {
    // Binary mode writes the bytes unchanged on Windows too. A file that cannot be opened leaves
    // the stream failed, and the write then does nothing.
    std::ofstream out(file, std::ios::binary);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
}

std::string readFile(const std::filesystem::path& file) {
    // A file that cannot be opened gives an empty string, since the iterator over a failed stream
    // starts at its end.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

ScratchFolder::ScratchFolder() : folder(newFolderName()) {
    std::filesystem::create_directories(folder);
}

ScratchFolder::~ScratchFolder() {
    // remove_all reports failures through the error_code instead of throwing, and that error is
    // dropped.
    std::error_code ignored; // a destructor throws nothing
    std::filesystem::remove_all(folder, ignored);
}

std::filesystem::path ScratchFolder::writeFile(const std::filesystem::path& name,
                                               std::string_view content) const {
    const std::filesystem::path file = folder / name;
    test::writeFile(file, content);
    return file;
}

} // namespace plinmark::test
