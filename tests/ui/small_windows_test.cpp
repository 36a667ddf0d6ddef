// The Help, Thanks and Parameters windows: design values, texts and their buttons.
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text.hpp"
#include "tests/support/window_fixture.hpp"
#include "tests/ui/main_window_fixture.hpp"
#include "ui/help_window.hpp"
#include "ui/parameters_window.hpp"
#include "ui/thanks_window.hpp"

namespace plinmark {
namespace {

// Splits on the platform's line ending, not on "\n". A text with 22 endings and none after its
// last line gives 23 entries, which is what the help test counts.
std::vector<std::string> linesOf(const std::string& text) {
    return Split(text, EndOfLine);
}

// A text as a text area gives it back: its line breaks are the area's own "\n", whatever
// the platform's line ending.
std::string asShown(std::string_view text) {
    std::string shown;
    const std::vector<std::string> lines = Split(text, EndOfLine);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The "\n" goes before every line but the first. So the lines "a" and "b" become "a\nb",
        // with no break added at the end, matching what a text area returns for text set with
        // EndOfLine breaks.
        shown += (i == 0 ? "" : "\n") + lines[i];
    }
    return shown;
}

using SmallWindows = test::WidgetTest;

Window& openHelp() {
    return NewWindow<HelpWindow>();
}
Window& openThanks() {
    return NewWindow<ThanksWindow>();
}
// The Parameters window is taken through ImplicitInstance, not NewWindow. While it stays open,
// every call returns the same window, so the tables below always reach the one shared instance.
Window& openParameters() {
    return ImplicitInstance<ParametersWindow>();
}

// Values from the windows' design descriptions.
struct WindowCase {
    const char* name;
    // A function pointer, so each case opens its own kind of window. The same three openers serve
    // the control table as well.
    Window& (*open)();
    const char* title;
    int width, height;
    bool resizable, minMaxButtons;
    // Holds the button's Name. An empty string means the window has no such button, and the test
    // compares against "" in that case.
    const char* defaultButton; // "" for none
    const char* cancelButton;
};

// clang-format off
const WindowCase kWindows[] = {
    {"help", openHelp, "Help", 472, 332, true, true, "", "btnOK"},
    {"thanks", openThanks, "Thanks!", 300, 140, false, false, "btnOK", ""},
    {"parameters", openParameters, "Parameters", 232, 250, false, false, "PushButton1", ""},
};
// clang-format on

TEST_F(SmallWindows, FollowTheirDesign) {
    // Each case closes its window and deletes it before the next one starts. Without that, the
    // Parameters case would get back an instance that an earlier test had left open.
    for (const WindowCase& c : kWindows) {
        SCOPED_TRACE(c.name);
        Window& window = c.open();
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.Title(), c.title);
        EXPECT_EQ(window.size(), QSize(c.width, c.height));
        EXPECT_EQ(window.windowModality(), Qt::ApplicationModal);
        EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowCloseButtonHint));
        EXPECT_EQ(window.windowFlags().testFlag(Qt::WindowMinimizeButtonHint), c.minMaxButtons);
        EXPECT_EQ(window.windowFlags().testFlag(Qt::WindowMaximizeButtonHint), c.minMaxButtons);
        // A resizable window keeps the wide limits of 64 and 32000 pixels. A fixed window has its
        // minimum equal to its maximum, which is also its design size.
        if (c.resizable) {
            EXPECT_EQ(window.minimumSize(), QSize(64, 64));
            EXPECT_EQ(window.maximumSize(), QSize(32000, 32000));
        } else {
            EXPECT_EQ(window.minimumSize(), window.maximumSize());
        }
        PushButton* defaultButton = window.DefaultButton();
        PushButton* cancelButton = window.CancelButton();
        // A null button is turned into "" so it can be compared with the table's empty name, with
        // no dereference.
        EXPECT_EQ(defaultButton ? defaultButton->Name() : "", c.defaultButton);
        EXPECT_EQ(cancelButton ? cancelButton->Name() : "", c.cancelButton);
        window.Close();
        // Deleting closed windows here makes sure the next case opens a new window rather than
        // finding this one.
        test::deleteClosedWindows();
    }
}

