// Chat contents and notices: their exact texts, lenient and refused reads,
// the binary part, and the parse errors in the runtime's log file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chat/file_content.h"
#include "chat/json_fields.h"
#include "chat/notice_contents.h"
#include "chat/system_content.h"
#include "runtime/zul_log.h"
#include "testing/file_helpers.h"
#include "testing/temp_program_folder.h"

namespace {

// A received chat holding a content text (and binary part) in a format.
CECPChat Received(const std::string& text, uint8_t format, const std::string& binary = "") {
  CECPChat chat;
  chat.m_content = text;
  chat.m_contentFormat = format;
  chat.SetBinaryData(binary.data(), binary.size());
  return chat;
}

// The content comes in by value, so setting the format and encoding work on a copy, and a test can
// encode one object in both formats.
template <class Content>
std::string EncodedText(Content content, uint8_t format) {
  content.m_contentFormat = format;
  content.Encode();
  return content.m_content;
}

}  // namespace

TEST(ChatFileContent, JsonTextIsOneSortedLine) {
  // Null texts in the constructor come out as empty strings, and the members appear in byte order
  // of their names whatever the argument order.
  CECPChatFile file(ECP_FORMAT_JSON, "a.png", nullptr, nullptr, nullptr, nullptr, 10, 0, nullptr, nullptr);
  file.Encode();
  EXPECT_EQ(
      file.m_content,
      "{\"file\":{\"duration\":0,\"fid\":\"\",\"md5\":\"\",\"name\":\"a.png\",\"provider\":\"\",\"size\":10,"
      "\"thumb\":\"\",\"title\":\"\",\"url\":\"\"}}\n");
  ASSERT_EQ(file.m_binaryLength, 2);  // no thumbnail: the length 0 alone
  EXPECT_EQ(file.m_binary[0], 0);
  EXPECT_EQ(file.m_binary[1], 0);

  // A Chinese name travels as raw UTF-8 and comes back unchanged.
  const std::string name = "\xE8\x8F\x9C\xE5\x8D\x95.png";
  // 5000000000 needs more than 32 bits: less 4294967296 it leaves 705032704, the size the text
  // below must show.
  CECPChatFile chinese(ECP_FORMAT_JSON, name.c_str(), "u", nullptr, nullptr, nullptr, 5000000000ull, 7, "f",
                       "p");
  ASSERT_EQ(chinese.SetThumbData("THUMB", 5), 1);
  CECPChat chat;
  chat.SetTextContent(chinese);
  EXPECT_NE(chat.m_content.find(name), std::string::npos);
  EXPECT_NE(chat.m_content.find("\"size\":705032704"), std::string::npos);  // the low 32 bits
  CECPChatFile back(ECP_FORMAT_JSON);
  back.Decode(&chat);
  EXPECT_EQ(back.m_name, name);
  EXPECT_EQ(back.m_duration, 7u);
  // The thumbnail bytes travel in the binary part, so this also shows that SetTextContent carried
  // more than the text.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(back.GetThumbData()), back.GetThumbLength()), "THUMB");
}

TEST(ChatFileContent, LenientAndRefusedReads) {
  CECPChatFile file(ECP_FORMAT_JSON);
  CECPChat text =
      Received("{\"file\":{\"size\":\"1234\",\"duration\":true,\"name\":false}}", ECP_FORMAT_JSON);
  // Scalars are converted where they can be: the string 1234 to a number, true to 1, false to the
  // text false.
  file.Decode(&text);
  EXPECT_EQ(file.m_size, 1234u);
  EXPECT_EQ(file.m_duration, 1u);
  EXPECT_EQ(file.m_name, "false");
  // The stored text is the writer's form of what was read.
  EXPECT_EQ(file.m_content, "{\"file\":{\"duration\":true,\"name\":false,\"size\":\"1234\"}}\n");

  // Each text is valid JSON with a wrong type or range: a number as name, a negative size, an
  // array as url, a string where the file object belongs.
  for (const char* bad : {"{\"file\":{\"name\":5}}", "{\"file\":{\"size\":-1}}", "{\"file\":{\"url\":[1]}}",
                          "{\"file\":\"x\"}"}) {
    CECPChat chat = Received(bad, ECP_FORMAT_JSON);
    CECPChatFile f(ECP_FORMAT_JSON);
    EXPECT_THROW(f.Decode(&chat), CECPConvertError) << bad;
  }

  CECPChat xml = Received("<file name=\"n\" size=\"3000000000\" duration=\"-2\"/>", 0);
  CECPChatFile fromXml(0);
  fromXml.Decode(&xml);
  // The XML reader does not refuse out-of-range numbers: 3000000000 is held at the largest signed
  // 32-bit value, and -2 wraps to 4294967294, which is 0xFFFFFFFE.
  EXPECT_EQ(fromXml.m_size, 2147483647u);
  EXPECT_EQ(fromXml.m_duration, 0xFFFFFFFEu);
  EXPECT_EQ(fromXml.m_name, "n");
}

