// Every record kind of the local database: family name, record class, table.
// Adding a kind is a record class with its column table and one line here.
#pragma once

// Expands X once for each record kind, passing the three names as bare tokens, so the code that
// uses the list decides what each entry becomes. If X(family, cls, table) is defined as
// cls::GetFieldDefine(), the first entry yields CBusiness::GetFieldDefine(). All three names are
// spelled out because one cannot be derived from another: Group goes with pelkGroupInfo, and
// PelkPrinter with pelkPrinter. Entries have no separator, so X must supply any comma or semicolon
// itself. Every line but the last needs its trailing backslash, or the list ends early. The
// classes must be declared wherever an expansion needs them, since no record header is included
// here.
#define PELK_RECORD_KINDS(X)                                                     \
  X(Business, CBusiness, pelkBusiness)                                           \
  X(Card, CCard, pelkCard)                                                       \
  X(Cashier, CCashier, pelkCashier)                                              \
  X(ChatMessage, CChatMessage, pelkChatMessage)                                  \
  X(Customer, CCustomer, pelkCustomer)                                           \
  X(CustomerCard, CCustomerCard, pelkCustomerCard)                               \
  X(Delivery, CDelivery, pelkDelivery)                                           \
  X(DeliveryCompany, CDeliveryCompany, pelkDeliveryCompany)                      \
  X(Group, CGroup, pelkGroupInfo)                                                \
  X(GroupMember, CGroupMember, pelkGroupMember)                                  \
  X(Notify, CNotify, pelkNotify)                                                 \
  X(Order, COrder, pelkOrder)                                                    \
  X(OrderDinner, COrderDinner, pelkOrderDinner)                                  \
  X(OrderProduct, COrderProduct, pelkOrderProduct)                               \
  X(OrderProductAttribute, COrderProductAttribute, pelkOrderProductAttribute)    \
  X(Payment, CPayment, pelkPayment)                                              \
  X(PelkPrinter, CPelkPrinter, pelkPrinter)                                      \
  X(PrintTemplate, CPrintTemplate, pelkPrintTemplate)                            \
  X(Product, CProduct, pelkProduct)                                              \
  X(ProductAttribute, CProductAttribute, pelkProductAttribute)                   \
  X(ProductCategory, CProductCategory, pelkProductCategory)                      \
  X(ProductCategoryMap, CProductCategoryMap, pelkProductCategoryMap)             \
  X(ProductOption, CProductOption, pelkProductOption)                            \
  X(ProductStockAllocation, CProductStockAllocation, pelkProductStockAllocation) \
  X(Room, CRoom, pelkRoom)                                                       \
  X(Setting, CSetting, pelkSetting)                                              \
  X(Station, CStation, pelkStation)                                              \
  X(Transfer, CTransfer, pelkTransfer)                                           \
  X(User, CUser, pelkUser)
