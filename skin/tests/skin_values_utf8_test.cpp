// The value parsers read a document's UTF-8 text by the same rules as wide
// text: numbers, booleans, names of a kind, states, hit codes, positions,
// sizes, colours and texts, including text outside ASCII, whose case rules
// are the wide ones.
#include <gtest/gtest.h>

#include <string>

#include "platform/win/codepage.h"
#include "skin/model/skin_values_utf8.h"

namespace {

TEST(SkinValuesUtf8Test, UnicodeTextParsesAsItsWideText) {
  const char* const texts[] = {
      "", "true", "TRUE", "False", " true", "tru", "10", " -12", "+7", "99999999999", "-99999999999", "abc",
      "parent:right,5", "PARENT:Bottom,-3", "left", "Top", "x:y", ":,", "a:b:c,2", "12,4", "bottom,7",
      "\xC3\xA9:left,1", "\xC3\xA9l\xC3\xA9ment:BOTTOM,9", "over,down", "NORMAL", "norm", "checked,,all",
      "center", "Right", "stretchpartall", "client", "TopLeft", "RGB(1,2,3)", "rgb(300, 2 ,3)", "#00ff80",
      "0A0B0C", "#zz", "\xE2\x84\xAA" /* the Kelvin sign */, "\xC4\xB0",
      "\xC5\xBF"
      "croll",
      "t\xC3\xA9xt with \xE4\xB8\xAD\xE6\x96\x87",
      // Positions as skins write them, and near misses.
      "default:right,0", "default:BOTTOM,-16", "default:rightx,3", "default:,4", "default:left",
      "default:top,5\xC3\xA9", "Default:left,1", "-", "+", "007", "1\xC3\xA9", "1 ",
      // Four-byte text, and text that is no UTF-8.
      "\xF0\x9F\x98\x80!", "\xC3", "\xC3\x28", "\xE0\x80\x80", "\xED\xA0\x80",
      "a\x80"
      "b",
      "\xF4\x90\x80\x80", "\xF5x", "\xE4\xB8"};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    const std::wstring wide = win::FromUtf8(text);
    const wchar_t* w = wide.c_str();
    EXPECT_EQ(QvsLeadingInt(text), QvsLeadingInt(w));
    EXPECT_EQ(QvsParseBool(text), QvsParseBool(w));
    EXPECT_EQ(QvsIsName(text, L"true"), QvsIsName(w, L"true"));
    for (const UINT kind : {QVS_PT_HALIGN, QVS_PT_PAINTMODE, QVS_PT_BUTTONTYPE})
      EXPECT_EQ(QvsParseEnum(kind, text), QvsParseEnum(kind, w));
    EXPECT_EQ(QvsParseStateList(text), QvsParseStateList(w));
    int narrowCode = 99, wideCode = 99;
    EXPECT_EQ(QvsParseHitTest(text, &narrowCode), QvsParseHitTest(w, &wideCode));
    EXPECT_EQ(narrowCode, wideCode);
    for (const bool vertical : {false, true}) {
      CQVSPosValue narrowPos, widePos;
      QvsParsePos(&narrowPos, text, vertical);
      QvsParsePos(&widePos, w, vertical);
      EXPECT_STREQ(narrowPos.m_strRef.GetString(), widePos.m_strRef.GetString());
      EXPECT_EQ(narrowPos.m_side, widePos.m_side);
      EXPECT_EQ(narrowPos.m_offset, widePos.m_offset);
      EXPECT_EQ(narrowPos.m_scaled, widePos.m_scaled);
      CQVSSizeValue narrowSize, wideSize;
      QvsParseSize(&narrowSize, text, vertical);
      QvsParseSize(&wideSize, w, vertical);
      EXPECT_EQ(narrowSize.m_value, wideSize.m_value);
      EXPECT_EQ(narrowSize.m_scaled, wideSize.m_scaled);
    }
    CQVSColorValue narrowColor, wideColor;
    narrowColor.m_color = wideColor.m_color = 0x123456;
    QvsParseColorValue(&narrowColor, text, true);
    QvsParseColorValue(&wideColor, w, true);
    EXPECT_EQ(narrowColor.m_color, wideColor.m_color);
    EXPECT_STREQ(narrowColor.m_strText.GetString(), wideColor.m_strText.GetString());
    CQVString assigned(L"before");
    QvsAssignUtf8(&assigned, text);
    EXPECT_STREQ(assigned.GetString(), w);
    EXPECT_EQ(assigned.GetLength(), static_cast<int>(wide.size()));
    // The same through the texts a document shares, the second time from the table.
    const QvsSharedTexts shared;
    for (int pass = 0; pass < 2; ++pass) {
      CQVString again(L"before");
      QvsAssignUtf8(&again, text);
      EXPECT_STREQ(again.GetString(), w);
      EXPECT_EQ(again.GetLength(), static_cast<int>(wide.size()));
    }
  }
}

// Long text widens whole, past any buffer the short texts use.
TEST(SkinValuesUtf8Test, LongTextIsAssignedWhole) {
  std::string text(1000, 'x');
  text += "\xC3\xA9";
  CQVString out;
  QvsAssignUtf8(&out, text.c_str());
  EXPECT_EQ(out.GetLength(), 1001);
  EXPECT_EQ(out.GetString()[1000], L'\u00e9');
  QvsAssignUtf8(&out, std::string(300, 'y').c_str());
  EXPECT_EQ(out.GetLength(), 300);
}

}  // namespace