struct ControlCase {
    const char* name;
    Window& (*open)();
    const char* control;
    int left, top, width, height;
    const char* caption; // buttons only
};

// clang-format off
const ControlCase kControls[] = {
    {"help text", openHelp, "txtHelp", 20, 20, 425, 270, nullptr},
    {"help OK", openHelp, "btnOK", 196, 302, 80, 22, "OK"},
    {"thanks text", openThanks, "txtThanks", 20, 20, 260, 82, nullptr},
    {"thanks OK", openThanks, "btnOK", 110, 106, 80, 22, "OK"},
    {"parameters text", openParameters, "txtParameters", 10, 11, 209, 198, nullptr},
    {"parameters OK", openParameters, "PushButton1", 76, 221, 80, 22, "OK"},
};
// clang-format on

TEST_F(SmallWindows, ControlsSitWhereDesigned) {
    for (const ControlCase& c : kControls) {
        SCOPED_TRACE(c.name);
        Window& window = c.open();
        // The control is looked up by its design name. ASSERT_NE ends the case before a missing
        // control would be dereferenced.
        RectControl* control = window.FindControl(c.control);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->Left(), c.left);
        EXPECT_EQ(control->Top(), c.top);
        EXPECT_EQ(control->Width(), c.width);
        EXPECT_EQ(control->Height(), c.height);
        // Only buttons have a caption. For text areas the table holds nullptr, so they are checked
        // by place and size alone.
        if (c.caption != nullptr) {
            EXPECT_EQ(window.ControlByName<PushButton>(c.control).Caption(), c.caption);
        }
        window.Close();
        test::deleteClosedWindows();
    }
}

