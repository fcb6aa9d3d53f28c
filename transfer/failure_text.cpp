/*
 * Turns a failure code into the short text a cashier reads. PelkTransportMessage searches the word
 * table row by row and falls back to one general message, and PelkTransportFailureText puts the
 * code in front of those words through PelkFailureText.
 */
#include "transfer/failure_text.h"

#include <initializer_list>

namespace {

struct tagTRANSPORT_WORDS {
  std::initializer_list<int> codes;
  LPCWSTR message;
};

// libcurl codes by what the cashier can make of them; any other code is a
// failed exchange with the server.
const tagTRANSPORT_WORDS kTransportWords[] = {
    {{1, 3, 4, 24, 62}, L"服务器地址无效"},
    {{5}, L"无法解析代理服务器地址"},
    {{6}, L"无法解析服务器地址"},
    {{7, 15, 16, 45}, L"无法连接服务器"},
    {{28}, L"连接服务器超时"},
    {{22}, L"服务器返回错误"},
    {{35, 51, 53, 54, 58, 59, 60, 64, 66, 77, 80, 82, 83}, L"安全连接失败"},
    {{52}, L"服务器没有应答"},
    {{55}, L"发送数据失败"},
    {{56}, L"接收数据失败"},
    {{20, 21, 23, 26, 57}, L"读写数据失败"},
    {{27}, L"内存不足"},
    {{42}, L"传输已取消"},
    {{9, 67, 69}, L"服务器拒绝访问"},
    {{19, 68, 78}, L"服务器上没有该文件"},
    {{73}, L"文件已存在"},
    {{70}, L"服务器磁盘空间不足"},
    {{63}, L"文件超过大小限制"},
};

constexpr wchar_t kExchangeFailed[] = L"与服务器通信失败";

}  // namespace

CString PelkFailureText(UINT code, LPCWSTR message) {
  CString text;
  text.Format(L"(%u)%s", code, message ? message : L"");
  return text;
}

// Returns a pointer to static text, which the caller must not free.
LPCWSTR PelkTransportMessage(int curlCode) {
  for (const tagTRANSPORT_WORDS& words : kTransportWords)
    for (int code : words.codes)
      if (code == curlCode) return words.message;
  return kExchangeFailed;
}

// Code 28 gives "(28)连接服务器超时"; code 2 stands in no row and gives "(2)与服务器通信失败".
CString PelkTransportFailureText(int curlCode) {
  return PelkFailureText(static_cast<UINT>(curlCode), PelkTransportMessage(curlCode));
}
