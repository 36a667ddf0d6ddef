// Windows built from design tables.
//
// A window class derives from Window, names itself with `static constexpr
// std::string_view kClassName` (returned by ClassName), overrides Layout (ApplyWindowDesign
// with its window design), CreateControls (BuildControls with its control table and its
// handler bindings) and, if it has one, Event_Open, and registers the window events it
// implements (RegisterWindowClass). The window's events always run through the class
// itself; the registration only answers IsEventImplemented.
//
// Constructor() = Build() + Open():
//   Build: Layout, then CreateControls, which for each row in table order constructs the
//          control, registers it under its name (AddControl) and applies its design values,
//          and only then attaches its handler, found by name with a class check
//          (ControlByName); at the end the keyboard order is set from the table.
//   Open:  raises the window's Open, then Open of each TextArea once, in table order, and
//          shows the window when its design marks it visible.
// Errors raised while a window is constructed pass to the caller.
//
// Every window deletes itself when closed (WA_DeleteOnClose): windows created per use are
// owned by Qt while open and kept by nobody else. Make them with NewWindow<W>(); the
// class's implicit instance with ImplicitInstance<W>().
#pragma once

#include <initializer_list>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include <QWidget>

#include "platform/gui/controls.hpp"
#include "platform/gui/design.hpp"

namespace plinmark {

// A toolkit error: a control looked up under a name it lacks or with the wrong class (also
// while its handler is attached), a second control under a name already taken, an implicit
// window of another class.
class GuiError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// One handler of a window class W: the control's name and a member-function pointer whose
// argument class names the event: PushButton Action, PopupMenu Change, TextField
// LostFocus, TextArea Open.
template <class W> struct EventBinding {
    using Handler = std::variant<void (W::*)(PushButton&), void (W::*)(PopupMenu&),
                                 void (W::*)(TextField&), void (W::*)(TextArea&)>;
    std::string_view control;
    Handler handler;
};

// The registry of window classes and the events each implements ("Layout",
// "CreateControls", "Open", ...), which answers IsEventImplemented. Also used for the
// application class.
void RegisterWindowClass(std::string_view className,
                         std::initializer_list<std::string_view> events);
bool RuntimeIsEventHandled(std::string_view className, std::string_view eventName);

// The window that a modal window, message box or file dialog opens over: the modal window
// on top, else the active window, else a visible window of the program (when none is
// active: no window manager, or the program in the background). nullptr when the program
// shows no window. except is never chosen.
QWidget* OpenerWindow(const QWidget* except = nullptr);

class Window : public QWidget {
public:
    Window();
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    virtual std::string_view ClassName() const = 0;
    // Whether this window's class implements the event (asks the class registry).
    bool IsEventImplemented(std::string_view eventName) const;

    void Constructor(); // Build, then Open
    void Build();       // Layout and CreateControls (tests may stop here: the design state)
    void Open();        // the Open events, then shown when visible

    void Title(std::string_view title);
    std::string Title() const;
    void Close();
    // Open from construction until it is closed.
    bool IsOpen() const { return m_open; }

    void AddControl(std::string_view name, RectControl& control);
    // The control of that name, or nullptr.
    RectControl* FindControl(std::string_view name) const;
    // The control of that name as T; throws GuiError when there is none or its class differs.
    template <class T> T& ControlByName(std::string_view name) const {
        static_assert(std::is_base_of_v<RectControl, T>);
        RectControl* found = FindControl(name);
        if (found == nullptr) {
            throw GuiError(missingControlText(name));
        }
        if constexpr (std::is_same_v<T, RectControl>) {
            return *found; // every control is one
        } else {
            T* control = dynamic_cast<T*>(found);
            if (control == nullptr) {
                throw GuiError(wrongClassText(name, *found, T::kClassName));
            }
            return *control;
        }
    }
    const std::vector<RectControl*>& Controls() const { return m_controls; }