// Help is editable, with a vertical scroll bar always shown and a frame. Thanks is read-only,
// frameless and centred. Parameters is editable and frameless.
TEST_F(SmallWindows, TextAreasHaveTheirFlags) {
    HelpWindow& help = NewWindow<HelpWindow>();
    EXPECT_FALSE(help.txtHelp().ReadOnly());
    EXPECT_EQ(help.txtHelp().verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(help.txtHelp().horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_NE(help.txtHelp().frameShape(), QFrame::NoFrame);

    ThanksWindow& thanks = NewWindow<ThanksWindow>();
    TextArea& txtThanks = thanks.txtThanks();
    EXPECT_TRUE(txtThanks.ReadOnly());
    EXPECT_EQ(txtThanks.frameShape(), QFrame::NoFrame);
    EXPECT_EQ(txtThanks.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(txtThanks.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_TRUE(txtThanks.document()->defaultTextOption().alignment().testFlag(Qt::AlignHCenter));

    ParametersWindow& parameters = ImplicitInstance<ParametersWindow>();
    TextArea& txtParameters = parameters.txtParameters();
    EXPECT_FALSE(txtParameters.ReadOnly());
    EXPECT_EQ(txtParameters.frameShape(), QFrame::NoFrame);
    EXPECT_EQ(txtParameters.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // An instance that was only created, with no zone shown, holds no text.
    EXPECT_EQ(txtParameters.Text(), "");
}

// The help text line by line, exactly as given, odd spellings included. The degree sign
// is U+00B0 (UTF-8 C2 B0), and a double quote follows the 36 directly.
// clang-format off
const std::string_view kHelpLines[] = {
    /*  1 */ "*** This is an pre-release version to test the software *** ",
    /*  2 */ "Converts between Wisconsin coordinate systems on the same Datum/Adjustment.",
    /*  3 */ "The program does not transform positions between different data or adjustments.",
    /*  4 */ "",
    /*  5 */ "Supported systems: Geodetic, Universal Transverse Mercator (UTM), Wis Transverse "
             "Mecator (WTM), State Pane Coords (SPC), and WCCS and WisCRS County Systems",
    /*  6 */ "",
    /*  7 */ "The user specifies:",
    /*  8 */ "    (1) From System, Zone or County, and Units (if not Geodetic).",
    /*  9 */ "    (2) To System, Zone or County, and Units (if not Geodetic).",
    /* 10 */ "    (3) Input/output format: Files or Manual Entry,",
    /* 11 */ "",
    /* 12 */ "If Files is selected, user indicates input and output files.",
    /* 13 */ "If Manual Entry is selected, the user will be prompted for From coordinates and "
             "results will be displayed on screen.",
    /* 14 */ "For Manual Entry, Latitude and Longitude are entered in DDD.MMSSssss formt.",
    /* 15 */ "   Example: 42\xC2\xB0" "18'36\" is enterd as 42.1836.",
    /* 16 */ "West Longitude is entered and displayed as a positive value.",
    /* 17 */ "",
    /* 18 */ "See the program documentation for more information.",
    /* 19 */ "",
    /* 20 */ "This program is provided as an educational resource and not intended for "
             "production purposes.",
    /* 21 */ "Refer to the EULA for Terms and Conditions.",
    /* 22 */ "",
    /* 23 */ "Please send comments, suggestions or corrections to the Plinmark maintainers.",
};
// clang-format on

TEST(HelpText, HasTwentyThreeLinesWithTheGivenBreaksAndExample) {
    const std::vector<std::string> lines = linesOf(HelpText());
    // The help text has 23 lines, so there are 22 line endings. A trailing ending would add an
    // empty 24th entry and fail this count.
    ASSERT_EQ(lines.size(), std::size(kHelpLines)); // 22 line endings, none after the last
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The line number printed is one-based, matching the numbering in kHelpLines.
        EXPECT_EQ(lines[i], kHelpLines[i]) << "line " << i + 1;
    }
}

TEST_F(SmallWindows, HelpShowsItsTextAfreshEachTimeItOpens) {
    QPointer<HelpWindow> first = &NewWindow<HelpWindow>();
    // asShown is used because the text area reports its breaks as "\n", whatever EndOfLine is on
    // the platform.
    EXPECT_EQ(first->txtHelp().Text(), asShown(HelpText()));

    first->txtHelp().moveCursor(QTextCursor::End);
    QTest::keyClicks(&first->txtHelp(), "typed by the user");
    EXPECT_NE(first->txtHelp().Text(), asShown(HelpText()));
    // OK closes the window. deleteClosedWindows then destroys it, and only after that does the
    // QPointer become null.
    QTest::mouseClick(&first->btnOK(), Qt::LeftButton);
    test::deleteClosedWindows();
    EXPECT_TRUE(first.isNull()); // OK closed it, and the window is gone

    // A new window shows the text afresh. What was typed into the first window does not carry
    // over.
    HelpWindow& second = NewWindow<HelpWindow>();
    EXPECT_EQ(second.txtHelp().Text(), asShown(HelpText()));
}

TEST_F(SmallWindows, EscapeClosesHelp) {
    QPointer<HelpWindow> help = &NewWindow<HelpWindow>();
    // btnOK is Help's cancel button, so Escape closes the window even with the focus in the text.
    // No quit is recorded.
    QTest::keyClick(&help->txtHelp(), Qt::Key_Escape);
    EXPECT_FALSE(help->IsOpen());
    test::deleteClosedWindows();
    EXPECT_TRUE(help.isNull());
    EXPECT_TRUE(services.quits.empty());
}

TEST_F(SmallWindows, ThanksShowsItsText) {
    ThanksWindow& thanks = NewWindow<ThanksWindow>();
    EXPECT_EQ(thanks.txtThanks().Text(),
              "Thank you for using Plinmark.\n\nPlease send comments, suggestions or "
              "corrections to the Plinmark maintainers.");
}

// btnOK is the default button of Thanks, so Return in the text presses it and records one quit
// with code 0.
TEST_F(SmallWindows, EnterInThanksQuitsWithExitCodeZero) {
    ThanksWindow& thanks = NewWindow<ThanksWindow>();
    QTest::keyClick(&thanks.txtThanks(), Qt::Key_Return);
    EXPECT_EQ(services.quits, std::vector<int>{0});
    // Clicking OK directly records a second quit with code 0. Each press appends to the list of
    // quits.
    QTest::mouseClick(&thanks.btnOK(), Qt::LeftButton);
    EXPECT_EQ(services.quits, (std::vector<int>{0, 0}));
}

TEST_F(SmallWindows, ThanksCloseBoxOnlyCloses) {
    QPointer<ThanksWindow> thanks = &NewWindow<ThanksWindow>();
    // Calling close() bypasses btnOK, so the window goes away with no quit and no message.
    thanks->close(); // what the close box does
    test::deleteClosedWindows();
    EXPECT_TRUE(thanks.isNull());
    EXPECT_TRUE(services.quits.empty());
    EXPECT_TRUE(services.messages.empty());

    // A later Quit press opens a new Thanks window, whose OK still quits.
    ThanksWindow& again = NewWindow<ThanksWindow>();
    QTest::mouseClick(&again.btnOK(), Qt::LeftButton);
    EXPECT_EQ(services.quits, std::vector<int>{0});
}

TEST_F(SmallWindows, ParametersOkClosesAndTheNextInstanceIsNew) {
    QPointer<ParametersWindow> first = &ImplicitInstance<ParametersWindow>();
    // While the first window is open, asking again returns the same object.
    EXPECT_EQ(&ImplicitInstance<ParametersWindow>(), first.data());
    QTest::mouseClick(&first->PushButton1(), Qt::LeftButton);
    test::deleteClosedWindows();
    EXPECT_TRUE(first.isNull());
    // Once the first window has been deleted, ImplicitInstance makes a new window, and that window
    // is open.
    EXPECT_TRUE(ImplicitInstance<ParametersWindow>().IsOpen());
}

using SmallWindowPlacement = MainWindowTest;

TEST_F(SmallWindowPlacement, HelpOpensCentredOverTheMainWindowAndOnItsScreen) {
    // With the main window active, and with no active window at all (no window manager,
    // or the program in the background): the main window stands in as the opener.
    for (QWidget* active : {static_cast<QWidget*>(window), static_cast<QWidget*>(nullptr)}) {
        SCOPED_TRACE(active != nullptr ? "main window active" : "no active window");
        // Passing nullptr leaves no active window, so the main window has to stand in as the
        // opener and parent.
        QApplication::setActiveWindow(active);
        window->btnHelp().click();
        HelpWindow* help = test::openWindowOf<HelpWindow>();
        ASSERT_NE(help, nullptr);
        EXPECT_EQ(help->parentWidget(), window);
        // Within the frame margins, a few pixels.
        EXPECT_NEAR(help->geometry().center().x(), window->geometry().center().x(), 4);
        // The whole of the help window has to lie within the main window's available screen area.
        EXPECT_TRUE(window->screen()->availableGeometry().contains(help->geometry()));
        help->Close();
    }
}

TEST(SmallWindowClasses, AnswerOnlyTheirOwnEvents) {
    for (std::string_view cls :
         {HelpWindow::kClassName, ThanksWindow::kClassName, ParametersWindow::kClassName}) {
        SCOPED_TRACE(cls);
        // Each of the three classes answers Layout and CreateControls and no other event, not Open
        // and not Close.
        EXPECT_TRUE(RuntimeIsEventHandled(cls, "Layout"));
        EXPECT_TRUE(RuntimeIsEventHandled(cls, "CreateControls"));
        EXPECT_FALSE(RuntimeIsEventHandled(cls, "Open"));
        EXPECT_FALSE(RuntimeIsEventHandled(cls, "Close"));
    }
}

} // namespace
} // namespace plinmark
