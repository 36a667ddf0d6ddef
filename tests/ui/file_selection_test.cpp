// Choosing the batch input and output files from the main window: the dialogs, the trial
// open and create, the name fields, the enabling rules and the two failure messages.
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "platform/number_format.hpp"
#include "platform/text_stream.hpp"
#include "tests/support/sshfs_mirror.hpp"
#include "tests/ui/main_window_fixture.hpp"

#ifndef _WIN32
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace plinmark {
namespace {

class FileSelection : public MainWindowTest {
protected:
    void ChooseInput(const std::optional<std::filesystem::path>& answer) {
        services.openAnswers.push_back(answer);
        window->btnInFile().click();
    }
    void ChooseOutput(const std::optional<std::filesystem::path>& answer) {
        services.saveAnswers.push_back(answer);
        window->btnOutFile().click();
    }

    // The enabled states of Output, Convert and Reset.
    std::string Buttons() const {
        std::string states;
        states += window->btnOutFile().Enabled() ? 'O' : '-';
        states += window->btnConvert().Enabled() ? 'C' : '-';
        states += window->btnReset().Enabled() ? 'R' : '-';
        return states;
    }
};

TEST_F(FileSelection, CancellingTheInputDialogFirstChangesNothing) {
    ChooseInput(std::nullopt);
    EXPECT_EQ(services.openDialogs, 1);
    EXPECT_EQ(services.lastFilter, ""); // every file can be chosen
    EXPECT_FALSE(window->InFile);
    EXPECT_EQ(window->txtInFile().Text(), "");
    EXPECT_EQ(Buttons(), "---");
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(FileSelection, CancellingTheOutputDialogFirstChangesNothing) {
    ChooseInput(writeFile("in.txt", "P,45,90\n"));
    ChooseOutput(std::nullopt);
    EXPECT_EQ(services.saveDialogs, 1);
    EXPECT_EQ(services.lastFilter, "");
    EXPECT_EQ(services.lastDefaultName, "");
    EXPECT_FALSE(window->OutFile);
    EXPECT_EQ(window->txtOutFile().Text(), "");
    EXPECT_EQ(Buttons(), "O--");
}

TEST_F(FileSelection, CancellingAfterAChoiceForgetsTheFileButKeepsNameAndButtons) {
    const auto in = writeFile("points in.txt", "P,45,90\n");
    ChooseInput(in);
    EXPECT_EQ(window->InFile, in);
    EXPECT_EQ(window->txtInFile().Text(), "points in.txt"); // the name without its folder
    EXPECT_EQ(Buttons(), "O--");

    const auto out = folder / "points out.txt";
    ChooseOutput(out);
    EXPECT_EQ(window->OutFile, out);
    EXPECT_EQ(window->txtOutFile().Text(), "points out.txt");
    EXPECT_EQ(Buttons(), "OCR");

    ChooseInput(std::nullopt);
    ChooseOutput(std::nullopt);
    EXPECT_FALSE(window->InFile);
    EXPECT_FALSE(window->OutFile);
    EXPECT_EQ(window->txtInFile().Text(), "points in.txt");
    EXPECT_EQ(window->txtOutFile().Text(), "points out.txt");
    EXPECT_EQ(Buttons(), "OCR");
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(FileSelection, ConvertAndResetNeedBothNamesAndResetClearsOnlyTheNames) {
    const auto in = writeFile("in.txt", "");
    const auto out = folder / "out.txt";
    ChooseInput(in);
    ChooseOutput(out);
    ASSERT_EQ(Buttons(), "OCR");

    window->btnReset().click();
    EXPECT_EQ(window->txtInFile().Text(), "");
    EXPECT_EQ(window->txtOutFile().Text(), "");
    EXPECT_EQ(window->InFile, in); // the files stay chosen
    EXPECT_EQ(window->OutFile, out);
    EXPECT_EQ(Buttons(), "O--"); // Output stays enabled

    // An output choice with the input name field empty enables nothing more...
    ChooseOutput(out);
    EXPECT_EQ(window->txtOutFile().Text(), "out.txt");
    EXPECT_EQ(Buttons(), "O--");
    // ...while text typed into the input name field counts, though it chooses no file.
    window->txtInFile().Text("typed.txt");
    ChooseOutput(out);
    EXPECT_EQ(Buttons(), "OCR");
    EXPECT_EQ(window->InFile, in);
}

TEST_F(FileSelection, AnInputFileThatCannotBeOpenedIsReportedAndTheProgramGoesOn) {
    ChooseInput(writeFile("good.txt", "P,45,90\n"));
    ChooseInput(folder / "missing.txt");
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0], "Cannot open " + Str(ENOENT) + "  " + std::strerror(ENOENT));
    EXPECT_TRUE(services.quits.empty()); // the user may choose again
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->InFile);
    EXPECT_EQ(window->txtInFile().Text(), "good.txt");
    EXPECT_EQ(Buttons(), "O--");

    ChooseInput(folder / "good.txt");
    EXPECT_EQ(window->InFile, folder / "good.txt");
}

TEST_F(FileSelection, AnOutputFileThatCannotBeCreatedIsReportedAndNoneIsChosen) {
    ChooseInput(writeFile("in.txt", "P,45,90\n"));
    ChooseOutput(folder / "out.txt");
    ChooseOutput(folder / "no such folder" / "out.txt");
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0],
              "Could not create file: " + Str(ENOENT) + " " + std::strerror(ENOENT));
    EXPECT_FALSE(window->OutFile);
    EXPECT_EQ(window->txtOutFile().Text(), "out.txt"); // the earlier choice's name
    EXPECT_EQ(Buttons(), "OCR");
}

