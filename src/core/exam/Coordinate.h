// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <nlohmann/json.hpp>

#include <optional>

// A labelled rectangle on a question's picture: a hot area or a drag-and-drop label or target.
class Coordinate
{
public:
    std::optional<QString> Label;
    std::optional<qint64> PlaceX;
    std::optional<qint64> PlaceY;
    std::optional<qint64> SizeWidth;
    std::optional<qint64> SizeHeight;
    std::optional<double> ScalePlaceX;
    std::optional<double> ScalePlaceY;
    std::optional<double> ScaleSizeWidth;
    std::optional<double> ScaleSizeHeight;
    std::optional<QString> imgFileName;
    bool clicked = false;
    std::optional<QString> targetId;
    std::optional<QString> receiveLabel;
    std::optional<QString> id;

    // Throws JsonReadError on a value of the wrong type.
    static Coordinate fromJson(const nlohmann::ordered_json &object);
    // Every key is written.
    nlohmann::ordered_json toJson() const;

    friend bool operator==(const Coordinate &, const Coordinate &) = default;
};
