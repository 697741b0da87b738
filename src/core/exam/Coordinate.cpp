// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/exam/Coordinate.h"

#include "core/exam/JsonFields.h"

using Json = nlohmann::ordered_json;

// Converts one coordinate between its JSON object and the record, one key per field, through the
// shared JsonFields helpers. Reading fills a default record, so an absent key leaves its field
// empty, and a value of the wrong type throws before anything is returned. The same key names are
// spelled out again in readCoordinate and writeCoordinate, so a field added here has to be added
// there too.
Coordinate Coordinate::fromJson(const Json &object)
{
    JsonFields::requireObject(object, "a coordinate");
    Coordinate c;
    c.Label = JsonFields::text(object, "Label");
    c.PlaceX = JsonFields::integer(object, "PlaceX");
    c.PlaceY = JsonFields::integer(object, "PlaceY");
    c.SizeWidth = JsonFields::integer(object, "SizeWidth");
    c.SizeHeight = JsonFields::integer(object, "SizeHeight");
    c.ScalePlaceX = JsonFields::real(object, "ScalePlaceX");
    c.ScalePlaceY = JsonFields::real(object, "ScalePlaceY");
    c.ScaleSizeWidth = JsonFields::real(object, "ScaleSizeWidth");
    c.ScaleSizeHeight = JsonFields::real(object, "ScaleSizeHeight");
    c.imgFileName = JsonFields::text(object, "imgFileName");
    // clicked is a plain bool, so absent and null both become false, and a null read here is
    // written back as false.
    c.clicked = JsonFields::boolean(object, "clicked").value_or(false);
    c.targetId = JsonFields::text(object, "targetId");
    c.receiveLabel = JsonFields::text(object, "receiveLabel");
    c.id = JsonFields::text(object, "id");
    return c;
}

Json Coordinate::toJson() const
{
    // ordered_json keeps insertion order, so these assignments fix the order of the keys in the
    // text.
    Json json = Json::object();
    json["Label"] = JsonFields::textOrNull(Label);
    json["PlaceX"] = JsonFields::integerOrNull(PlaceX);
    json["PlaceY"] = JsonFields::integerOrNull(PlaceY);
    json["SizeWidth"] = JsonFields::integerOrNull(SizeWidth);
    json["SizeHeight"] = JsonFields::integerOrNull(SizeHeight);
    json["ScalePlaceX"] = JsonFields::realOrNull(ScalePlaceX);
    json["ScalePlaceY"] = JsonFields::realOrNull(ScalePlaceY);
    json["ScaleSizeWidth"] = JsonFields::realOrNull(ScaleSizeWidth);
    json["ScaleSizeHeight"] = JsonFields::realOrNull(ScaleSizeHeight);
    json["imgFileName"] = JsonFields::textOrNull(imgFileName);
    json["clicked"] = clicked;
    json["targetId"] = JsonFields::textOrNull(targetId);
    json["receiveLabel"] = JsonFields::textOrNull(receiveLabel);
    json["id"] = JsonFields::textOrNull(id);
    return json;
}
