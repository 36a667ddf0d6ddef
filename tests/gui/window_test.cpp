// The toolkit layer: windows from design tables, the controls' events, keyboard handling,
// implicit instances and the default handling of errors, on real widgets.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/gui/services.hpp"
#include "platform/gui/window.hpp"
#include "platform/text_stream.hpp"
#include "tests/support/window_fixture.hpp"

namespace plinmark {
namespace {

inline constexpr std::string_view kChoices[] = {"One", "Two", "Three"};

// A small window that logs every event it receives.
class ProbeWindow : public Window {
public:
    static constexpr std::string_view kClassName = "ProbeWindow.ProbeWindow";
    std::string_view ClassName() const override { return kClassName; }

    std::vector<std::string> log;
    bool throwIOError = false;
    bool throwOther = false;

    void popChoice_Change(PopupMenu&) {
        log.push_back("Change " + ControlByName<PopupMenu>("popChoice").SelectedRow());
    }
    void txtFirst_LostFocus(TextField&) { log.push_back("LostFocus txtFirst"); }
    void txtSecond_LostFocus(TextField&) { log.push_back("LostFocus txtSecond"); }
    void btnGo_Action(PushButton&) {
        log.push_back("Action btnGo");
        if (throwIOError) {
            throw IOException(2, "No such file or directory");
        }
        if (throwOther) {
            throw std::runtime_error("boom");
        }
    }
    void btnOk_Action(PushButton&) { log.push_back("Action btnOk"); }
    void txtNotes_Open(TextArea&) { log.push_back("Open txtNotes"); }
    void Event_Open() override { log.push_back("Open window"); }

protected:
    void Layout() override;
    void CreateControls() override;
};

constexpr bool Y = true;
constexpr bool N = false;

// clang-format off
const ControlDesign kProbeControls[] = {
//   name         class             group     left top  width height caption or rows shown enabled tab stop other
    {"lblName",   Kind::Label,      "",       10,  10,  80,   20,    "Name",         Y,    Y,      9,  N},
    {"txtFirst",  Kind::TextField,  "",       100, 10,  100,  20,    "",             Y,    Y,      1,  Y},
    {"grpBox",    Kind::GroupBox,   "",       10,  40,  200,  100,   "Box",          Y,    Y,      2,  Y},
    {"popChoice", Kind::PopupMenu,  "grpBox", 20,  60,  100,  22,    kChoices,       Y,    Y,      1,  Y},
    {"txtSecond", Kind::TextField,  "grpBox", 20,  90,  100,  20,    "",             Y,    Y,      0,  Y},
    {"txtOut",    Kind::TextField,  "grpBox", 130, 90,  60,   20,    "",             Y,    Y,      2,  N, Flag::ReadOnly},
    {"btnGo",     Kind::PushButton, "",       10,  150, 80,   22,    "&Go",          Y,    Y,      0,  Y, Flag::CancelButton},
    {"btnOk",     Kind::PushButton, "",       100, 150, 80,   22,    "OK",           Y,    Y,      3,  Y, Flag::DefaultButton},
    {"txtNotes",  Kind::TextArea,   "",       220, 10,  70,   100,   "",             Y,    Y,      4,  Y},
};
// clang-format on

const EventBinding<ProbeWindow> kProbeHandlers[] = {
    {"popChoice", &ProbeWindow::popChoice_Change},
    {"txtFirst", &ProbeWindow::txtFirst_LostFocus},
    {"txtSecond", &ProbeWindow::txtSecond_LostFocus},
    {"btnGo", &ProbeWindow::btnGo_Action},
    {"btnOk", &ProbeWindow::btnOk_Action},
    {"txtNotes", &ProbeWindow::txtNotes_Open},
};

void ProbeWindow::Layout() {
    ApplyWindowDesign(
        {"Probe", 300, 200, 64, 64, 32000, 32000, WindowKind::Document, Y, Y, Y, Y, Y});
}

void ProbeWindow::CreateControls() {
    BuildControls<ProbeWindow>(kProbeControls, kProbeHandlers);
}

// A movable modal, fixed-size window with no controls and no Open event.
class ModalProbe : public Window {
public:
    static constexpr std::string_view kClassName = "ModalProbe.ModalProbe";
    std::string_view ClassName() const override { return kClassName; }

protected:
    void Layout() override {
        ApplyWindowDesign(
            {"Modal", 232, 250, 64, 64, 32000, 32000, WindowKind::MovableModal, N, Y, N, N, Y});
    }
};

// A class whose registration leaves out the Open event that it implements.
class UnlistedOpenWindow : public Window {
public:
    static constexpr std::string_view kClassName = "UnlistedOpen.UnlistedOpen";
    std::string_view ClassName() const override { return kClassName; }
    std::vector<std::string> log;

protected:
    void Layout() override { log.push_back("Layout"); }
    void CreateControls() override { log.push_back("CreateControls"); }
    void Event_Open() override { log.push_back("Open"); }
};

const bool kRegistered = [] {
    RegisterWindowClass(ProbeWindow::kClassName, {"Layout", "CreateControls", "Open"});
    RegisterWindowClass(ModalProbe::kClassName, {"Layout"});
    RegisterWindowClass(UnlistedOpenWindow::kClassName, {"Layout", "CreateControls"});
    return true;
}();

using test::deleteClosedWindows;

class WindowTest : public test::WidgetTest {
protected:
    void SetUp() override { ASSERT_TRUE(kRegistered); }