TEST(ChatFileContent, ThumbnailBlocksThatLieAreRefused) {
  // A binary part is a two-byte big-endian length and then that many thumbnail bytes: 0x1770 is
  // 6000, 0x1771 is 6001. The explicit string lengths keep the zero bytes, and the split literal
  // stops the hex escape from swallowing the letters abc.
  struct Case {
    std::string binary;
    bool throws;
    size_t thumb;
  } cases[] = {
      {std::string("\x00", 1), true, 0},       // one byte
      {std::string("\x00\x00", 2), false, 0},  // no thumbnail
      {std::string("\x00\x05"
                   "abc",
                   5),
       true, 0},                                                           // shorter than it claims
      {std::string("\x17\x71", 2) + std::string(6001, 't'), true, 0},      // 6001: more than the buffer
      {std::string("\x17\x70", 2) + std::string(6000, 't'), false, 6000},  // 6000 fits
  };
  for (const Case& c : cases) {
    CECPChat chat = Received("<file/>", 0, c.binary);
    CECPChatFile file(0);
    if (c.throws) {
      // A bad block throws an integer, unlike the CECPConvertError of a wrongly typed JSON value.
      EXPECT_THROW(file.Decode(&chat), int) << c.binary.size();
    } else {
      file.Decode(&chat);
      EXPECT_EQ(file.GetThumbLength(), c.thumb);
    }
  }
  CECPChatFile file(0);
  // The setter has the same limit of 6000 but reports it by returning 0, and the length stays 0.
  EXPECT_EQ(file.SetThumbData(std::string(6001, 'x').data(), 6001), 0);
  EXPECT_EQ(file.GetThumbLength(), 0);
}

TEST(ChatSystemContent, ParametersSortedFirstValueKept) {
  CECPChatSystem system(3, 42, "hello <world>");
  // b goes in before a, so the order found below comes from the map and not from the calls.
  system.AddParam("b", "2");
  system.AddParam("a", "1");
  system.AddParam("a", "again");
  std::string xml = EncodedText(system, 0);
  EXPECT_LT(xml.find("name=\"a\""), xml.find("name=\"b\""));
  EXPECT_EQ(xml.find("again"), std::string::npos);
  EXPECT_EQ(EncodedText(system, ECP_FORMAT_JSON),
            "{\"system\":{\"code\":42,\"default\":\"hello "
            "<world>\",\"level\":3,\"paramList\":{\"a\":\"1\",\"b\":\"2\"}}}\n");

  CECPChatSystem empty(1, 2, nullptr);
  // The list is written even with no parameters: an empty element in XML, null in JSON.
  EXPECT_NE(EncodedText(empty, 0).find("paramList"), std::string::npos);
  EXPECT_NE(EncodedText(empty, ECP_FORMAT_JSON).find("\"paramList\":null"), std::string::npos);

  for (uint8_t format : {uint8_t(0), ECP_FORMAT_JSON}) {
    CECPChat chat = Received(EncodedText(system, format), format);
    CECPChatSystem back;
    back.m_contentFormat = format;
    back.Decode(&chat);
    EXPECT_EQ(back.m_level, 3);
    EXPECT_EQ(back.m_code, 42u);
    EXPECT_EQ(back.m_default, "hello <world>");
    EXPECT_EQ(back.m_params, system.m_params);
  }
}

TEST(ChatContent, ParseErrorsAreLoggedAndChangeNothing) {
  pelk::testing::TempProgramFolder folder;
  zul_log_cleanup();  // the log file is made anew in this folder
  CECPChatFile file(ECP_FORMAT_JSON, "keep", nullptr, nullptr, nullptr, nullptr, 1, 0, nullptr, nullptr);
  CECPChat json = Received("{", ECP_FORMAT_JSON);
  // Text that cannot be parsed at all does not throw: Decode returns, the fields keep their values
  // and the error goes to the log.
  file.Decode(&json);
  EXPECT_EQ(file.m_name, "keep");
  CECPChatSystem system(1, 1, "keep");
  system.m_contentFormat = 0;
  CECPChat empty = Received("", 0);
  system.Decode(&empty);
  EXPECT_EQ(system.m_default, "keep");
  zul_log_cleanup();
  std::string log = pelk::testing::ReadFile(folder.NativePath("zullog.log"));
  EXPECT_NE(log.find("ecpchatcont"), std::string::npos);
  // One message comes from the unfinished JSON text, the other from the empty XML text.
  EXPECT_NE(log.find("invalid json format."), std::string::npos);
  EXPECT_NE(log.find("fail set xml content!"), std::string::npos);
}
