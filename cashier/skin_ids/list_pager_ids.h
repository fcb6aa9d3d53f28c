// The list pager shared by the till's paged lists: the page-number and
// page-size fields, the page text and the four page commands.
#pragma once

#include <array>
#include <cstddef>

namespace cashier::skin_ids::list_pager {

// Controls.
inline constexpr int kEditPage = 1006;      // the page shown, 1-based; Enter goes there
inline constexpr int kEditPageSize = 1007;  // rows per page
// Elements.
inline constexpr wchar_t kPagesText[] = L"pager/pages";  // "/共%u页(%u条)"
// Commands.
inline constexpr int kCmdFirstPage = 32801;
inline constexpr int kCmdPrevPage = 32802;
inline constexpr int kCmdNextPage = 32803;
inline constexpr int kCmdLastPage = 32804;

// The four page commands followed by a paged list's own commands.
template <std::size_t N>
constexpr std::array<int, 4 + N> WithPageCommands(const std::array<int, N>& own) {
  std::array<int, 4 + N> all{kCmdFirstPage, kCmdPrevPage, kCmdNextPage, kCmdLastPage};
  for (std::size_t i = 0; i < N; ++i) all[4 + i] = own[i];
  return all;
}

}  // namespace cashier::skin_ids::list_pager
