// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/exam/ImagesItems.h"

#include "core/exam/JsonFields.h"

using Json = nlohmann::ordered_json;

// Reads each field on its own, so a missing or null scalar stays unset instead of failing the
// whole image. Only a value of the wrong type, or an entry that is not an object, stops the read.
ImagesItems ImagesItems::fromJson(const Json &object)
{
    JsonFields::requireObject(object, "an image");
    ImagesItems image;
    image.Category = JsonFields::integer(object, "Category");
    image.Picture = JsonFields::text(object, "Picture");
    image.PictureName = JsonFields::text(object, "PictureName");
    image.Height = JsonFields::integer(object, "Height");
    image.Width = JsonFields::integer(object, "Width");
    // A missing or null key gives an empty list, and an error inside an entry is thrown again with
    // the key and the entry's index in front.
    image.SelectedCoordinates = JsonFields::list<Coordinate>(object, "SelectedCoordinates", &Coordinate::fromJson);
    image.PlacedCoordinates = JsonFields::list<Coordinate>(object, "PlacedCoordinates", &Coordinate::fromJson);
    return image;
}

// Unset scalars are written as null, which fromJson() reads back as unset.
Json ImagesItems::toJson() const
{
    Json json = Json::object();
    json["Category"] = JsonFields::integerOrNull(Category);
    json["Picture"] = JsonFields::textOrNull(Picture);
    json["PictureName"] = JsonFields::textOrNull(PictureName);
    json["Height"] = JsonFields::integerOrNull(Height);
    json["Width"] = JsonFields::integerOrNull(Width);
    // An empty list leaves its key out altogether, so a record read with an empty array is written
    // without that key and still reads back as an empty list.
    if (!SelectedCoordinates.isEmpty()) {
        Json list = Json::array();
        for (const Coordinate &c : SelectedCoordinates)
            list.push_back(c.toJson());
        json["SelectedCoordinates"] = std::move(list);
    }
    if (!PlacedCoordinates.isEmpty()) {
        Json list = Json::array();
        for (const Coordinate &c : PlacedCoordinates)
            list.push_back(c.toJson());
        json["PlacedCoordinates"] = std::move(list);
    }
    return json;
}
