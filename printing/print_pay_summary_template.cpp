// The payment summary's built-in template. At the bill's 10 pt the kinds' column takes the
// three-character captions ("支付宝", "总收入"), the amount "999999.99元" and the count
// "共99999笔", each on one line.
#include "printing/print_pay_summary.h"

const wchar_t gszPrintPaySummaryDefaultTemplate[] =
    L"<doc>\r\n"
    L"<row><text>##青岚收银台统计##</text></row>\r\n"
    L"<row><text>日期：</text><date/></row>\r\n"
    L"<row><text>门店：</text><station/></row>\r\n"
    L"<row><text>收银台：</text><cashier/></row>\r\n"
    L"<row><text>==========================</text></row>\r\n"
    L"<table id=\"pays\"><row><method width=\"12\"/><text>：</text><amount width=\"22\"/><text>，</text>"
    L"<count width=\"17\"/></row></table>\r\n"
    L"<row><text>==========================</text></row>\r\n"
    L"<row height=\"15\"><text>店长签名：</text></row>\r\n"
    L"<row height=\"15\"><text>主管签名：</text></row>\r\n"
    L"</doc>\r\n";
