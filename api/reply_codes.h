// The reply codes and texts the server and the routes share.
#pragma once

constexpr wchar_t API_MSG_SUCCESS[] = L"SUCCESS";
constexpr wchar_t API_MSG_SYSTEM_ERROR[] = L"系统错误";
constexpr wchar_t API_MSG_NOT_SUPPORT[] = L"不支持的请求";
constexpr wchar_t API_MSG_BUSY[] = L"正在处理中，请稍后重试！";
constexpr wchar_t API_MSG_TOO_LARGE[] = L"请求内容过大";
constexpr wchar_t API_MSG_BAD_REQUEST[] = L"无效的请求格式";
constexpr wchar_t API_MSG_NO_TOKEN[] = L"访问令牌没有指定";
constexpr wchar_t API_MSG_BAD_TOKEN[] = L"无效的访问令牌";

enum : int {
  API_ERR_SYSTEM = 10003,
  API_ERR_INVALID_PARAM = 10006,
  API_ERR_NOT_SUPPORT = 10008,
  API_ERR_BUSY = 10017,
};
