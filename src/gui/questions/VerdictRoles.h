// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/pictures/DraggableInfo.h"
#include "core/scoring/AnswerVerdict.h"
#include "gui/theme/ThemeRole.h"

#include <optional>

// The theme role of each part of an answer as it stands: one table for the choices, the hot
// areas and the drop targets, from the core's verdict (neutral while answers are hidden) and
// whether the part is taken (chosen, clicked, holding a tile).
class VerdictRoles
{
public:
    VerdictRoles() = delete;

    enum class Part { choice, area, target };

    static ThemeRole role(Part part, Verdict verdict, bool taken);
    // A drop target's box; none (transparent) before it is first tinted.
    static std::optional<ThemeRole> targetRole(const TargetShade &shade);
    // How strongly a hot area's colour covers the picture.
    static constexpr double areaOpacity = 0.3;
};
