// The 72 counties, alphabetical: the zone keys of both county systems and the rows of
// both county pop-ups, in this order.
#pragma once

#include <array>
#include <string_view>

namespace plinmark {

// clang-format off
inline constexpr std::array<std::string_view, 72> kCountyList = {
    "Adams", "Ashland", "Barron", "Bayfield", "Brown", "Buffalo",
    "Burnett", "Calumet", "Chippewa", "Clark", "Columbia", "Crawford",
    "Dane", "Dodge", "Door", "Douglas", "Dunn", "Eau Claire",
    "Florence", "Fond du Lac", "Forest", "Grant", "Green", "Green Lake",
    "Iowa", "Iron", "Jackson", "Jefferson", "Juneau", "Kenosha",
    "Kewaunee", "LaCrosse", "Lafayette", "Langlade", "Lincoln", "Manitowoc",
    "Marathon", "Marinette", "Marquette", "Menominee", "Milwaukee", "Monroe",
    "Oconto", "Oneida", "Outagamie", "Ozaukee", "Pepin", "Pierce",
    "Polk", "Portage", "Price", "Racine", "Richland", "Rock",
    "Rusk", "Sauk", "Sawyer", "Shawano", "Sheboygan", "St. Croix",
    "Taylor", "Trempealeau", "Vernon", "Vilas", "Walworth", "Washburn",
    "Washington", "Waukesha", "Waupaca", "Waushara", "Winnebago", "Wood",};
// clang-format on

} // namespace plinmark
