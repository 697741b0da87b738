// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/questions/VerdictRoles.h"

#include <array>

namespace {

struct Row
{
    VerdictRoles::Part part;
    Verdict verdict;
    bool taken; // only for a neutral verdict
    ThemeRole role;
};

using P = VerdictRoles::Part;
using V = Verdict;
using R = ThemeRole;

// A drop target's right answer keeps the box's own colour, and one holding a tile while
// answers are hidden shows green: the two looks the picture always had.
constexpr std::array<Row, 12> table{{
    {P::choice, V::right, false, R::Correct},
    {P::choice, V::wrong, false, R::Wrong},
    {P::choice, V::neutral, true, R::Chosen},
    {P::choice, V::neutral, false, R::Chip},
    {P::area, V::right, false, R::HotRight},
    {P::area, V::wrong, false, R::HotWrong},
    {P::area, V::neutral, true, R::HotSelected},
    {P::area, V::neutral, false, R::HotUnselected},
    {P::target, V::right, false, R::DropBox},
    {P::target, V::wrong, false, R::Wrong},
    {P::target, V::neutral, true, R::Correct},
    {P::target, V::neutral, false, R::DropBox},
}};

} // namespace

ThemeRole VerdictRoles::role(Part part, Verdict verdict, bool taken)
{
    const bool needsTaken = verdict == Verdict::neutral;
    for (const Row &row : table) {
        if (row.part == part && row.verdict == verdict && (!needsTaken || row.taken == taken))
            return row.role;
    }
    return ThemeRole::Chip;
}

std::optional<ThemeRole> VerdictRoles::targetRole(const TargetShade &shade)
{
    if (!shade.tinted && shade.verdict == Verdict::neutral)
        return std::nullopt;
    return role(Part::target, shade.verdict, shade.holds);
}
