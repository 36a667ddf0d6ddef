/*
 * Implements the toolkit's controls as Qt widgets that also carry RectControl, which keeps a
 * reference to its own widget part and forwards name, visibility, enabled state, focus and
 * geometry to it. Label and PopupMenu remember a design font and, after every change of caption,
 * rows, design font or size, show the largest font in quarter points that lets their text fit.
 * Each handler is a stored std::function; PopupMenu, TextField and PushButton run a copy of theirs
 * through RaiseEvent, while TextArea's Open runs directly. DetachHandlers empties the stored
 * function so that later events find nothing to run.
 */
#include "platform/gui/controls.hpp"

#include <algorithm>
#include <cmath>

#include <QFocusEvent>
#include <QFontMetricsF>
#include <QMargins>
#include <QResizeEvent>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextOption>

#include "platform/gui/qt_text.hpp"
#include "platform/gui/unhandled_error.hpp"

namespace plinmark {

namespace {

// The design font, or the largest smaller one, in quarter points down to 6 points, in
// which every one of texts fits room pixels.
QFont fontToFit(const QFont& design, const QStringList& texts, qreal room) {
    constexpr qreal kSmallest = 6.0; // points
    constexpr qreal kStep = 0.25;
    // Width of the widest text in the given font; an empty list gives 0, so it always fits.
    const auto widest = [&texts](const QFont& font) {
        const QFontMetricsF metrics(font);
        qreal width = 0;
        for (const QString& text : texts) {
            width = std::max(width, metrics.horizontalAdvance(text));
        }
        return width;
    };
    QFont fitted = design;
    // Shrinks only while one more step stays at or above 6 points: from 9 it may go 8.75, 8.5, …
    // down to 6, even if 6 is still too wide. A design font of 6.1 points is returned as it
    // stands.
    while (fitted.pointSizeF() - kStep >= kSmallest && widest(fitted) > room) {
        fitted.setPointSizeF(fitted.pointSizeF() - kStep);
    }
    return fitted;
}

} // namespace

// --- RectControl ---

RectControl::~RectControl() = default;

std::string RectControl::Name() const {
    return fromQt(m_self.objectName());
}

void RectControl::Visible(bool visible) {
    m_self.setHidden(!visible);
}

bool RectControl::Visible() const {
    return !m_self.isHidden();
}

void RectControl::Enabled(bool enabled) {
    m_self.setEnabled(enabled);
}

// The control's own flag, whatever its group box says.
bool RectControl::Enabled() const {
    return !m_self.testAttribute(Qt::WA_ForceDisabled);
}

void RectControl::SetFocus() {
    m_self.setFocus(Qt::OtherFocusReason);
}

int RectControl::Left() const {
    // Mapped to the top-level window, so a control inside a group box reports its place from the
    // content area, not from the box.
    return m_self.mapTo(m_self.window(), QPoint(0, 0)).x();
}

int RectControl::Top() const {
    return m_self.mapTo(m_self.window(), QPoint(0, 0)).y();
}

int RectControl::Width() const {
    return m_self.width();
}

int RectControl::Height() const {
    return m_self.height();
}

// --- Label ---

Label::Label(QWidget* parent)
    : QLabel(parent), RectControl(static_cast<QWidget&>(*this)), m_designFont(font()) {
    // Plain text, so a caption is shown exactly as given and never read as rich text.
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void Label::Caption(std::string_view text) {
    setText(toQt(text));
    fitCaption();
}

void Label::DesignFont(const QFont& font) {
    m_designFont = font;
    fitCaption();
}

void Label::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    fitCaption();
}

void Label::fitCaption() {
    // contentsRect leaves out the frame and margins, so the room is the space the text itself
    // gets.
    const QFont fitted = fontToFit(m_designFont, {text()}, contentsRect().width());
    // Compared first, so a resize that keeps the same fitted font does not set it again.
    if (fitted != font()) {
        setFont(fitted);
    }
}

std::string Label::Caption() const {
    return fromQt(text());
}

// --- PopupMenu ---

PopupMenu::PopupMenu(QWidget* parent)
    : QComboBox(parent), RectControl(static_cast<QWidget&>(*this)), m_designFont(font()) {
    // A user's pick: any change of the selected row that code did not make.
    connect(this, &QComboBox::currentIndexChanged, this, [this](int) {
        if (!m_settingByCode) {
            raiseChange();
        }
    });
}

void PopupMenu::AddRow(std::string_view text) {
    m_settingByCode = true; // the first row becomes selected: no Change
    addItem(toQt(text));
    m_settingByCode = false;
    // Refitted after every row, because a new row may be wider than all earlier ones.
    fitRows();
}

void PopupMenu::DesignFont(const QFont& font) {
    m_designFont = font;
    fitRows();
}

void PopupMenu::resizeEvent(QResizeEvent* event) {
    QComboBox::resizeEvent(event);
    fitRows();
}

void PopupMenu::fitRows() {
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // The style draws the selected row one pixel inside the field on either side.
    const int room = field.width() - 2;
    QStringList rows;
    for (int row = 0; row < count(); ++row) {
        rows.append(itemText(row));
    }
    // All rows are measured, not only the selected one, so the font stays the same whichever row
    // is picked.
    const QFont fitted = fontToFit(m_designFont, rows, room);
    if (fitted != font()) {
        setFont(fitted);
    }
}

int PopupMenu::ListCount() const {
    return count();
}

std::string PopupMenu::List(int row) const {
    return fromQt(itemText(row));
}

std::string PopupMenu::SelectedRow() const {
    // currentIndex is -1 when nothing is selected, for example in an empty list.
    return currentIndex() < 0 ? std::string() : fromQt(currentText());
}

int PopupMenu::ListIndex() const {
    return currentIndex();
}

void PopupMenu::ListIndex(int row) {
    m_settingByCode = true;
    setCurrentIndex(row);
    m_settingByCode = false;
    // Raised here exactly once. The flag keeps the signal handler from raising a second Change
    // when the row changes, and Change still comes when the row was already selected and Qt emits
    // nothing.
    raiseChange();
}

void PopupMenu::OnChange(std::function<void(PopupMenu&)> handler) {
    m_change = std::move(handler);
}

void PopupMenu::DetachHandlers() {
    m_change = nullptr;
}

void PopupMenu::raiseChange() {
    if (m_change) {
        // A copy: the handler may close the window, which detaches m_change.
        RaiseEvent([this, handler = m_change] { handler(*this); });
    }
}

// --- TextField ---

TextField::TextField(QWidget* parent)
    : QLineEdit(parent), RectControl(static_cast<QWidget&>(*this)) {}

std::string TextField::Text() const {
    return fromQt(text());
}

void TextField::Text(std::string_view text) {
    setText(toQt(text));
}

void TextField::ReadOnly(bool readOnly) {
    setReadOnly(readOnly);
}

bool TextField::ReadOnly() const {
    return isReadOnly();
}

void TextField::OnLostFocus(std::function<void(TextField&)> handler) {
    m_lostFocus = std::move(handler);
}

void TextField::DetachHandlers() {
    m_lostFocus = nullptr;
}

void TextField::focusOutEvent(QFocusEvent* event) {
    // The base class handles the focus loss first; the handler runs afterwards.
    QLineEdit::focusOutEvent(event);
    // A context menu over the field leaves the focus where it is.
    if (event->reason() != Qt::PopupFocusReason && m_lostFocus) {
        // Runs a copy, for the same reason as PopupMenu's Change.
        RaiseEvent([this, handler = m_lostFocus] { handler(*this); });
    }
}

// --- TextArea ---

TextArea::TextArea(QWidget* parent)
    : QPlainTextEdit(parent), RectControl(static_cast<QWidget&>(*this)) {
    // Tab moves the focus instead of being typed into the text.
    setTabChangesFocus(true);
    // Both scroll bars start off; the design flags in the window's builder may switch them on.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

std::string TextArea::Text() const {
    return fromQt(toPlainText());
}

void TextArea::Text(std::string_view text) {
    setPlainText(toQt(text));
}

void TextArea::ReadOnly(bool readOnly) {
    setReadOnly(readOnly);
}

bool TextArea::ReadOnly() const {
    return isReadOnly();
}

void TextArea::Alignment(Qt::Alignment alignment) {
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(alignment);
    document()->setDefaultTextOption(option);
}

int TextArea::UnwrappedWidth() const {
    // Measured with the document's font on the viewport, the device the text is drawn on.
    const QFontMetricsF metrics(document()->defaultFont(), viewport());
    qreal widest = 0;
    // Each block is one paragraph, measured as though it were a single unwrapped line.
    for (QTextBlock line = document()->begin(); line.isValid(); line = line.next()) {
        widest = std::max(widest, metrics.horizontalAdvance(line.text()));
    }
    const QMargins frame = contentsMargins();
    const QMargins inner = viewportMargins();
    const qreal text = widest + 2 * document()->documentMargin();
    return static_cast<int>(std::ceil(text)) + frame.left() + frame.right() + inner.left() +
           inner.right();
}

void TextArea::OnOpen(std::function<void(TextArea&)> handler) {
    m_open = std::move(handler);
}

void TextArea::DetachHandlers() {
    m_open = nullptr;
}

void TextArea::RaiseOpen() {
    if (m_open) {
        // Called directly, not through RaiseEvent, so an error reaches Window::Open's caller.
        m_open(*this);
    }
}

// --- GroupBox ---

GroupBox::GroupBox(QWidget* parent)
    : QGroupBox(parent), RectControl(static_cast<QWidget&>(*this)) {}

void GroupBox::Caption(std::string_view text) {
    setTitle(toQt(text));
}

std::string GroupBox::Caption() const {
    return fromQt(title());
}

// --- PushButton ---

PushButton::PushButton(QWidget* parent)
    : QPushButton(parent), RectControl(static_cast<QWidget&>(*this)) {
    // With autoDefault off, a focused button does not claim Enter for itself; Window's key
    // handling presses the default button instead.
    setAutoDefault(false);
    // clicked is emitted for a mouse click, the accelerator, the space bar and the window's own
    // click() for Escape or Enter.
    connect(this, &QPushButton::clicked, this, [this] {
        if (m_action) {
            // A copy: the handler may close the window, which detaches m_action.
            RaiseEvent([this, handler = m_action] { handler(*this); });
        }
    });
}

void PushButton::Caption(std::string_view text) {
    setText(toQt(text));
}

std::string PushButton::Caption() const {
    return fromQt(text());
}

void PushButton::OnAction(std::function<void(PushButton&)> handler) {
    m_action = std::move(handler);
}

void PushButton::DetachHandlers() {
    m_action = nullptr;
}

} // namespace plinmark
