// The controls of Form1, one row each: object name, kind, frame, caption,
// geometry in layout units (1/1440 inch, 15 to a logical pixel), tab order,
// initial state and the member of Controls it is bound to. A new control is
// one row here and one member in Controls.
#pragma once

#include "ui/controls.h"

#include <array>
#include <string_view>
#include <type_traits>

class QWidget;

namespace sorvanta {

enum class ControlKind {
    TextBox,
    DriveChooser,
    FolderList,
    FileList,
    Frame,
    OptionButton,
    CommandButton,
    CheckBox
};

struct ControlRow {
    std::string_view name;
    ControlKind kind;
    std::string_view parent; // empty: the window
    std::u16string_view caption;
    int left, top, width, height;
    int tabIndex;
    bool initiallyOn;      // option selected, check box ticked
    bool initiallyEnabled; // every control but "1つ前" starts enabled
    void (*bind)(Controls& controls, QWidget* made);
};

// Binds a made control to its member of Controls; the member's type is the
// kind's widget.
template <auto member> void bindTo(Controls& controls, QWidget* made)
{
    using Widget = std::remove_pointer_t<std::remove_reference_t<decltype(controls.*member)>>;
    controls.*member = static_cast<Widget*>(made);
}
// Option5 to Option10 into the type groups, in kFileTypeGroups' order.
void bindTypeGroup(Controls& controls, QWidget* made);

inline constexpr int kClientWidth = 7380;
inline constexpr int kClientHeight = 5310;

using K = ControlKind;
using C = Controls;
// Frames come before the controls inside them, so they can be created in order.
// One row a line, wider than the formatter's limit.
// clang-format off
inline constexpr std::array<ControlRow, 26> kControlTable = {{
    {"Text1", K::TextBox, "", u"", 3855, -30, 3615, 4455, 22, false, true, bindTo<&C::pane>},
    {"Drive1", K::DriveChooser, "", u"", 0, 0, 3870, 300, 21, false, true, bindTo<&C::drives>},
    {"Dir1", K::FolderList, "", u"", 0, 315, 3855, 2190, 20, false, true, bindTo<&C::folders>},
    {"File1", K::FileList, "", u"", 3975, 5085, 2415, 2250, 19, false, true, bindTo<&C::files>},
    {"Frame3", K::Frame, "", u"表示場所", 0, 2610, 1380, 975, 16, false, true, bindTo<&C::modeFrame>},
    {"Option3", K::OptionButton, "Frame3", u"フォルダー名", 45, 600, 1305, 180, 18, false, true, bindTo<&C::listFolders>},
    {"option4", K::OptionButton, "Frame3", u"ファイル名", 45, 255, 1155, 255, 17, true, true, bindTo<&C::listFiles>},
    {"Frame2", K::Frame, "", u"作成場", 3030, 2610, 825, 1035, 12, false, true, bindTo<&C::exportFrame>},
    {"Command1", K::CommandButton, "Frame2", u"その場", 75, 165, 690, 270, 15, false, true, bindTo<&C::exportHere>},
    {"Command3", K::CommandButton, "Frame2", u"任意", 75, 435, 690, 270, 14, false, true, bindTo<&C::exportChosen>},
    {"Command5", K::CommandButton, "Frame2", u"1つ前", 75, 705, 690, 270, 13, false, false, bindTo<&C::exportAgain>},
    {"Frame1", K::Frame, "", u"表示形式", 1380, 2610, 1650, 1035, 7, false, true, bindTo<&C::formatFrame>},
    {"Option1", K::OptionButton, "Frame1", u"拡張子(有)", 45, 195, 1215, 255, 11, true, true, bindTo<&C::withExtension>},
    {"Option2", K::OptionButton, "Frame1", u"拡張子(無)", 45, 435, 1215, 255, 10, false, true, bindTo<&C::withoutExtension>},
    {"Command4", K::CommandButton, "Frame1", u"初期値", 1320, 135, 285, 615, 9, false, true, bindTo<&C::resetButton>},
    {"Command2", K::CommandButton, "Frame1", u"任意字数カット", 45, 735, 1275, 255, 8, false, true, bindTo<&C::cutButton>},
    {"Frame4", K::Frame, "", u"表示拡張子", 15, 3630, 3855, 720, 0, false, true, bindTo<&C::typeFrame>},
    {"Check3", K::CheckBox, "Frame4", u"フルパス", 2850, 450, 975, 195, 25, false, true, bindTo<&C::fullPath>},
    {"Check1", K::CheckBox, "Frame4", u"ファイル番号", 1605, 450, 1470, 210, 23, false, true, bindTo<&C::numbered>},
    {"Check2", K::CheckBox, "Frame4", u"コピー", 855, 450, 810, 210, 24, true, true, bindTo<&C::copy>},
    {"Option10", K::OptionButton, "Frame4", u"すべて", 45, 450, 855, 225, 3, false, true, bindTypeGroup},
    {"Option9", K::OptionButton, "Frame4", u"オフィス", 2910, 210, 900, 180, 2, false, true, bindTypeGroup},
    {"Option7", K::OptionButton, "Frame4", u"圧縮", 780, 210, 735, 180, 5, false, true, bindTypeGroup},
    {"Option6", K::OptionButton, "Frame4", u"音楽", 2205, 210, 735, 180, 1, true, true, bindTypeGroup},
    {"Option5", K::OptionButton, "Frame4", u"画像", 45, 210, 735, 180, 6, false, true, bindTypeGroup},
    {"Option8", K::OptionButton, "Frame4", u"動画", 1500, 210, 735, 180, 4, false, true, bindTypeGroup},
}};
// clang-format on

} // namespace sorvanta
