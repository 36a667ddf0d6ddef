// The control classes of the toolkit, each a Qt widget with the operations and the one
// event that the windows use. Texts are UTF-8. Every event handler runs through
// RaiseEvent (unhandled_error.hpp): an error that escapes it is shown and the program goes on.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace plinmark {

// What every control has: its name, visibility, enabled state, keyboard focus and place.
class RectControl {
public:
    virtual ~RectControl();
    // The control's class name: "Label", "PopupMenu", ...
    virtual std::string_view ClassName() const = 0;
    RectControl(const RectControl&) = delete;
    RectControl& operator=(const RectControl&) = delete;

    QWidget& Widget() { return m_self; }
    const QWidget& Widget() const { return m_self; }
    std::string Name() const; // the design table's name, also the widget's objectName

    // The control's own flag; a control is seen only while it and its group box are visible.
    void Visible(bool visible);
    bool Visible() const;
    void Enabled(bool enabled);
    bool Enabled() const;
    void SetFocus();

    // Place and size in logical pixels, Left and Top from the window's content area.
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;

    // Drops the control's handler; the window does this before it is destroyed.
    virtual void DetachHandlers() {}

protected:
    explicit RectControl(QWidget& self) : m_self(self) {}

private:
    QWidget& m_self;
};

// One line of static text, right-aligned. A caption wider than its box is drawn in a
// smaller font, down to 6 points, so that it stays whole; a caption that fits is drawn in
// the label's own font.
class Label : public QLabel, public RectControl {
public:
    static constexpr std::string_view kClassName = "Label";
    std::string_view ClassName() const override { return kClassName; }
    explicit Label(QWidget* parent = nullptr);
    void Caption(std::string_view text);
    std::string Caption() const;
    // The label's own font, before any shrinking to fit.
    void DesignFont(const QFont& font);
    QFont DesignFont() const { return m_designFont; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitCaption();
    QFont m_designFont;
};

// A drop-down list of text rows with one selected row. Change is raised when the user
// picks another row, and every time code sets ListIndex, also to the row already selected.
// When a row is wider than the room the closed pop-up gives its text, every row is drawn
// in a smaller font, down to 6 points, so that each shows whole.
class PopupMenu : public QComboBox, public RectControl {
public:
    static constexpr std::string_view kClassName = "PopupMenu";
    std::string_view ClassName() const override { return kClassName; }
    explicit PopupMenu(QWidget* parent = nullptr);
    void AddRow(std::string_view text);
    // The pop-up's own font, before any shrinking to fit.
    void DesignFont(const QFont& font);
    QFont DesignFont() const { return m_designFont; }
    int ListCount() const;
    std::string List(int row) const;
    std::string SelectedRow() const; // "" when no row is selected
    int ListIndex() const;           // -1 when no row is selected
    void ListIndex(int row);         // selects row (0 the first), then raises Change

    void OnChange(std::function<void(PopupMenu&)> handler);
    void DetachHandlers() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void raiseChange();
    void fitRows();
    std::function<void(PopupMenu&)> m_change;
    bool m_settingByCode = false;
    QFont m_designFont;
};

// One line of editable or read-only text. LostFocus is raised whenever it loses the
// keyboard focus (not when a context menu opens over it).
class TextField : public QLineEdit, public RectControl {
public:
    static constexpr std::string_view kClassName = "TextField";
    std::string_view ClassName() const override { return kClassName; }
    explicit TextField(QWidget* parent = nullptr);
    std::string Text() const;
    void Text(std::string_view text); // "" clears
    void ReadOnly(bool readOnly);
    bool ReadOnly() const;

    void OnLostFocus(std::function<void(TextField&)> handler);
    void DetachHandlers() override;

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    std::function<void(TextField&)> m_lostFocus;
};

// Multi-line plain text. Open is raised once, after its window has been built and has
// raised its own Open. Tab moves the focus and is never typed into it.
class TextArea : public QPlainTextEdit, public RectControl {
public:
    static constexpr std::string_view kClassName = "TextArea";
    std::string_view ClassName() const override { return kClassName; }
    explicit TextArea(QWidget* parent = nullptr);
    std::string Text() const;
    void Text(std::string_view text); // replaces the whole text; "" clears
    void ReadOnly(bool readOnly);
    bool ReadOnly() const;
    void Alignment(Qt::Alignment alignment);
    // The least width, in pixels, at which no line of the text wraps: its widest line in the
    // area's font, the document's margins and the area's frame (an area without a vertical
    // scroll bar).
    int UnwrappedWidth() const;

    void OnOpen(std::function<void(TextArea&)> handler);
    void DetachHandlers() override;
    // Raises Open (the window calls it once; errors pass to the caller).
    void RaiseOpen();

private:
    std::function<void(TextArea&)> m_open;
};

// A framed caption holding other controls; hiding it hides its controls.
class GroupBox : public QGroupBox, public RectControl {
public:
    static constexpr std::string_view kClassName = "GroupBox";
    std::string_view ClassName() const override { return kClassName; }
    explicit GroupBox(QWidget* parent = nullptr);
    void Caption(std::string_view text);
    std::string Caption() const;
};

// A button; "&" in its caption marks the next letter as its accelerator (Alt + letter).
// Action is raised when it is pressed: a click, its accelerator, the space bar while it
// has the focus, or Escape/Enter when it is its window's cancel/default button.
class PushButton : public QPushButton, public RectControl {
public:
    static constexpr std::string_view kClassName = "PushButton";
    std::string_view ClassName() const override { return kClassName; }
    explicit PushButton(QWidget* parent = nullptr);
    void Caption(std::string_view text);
    std::string Caption() const;

    void OnAction(std::function<void(PushButton&)> handler);
    void DetachHandlers() override;

private:
    std::function<void(PushButton&)> m_action;
};

} // namespace plinmark