    // A shown, active probe window, so that focus and keys behave as for a user.
    static ProbeWindow& activeProbe() {
        ProbeWindow& window = NewWindow<ProbeWindow>();
        test::activate(window);
        window.log.clear();
        return window;
    }
};

TEST_F(WindowTest, BuildsControlsInTableOrderWithDesignValuesAndNoEvents) {
    auto window = std::make_unique<ProbeWindow>();
    window->Build();

    std::vector<std::string> names;
    for (RectControl* control : window->Controls()) {
        names.push_back(control->Name());
    }
    EXPECT_EQ(names,
              (std::vector<std::string>{"lblName", "txtFirst", "grpBox", "popChoice", "txtSecond",
                                        "txtOut", "btnGo", "btnOk", "txtNotes"}));
    // Handlers are attached after the design values: filling the rows raised no Change,
    // and no Open has been raised before Open().
    EXPECT_TRUE(window->log.empty());
    PopupMenu& popup = window->ControlByName<PopupMenu>("popChoice");
    EXPECT_EQ(popup.ListCount(), 3);
    EXPECT_EQ(popup.SelectedRow(), "One");
    EXPECT_EQ(window->ControlByName<PushButton>("btnGo").text().toStdString(), "&Go");
    EXPECT_TRUE(window->ControlByName<TextField>("txtOut").ReadOnly());
    TextField& field = window->ControlByName<TextField>("txtFirst");
    const std::string longText(40000, '7'); // beyond Qt's usual limit of 32767
    field.Text(longText);
    EXPECT_EQ(field.Text(), longText); // text fields have no length limit
    EXPECT_EQ(window->Title(), "Probe");
    EXPECT_EQ(window->size(), QSize(300, 200));
    EXPECT_EQ(window->minimumSize(), QSize(64, 64));
    EXPECT_EQ(window->maximumSize(), QSize(32000, 32000));
    EXPECT_FALSE(window->isVisible());

    window->Open();
    EXPECT_EQ(window->log, (std::vector<std::string>{"Open window", "Open txtNotes"}));
    EXPECT_TRUE(window->isVisible());
}

TEST_F(WindowTest, ControlByNameFailsLoudlyOnAnotherClassOrAMissingName) {
    auto window = std::make_unique<ProbeWindow>();
    window->Build();
    EXPECT_NO_THROW(window->ControlByName<PopupMenu>("popChoice"));
    EXPECT_THROW(window->ControlByName<PushButton>("popChoice"), GuiError);
    EXPECT_THROW(window->ControlByName<Label>("lblMissing"), GuiError);
    EXPECT_EQ(window->FindControl("lblMissing"), nullptr);
    EXPECT_THROW(window->AddControl("lblName", *new Label(window.get())), GuiError);
}

TEST_F(WindowTest, AnswersWhichEventsItsClassImplements) {
    ProbeWindow probe;
    ModalProbe modal;
    EXPECT_TRUE(probe.IsEventImplemented("Open"));
    EXPECT_FALSE(modal.IsEventImplemented("Open"));
    EXPECT_TRUE(modal.IsEventImplemented("Layout"));
    EXPECT_FALSE(probe.IsEventImplemented("Close"));
}

// Regression: a window ran only the events its class registration listed, so a handler
// missing from the list silently never ran.
TEST_F(WindowTest, RunsTheEventsItsClassImplementsWhateverTheRegistrationLists) {
    UnlistedOpenWindow& window = NewWindow<UnlistedOpenWindow>();
    EXPECT_FALSE(window.IsEventImplemented("Open")); // the registry's answer stays its own
    EXPECT_EQ(window.log, (std::vector<std::string>{"Layout", "CreateControls", "Open"}));
}

TEST_F(WindowTest, GroupBoxControlsArePlacedFromTheContentArea) {
    ProbeWindow& window = NewWindow<ProbeWindow>();
    auto& popup = window.ControlByName<PopupMenu>("popChoice");
    auto& group = window.ControlByName<GroupBox>("grpBox");
    EXPECT_EQ(popup.parentWidget(), &group);
    EXPECT_EQ(popup.pos(), QPoint(10, 20)); // inside the box at 10, 40
    EXPECT_EQ((QRect(popup.Left(), popup.Top(), popup.Width(), popup.Height())),
              QRect(20, 60, 100, 22));
    group.Visible(false);
    EXPECT_FALSE(popup.isVisible());
    EXPECT_TRUE(popup.Visible()); // its own flag stays
}

TEST_F(WindowTest, ALabelShrinksOnlyACaptionThatWouldNotFitItsBox) {
    ProbeWindow& window = NewWindow<ProbeWindow>();
    auto& label = window.ControlByName<Label>("lblName");
    const QFont design = label.DesignFont();
    EXPECT_EQ(label.font(), design);
    label.Caption("A caption far too long for eighty pixels");
    EXPECT_LT(label.font().pointSizeF(), design.pointSizeF());
    EXPECT_GE(label.font().pointSizeF(), 6.0);
    label.Caption("Name wider"); // fits again: the label's own font comes back
    EXPECT_EQ(label.font(), design);
}

TEST_F(WindowTest, APopupShrinksItsFontOnlyWhileARowWouldNotFit) {
    ProbeWindow& window = NewWindow<ProbeWindow>();
    auto& popup = window.ControlByName<PopupMenu>("popChoice");
    const QFont design = popup.DesignFont();
    EXPECT_EQ(popup.font(), design);
    popup.AddRow("A row far too long for a hundred pixels"); // not the selected row
    EXPECT_LT(popup.font().pointSizeF(), design.pointSizeF());
    EXPECT_GE(popup.font().pointSizeF(), 6.0);
    popup.removeItem(popup.ListCount() - 1);
    popup.resize(popup.width() + 1, popup.height()); // measured again on a resize
    EXPECT_EQ(popup.font(), design);
}

TEST_F(WindowTest, ListIndexRaisesChangeEveryTimeAndAUserPickToo) {
    ProbeWindow& window = activeProbe();
    auto& popup = window.ControlByName<PopupMenu>("popChoice");
    popup.ListIndex(0); // the row already selected
    popup.ListIndex(2);
    popup.ListIndex(2);
    popup.SetFocus();
    QTest::keyClick(&popup, Qt::Key_Up); // the user picks "Two"
    EXPECT_EQ(window.log, (std::vector<std::string>{"Change One", "Change Three", "Change Three",
                                                    "Change Two"}));
}

TEST_F(WindowTest, LostFocusIsRaisedWhenTheFocusMovesOn) {
    ProbeWindow& window = activeProbe();
    auto& first = window.ControlByName<TextField>("txtFirst");
    first.SetFocus();
    QTest::keyClicks(&first, "12");
    QTest::keyClick(&first, Qt::Key_Tab); // on to txtSecond
    ASSERT_EQ(QApplication::focusWidget(), &window.ControlByName<TextField>("txtSecond"));
    window.ControlByName<TextField>("txtOut").setFocus(Qt::MouseFocusReason); // a click
    EXPECT_EQ(window.log, (std::vector<std::string>{"LostFocus txtFirst", "LostFocus txtSecond"}));
}

TEST_F(WindowTest, KeyboardOrderFollowsTabIndexPerContainerAndSkipsHiddenControls) {
    ProbeWindow& window = activeProbe();
    window.ControlByName<PushButton>("btnGo").SetFocus();
    std::vector<std::string> visited;
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.push_back(QApplication::focusWidget()->objectName().toStdString());
    }
    // The group box's controls take its place; txtOut (no tab stop) is left out.
    EXPECT_EQ(visited, (std::vector<std::string>{"txtFirst", "txtSecond", "popChoice", "btnOk",
                                                 "txtNotes"}));
    window.ControlByName<PushButton>("btnGo").SetFocus();
    window.ControlByName<TextField>("txtFirst").Visible(false);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), "txtSecond");
}

