// A JSON request body written compactly (no indentation, no line breaks).
#pragma once

#include <json/value.h>

#include <string>

std::string PelkCompactJson(const Json::Value& value);
