// The order bill's built-in template.
#include "printing/print_order_bill.h"

// The room is a tag cell of its own ahead of the title: inside a text element
// it would print as markup. On an 80 mm roll at 10 pt every figure stands
// whole on its line at its largest (quantity 9999.99 with a two-character
// unit, money 999999.99): a product's name takes a row of its own, its price,
// quantity and total the row below; the pay kind fits "使用积分".
const wchar_t gszPrintOrderBillDefaultTemplate[] =
    L"<doc>\r\n"
    L"<row><oRoom/><text>消费清单</text></row>\r\n"
    L"<row><text>门店：</text><oStation/></row>\r\n"
    L"<row><text>收银台：</text><oCashier/></row>\r\n"
    L"<row><text>单号：</text><oNumber/></row>\r\n"
    L"<row><text>日期：</text><oCommitAt/></row>\r\n"
    L"<row><text>会员：</text><oReceiver/><oMobile/></row>\r\n"
    L"<line height=\"2\"/>\r\n"
    L"<row><text>商品</text></row>\r\n"
    L"<row><text width=\"20\">单价</text><text width=\"22\">数量</text><text "
    L"width=\"20\">合计</text></row>\r\n"
    L"<line height=\"2\"/>\r\n"
    L"<table id=\"products\"><row><opName/></row>"
    L"<row><opPrice width=\"20\"/><opCount width=\"22\"/><opTotalPrice width=\"20\"/></row></table>\r\n"
    L"<line height=\"2\"/>\r\n"
    L"<row><text>酒水：</text><oCategoryCount name=\"酒水\" width=\"16\"/>"
    L"<oCategoryPrice name=\"酒水\" width=\"20\"/></row>\r\n"
    L"<row><text>其他：</text><oCategoryCount name=\"其他\" width=\"16\"/>"
    L"<oCategoryPrice name=\"其他\" width=\"20\"/></row>\r\n"
    L"<line height=\"2\"/>\r\n"
    L"<row><text>总价：</text><oTotalPrice/></row>\r\n"
    L"<table id=\"pays\"><row><pMethod width=\"16\"/><pFee width=\"20\"/></row>"
    L"<row><text> </text><pCard/></row></table>\r\n"
    L"<row><text>实收：</text><oPaid/></row>\r\n"
    L"<row><oNumberBarcode/></row>\r\n"
    L"<row><text>贵宾签名：</text></row>\r\n"
    L"<row><text>谢谢惠顾！</text></row>\r\n"
    L"</doc>\r\n";
