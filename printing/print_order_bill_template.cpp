// The order bill's built-in template.
#include "printing/print_order_bill.h"

// The room is a tag cell of its own ahead of the title: inside a text element
// it would print as markup.
const wchar_t gszPrintOrderBillDefaultTemplate[] =
    L"<doc>\r\n"
    L"<row><oRoom/><text>消费清单</text></row>\r\n"
    L"<row><text>门店：</text><oStation/></row>\r\n"
    L"<row><text>收银台：</text><oCashier/></row>\r\n"
    L"<row><text>单号：</text><oNumber/></row>\r\n"
    L"<row><text>日期：</text><oCommitAt/></row>\r\n"
    L"<row><text>会员：</text><oReceiver/><oMobile/></row>\r\n"
    L"<line height=\"2\"/>\r\n"
    L"<row><text width=\"12\">商品</text><text width=\"10\">单价</text><text width=\"10\">数量</text>"
    L"<text width=\"16\">合计</text></row>\r\n"
    L"<line height=\"2\"/>\r\n"
    L"<table id=\"products\"><row><opName width=\"20\"/><opPrice width=\"10\"/><opCount width=\"5\"/>"
    L"<opTotalPrice width=\"10\"/></row></table>\r\n"
    L"<line height=\"2\"/>\r\n"
    L"<row><text>酒水：</text><oCategoryCount name=\"酒水\" width=\"16\"/>"
    L"<oCategoryPrice name=\"酒水\" width=\"16\"/></row>\r\n"
    L"<row><text>其他：</text><oCategoryCount name=\"其他\" width=\"16\"/>"
    L"<oCategoryPrice name=\"其他\" width=\"16\"/></row>\r\n"
    L"<line height=\"2\"/>\r\n"
    L"<row><text>总价：</text><oTotalPrice/></row>\r\n"
    L"<table id=\"pays\"><row><pMethod width=\"10\"/><pFee width=\"10\"/></row>"
    L"<row><text> </text><pCard/></row></table>\r\n"
    L"<row><text>实收：</text><oPaid/></row>\r\n"
    L"<row><oNumberBarcode/></row>\r\n"
    L"<row><text>贵宾签名：</text></row>\r\n"
    L"<row><text>谢谢惠顾！</text></row>\r\n"
    L"</doc>\r\n";
