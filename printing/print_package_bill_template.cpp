// The package bill's built-in template: one label.
#include "printing/print_package_bill.h"

// Lays out one label, with each barcode directly under the number it encodes; an element name must
// match an entry of kPackageBillTags to reach its handler.
const wchar_t gszPrintOrderPackageBillDefaultTemplate[] =
    L"<doc>\n"
    L"<row><text>Pelk电商订单</text></row>\n"
    L"<row><text>订单号：</text></row>\n"
    L"<row><oNumber/></row>\n"
    L"<row><oNumberBarcode/></row>\n"
    L"<row><text>收货人：</text><oReceiver/><oMobile/></row>\n"
    L"<row><text>地址：</text><oAddress/></row>\n"
    L"<row><text>运单号：</text></row>\n"
    L"<row><oPackageNumber/></row>\n"
    L"<row><oPackageNumberBarcode/></row>\n"
    L"</doc>\n";