// No real file error has an empty message text; the separators must stand all the same.
TEST(FileSelectionMessages, KeepTheirSeparatorsWhenTheErrorTextIsEmpty) {
    EXPECT_EQ(winMain::CannotOpenMessage(IOException(5, "")), "Cannot open 5  ");
    EXPECT_EQ(winMain::CouldNotCreateMessage(IOException(13, "")), "Could not create file: 13 ");
}

TEST_F(FileSelection, ChoosingAnOutputFileEmptiesOrCreatesItAtOnce) {
    ChooseInput(writeFile("in.txt", "P,45,90\n"));
    const auto existing = writeFile("existing.txt", "earlier lines\nstill here\n");
    ChooseOutput(existing);
    EXPECT_EQ(readFile(existing), "");

    const auto fresh = folder / "fresh.txt";
    ChooseOutput(fresh);
    ASSERT_TRUE(std::filesystem::exists(fresh));
    EXPECT_EQ(std::filesystem::file_size(fresh), 0u);
    EXPECT_EQ(window->OutFile, fresh);
}

// Regression: the trial create emptied the input file when it was chosen again as the
// output, and Convert refused only afterwards.
TEST_F(FileSelection, TheInputFileChosenAsOutputIsRefusedBeforeAnythingIsCreated) {
    const std::string content = "P,45,90\n";
    const auto in = writeFile("in.txt", content);
    const auto out = folder / "out.txt";
    struct Case {
        const char* name;
        std::filesystem::path path;
    };
    std::vector<Case> cases = {
        {"same_path", in},
        {"path_through_dot_dot", folder / "sub" / ".." / "in.txt"},
    };
    std::filesystem::create_directory(folder / "sub");
    // From the working folder; none where the two lie on different drives.
    if (const auto relative = std::filesystem::relative(in); !relative.empty()) {
        cases.push_back({"relative_path", relative});
    }
    std::error_code linkError;
    std::filesystem::create_hard_link(in, folder / "hard link.txt", linkError);
    ASSERT_FALSE(linkError) << "no hard link could be made: " << linkError.message();
    cases.push_back({"hard_link", folder / "hard link.txt"});
#ifndef _WIN32 // Wine makes no symbolic links
    std::filesystem::create_symlink(in, folder / "symbolic link.txt", linkError);
    ASSERT_FALSE(linkError) << "no symbolic link could be made: " << linkError.message();
    cases.push_back({"symbolic_link", folder / "symbolic link.txt"});
#endif

    ChooseInput(in);
    ChooseOutput(out);
    ASSERT_EQ(Buttons(), "OCR");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        services.messages.clear();
        ChooseOutput(c.path);
        EXPECT_EQ(services.messages,
                  std::vector<std::string>{
                      "The output file is the input file: choose another output file."});
        EXPECT_EQ(readFile(in), content);
        EXPECT_EQ(window->OutFile, out); // as it was: a refusal is no cancelled choice
        EXPECT_EQ(window->txtOutFile().Text(), "out.txt");
        EXPECT_EQ(Buttons(), "OCR");
    }
    // Regression: an input the user may not write was reported as a file that cannot be
    // created ("Could not create file: 13 Permission denied").
    test::makeReadOnly(in);
    {
        const test::WithoutRootPowers nobody;
        services.messages.clear();
        ChooseOutput(in);
    }
    EXPECT_EQ(
        services.messages,
        std::vector<std::string>{"The output file is the input file: choose another output file."});
    EXPECT_EQ(window->OutFile, out);
    // After Reset the refusal fills no name field back in and enables nothing.
    window->btnReset().click();
    window->txtInFile().Text("in.txt");
    ChooseOutput(in);
    EXPECT_EQ(window->OutFile, out);
    EXPECT_EQ(window->txtOutFile().Text(), "");
    EXPECT_EQ(Buttons(), "O--");
    EXPECT_EQ(readFile(in), content);
}

