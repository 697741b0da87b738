// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string>

// A JSON document whose shape or value types do not match the record being read.
class JsonReadError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};
