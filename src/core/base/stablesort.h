#pragma once

#include <algorithm>
#include <iterator>
#include <new>
#include <stdexcept>
#include <utility>
#include <vector>

namespace velmora {

namespace detail {

// Moves each element left past the elements it must come after; stops at the first one it may
// follow, so equal elements keep their order.
template <std::random_access_iterator It, class After>
void insertionSort(It first, It last, After& after) {
  using Difference = std::iter_difference_t<It>;
  const Difference n = last - first;
  for (Difference i = 1; i < n; ++i) {
    if (!after(first[i - 1], first[i])) {
      continue;
    }
    auto moving = std::move(first[i]);
    Difference j = i;
    do {
      first[j] = std::move(first[j - 1]);
      --j;
    } while (j > 0 && after(first[j - 1], moving));
    first[j] = std::move(moving);
  }
}

}  // namespace detail

// Orders [first, last) the way the program's lists have always been sorted: repeated passes that
// swap two neighbours whenever the first must come after the second, until a pass swaps nothing.
// This gives the same order in O(n log n): a merge sort that takes the left element on a tie, so
// elements that are not out of order keep their relative order.
//
// after(a, b) is true when a must go behind b (for an ascending sort: a compares greater than b).
// When after is not a consistent order (a collating table that lacks the terminator, texts with
// zero bytes) the result may differ from the passes, but the sort still only permutes the range
// and never reads or writes outside it.
template <std::random_access_iterator It, class After>
void stableSort(It first, It last, After after) {
  using Difference = std::iter_difference_t<It>;
  using Value = std::iter_value_t<It>;
  constexpr Difference kRun = 24;

  const Difference n = last - first;
  if (n < 2) {
    return;
  }
  for (Difference start = 0; start < n; start += kRun) {
    detail::insertionSort(first + start, first + std::min(start + kRun, n), after);
  }
  if (n <= kRun) {
    return;
  }

  // The left run of the last merge is the longest one the buffer must hold.
  Difference longestLeft = kRun;
  while (longestLeft * 2 < n) {
    longestLeft *= 2;
  }
  std::vector<Value> left;
  try {
    left.reserve(static_cast<std::size_t>(longestLeft));
  } catch (const std::bad_alloc&) {
    // No room for the merge buffer: the slow way gives the same order.
    detail::insertionSort(first, last, after);
    return;
  } catch (const std::length_error&) {
    detail::insertionSort(first, last, after);
    return;
  }

  for (Difference width = kRun; width < n; width *= 2) {
    for (Difference lo = 0; lo + width < n; lo += 2 * width) {
      const Difference mid = lo + width;
      const Difference hi = std::min(mid + width, n);
      if (!after(first[mid - 1], first[mid])) {
        continue;  // the two runs are already in order
      }
      // Only the left run goes to the buffer; the output never overtakes the right run.
      left.clear();
      for (Difference k = lo; k < mid; ++k) {
        left.push_back(std::move(first[k]));
      }
      std::size_t i = 0;
      Difference j = mid;
      Difference out = lo;
      while (i < left.size() && j < hi) {
        if (after(left[i], first[j])) {
          first[out++] = std::move(first[j++]);
        } else {
          first[out++] = std::move(left[i++]);
        }
      }
      while (i < left.size()) {
        first[out++] = std::move(left[i++]);
      }
    }
  }
}

}  // namespace velmora
