/*
 * Keeps a file message's describing fields and its thumbnail bytes, and writes and reads both.
 * Encode and Decode let the base class work first and then handle the thumbnail in the binary part
 * themselves. The four Do methods carry the describing fields, each in one direction of one form,
 * XML markup or JSON, and leave the thumbnail bytes alone.
 */
#include "chat/file_content.h"

#include <json/value.h>

#include <cstring>
#include <string>

#include "chat/json_fields.h"
#include "chat/packet_text.h"
#include "chat/qv_markup.h"
#include "runtime/zul_log.h"

CECPChatFile::CECPChatFile(uint8_t contentFormat) : CECPChatTextContent(contentFormat) {
  // The array has no initializer in the class, so without this GetThumbData would hand out
  // indeterminate bytes before a thumbnail is set.
  std::memset(m_thumbData, 0, sizeof(m_thumbData));
}

CECPChatFile::CECPChatFile(uint8_t contentFormat, const char* name, const char* url, const char* thumb,
                           const char* title, const char* md5, uint64_t size, uint32_t duration,
                           const char* fid, const char* provider)
    : CECPChatTextContent(contentFormat),
      m_name(ECPText(name)),
      m_url(ECPText(url)),
      m_thumb(ECPText(thumb)),
      m_title(ECPText(title)),
      m_md5(ECPText(md5)),
      m_size(size),
      m_duration(duration),
      m_fid(ECPText(fid)),
      m_provider(ECPText(provider)) {
  std::memset(m_thumbData, 0, sizeof(m_thumbData));
}

int CECPChatFile::SetThumbData(const void* data, size_t length) {
  // A length of 0 passes even with null data and clears the thumbnail through its length; the old
  // bytes stay in the array.
  if (length > ECP_MAX_THUMBNAIL || (length && !data)) return 0;
  if (length) std::memcpy(m_thumbData, data, length);
  m_thumbLength = static_cast<uint16_t>(length);
  return 1;
}

const uint8_t* CECPChatFile::GetThumbData(uint16_t* length) const {
  if (length) *length = m_thumbLength;
  return m_thumbData;
}

void CECPChatFile::Encode() {
  CECPChatTextContent::Encode();
  // The block is the length in two bytes, high byte first, then the image: 300 bytes give 0x01
  // 0x2C and a binary length of 302. Without a thumbnail two zero bytes are still written.
  m_binary[0] = static_cast<uint8_t>(m_thumbLength >> 8);
  m_binary[1] = static_cast<uint8_t>(m_thumbLength);
  std::memcpy(m_binary + 2, m_thumbData, m_thumbLength);
  m_binaryLength = static_cast<uint16_t>(2 + m_thumbLength);
}

void CECPChatFile::Decode(CECPChat* chat) {
  CECPChatTextContent::Decode(chat);
  // An empty binary part keeps the thumbnail already held, unlike a block with length 0, which
  // clears it.
  if (!chat || chat->m_binaryLength == 0) return;
  size_t available = std::min<size_t>(chat->m_binaryLength, ECP_MAX_BINARY);
  if (available < 2) throw ECP_UNDERFLOW;
  uint16_t length = static_cast<uint16_t>((chat->m_binary[0] << 8) | chat->m_binary[1]);
  if (length == 0) {
    m_thumbLength = 0;
    return;
  }
  // A thumbnail larger than its buffer, or than the bytes that follow, is malformed.
  if (length > ECP_MAX_THUMBNAIL || available - 2 < length) throw ECP_UNDERFLOW;
  // Both limits hold here: a length of 300 needs at least 302 available bytes, and any surplus is
  // ignored.
  std::memcpy(m_thumbData, chat->m_binary + 2, length);
  m_thumbLength = length;
}

void CECPChatFile::DoEncode(CQVMarkup& xml) {
  xml.AddElem("file");
  xml.SetAttrib("name", m_name.c_str());
  xml.SetAttrib("url", m_url.c_str());
  xml.SetAttrib("thumb", m_thumb.c_str());
  xml.SetAttrib("title", m_title.c_str());
  xml.SetAttrib("md5", m_md5.c_str());
  xml.SetAttrib("size", std::to_string(m_size).c_str());
  // Written as signed, so 4294967295 goes out as -1; the cast in DoDecode turns a -1 back into
  // 4294967295.
  xml.SetAttrib("duration", std::to_string(static_cast<int32_t>(m_duration)).c_str());
  xml.SetAttrib("fid", m_fid.c_str());
  xml.SetAttrib("provider", m_provider.c_str());
}

void CECPChatFile::DoDecode(CQVMarkup& xml) {
  // Without the element the fields keep their values and nothing is thrown, so Decode can still go
  // on to the thumbnail.
  if (!xml.FindElem("file")) {
    zul_log_output('e', "zullog", "ecpchatcont", this, "CECPChatFile::DoDecode", __LINE__,
                   "fail find element 'file' ");
    return;
  }
  m_name = xml.GetAttrib("name");
  m_url = xml.GetAttrib("url");
  m_thumb = xml.GetAttrib("thumb");
  m_title = xml.GetAttrib("title");
  m_md5 = xml.GetAttrib("md5");
  // Read as a 32-bit strtol reads them, and widened with the sign.
  m_size = static_cast<uint64_t>(static_cast<int64_t>(xml.GetAttribLong("size")));
  m_duration = static_cast<uint32_t>(xml.GetAttribLong("duration"));
  m_fid = xml.GetAttrib("fid");
  m_provider = xml.GetAttrib("provider");
}

void CECPChatFile::DoEncodeJson(void* json) {
  Json::Value& root = *static_cast<Json::Value*>(json);
  Json::Value& file = root["file"];
  file["duration"] = static_cast<Json::Int>(m_duration);
  file["fid"] = m_fid;
  file["md5"] = m_md5;
  file["name"] = m_name;
  file["provider"] = m_provider;
  file["size"] = static_cast<Json::UInt>(m_size);  // the low 32 bits, as readers expect
  file["thumb"] = m_thumb;
  file["title"] = m_title;
  file["url"] = m_url;
}

void CECPChatFile::DoDecodeJson(void* json) {
  const Json::Value& root = *static_cast<const Json::Value*>(json);
  if (!root.isObject() || !root.isMember("file")) return;
  const Json::Value& file = root["file"];
  using namespace ecp_json;
  // Missing members reset their fields to 0 or empty text. Fields are set one by one, so a
  // CECPConvertError at md5 leaves duration and fid already replaced.
  m_duration = AsUInt(Member(file, "duration"));
  m_fid = AsText(Member(file, "fid"));
  m_md5 = AsText(Member(file, "md5"));
  m_name = AsText(Member(file, "name"));
  m_provider = AsText(Member(file, "provider"));
  m_size = AsUInt64(Member(file, "size"));
  m_thumb = AsText(Member(file, "thumb"));
  m_title = AsText(Member(file, "title"));
  m_url = AsText(Member(file, "url"));
}
