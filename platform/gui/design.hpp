// Design tables: a window's own properties and one row per control, applied by the one
// builder of Window. Positions and sizes are logical pixels; Left and Top are measured from
// the top-left corner of the window's content area, also for controls inside a group box.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace plinmark {

// The control classes of the toolkit.
enum class Kind { Label, PopupMenu, TextField, TextArea, GroupBox, PushButton };

// The kinds of window.
enum class WindowKind {
    Document,     // ordinary top-level window, not modal, toolkit's default placement
    MovableModal, // modal to the application, movable, placed over the window it was
                  // opened from (OpenerWindow)
};

// A window's own design values.
struct WindowDesign {
    std::string_view title;
    int width; // content area, logical pixels
    int height;
    int minWidth;
    int minHeight;
    int maxWidth;
    int maxHeight;
    WindowKind kind;
    bool resizable; // false: fixed at width x height
    bool closeBox;  // frame buttons
    bool minimizeBox;
    bool maximizeBox;
    bool visible; // shown once constructed
};

// Other design values of a control, as bits of ControlDesign::flags.
namespace Flag {
inline constexpr unsigned ReadOnly = 1u << 0;      // TextField, TextArea
inline constexpr unsigned AlignRight = 1u << 1;    // TextField (labels are always right-aligned)
inline constexpr unsigned AlignCenter = 1u << 2;   // TextField, TextArea
inline constexpr unsigned NoBorder = 1u << 3;      // TextField, TextArea
inline constexpr unsigned CancelButton = 1u << 4;  // PushButton: Escape presses it
inline constexpr unsigned DefaultButton = 1u << 5; // PushButton: Enter and Return press it
inline constexpr unsigned VerticalScrollBar = 1u << 6;   // TextArea
inline constexpr unsigned HorizontalScrollBar = 1u << 7; // TextArea
inline constexpr unsigned Transparent = 1u << 8;         // TextArea: no background of its own
inline constexpr unsigned Italic = 1u << 9;              // font
} // namespace Flag

// A colour as 0xRRGGBB, or kDefaultColour for the toolkit's own.
inline constexpr std::int32_t kDefaultColour = -1;

// Font and colours of a control; the defaults are the toolkit's.
struct Look {
    int fontSize = 0;                         // points; 0 is the system font's size
    std::int32_t textColour = kDefaultColour; // 0xRRGGBB
    std::int32_t background = kDefaultColour; // 0xRRGGBB
    constexpr Look() = default;
    constexpr Look(int size, std::int32_t text, std::int32_t back = kDefaultColour)
        : fontSize(size), textColour(text), background(back) {}
};

// The system font in black on white: the reading areas of the Help and Thanks windows.
inline constexpr Look kBlackOnWhite{0, 0x000000, 0xFFFFFF};

// A caption or text (labels, buttons, group boxes, text fields and areas) or the rows of
// a pop-up menu.
struct Content {
    std::string_view text;
    std::span<const std::string_view> rows;
    constexpr Content() = default;
    constexpr Content(const char* caption) : text(caption) {}
    constexpr Content(std::string_view caption) : text(caption) {}
    template <std::size_t N>
    constexpr Content(const std::array<std::string_view, N>& list) : rows(list) {}
    template <std::size_t N> constexpr Content(const std::string_view (&list)[N]) : rows(list) {}
};

// One control of a window's design table. group names the group box that contains the
// control ("" for the window itself); the group box's row comes before its controls.
// tabIndex orders the controls of one container; a control with tabStop false is outside
// the keyboard order.
struct ControlDesign {
    std::string_view name;
    Kind kind;
    std::string_view group;
    int left, top, width, height;
    Content content;
    bool shown;
    bool enabled;
    int tabIndex;
    bool tabStop;
    unsigned flags;
    Look look;

    constexpr ControlDesign(std::string_view name_, Kind kind_, std::string_view group_, int left_,
                            int top_, int width_, int height_, Content content_, bool shown_,
                            bool enabled_, int tabIndex_, bool tabStop_, unsigned flags_ = 0,
                            Look look_ = {})
        : name(name_), kind(kind_), group(group_), left(left_), top(top_), width(width_),
          height(height_), content(content_), shown(shown_), enabled(enabled_), tabIndex(tabIndex_),
          tabStop(tabStop_), flags(flags_), look(look_) {}
};

} // namespace plinmark
