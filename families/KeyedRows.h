#pragma once

#include <cstddef>
#include <span>
#include <stdexcept>

// The tables keyed by an enumeration hold one row per value, in the order of the enumeration, so
// a missing row cannot fall back to another value's.
namespace otpix::families {

template <typename Row, typename Key>
constexpr bool EveryRowInItsPlace(std::span<const Row> rows, Key Row::*key) {
  for (std::size_t index = 0; index < rows.size(); ++index) {
    if (rows[index].*key != static_cast<Key>(index)) return false;
  }
  return true;
}

// The row of a key; what names the table when the key has none.
template <typename Row, typename Key>
const Row& RowOfKey(std::span<const Row> rows, Key key, const char* missing) {
  const auto index = static_cast<std::size_t>(key);
  if (index >= rows.size()) throw std::out_of_range(missing);
  return rows[index];
}

}  // namespace otpix::families