TEST_F(WindowTest, EscapePressesTheCancelButtonAndEnterTheDefaultButton) {
    ProbeWindow& window = activeProbe();
    auto& field = window.ControlByName<TextField>("txtFirst");
    field.SetFocus();
    QTest::keyClick(&field, Qt::Key_Escape);
    QTest::keyClick(&field, Qt::Key_Return);
    QTest::keyClick(&field, Qt::Key_Enter, Qt::KeypadModifier);
    // A disabled default button is not pressed.
    window.ControlByName<PushButton>("btnOk").Enabled(false);
    QTest::keyClick(&field, Qt::Key_Return);
    EXPECT_EQ(window.log,
              (std::vector<std::string>{"Action btnGo", "Action btnOk", "Action btnOk"}));
}

// Regression: Return in an editable text area typed a line break, and its window's default
// button was never pressed.
TEST_F(WindowTest, ReturnInATextAreaPressesTheDefaultButton) {
    ProbeWindow& window = activeProbe();
    auto& notes = window.ControlByName<TextArea>("txtNotes");
    notes.SetFocus();
    QTest::keyClicks(QApplication::focusWidget(), "ab");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(window.log, (std::vector<std::string>{"Action btnOk", "Action btnOk"}));
    EXPECT_EQ(notes.Text(), "ab");

    // Shift+Return breaks the line; so does Return while the default button is disabled.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ShiftModifier);
    window.ControlByName<PushButton>("btnOk").Enabled(false);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(notes.Text(), "ab\n\n");
    EXPECT_EQ(window.log.size(), 2u);
}