// Regression: the input seen through sshfs, which gives it another file number and drops the
// fraction of its time, was emptied by the trial create without a word.
TEST_F(FileSelection, TheInputThroughAMountThatRenumbersItIsRefused) {
    std::string content;
    for (int i = 0; i < 5000; ++i) {
        content += "P" + std::to_string(i) + ",45,90\n";
    }
    const auto in = writeFile("in.txt", content);
    const auto mountPoint = folder / "mirror";
    std::filesystem::create_directory(folder / "real");
    std::filesystem::rename(in, folder / "real" / "in.txt");
    const test::SshfsMirror mirror(folder / "real", mountPoint);
    if (!mirror.mounted()) {
        GTEST_SKIP() << mirror.whyNot();
    }
    ChooseInput(folder / "real" / "in.txt");
    ChooseOutput(mountPoint / "in.txt");
    EXPECT_EQ(
        services.messages,
        std::vector<std::string>{"The output file is the input file: choose another output file."});
    EXPECT_FALSE(window->OutFile);
    EXPECT_TRUE(readFile(folder / "real" / "in.txt") == content) << "the input was changed";
}

// Regression: after a cancelled or failed input choice the window still shows the earlier
// input file's name, while InFile holds none; choosing that file as the output emptied it.
TEST_F(FileSelection, TheInputFileStillShownIsRefusedAsOutputAfterALaterChoiceFailed) {
    const std::string content = "P,45,90\n";
    const auto in = writeFile("in.txt", content);
    struct Case {
        const char* name;
        std::optional<std::filesystem::path> laterChoice;
    };
    const Case cases[] = {
        {"cancelled", std::nullopt},
        {"cannot_be_opened", folder / "missing.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ChooseInput(in);
        ChooseInput(c.laterChoice);
        ASSERT_FALSE(window->InFile);
        ASSERT_EQ(window->txtInFile().Text(), "in.txt");
        services.messages.clear();
        ChooseOutput(in);
        EXPECT_EQ(services.messages,
                  std::vector<std::string>{
                      "The output file is the input file: choose another output file."});
        EXPECT_EQ(readFile(in), content);
        EXPECT_FALSE(window->OutFile);
        EXPECT_EQ(window->txtOutFile().Text(), "");
    }
}

#ifndef _WIN32
// Regression: a named pipe chosen as either file held the window until another program
// joined it. A pipe or a socket is refused at once with the usual messages.
TEST_F(FileSelection, APipeOrASocketIsRefusedAtOnce) {
    const auto pipe = folder / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0) << std::strerror(errno);
    const auto socketPath = folder / "sock";
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(socket, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(socketPath.string().size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, socketPath.c_str());
    ASSERT_EQ(::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0)
        << std::strerror(errno);

    for (const auto& file : {pipe, socketPath}) {
        SCOPED_TRACE(file.string());
        services.messages.clear();
        ChooseInput(file);
        EXPECT_EQ(services.messages,
                  std::vector<std::string>{"Cannot open " + Str(ENXIO) + "  Not a regular file"});
        EXPECT_FALSE(window->InFile);
    }
    ChooseInput(writeFile("in.txt", "P,45,90\n"));
    for (const auto& file : {pipe, socketPath}) {
        SCOPED_TRACE(file.string());
        services.messages.clear();
        ChooseOutput(file);
        EXPECT_EQ(services.messages, std::vector<std::string>{"Could not create file: " +
                                                              Str(ENXIO) + " Not a regular file"});
        EXPECT_FALSE(window->OutFile);
    }
    ::close(socket);
}
#endif

// Regression: a batch error showed the error's C++ class and no file.
TEST_F(FileSelection, AnInputThatCannotBeReadIsNamedAsTheWindowShowsIt) {
    const std::filesystem::path& unreadable = test::kUnreadableFile;
    if (!std::filesystem::exists(unreadable)) {
        GTEST_SKIP() << "no " << unreadable;
    }
    test::pick(window->popToSys(), "UTM");
    ChooseInput(unreadable);
    ChooseOutput(writeFile("out.txt", ""));
    ASSERT_EQ(window->txtInFile().Text(), "mem");
    window->btnConvert().click();
    EXPECT_EQ(services.messages,
              std::vector<std::string>{
                  "Cannot read \"mem\": " + std::string(std::strerror(test::kUnreadableFileError)) +
                  " (" + Str(test::kUnreadableFileError) + ")."});
}

} // namespace
} // namespace plinmark
