/*
 * Converts a system notice to and from its two text forms, with one writer and reader for XML and
 * another pair for JSON. Both readers pass parameters through AddParam, whose map insert keeps an
 * existing name, so the first value of a repeated name wins. A reader that finds no system element
 * or member returns with the fields unchanged.
 */
#include "chat/system_content.h"

#include <json/value.h>

#include <string>

#include "chat/json_fields.h"
#include "chat/qv_markup.h"

CECPChatSystem::CECPChatSystem(uint8_t level, uint32_t code, const char* defaultText)
    : m_level(level), m_code(code), m_default(defaultText ? defaultText : "") {}

void CECPChatSystem::AddParam(const char* name, const char* value) {
  m_params.emplace(name ? name : "", value ? value : "");
}

void CECPChatSystem::DoEncode(CQVMarkup& xml) {
  xml.AddElem("system");
  xml.IntoElem();
  xml.AddElem("level", std::to_string(static_cast<int>(m_level)).c_str());
  xml.AddElem("code", std::to_string(m_code).c_str());
  xml.AddElem("default", m_default.c_str(), MNF_WITHCDATA);
  xml.AddElem("paramList");
  xml.IntoElem();
  for (const auto& param : m_params) {
    xml.AddElem("param", param.second.c_str(), MNF_WITHCDATA);
    // SetAttrib acts on the element just added, so it must follow its AddElem.
    xml.SetAttrib("name", param.first.c_str());
  }
  xml.OutOfElem();
  xml.OutOfElem();
}

void CECPChatSystem::DoDecode(CQVMarkup& xml) {
  if (!xml.FindElem("system")) return;
  xml.IntoElem();
  // Each XML field is optional: a missing one keeps its current value.
  if (xml.FindElem("level")) m_level = static_cast<uint8_t>(MarkupStrToLong(xml.GetData().c_str()));
  if (xml.FindElem("code")) m_code = static_cast<uint32_t>(MarkupStrToLong(xml.GetData().c_str()));
  if (xml.FindElem("default")) m_default = xml.GetData();
  if (xml.FindElem("paramList")) {
    xml.IntoElem();
    while (xml.FindElem("param")) AddParam(xml.GetAttrib("name").c_str(), xml.GetData().c_str());
    xml.OutOfElem();
  }
  xml.OutOfElem();
}

void CECPChatSystem::DoEncodeJson(void* json) {
  Json::Value& system = (*static_cast<Json::Value*>(json))["system"];
  system["code"] = static_cast<Json::UInt>(m_code);
  system["default"] = m_default;
  system["level"] = static_cast<Json::Int>(m_level);
  // Naming the member creates it as null, and with no parameters it stays null; DoDecodeJson
  // accepts that form.
  Json::Value& params = system["paramList"];
  for (const auto& param : m_params) params[param.first] = param.second;
}

void CECPChatSystem::DoDecodeJson(void* json) {
  const Json::Value& root = *static_cast<const Json::Value*>(json);
  // JsonCpp's isMember may only be asked of an object or null, so the type is tested first.
  if (!root.isObject() || !root.isMember("system")) return;
  using namespace ecp_json;
  const Json::Value& system = root["system"];
  m_level = static_cast<uint8_t>(AsInt(Member(system, "level")));
  m_code = static_cast<uint32_t>(AsUInt64(Member(system, "code")));
  m_default = AsText(Member(system, "default"));
  const Json::Value& params = Member(system, "paramList");
  if (params.isNull()) return;
  if (!params.isObject()) throw CECPConvertError("paramList is not an object");
  for (const std::string& name : params.getMemberNames())
    AddParam(name.c_str(), AsText(params[name]).c_str());
}
