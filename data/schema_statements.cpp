/*
 * Holds the full column layout of each table as ready SQL text, paired with the bare table name,
 * and hands the list out through one accessor. CDataManager::CreateTable runs the statements from
 * first to last, passing each through PelkDialectSql, then stamps the database with
 * PELK_SCHEMA_VERSION; so the texts must already describe that version in full. On a non-SQLite
 * failure it drops tables by the separate name field, which therefore has to match the name inside
 * the statement. Adjacent literals join without a separator, so a trailing space counts: "default
 * " followed by "0,cid" gives "default 0,cid". IF NOT EXISTS leaves an existing table's columns
 * unchanged.
 */
#include "data/schema_statements.h"

namespace {

// In creation order; each table's full column list.
const SCHEMA_TABLE kTables[] = {
    {L"pelkSetting",
     L"CREATE TABLE IF NOT EXISTS pelkSetting(id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,bid INT default "
     L"0,cid INT default 0,sSection VARCHAR(64) NOT NULL,sSubSection VARCHAR(64),sType VARCHAR(32),sName "
     L"VARCHAR(128) NOT NULL,sValue VARCHAR(4096),created_at datetime,updated_at datetime);"},
    {L"pelkBusiness",
     L"CREATE TABLE IF NOT EXISTS pelkBusiness(id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,rbid INT "
     L"default 0,bUid INT default 0,bName VARCHAR(128),bGuid VARCHAR(128),bUsername VARCHAR(128) NOT "
     L"NULL,bPassword VARCHAR(128),bAppid VARCHAR(128),bLogoUrl VARCHAR(255),bLogo VARCHAR(255),bWxqrcodeUrl "
     L"VARCHAR(255),bWxqrcode VARCHAR(255),created_at datetime,updated_at datetime);"},
    {L"pelkUser",
     L"CREATE TABLE IF NOT EXISTS pelkUser(id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,uBusinessId int not "
     L"null,uUsername VARCHAR(128) NOT NULL,uGuid VARCHAR(128),uEmployeeNumber VARCHAR(32),uFirstName "
     L"VARCHAR(255),uLastName VARCHAR(255),uAlogorithm VARCHAR(128),uSalt VARCHAR(128),uPassword "
     L"VARCHAR(128),uGender integer default 0,uNick VARCHAR(32),uNumber VARCHAR(32),uFriend tinyint default "
     L"0,uOnline tinyint default 0,uStatus integer default 0,uEmail VARCHAR(255),uMobile VARCHAR(50),uPhone "
     L"VARCHAR(50),uQQ VARCHAR(128),uWeixin VARCHAR(128),uAvatar VARCHAR(255),uCountry "
     L"VARCHAR(150),uProvince VARCHAR(150),uCity VARCHAR(150),uArea VARCHAR(150),uStreet "
     L"VARCHAR(150),uPostalCode VARCHAR(15),uAccessPwd VARCHAR(128),uAccessToken VARCHAR(128),uTokenType "
     L"VARCHAR(32),uRefreshToken VARCHAR(128),uIsExpired tinyint default 0,uExpiresIn integer default "
     L"0,uModify tinyint default 0,uSyncAt datetime,created_at datetime,updated_at datetime);"},
    {L"pelkCustomer",
     L"CREATE TABLE IF NOT EXISTS pelkCustomer(id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,rid "
     L"int,bcBusinessId int not null,bcGuid varchar(128),bcRegisterFrom VARCHAR(128),bcNumber "
     L"VARCHAR(128),bcUsername varchar(128),bcDisplay varchar(255),bcDisable tinyint default 0,bcPoint INT "
     L"default 0,bcAmount INT default 0,bcClass varchar(32),bcStatus varchar(32),bcMobile "
     L"VARCHAR(50),bcEmail VARCHAR(255),bcGender INT default 0,bcBirth datetime,bcQQ VARCHAR(128),bcWeixin "
     L"VARCHAR(128),bcWeixinSubscribe tinyint default 0,bcWeixinSubscribeTime datetime,bcWeixinOpenId "
     L"VARCHAR(255),bcRegion varchar(32),bcCountry VARCHAR(150),bcProvince VARCHAR(150),bcCity "
     L"VARCHAR(150),bcArea VARCHAR(150),bcStreet VARCHAR(150),bcPostalCode VARCHAR(15),bcDescription "
     L"VARCHAR(2000),bcTemp tinyint default 0,bcModify tinyint default 0,bcModifyMask INT default 0,bcSyncAt "
     L"datetime,created_at datetime,updated_at datetime);"},
    {L"pelkStation",
     L"CREATE TABLE IF NOT EXISTS pelkStation(id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,sRid "
     L"int,sBusinessId int not null,sGuid VARCHAR(128),sCode VARCHAR(32),sName VARCHAR(128),sDisplay "
     L"VARCHAR(128),sMobile varchar(128),sPhone varchar(255),sEmail VARCHAR(128),sCountry "
     L"varchar(150),sProvince varchar(150),sCity varchar(150),sArea varchar(150),sStreet "
     L"varchar(150),sAddress varchar(255),sPostalCode varchar(15),sPackageNumberRule varchar(64),created_at "
     L"datetime,updated_at datetime);"},
    {L"pelkRoom",
     L"CREATE TABLE IF NOT EXISTS pelkRoom(id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,rRid "
     L"int,rBusinessId int not null,rStationId int not null,rOrderId int,rOrderNumber VARCHAR(32),rName "
     L"VARCHAR(128),rDisplay VARCHAR(128),rDescription varchar(255),rPeopleLimit int default "
     L"0,rMinConsumeFee int default 0,rStatus varchar(32),rStatusCode int default 0,rCancelable tinyint "
     L"default 0,rIsReserved tinyint default 0,rIsOpen tinyint default 0,rInService tinyint default 0,rInPay "
     L"tinyint default 0,rEmployeeId int,rEmployeeName varchar(32),rUsername varchar(32),rMobile "
     L"varchar(16),rPeopleCount int default 0,rReservedAt datetime,rServiceAt datetime,rRemark "
     L"varchar(128),rModify tinyint default 0,created_at datetime,updated_at datetime);"},
    {L"pelkProduct",
     L"CREATE TABLE IF NOT EXISTS pelkProduct(id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,rid "
     L"int,pBusinessId int not null,pMealId int,pMealName varchar(32),pGuid varchar(128),pCode "
     L"VARCHAR(64),pBarcode VARCHAR(128),pName VARCHAR(64),pLongName VARCHAR(255),pPinyin "
     L"VARCHAR(64),pShortPinyin VARCHAR(16),pDelete tinyint default 0,pCheckDelete tinyint default "
     L"0,pPublish tinyint default 0,pOnSale tinyint default 0,pStatus varchar(32),pEnableWeight tinyint "
     L"default 0,pOriginPrice int default 0,pPrice int default 99,pUnit varchar(64),pStock int default "
     L"0,pStockMode int default 0,pStockUnit varchar(64),pSalableStock int default 0,pTotalSales int default "
     L"0,pImage varchar(255),pImageUrl varchar(255),pObtainPoint int default 0,pWeixinSceneId "
     L"int,pWeixinSceneCode int,pWeixinSceneImageUrl varchar(255),pDescription text,pModify tinyint default "
     L"0,pSyncAt datetime,created_at datetime,updated_at datetime);"},
    {L"pelkProductCategory",
     L"CREATE TABLE IF NOT EXISTS pelkProductCategory(id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,rid "
     L"int,pcBusinessId int not null,pcParentId int,pcType int default 0,pcName VARCHAR(64),pcColor "
     L"VARCHAR(16),pcIndex int default 0,pcDisable tinyint default 0,pcHidden tinyint default 0,pcDelete "
     L"tinyint default 0,pcDescription varchar(1024),pcModify tinyint default 0,pcSyncAt datetime,created_at "
     L"datetime,updated_at datetime);"},
    {L"pelkProductCategoryMap",
     L"CREATE TABLE IF NOT EXISTS pelkProductCategoryMap(id INTEGER PRIMARY KEY AUTOINCREMENT NOT "
     L"NULL,pcmBusinessId int not null,pcmCategoryId int not null,pcmProductId int not null,pcmIndex int "
     L"default 0,pcmDelete tinyint default 0,pcmModify tinyint default 0,pcmSyncAt datetime,created_at "
     L"datetime,updated_at datetime);"},
    {L"pelkProductAttribute",
     L"CREATE TABLE IF NOT EXISTS pelkProductAttribute(id INTEGER PRIMARY KEY AUTOINCREMENT NOT "
     L"NULL,paBusinessId int not null,paProductId int not null,paDelete tinyint default 0,paName "
     L"VARCHAR(32),paDisplay VARCHAR(32),paSelectable tinyint default 0,paIndex int default 0,created_at "
     L"datetime,updated_at datetime);"},
    {L"pelkProductOption",
     L"CREATE TABLE IF NOT EXISTS pelkProductOption(id INTEGER PRIMARY KEY AUTOINCREMENT NOT "
     L"NULL,poBusinessId int not null,poProductId int not null,poAttributeId int not null,poDelete tinyint "
     L"default 0,poName VARCHAR(32),poValue VARCHAR(32),poPrice int default 0,created_at datetime,updated_at "
     L"datetime);"},
    {L"pelkOrder",
     L"CREATE TABLE IF NOT EXISTS pelkOrder(id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,oRid "
     L"int,oBusinessId int not null,oCashierId int,oCashierNumber varchar(32),oRoomId int,oRoomName "
     L"varchar(32),oSalerId int,oSalerNumber varchar(32),oSaler varchar(32),oServerId int,oStationId "
     L"int,oStationGuid varchar(128),oStationName varchar(32),oDeliveryStationId int,oDeliveryStationGuid "
     L"varchar(128),oCustomerId int,oCustomerGuid varchar(128),oCustomerNumber varchar(32),oType "
     L"VARCHAR(32),oGuid varchar(128),oNumber VARCHAR(128),oSubject VARCHAR(128),oIsOnline tinyint default "
     L"0,oIsTemp tinyint default 0,oIsComplete tinyint default 0,oHidden tinyint default 0,oStatus "
     L"VARCHAR(64),oCommitAt datetime,oIsCancel tinyint default 0,oCancelable tinyint default 0,oCancelAt "
     L"datetime,oProductPrice int default 0,oPrice int default 0,oPoint int default 0,oPayKind "
     L"varchar(64),oIsPaid int default 0,oPaidAmount int default 0,oOnlinePaidAmount int default "
     L"0,oCashPaidAmount int default 0,oCustomerPaidAmount int default 0,oCardPaidAmount int default "
     L"0,oPointPaidAmount int default 0,oPaidType varchar(64),oPaymentId int,oPaidAt datetime,oDeliveryPrice "
     L"int default 0,oIsDelivery int default 0,oDeliveryType varchar(64),oDeliveryAt datetime,oIsReceived "
     L"int default 0,oReceivedAt datetime,oReceiver varchar(128),oMobile varchar(32),oAddress "
     L"varchar(500),oRemark varchar(500),oModify tinyint default 0,oSyncAt datetime,created_at "
     L"datetime,updated_at datetime);"},
    {L"pelkOrderDinner",
     L"CREATE TABLE IF NOT EXISTS pelkOrderDinner(id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,odBusinessId "
     L"int not null,odOrderId int not null,odOrderNumber varchar(32),odEmployeeId int,odEmployeeName "
     L"varchar(32),odPeopleCount int default 0,odSeqNumber varchar(32),odRoomCount int default 0,odRoomName "
     L"varchar(255),odCustomer varchar(32),odMobile varchar(16),odRemark varchar(128),odReservedAt "
     L"datetime,odServiceAt datetime,created_at datetime,updated_at datetime);"},
    {L"pelkOrderProduct",
     L"CREATE TABLE IF NOT EXISTS pelkOrderProduct(id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,opGuid "
     L"varchar(128),opRid int,opBusinessId int not null,opEmployeeId int,opEmployeeGuid "
     L"varchar(128),opEmployee varchar(32),opCustomerId int,opCustomerGuid varchar(128),opOrderId "
     L"int,opProductId int,opProductGuid varchar(128),opParentId int,opMealId int,opDeliveryId int,opName "
     L"varchar(64),opAttribute varchar(255),opEnableWeight tinyint default 0,opWeights int default "
     L"0,opWeightUnit varchar(16),opStatus varchar(32),opRemark varchar(64),opIsConfirm tinyint default "
     L"0,opIsComplete tinyint default 0,opProductPrice int default 0,opOtherFee int default 0,opAttributeFee "
     L"int default 0,opPrice int default 0,opCount int default 0,opPaidCount int default 0,opTotalPrice int "
     L"default 0,opUnit varchar(32),opDeliveryAmount int default 0,opIsPaid tinyint default 0,opPaidAmount "
     L"int default 0,opPaymentId int,opPaidAt datetime,opPickupStationId int,opPickupStationGuid "
     L"varchar(128),opPickupAddress varchar(255),opIsStockout tinyint default 0,opStockoutAt "
     L"datetime,opIsDelivery tinyint default 0,opDeliveryAt datetime,opPackageNumber "
     L"varchar(32),opIsReceived tinyint default 0,opReceivedAt datetime,opIsReturn tinyint default "
     L"0,opReturnAt datetime,oModify tinyint default 0,oSyncAt datetime,created_at datetime,updated_at "
     L"datetime);"},
    {L"pelkOrderProductAttribute",
     L"CREATE TABLE IF NOT EXISTS pelkOrderProductAttribute(id INTEGER PRIMARY KEY AUTOINCREMENT NOT "
     L"NULL,opaBusinessId int not null,opaProductId int not null,opaOrderProductId int not "
     L"null,opaAttributeId int not null,opaOptionId int not null,created_at datetime,updated_at datetime);"},
    {L"pelkPayment",
     L"CREATE TABLE IF NOT EXISTS pelkPayment(id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,pRid int,pUserId "
     L"int not null,pBusinessId int not null,pCustomerId int,pOrderId int not null,pNum varchar(64),pCardNum "
     L"varchar(64),pOrderNum varchar(64),pIsExpenses int default 0,pType VARCHAR(32),pMethod "
     L"VARCHAR(32),pTotalFee int default 0,pDeliveryFee int default 0,pCouponFee int default 0,pCurrency "
     L"VARCHAR(32),pPaidTime datetime,pNoReportEarning int default 0,pEnableRefund int default 0,created_at "
     L"datetime,updated_at datetime);"},
    {L"pelkCard",
     L"CREATE TABLE IF NOT EXISTS pelkCard(id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,cBusinessId int not "
     L"null,cGuid varchar(128),cIsOutdate tinyint default 0,cStatus VARCHAR(32),cKind VARCHAR(32),cType "
     L"VARCHAR(32),cDelete tinyint default 0,cTitle VARCHAR(32),cSubtitle VARCHAR(64),cColorName "
     L"VARCHAR(32),cColor VARCHAR(32),cNotice VARCHAR(32),cDescription VARCHAR(3072),cDetail "
     L"varchar(3072),cGiftName varchar(64),cLeastCost int,cReduceCost int,cDiscount int,cBalance "
     L"int,cDateTpye int default 0,cDateBegin datetime,cDateEnd datetime,cFiexdTerm int default "
     L"0,cFiexdBeginTerm int default 0,cQuantity int default 0,cCanShare tinyint default 0,cCanGiveFriend "
     L"tinyint default 0,cGetLimit int default 1,cModify tinyint default 0,cSyncAt datetime,created_at "
     L"datetime,updated_at datetime);"},
    {L"pelkCustomerCard",
     L"CREATE TABLE IF NOT EXISTS pelkCustomerCard(id INTEGER PRIMARY KEY AUTOINCREMENT NOT "
     L"NULL,ccBusinessId int not null,ccCardId int not null,ccCustomerId int not null,ccOrderId "
     L"int,ccFriendCustomerId int,ccGuid varchar(128),ccType VARCHAR(32),ccCode varchar(128),ccStatus "
     L"varchar(32),ccUsable tinyint default 0,ccIsGiving tinyint default 0,ccIsOutdate tinyint default "
     L"0,ccIsDelete tinyint default 0,ccDeleteAt datetime,ccIsConsume tinyint default 0,ccConsumeAt "
     L"datetime,ccBeginTime datetime,ccEndTime datetime,ccRepeatCount int default 0,ccConsumeCount int "
     L"default 0,ccModify tinyint default 0,ccSyncAt datetime,created_at datetime,updated_at datetime);"},
    {L"pelkTransfer",
     L"CREATE TABLE IF NOT EXISTS pelkTransfer(id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,ftBusinessId "
     L"int not null,ftUserId int not null,ftGuid varchar(128),ftKind varchar(128),ftIsSend tinyint default "
     L"0,ftStatus varchar(32),ftError varchar(256),ftPriority int default 0,ftRetry int default 0,ftProtocol "
     L"varchar(32),ftMime varchar(128),ftUrl varchar(1024),ftUser varchar(64),ftPwd varchar(64),ftTaskData "
     L"varchar(1500),ftFileName varchar(255),ftLocalFileName varchar(255),ftLocalFolder "
     L"varchar(255),ftFileSize bigint default 0,ftCurrentSize bigint default 0,ftReqKind int default "
     L"0,ftNotifyEvent int default 0,ftNotifyData1 bigint default 0,ftNotifyData2 bigint default "
     L"0,created_at datetime,updated_at datetime);"},
    {L"pelkCashier",
     L"CREATE TABLE IF NOT EXISTS pelkCashier(id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,cRid "
     L"int,cBusinessId int not null,cStationId int not null,cPrintBillTemplateId int,cCustomBillPrint "
     L"tinyint default(0),cRechargeBillTemplateId int,cCustomRechargeBill tinyint default(0),cGuid "
     L"VARCHAR(128),cName VARCHAR(128),cNumber VARCHAR(32),cEnableOrderMan tinyint "
     L"default(0),cEnableProductMan tinyint default(0),cEnableCustomerMan tinyint default(0),cEnableRoom "
     L"tinyint default(0),cEnableAddCustomer tinyint default(0),cEnablePosPay tinyint "
     L"default(0),cEnableScanPay tinyint default(0),cEnableAlipay tinyint default(0),cEnableWxpay tinyint "
     L"default(0),cEnableCustomerPay tinyint default(0),cEnableRecharge tinyint default(0),cEnableAddPoint "
     L"tinyint default(0),cEnableReducePoint tinyint default(0),cEnablePushCard tinyint "
     L"default(0),cEnableConsumeCard tinyint default(0),cMainStock tinyint default(0),cPassword "
     L"VARCHAR(32),cCustomSync tinyint default(0),cSyncTime datetime,cAutoSync tinyint "
     L"default(1),cSyncOnLogout tinyint default(0),cAutoPrintRechargeBill tinyint "
     L"default(1),cAutoPrintCustomerPayBill tinyint default(1),cUpdated tinyint default(0),cMsgNumber "
     L"VARCHAR(32),cLoginMsvr tinyint default(1),cPrintOnline tinyint default(1),cDescription "
     L"VARCHAR(1024),created_at datetime,updated_at datetime);"},
    {L"pelkPrinter",
     L"CREATE TABLE IF NOT EXISTS pelkPrinter(id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,pRid "
     L"int,pBusinessId int not null,pStationId int not null,pTemplateId int not null,pCategoryId "
     L"int,pStationGuid VARCHAR(128),pGuid VARCHAR(128),pName VARCHAR(32),pType VARCHAR(32),pDeviceName "
     L"VARCHAR(32),pCategory VARCHAR(32),pDescription varchar(256),pCustomPrint tinyint default 0,pEnable "
     L"tinyint default 0,pDelete tinyint default 0,pModify tinyint default 0,created_at datetime,updated_at "
     L"datetime);"},
    {L"pelkPrintTemplate",
     L"CREATE TABLE IF NOT EXISTS pelkPrintTemplate(id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,ptRid "
     L"int,ptBusinessId int,ptStationId int,ptName VARCHAR(128),ptGuid VARCHAR(128),ptType "
     L"VARCHAR(32),ptPrinter varchar(128),ptPageSize int default(9),ptIsCustomPage tinyint "
     L"default(0),ptPageWidth int default(210),ptPageHeight int default(297),ptFontFace "
     L"varchar(64),ptFontSize int default(10),ptPageSpace int default(5),ptRowSpace int "
     L"default(2),ptColumnSpace int default(2),ptBarcodePen float default(0.264583319),ptDescription "
     L"varchar(1024),ptTemplate text,created_at datetime,updated_at datetime);"},
    {L"pelkProductStockAllocation",
     L"CREATE TABLE IF NOT EXISTS pelkProductStockAllocation(id INTEGER PRIMARY KEY AUTOINCREMENT NOT "
     L"NULL,psaRid int,psaBusinessId int not null,psaProductId int not null,psaStationId int not "
     L"null,psaProductGuid varchar(128),psaProductName varchar(64),psaProvider varchar(32),psaBatchNumber "
     L"varchar(32),psaType int default 0,psaCount int default 0,psaAllocaAt datetime,psaIsDelivery tinyint "
     L"default 0,psaDeliveryUid int,psaDeliveryGuid varchar(128),psaDeliveryUser varchar(32),psaDeliveryAt "
     L"datetime,psaIsReceived tinyint default 0,psaReceivedUid int,psaReceivedGuid varchar(128),psaReceiver "
     L"varchar(32),psaReceivedAt datetime,pModify tinyint default 0,pSyncAt datetime,created_at "
     L"datetime,updated_at datetime);"},
    {L"pelkNotify",
     L"CREATE TABLE IF NOT EXISTS pelkNotify(id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,bid INT default "
     L"0,oid INT default 0,nType INT default 0,nLevel INT default 0,nCode INT default 0,nRead tinyint "
     L"default 0,nDownload tinyint default 0,nFrom VARCHAR(32) ,nFromNumber VARCHAR(32) ,nTitle VARCHAR(128) "
     L"NOT NULL,nContent VARCHAR(4096) ,nSendAt datetime,created_at datetime,updated_at datetime);"},
    {L"pelkDeliveryCompany",
     L"CREATE TABLE IF NOT EXISTS pelkDeliveryCompany(id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,rid "
     L"int,dcCode VARCHAR(32),dcName VARCHAR(32),dcPhone VARCHAR(32),dcWebsite varchar(255),created_at "
     L"datetime,updated_at datetime);"},
    {L"pelkDelivery",
     L"CREATE TABLE IF NOT EXISTS pelkDelivery(id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,bid int int not "
     L"null,rid int,oid int,opid int,eid int,dcid int,dTemp tinyint default 0,dBy int default 0,dFee int "
     L"default 0,dNumber VARCHAR(64),dCompany VARCHAR(32),dName VARCHAR(32),dMobile varchar(32),created_at "
     L"datetime,updated_at datetime);"},
    {L"pelkGroupInfo",
     L"CREATE TABLE IF NOT EXISTS pelkGroupInfo (id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, pid integer, "
     L"gguid varchar(64), gpnum varchar(32), gnumber varchar(32), gtype int default 0, gstatus int default "
     L"0, gremember tinyint default 0, gnodisturb tinyint default 0, gtitle varchar(255), gboard "
     L"varchar(255),gInviterNum varchar(32),gInviter varchar(32),created_at datetime,updated_at datetime);"},
    {L"pelkGroupMember",
     L"CREATE TABLE IF NOT EXISTS pelkGroupMember(id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, gid INTEGER "
     L"NOT NULL, cid INTEGER NOT NULL, gmowner tinyint default 0,gmadmin tinyint default 0,gmdelete tinyint "
     L"default 0,gminvite tinyint default 0,gmgroupguid varchar(64), gmgroupnumber varchar(32), gmguid "
     L"varchar(128), gmnumber varchar(32), gmnick varchar(32), gmgender int default 0,created_at "
     L"datetime,updated_at datetime);"},
    {L"pelkChatMessage",
     L"CREATE TABLE IF NOT EXISTS pelkChatMessage(id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, mguid "
     L"varchar(64), mfromid INTEGER, mfrom varchar(32), mfromnick varchar(32), mfromdevice varchar(32), "
     L"mtokind tinyint default 0, mto varchar(32), mtocid INTEGER, mtogid INTEGER, mtonick varchar(32), "
     L"mpeer varchar(32), mpeercode varchar(64), mpeernick varchar(32), maddat datetime, msendat datetime, "
     L"mread tinyint default 0, msend tinyint default 0, mcancel tinyint default 0, mkf tinyint default 0, "
     L"mstatus int default 0,mtype varchar(16), mcustomtype varchar(16), mtitle varchar(128), mmime "
     L"varchar(32),mcontent text,mstyle varchar(128),misfile tinyint default 0, mfilename "
     L"varchar(255),mlocalfilename varchar(255),mfolder varchar(255), murl varchar(512), mthumburl "
     L"varchar(512), msize int default 0, mduration int default 0, mprovider varchar(32), mfileid "
     L"varchar(128),created_at datetime,updated_at datetime);"},
};

}  // namespace

// Returns the static array itself, so the pointer stays valid for the whole run and the caller
// must not free it. The pointer carries no length: callers stop at PELK_SCHEMA_TABLE_COUNT, while
// kTables takes its size from its rows, and the compiler does not compare the two. Both are 29
// now, giving indexes 0 to 28. Adding a row means raising the constant with it: with 30 rows and a
// count of 29, CreateTable would never reach the last one, and with a count of 30 over 29 rows it
// would read past the end.
const SCHEMA_TABLE* PelkSchemaTables() { return kTables; }
