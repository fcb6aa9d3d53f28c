// The order detail sheet's built-in template: the receiver on the left, the
// order and package numbers with their bar codes on the right half of the
// page, then the products.
#include "printing/print_order_detail.h"

const wchar_t gszPrintOrderPackageListDefaultTemplate[] =
    L"<doc>\r\n"
    L"<row><text>Pelk电商订单</text></row>\r\n"
    L"<row><text>提交时间：</text></row>\r\n"
    L"<row><text>收货人：</text><oReceiver/><oMobile/></row>\r\n"
    L"<row><text>地址：</text><oAddress/></row>\r\n"
    L"<row left=\"100\" top=\"0\"><text>订单号：</text><oNumber/></row>\r\n"
    L"<row left=\"100\"><oNumberBarcode/></row>\r\n"
    L"<row left=\"100\"><text>运单号：</text><oPackageNumber/></row>\r\n"
    L"<row left=\"100\"><oPackageNumberBarcode/></row>\r\n"
    L"<row fontSize=\"24\" left=\"68\"><text>商品清单</text></row>\r\n"
    L"<row><text width=\"50\">商品</text><text width=\"50\">单价</text><text width=\"50\">数量</text>"
    L"<text width=\"50\">合计</text></row>\r\n"
    L"<line height=\"5\"/>\r\n"
    L"<table id=\"products\"><row><opName width=\"50\"/><opPrice width=\"50\"/><opCount width=\"50\"/>"
    L"<opTotalPrice width=\"50\"/></row></table>\r\n"
    L"</doc>\r\n";
