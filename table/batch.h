#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace numerology::internal {

// What the batches of a list's lines and of a sheet's records share, so that
// their rows are made on two cores.

// How filling a batch ended.
enum class batch_end : std::uint8_t { more, end, read_error };

// Which items of a batch, lines of a list or records of a sheet, are still
// free to take: the caller claims chunks from the front, the second thread
// from the back, until they meet. Both threads read and change the claims at
// once, with the compiler's atomic built-ins: <atomic> brings in, for C++20's
// waiting, headers that the musl build cannot compile.
struct batch_claims {
  // The first item not yet claimed from the front (low 32 bits) and the item
  // after the last not yet claimed from the back (high 32 bits).
  std::uint64_t unclaimed = 0;
};

namespace claims_detail {

constexpr std::uint64_t unclaimed_of(std::size_t front, std::size_t end) {
  return static_cast<std::uint64_t>(end) << 32 | front;
}

inline std::uint64_t claims_of(const batch_claims& claims) {
  return __atomic_load_n(&claims.unclaimed, __ATOMIC_ACQUIRE);
}

// Replaces the claims `seen` with `claims`; false, with `seen` as they are,
// when the other thread changed them first.
inline bool change_claims(batch_claims& claims, std::uint64_t& seen,
                          std::uint64_t changed) {
  return __atomic_compare_exchange_n(&claims.unclaimed, &seen, changed, true,
                                     __ATOMIC_ACQ_REL, __ATOMIC_ACQUIRE);
}

}  // namespace claims_detail

// Makes all `count` items free, before the second thread starts.
inline void reset_claims(batch_claims& claims, std::size_t count) {
  claims.unclaimed = claims_detail::unclaimed_of(0, count);
}

// Claims the next chunk of at most `most` items from the front, [first,
// end); false once every item is claimed.
inline bool claim_front(batch_claims& claims, std::size_t most,
                        std::size_t& first, std::size_t& end) {
  std::uint64_t unclaimed = claims_detail::claims_of(claims);
  for (;;) {
    first = unclaimed & 0xFFFFFFFF;
    const std::size_t back_end = unclaimed >> 32;
    if (first >= back_end) return false;
    end = std::min(first + most, back_end);
    if (claims_detail::change_claims(
            claims, unclaimed, claims_detail::unclaimed_of(end, back_end))) {
      return true;
    }
  }
}

// Claims the next chunk from the back, [first, end): at most `most` items,
// and only while `fits(item)` says that the item fits beside those before
// it in the chunk (`fits.restart()` begins each try); false once every item
// is claimed, or none fits.
template <class Fits>
bool claim_back(batch_claims& claims, std::size_t most, Fits&& fits,
                std::size_t& first, std::size_t& end) {
  std::uint64_t unclaimed = claims_detail::claims_of(claims);
  for (;;) {
    const std::size_t front = unclaimed & 0xFFFFFFFF;
    end = unclaimed >> 32;
    fits.restart();
    for (first = end; first > front && end - first < most && fits(first - 1);
         --first) {
    }
    if (first == end) return false;
    if (claims_detail::change_claims(
            claims, unclaimed, claims_detail::unclaimed_of(front, first))) {
      return true;
    }
  }
}

// The `fits` of claim_back for items that always fit.
struct every_item_fits {
  void restart() {}
  bool operator()(std::size_t) { return true; }
};

}  // namespace numerology::internal
