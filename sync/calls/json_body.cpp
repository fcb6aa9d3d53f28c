#include "sync/calls/json_body.h"

#include <json/writer.h>

std::string PelkCompactJson(const Json::Value& value) {
  Json::StreamWriterBuilder writer;
  writer["indentation"] = "";
  return Json::writeString(writer, value);
}