    PushButton* CancelButton() const { return m_cancelButton; }
    PushButton* DefaultButton() const { return m_defaultButton; }

protected:
    // The window's events; a class overrides those it implements.
    virtual void Layout() {}
    virtual void CreateControls() {}
    virtual void Event_Open() {}

    // Applies the window's own design values (Layout).
    void ApplyWindowDesign(const WindowDesign& design);

    // Makes the controls of table in table order and attaches the handlers of bindings
    // (CreateControls).
    template <class W>
    void BuildControls(std::span<const ControlDesign> table,
                       std::span<const EventBinding<W>> bindings) {
        static_assert(std::is_base_of_v<Window, W>);
        W* self = static_cast<W*>(this);
        for (const ControlDesign& row : table) {
            CreateControl(row);
            for (const EventBinding<W>& binding : bindings) {
                if (binding.control == row.name) {
                    std::visit([&](auto handler) { attach(self, row.name, handler); },
                               binding.handler);
                }
            }
        }
        ApplyKeyboardOrder(table);
    }

    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Return and Enter in a text area of a window with a default button.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Escape presses the cancel button, Return and Enter the default button; false when the
    // key presses none.
    bool pressButtonFor(const QKeyEvent& event);
    // Constructs, registers and designs one control.
    void CreateControl(const ControlDesign& row);
    // A new control of class C in parent, registered under the row's name, then given the
    // design values of its class by design.
    template <class C>
    C& MakeControl(const ControlDesign& row, QWidget& parent,
                   void (*design)(C&, const ControlDesign&));
    void ApplyKeyboardOrder(std::span<const ControlDesign> table);

    template <class W, class C> void attach(W* self, std::string_view name, void (W::*h)(C&)) {
        C& control = ControlByName<C>(name);
        auto call = [self, h](C& c) { (self->*h)(c); };
        if constexpr (std::is_same_v<C, PushButton>) {
            control.OnAction(call);
        } else if constexpr (std::is_same_v<C, PopupMenu>) {
            control.OnChange(call);
        } else if constexpr (std::is_same_v<C, TextField>) {
            control.OnLostFocus(call);
        } else {
            control.OnOpen(call);
        }
    }

    static std::string missingControlText(std::string_view name);
    static std::string wrongClassText(std::string_view name, const RectControl& found,
                                      std::string_view wanted);

    std::vector<RectControl*> m_controls; // in the order they were added
    PushButton* m_cancelButton = nullptr;
    PushButton* m_defaultButton = nullptr;
    bool m_visible = true;
    bool m_open = false;
};

// The Help, Thanks and Parameters windows share one CreateControls body: it calls
// CreateControls0 of the window it runs on, and nothing else. Each class builds its own
// controls in its CreateControls0.
class SmallWindow : public Window {
protected:
    void CreateControls() final { CreateControls0(); }
    virtual void CreateControls0() = 0;
};

// The open implicit window of a class, or nullptr when none is open.
Window* GetImplicitWindow(std::string_view className);
// Makes window the class's implicit instance until it is closed or destroyed.
void RegisterImplicitWindow(std::string_view className, Window& window);

// Constructs window (and shows it when its design says so). If its construction fails, the
// window is destroyed and the error passes on.
template <class W> W& Constructed(W* window) {
    try {
        window->Constructor();
    } catch (...) {
        delete window;
        throw;
    }
    return *window;
}

// A new window of class W, constructed.
template <class W> W& NewWindow() {
    return Constructed(new W());
}

// The class's implicit instance: the same window while it is open, otherwise a new one,
// registered before it is constructed.
template <class W> W& ImplicitInstance() {
    if (Window* open = GetImplicitWindow(W::kClassName)) {
        if (W* window = dynamic_cast<W*>(open)) {
            return *window;
        }
        throw GuiError("implicit window of " + std::string(W::kClassName) + " has another class");
    }
    W* window = new W();
    RegisterImplicitWindow(W::kClassName, *window);
    return Constructed(window);
}

} // namespace plinmark
