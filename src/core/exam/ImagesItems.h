// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/exam/Coordinate.h"

#include <QList>
#include <QString>
#include <nlohmann/json.hpp>

#include <optional>

// One picture of a question; Category 2 marks the answer image.
class ImagesItems
{
public:
    std::optional<qint64> Category;
    std::optional<QString> Picture;
    std::optional<QString> PictureName;
    std::optional<qint64> Height;
    std::optional<qint64> Width;
    // Hot area: the selectable areas; drag and drop: the labels.
    QList<Coordinate> SelectedCoordinates;
    // Hot area: the correct areas; drag and drop: the targets.
    QList<Coordinate> PlacedCoordinates;

    static constexpr qint64 answerImageCategory = 2;

    // Throws JsonReadError on a value of the wrong type.
    static ImagesItems fromJson(const nlohmann::ordered_json &object);
    nlohmann::ordered_json toJson() const;

    friend bool operator==(const ImagesItems &, const ImagesItems &) = default;
};
