// The table of server codes and its lookups.
#include "sync/calls/server_errors.h"

#include <initializer_list>

#include "foundation/framework/result_codes.h"
#include "sync/calls/access_token.h"

// The array bound is fixed, so a new row needs kServerErrorRows raised with it: one initializer
// too many does not compile. Rows that share a server code must keep their order, because the
// lookups below let the last match stand.
const tagSERVER_ERROR g_serverErrors[kServerErrorRows + 1] = {
    {0, RESULT_OK, L"成功"},
    {10001, RESULT_NO_PERMISSION, L"没有权限"},
    {10002, RESULT_EXCEPTION, L"发生异常"},
    {10003, RESULT_INTERNAL_ERROR, L"内部错误"},
    {10004, RESULT_INVALID_FORMAT, L"无效格式"},
    {10005, RESULT_INVALID_OPERATION, L"无效操作"},
    {10006, RESULT_INVALID_PARAM, L"无效参数"},
    {10007, RESULT_NOT_LOGGED_IN, L"未登录"},
    {10008, RESULT_UNSUPPORTED, L"不支持的操作"},
    {10009, RESULT_EXPIRED, L"已过期"},
    {10010, RESULT_NOT_EXIST, L"不存在"},
    {10011, RESULT_INVALID_METHOD, L"无效的方法"},
    {10012, RESULT_INVALID_IDENTITY, L"无效的身份"},
    {10013, RESULT_TOKEN_EXPIRED, L"访问句柄已经过期"},
    {10014, RESULT_NETWORK_ERROR, L"网络异常"},
    {10015, RESULT_OPERATION_FAILED, L"操作失败"},
    {20001, RESULT_NO_STOCK, L"无库存"},
    {20002, RESULT_LOW_STOCK, L"库存不足"},
    {30001, RESULT_PAY_SYSTEM_ERROR, L"支付系统异常"},
    {30002, RESULT_INVALID_TRADE_ID, L"交易ID无效"},
    {30003, RESULT_ORDER_PAID, L"订单已支付"},
    {30004, RESULT_ORDER_NUMBER_REUSED, L"订单号重复使用"},
    {30005, RESULT_NO_PAY_RIGHT, L"商户无支付权限"},
    {30006, RESULT_QRCODE_EXPIRED, L"二维码已过期，请刷新重试"},
    {30007, RESULT_BALANCE_LOW, L"余额不足"},
    {30008, RESULT_CARD_TYPE_UNSUPPORTED, L"不支持的卡类型"},
    {30009, RESULT_ORDER_CLOSED, L"订单已关闭"},
    {30009, RESULT_ORDER_REVOKED, L"订单已撤销"},
    {30010, RESULT_BANK_ERROR, L"银行系统异常"},
    {30011, RESULT_PAY_PASSWORD_NEEDED, L"请输入支付密码"},
    {30012, RESULT_AUTH_CODE_PARAM, L"授权码参数错误"},
    {30013, RESULT_AUTH_CODE_CHECK, L"授权码检验错误"},
    {30014, RESULT_PAY_AGAIN, L"请重新发起支付"},
    {30015, RESULT_REFUND_TOO_HIGH, L"退款金额大于支付金额"},
    {30026, RESULT_PAY_TOO_HIGH, L"支付金额超过订单金额"},
    {-1, RESULT_INTERNAL_ERROR, nullptr},
};

// Starts from RESULT_INTERNAL_ERROR, which is what an unknown or negative code ends with. The walk
// goes on after a match: 30009 first gives RESULT_ORDER_CLOSED, then the next row replaces it with
// RESULT_ORDER_REVOKED.
DWORD PelkConvertResponse(UINT uid, LONG errCode) {
  DWORD result = RESULT_INTERNAL_ERROR;
  for (const tagSERVER_ERROR* row = g_serverErrors; row->lServerCode >= 0; ++row) {
    if (row->lServerCode != errCode) continue;
    result = row->dwResult;
    // Codes 10012 and 10013 reach this branch, so a lookup for them also changes the token state
    // of uid. Call it for a real reply, not just to translate a code.
    if (result == RESULT_TOKEN_EXPIRED || result == RESULT_INVALID_IDENTITY) {
      PelkMarkTokenExpired(uid);
      return result;
    }
  }
  return result;
}

const wchar_t* PelkErrorCodeMessage(LONG errCode, CString& text) {
  for (const tagSERVER_ERROR* row = g_serverErrors; row->lServerCode >= 0; ++row)
    if (row->lServerCode == errCode) text = row->lpszMessage;
  return text;
}

const wchar_t* PelkResultMessage(DWORD result, CString& text) {
  // The end row also carries RESULT_INTERNAL_ERROR, with a null message. The loop condition stops
  // before it, so that result takes its text from the 10003 row.
  for (const tagSERVER_ERROR* row = g_serverErrors; row->lServerCode >= 0; ++row)
    if (row->dwResult == result) text = row->lpszMessage;
  return text;
}

bool PelkIsCloudFailure(LONG serverCode) {
  // 10002 exception, 10003 internal error, 10014 network.
  return serverCode == 10002 || serverCode == 10003 || serverCode == 10014;
}

bool PelkIsRefusal(LONG serverCode) {
  // Besides the cloud's own failures: 10007 not logged in, 10012 invalid
  // identity, 10013 token expired.
  if (PelkIsCloudFailure(serverCode)) return false;
  // A code the table lacks counts as a refusal too: 30007 and an unlisted 40000 give true, while 0
  // and 10013 give false.
  return serverCode != 0 && serverCode != 10007 && serverCode != 10012 && serverCode != 10013;
}
