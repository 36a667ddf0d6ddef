// Choosing the batch input and output files from the main window: the dialogs, the trial
// open and create, the name fields, the enabling rules and the two failure messages.
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <optional>
#include <string>

#include "platform/number_format.hpp"
#include "platform/text_stream.hpp"
#include "tests/ui/main_window_fixture.hpp"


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
    ChooseInput(WriteFile("in.txt", "P,45,90\n"));
    ChooseOutput(std::nullopt);
    EXPECT_EQ(services.saveDialogs, 1);
    EXPECT_EQ(services.lastFilter, "");
    EXPECT_EQ(services.lastDefaultName, "");
    EXPECT_FALSE(window->OutFile);
    EXPECT_EQ(window->txtOutFile().Text(), "");
    EXPECT_EQ(Buttons(), "O--");
}

TEST_F(FileSelection, CancellingAfterAChoiceForgetsTheFileButKeepsNameAndButtons) {
    const auto in = WriteFile("in.txt", "P,45,90\n");
    ChooseInput(in);
    EXPECT_EQ(window->InFile, in);
    EXPECT_EQ(window->txtInFile().Text(), "in.txt");
    EXPECT_EQ(Buttons(), "O--");

    const auto out = folder / "out.txt";
    ChooseOutput(out);
    EXPECT_EQ(window->OutFile, out);
    EXPECT_EQ(window->txtOutFile().Text(), "out.txt");
    EXPECT_EQ(Buttons(), "OCR");

    ChooseInput(std::nullopt);
    ChooseOutput(std::nullopt);
    EXPECT_FALSE(window->InFile);
    EXPECT_FALSE(window->OutFile);
    EXPECT_EQ(window->txtInFile().Text(), "in.txt");
    EXPECT_EQ(window->txtOutFile().Text(), "out.txt");
    EXPECT_EQ(Buttons(), "OCR");
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(FileSelection, ConvertAndResetNeedBothNamesAndResetClearsOnlyTheNames) {
    const auto in = WriteFile("in.txt", "");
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
    ChooseInput(WriteFile("good.txt", "P,45,90\n"));
    ChooseInput(folder / "missing.txt");
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0], "Cannot open " + Str(ENOENT) + "  " + std::strerror(ENOENT));
    EXPECT_TRUE(services.quits.empty()); // the user may choose again
    EXPECT_FALSE(window->InFile);
    EXPECT_EQ(window->txtInFile().Text(), "good.txt");
    EXPECT_EQ(Buttons(), "O--");

    ChooseInput(folder / "good.txt");
    EXPECT_EQ(window->InFile, folder / "good.txt");
}

TEST_F(FileSelection, AnOutputFileThatCannotBeCreatedIsReportedAndNoneIsChosen) {
    ChooseInput(WriteFile("in.txt", "P,45,90\n"));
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
    ChooseInput(WriteFile("in.txt", "P,45,90\n"));
    const auto existing = WriteFile("existing.txt", "earlier lines\nstill here\n");
    ChooseOutput(existing);
    EXPECT_EQ(ReadFile(existing), "");

    const auto fresh = folder / "fresh.txt";
    ChooseOutput(fresh);
    ASSERT_TRUE(std::filesystem::exists(fresh));
    EXPECT_EQ(std::filesystem::file_size(fresh), 0u);
    EXPECT_EQ(window->OutFile, fresh);
}

} // namespace
} // namespace plinmark
