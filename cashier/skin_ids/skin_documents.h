// The till's skin packages and their documents, in the order they are loaded:
// the main document opens the package, the area documents and the shared
// style are added to it.
#pragma once

namespace cashier::skin_ids {

inline constexpr wchar_t kSkinFolder[] = L"skin";
inline constexpr wchar_t kCashierPackage[] = L"pelkcashier.db";
inline constexpr wchar_t kCashierMainDocument[] = L"pelkcashier.xml";
inline constexpr const wchar_t* kCashierDocuments[] = {
    L"main.xml",     L"wizard.xml",  L"order.xml",  L"pay.xml",     L"room.xml",
    L"customer.xml", L"product.xml", L"notify.xml", L"summary.xml", L"set.xml",
};
inline constexpr wchar_t kStylePackage[] = L"qqstyle.db";
inline constexpr wchar_t kStyleDocument[] = L"qqstyle.xml";

}  // namespace cashier::skin_ids
