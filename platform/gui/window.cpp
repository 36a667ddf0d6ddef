#include "platform/gui/window.hpp"

#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <set>

#include <QApplication>
#include <QCloseEvent>
#include <QColor>
#include <QFont>
#include <QKeyEvent>
#include <QPalette>
#include <QPointer>
#include <QScreen>

#include "platform/gui/qt_text.hpp"

namespace plinmark {

namespace {

using EventRegistry = std::map<std::string, std::set<std::string, std::less<>>, std::less<>>;

EventRegistry& eventRegistry() {
    static EventRegistry registry;
    return registry;
}

std::map<std::string, QPointer<Window>, std::less<>>& implicitWindows() {
    static std::map<std::string, QPointer<Window>, std::less<>> windows;
    return windows;
}

QColor toColour(std::int32_t rgb) {
    return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// Font and colours of one control.
void applyLook(QWidget& widget, const ControlDesign& row) {
    if (row.look.fontSize > 0 || (row.flags & Flag::Italic) != 0) {
        QFont font = widget.font();
        if (row.look.fontSize > 0) {
            font.setPointSize(row.look.fontSize);
        }
        font.setItalic((row.flags & Flag::Italic) != 0);
        if (auto* label = dynamic_cast<Label*>(&widget)) {
            label->DesignFont(font);
        } else if (auto* popup = dynamic_cast<PopupMenu*>(&widget)) {
            popup->DesignFont(font);
        } else {
            widget.setFont(font);
        }
    }
    if (row.look.textColour != kDefaultColour || row.look.background != kDefaultColour) {
        QPalette palette = widget.palette();
        if (row.look.textColour != kDefaultColour) {
            const QColor colour = toColour(row.look.textColour);
            palette.setColor(QPalette::WindowText, colour);
            palette.setColor(QPalette::Text, colour);
            palette.setColor(QPalette::ButtonText, colour);
        }
        if (row.look.background != kDefaultColour) {
            const QColor colour = toColour(row.look.background);
            palette.setColor(QPalette::Base, colour);
            palette.setColor(QPalette::Window, colour);
        }
        widget.setPalette(palette);
    }
}

} // namespace

// --- registries ---

void RegisterWindowClass(std::string_view className,
                         std::initializer_list<std::string_view> events) {
    auto& entry = eventRegistry()[std::string(className)];
    for (std::string_view event : events) {
        entry.emplace(event);
    }
}

bool RuntimeIsEventHandled(std::string_view className, std::string_view eventName) {
    const auto found = eventRegistry().find(className);
    return found != eventRegistry().end() && found->second.find(eventName) != found->second.end();
}

QWidget* OpenerWindow(const QWidget* except) {
    if (QWidget* modal = QApplication::activeModalWidget(); modal != nullptr && modal != except) {
        return modal;
    }
    if (QWidget* active = QApplication::activeWindow(); active != nullptr && active != except) {
        return active;
    }
    for (QWidget* candidate : QApplication::topLevelWidgets()) {
        if (candidate != except && candidate->isVisible() &&
            dynamic_cast<Window*>(candidate) != nullptr) {
            return candidate;
        }
    }
    return nullptr;
}

Window* GetImplicitWindow(std::string_view className) {
    const auto found = implicitWindows().find(className);
    if (found == implicitWindows().end() || found->second.isNull() || !found->second->IsOpen()) {
        return nullptr;
    }
    return found->second.data();
}

void RegisterImplicitWindow(std::string_view className, Window& window) {
    implicitWindows()[std::string(className)] = &window;
}

// --- Window ---

// The designs were laid out for a 9-point system font narrower than the usual desktop
// fonts of Linux; at 8 points every caption of every window fits its box.
constexpr int kSystemFontPoints = 8;

Window::Window() : QWidget(nullptr) {
    setAttribute(Qt::WA_DeleteOnClose);
    QFont system = QApplication::font();
    system.setPointSize(kSystemFontPoints);
    setFont(system);
}

Window::~Window() {
    // Controls outlive this part of the object: no handler may reach it any more.
    m_open = false;
    for (RectControl* control : m_controls) {
        control->DetachHandlers();
    }
}

bool Window::IsEventImplemented(std::string_view eventName) const {
    return RuntimeIsEventHandled(ClassName(), eventName);
}

void Window::Constructor() {
    Build();
    Open();
}

void Window::Build() {
    m_open = true;
    Layout();
    CreateControls();
}

void Window::Open() {
    Event_Open();
    for (RectControl* control : m_controls) {
        if (auto* area = dynamic_cast<TextArea*>(control)) {
            area->RaiseOpen();
        }
    }
    if (m_visible) {
        show();
    }
}

void Window::Title(std::string_view title) {
    setWindowTitle(toQt(title));
}

std::string Window::Title() const {
    return fromQt(windowTitle());
}

void Window::Close() {
    close();
}

void Window::AddControl(std::string_view name, RectControl& control) {
    if (FindControl(name) != nullptr) {
        throw GuiError("a control named " + std::string(name) + " already exists");
    }
    control.Widget().setObjectName(toQt(name));
    m_controls.push_back(&control);
}

RectControl* Window::FindControl(std::string_view name) const {
    const QString wanted = toQt(name);
    for (RectControl* control : m_controls) {
        if (control->Widget().objectName() == wanted) {
            return control;
        }
    }
    return nullptr;
}

std::string Window::missingControlText(std::string_view name) {
    return "no control named " + std::string(name);
}

std::string Window::wrongClassText(std::string_view name, const RectControl& found,
                                   std::string_view wanted) {
    return "control " + std::string(name) + " is a " + std::string(found.ClassName()) + ", not a " +
           std::string(wanted);
}

void Window::ApplyWindowDesign(const WindowDesign& design) {
    m_visible = design.visible;
    Qt::WindowFlags flags = design.kind == WindowKind::MovableModal ? Qt::Dialog : Qt::Window;
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint;
    if (design.closeBox)
        flags |= Qt::WindowCloseButtonHint;
    if (design.minimizeBox)
        flags |= Qt::WindowMinimizeButtonHint;
    if (design.maximizeBox)
        flags |= Qt::WindowMaximizeButtonHint;
    if (design.kind == WindowKind::MovableModal) {
        // Placed over the window it was opened from, and modal to the application.
        if (QWidget* opener = OpenerWindow(this)) {
            setParent(opener);
        }
        setWindowModality(Qt::ApplicationModal);
    }
    setWindowFlags(flags);
    setWindowTitle(toQt(design.title));
    resize(design.width, design.height);
    if (design.kind == WindowKind::MovableModal && parentWidget() != nullptr) {
        // Centred over the window it was opened from, kept on that window's screen.
        const QWidget* opener = parentWidget()->window();
        QPoint topLeft = opener->geometry().center() - rect().center();
        if (const QScreen* screen = opener->screen()) {
            const QRect area = screen->availableGeometry();
            topLeft.setX(std::clamp(topLeft.x(), area.left(),
                                    std::max(area.left(), area.right() + 1 - width())));
            topLeft.setY(std::clamp(topLeft.y(), area.top(),
                                    std::max(area.top(), area.bottom() + 1 - height())));
        }
        move(topLeft);
    }
    if (design.resizable) {
        setMinimumSize(design.minWidth, design.minHeight);
        setMaximumSize(design.maxWidth, design.maxHeight);
    } else {
        setFixedSize(design.width, design.height);
    }
}

namespace {

// The design values of each class of control, applied to the control just made.

void designLabel(Label& label, const ControlDesign& row) {
    label.Caption(row.content.text);
}

void designPopupMenu(PopupMenu& popup, const ControlDesign& row) {
    for (std::string_view text : row.content.rows) {
        popup.AddRow(text);
    }
}

void designTextField(TextField& field, const ControlDesign& row) {
    field.setMaxLength(std::numeric_limits<int>::max()); // no length limit
    field.Text(row.content.text);
    field.ReadOnly((row.flags & Flag::ReadOnly) != 0);
    if ((row.flags & Flag::AlignRight) != 0) {
        field.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    } else if ((row.flags & Flag::AlignCenter) != 0) {
        field.setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    }
    field.setFrame((row.flags & Flag::NoBorder) == 0);
}

void designTextArea(TextArea& area, const ControlDesign& row) {
    area.Text(row.content.text);
    area.ReadOnly((row.flags & Flag::ReadOnly) != 0);
    if ((row.flags & Flag::AlignCenter) != 0) {
        area.Alignment(Qt::AlignHCenter);
    } else if ((row.flags & Flag::AlignRight) != 0) {
        area.Alignment(Qt::AlignRight);
    }
    if ((row.flags & Flag::VerticalScrollBar) != 0) {
        area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
    if ((row.flags & Flag::HorizontalScrollBar) != 0) {
        area.setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        area.setLineWrapMode(QPlainTextEdit::NoWrap);
    }
    if ((row.flags & Flag::NoBorder) != 0) {
        area.setFrameShape(QFrame::NoFrame);
    }
    if ((row.flags & Flag::Transparent) != 0) {
        QPalette palette = area.palette();
        palette.setColor(QPalette::Base, Qt::transparent);
        area.setPalette(palette);
        area.viewport()->setAutoFillBackground(false);
    }
}

void designGroupBox(GroupBox& group, const ControlDesign& row) {
    group.Caption(row.content.text);
}

void designPushButton(PushButton& button, const ControlDesign& row) {
    button.Caption(row.content.text);
    if ((row.flags & Flag::DefaultButton) != 0) {
        button.setDefault(true); // drawn as the default button; Enter is the window's
    }
}

} // namespace

template <class C>
C& Window::MakeControl(const ControlDesign& row, QWidget& parent,
                       void (*design)(C&, const ControlDesign&)) {
    auto* control = new C(&parent);
    AddControl(row.name, *control);
    design(*control, row);
    return *control;
}

void Window::CreateControl(const ControlDesign& row) {
    // The control's parent is its group box; its place is given from the content area.
    QWidget* parent = this;
    QPoint offset(0, 0);
    if (!row.group.empty()) {
        GroupBox& group = ControlByName<GroupBox>(row.group);
        parent = &group;
        offset = group.mapTo(this, QPoint(0, 0));
    }

    // Construct, register under its name, then its class's design values.
    RectControl* made = nullptr;
    switch (row.kind) {
    case Kind::Label:
        made = &MakeControl(row, *parent, designLabel);
        break;
    case Kind::PopupMenu:
        made = &MakeControl(row, *parent, designPopupMenu);
        break;
    case Kind::TextField:
        made = &MakeControl(row, *parent, designTextField);
        break;
    case Kind::TextArea:
        made = &MakeControl(row, *parent, designTextArea);
        made->Widget().installEventFilter(this); // Return and Enter may press the default button
        break;
    case Kind::GroupBox:
        made = &MakeControl(row, *parent, designGroupBox);
        break;
    case Kind::PushButton: {
        PushButton& button = MakeControl(row, *parent, designPushButton);
        if ((row.flags & Flag::CancelButton) != 0) {
            m_cancelButton = &button;
        }
        if ((row.flags & Flag::DefaultButton) != 0) {
            m_defaultButton = &button;
        }
        made = &button;
        break;
    }
    }

    // The design values every control has.
    QWidget& widget = made->Widget();
    widget.setGeometry(row.left - offset.x(), row.top - offset.y(), row.width, row.height);
    widget.setHidden(!row.shown);
    widget.setEnabled(row.enabled);
    applyLook(widget, row);
    if (!row.tabStop && row.kind != Kind::Label) {
        // Out of the keyboard order; a field that can be typed into still takes a click.
        const bool editable = row.kind == Kind::TextField || row.kind == Kind::TextArea;
        widget.setFocusPolicy(editable ? Qt::ClickFocus : Qt::NoFocus);
    }
}

// Within the window and within each group box the controls with a tab stop follow in
// ascending tab index (table order among equals), a group box's controls taking its place.
void Window::ApplyKeyboardOrder(std::span<const ControlDesign> table) {
    std::vector<QWidget*> order;
    std::function<void(std::string_view)> collect = [&](std::string_view container) {
        std::vector<const ControlDesign*> rows;
        for (const ControlDesign& row : table) {
            if (row.group == container && row.kind != Kind::Label &&
                (row.tabStop || row.kind == Kind::GroupBox)) {
                rows.push_back(&row);
            }
        }
        std::stable_sort(rows.begin(), rows.end(),
                         [](const ControlDesign* a, const ControlDesign* b) {
                             return a->tabIndex < b->tabIndex;
                         });
        for (const ControlDesign* row : rows) {
            if (row->kind == Kind::GroupBox) {
                collect(row->name);
            } else if (RectControl* control = FindControl(row->name)) {
                order.push_back(&control->Widget());
            }
        }
    };
    collect("");
    for (std::size_t i = 1; i < order.size(); ++i) {
        QWidget::setTabOrder(order[i - 1], order[i]);
    }
}

bool Window::pressButtonFor(const QKeyEvent& event) {
    if ((event.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        return false;
    }
    PushButton* button = nullptr;
    if (event.key() == Qt::Key_Escape) {
        button = m_cancelButton;
    } else if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) {
        button = m_defaultButton;
    }
    if (button == nullptr || !button->isVisible() || !button->isEnabled()) {
        return false;
    }
    button->click();
    return true;
}

// Escape presses the cancel button and Enter or Return the default button, as a click
// would, when the focused control leaves the key unused.
void Window::keyPressEvent(QKeyEvent* event) {
    if (pressButtonFor(*event)) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

// A text area would type Return and Enter as a line break. In a window with a default
// button they press that button instead, as in any other control; with Shift or another
// modifier they still break the line.
bool Window::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && dynamic_cast<TextArea*>(watched) != nullptr) {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if ((key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) && pressButtonFor(key)) {
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Window::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (event->isAccepted()) {
        // A closed window runs none of its handlers, not even the LostFocus of the field
        // that had the focus while the window goes.
        m_open = false;
        for (RectControl* control : m_controls) {
            control->DetachHandlers();
        }
    }
}

} // namespace plinmark