TEST_F(WindowTest, AltWithTheMarkedLetterPressesTheButton) {
    ProbeWindow& window = activeProbe();
    QTest::keyClick(&window.ControlByName<TextField>("txtFirst"), Qt::Key_G, Qt::AltModifier);
    // Qt animates the press before the click arrives.
    EXPECT_TRUE(test::waitFor([&] { return !window.log.empty(); })) << "Alt+G pressed nothing";
    EXPECT_EQ(window.log, (std::vector<std::string>{"Action btnGo"}));
}

TEST_F(WindowTest, AnErrorEscapingAHandlerIsShownAndTheProgramGoesOn) {
    ProbeWindow& window = activeProbe();
    window.throwIOError = true;
    window.ControlByName<PushButton>("btnGo").click();
    window.throwIOError = false;
    window.throwOther = true;
    window.ControlByName<PushButton>("btnGo").click();
    window.ControlByName<PushButton>("btnOk").click();
    EXPECT_EQ(
        services.messages,
        (std::vector<std::string>{"Cannot open a file: No such file or directory (2).", "boom"}));
    EXPECT_EQ(window.log.back(), "Action btnOk");
}

TEST_F(WindowTest, ImplicitInstanceIsReusedWhileOpenAndRemadeAfterClose) {
    ProbeWindow& first = ImplicitInstance<ProbeWindow>();
    EXPECT_EQ(&ImplicitInstance<ProbeWindow>(), &first);
    EXPECT_EQ(GetImplicitWindow(ProbeWindow::kClassName), &first);
    QPointer<ProbeWindow> watch(&first);
    first.Close();
    EXPECT_EQ(GetImplicitWindow(ProbeWindow::kClassName), nullptr);
    deleteClosedWindows();
    EXPECT_TRUE(watch.isNull()); // closing deleted it
    ProbeWindow& second = ImplicitInstance<ProbeWindow>();
    EXPECT_TRUE(second.IsOpen());
    EXPECT_EQ(second.log, (std::vector<std::string>{"Open window", "Open txtNotes"}));
}

TEST_F(WindowTest, AWindowMadePerUseIsDeletedWhenClosed) {
    QPointer<ProbeWindow> window(&NewWindow<ProbeWindow>());
    EXPECT_EQ(GetImplicitWindow(ProbeWindow::kClassName), nullptr);
    window->Close();
    deleteClosedWindows();
    EXPECT_TRUE(window.isNull());
}

// Regression: with no active window (no window manager, or the program in the background)
// message boxes and file dialogs opened over the centre of the screen.
TEST_F(WindowTest, MessageBoxesAndFileDialogsOpenOverTheProgramsWindowWhenNoneIsActive) {
    ProbeWindow& window = NewWindow<ProbeWindow>();
    window.move(40, 40); // away from the centre of the screen
    QApplication::setActiveWindow(nullptr);
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    QtGuiServices qt;
    const std::function<void()> opens[] = {
        [&] { qt.MessageDialogShow("Over the window"); },
        [&] { EXPECT_FALSE(qt.GetOpenFolderItem("")); },
        [&] { EXPECT_FALSE(qt.GetSaveFolderItem("", "")); },
    };
    for (const auto& open : opens) {
        QWidget* parent = nullptr;
        QRect shown;
        // Looks at the box or dialog once it is up, then closes it (a cancelled dialog).
        const auto watch = test::whenModalIsUp<QWidget>([&](QWidget& modal) {
            parent = modal.parentWidget();
            shown = modal.geometry();
            modal.close();
        });
        open();
        EXPECT_EQ(parent, &window);
        EXPECT_TRUE(shown.contains(window.geometry().center()));
    }
}

TEST_F(WindowTest, MovableModalWindowIsModalFixedAndHasOnlyACloseBox) {
    ProbeWindow& opener = activeProbe();
    ModalProbe& modal = NewWindow<ModalProbe>();
    EXPECT_EQ(modal.windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(modal.parentWidget(), &opener); // placed over the window it came from
    EXPECT_TRUE(modal.isWindow());
    EXPECT_EQ(modal.minimumSize(), QSize(232, 250));
    EXPECT_EQ(modal.maximumSize(), QSize(232, 250));
    const Qt::WindowFlags flags = modal.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
}

} // namespace
} // namespace plinmark
