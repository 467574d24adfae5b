/*
 * Checks stableSort against a slow reference sort. Random key and position pairs are sorted both
 * ways by each, and the results must be identical, so ties must keep their input order. A second
 * test feeds a random, self-contradicting predicate and checks that the items are only rearranged.
 */
#include "core/base/stablesort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

namespace velmora {
namespace {

using Item = std::pair<int, int>;  // key, position before sorting

// The passes the lists were always sorted with: swap out-of-order neighbours until a pass swaps
// nothing.
template <class After>
void sortByPasses(std::vector<Item>& items, After after) {
  // Swaps only when after is strictly true, so equal keys never pass each other and the result is
  // stable; the loop stops after the first pass with no swap.
  bool swapped = true;
  while (swapped) {
    swapped = false;
    for (std::size_t i = 0; i + 1 < items.size(); ++i) {
      if (after(items[i], items[i + 1])) {
        std::swap(items[i], items[i + 1]);
        swapped = true;
      }
    }
  }
}

std::vector<Item> randomItems(std::mt19937& random, std::size_t count, int keys) {
  std::uniform_int_distribution<int> key(0, keys - 1);
  std::vector<Item> items;
  for (std::size_t i = 0; i < count; ++i) {
    // The second member records the input position, so comparing whole pairs also checks that
    // equal keys kept their order.
    items.emplace_back(key(random), static_cast<int>(i));
  }
  return items;
}

TEST(StableSortTest, GivesTheOrderOfThePassesInBothDirections) {
  // Both predicates say when the first item belongs after the second, and stableSort gets the same
  // predicate as the reference.
  const auto ascending = [](const Item& a, const Item& b) { return a.first > b.first; };
  const auto descending = [](const Item& a, const Item& b) { return a.first < b.first; };
  std::mt19937 random(20240607);
  // Sizes around the insertion runs and the merge widths; few keys, so most keys repeat.
  for (const std::size_t count : {0u, 1u, 2u, 23u, 24u, 25u, 48u, 49u, 97u, 200u, 1000u}) {
    for (const int keys : {1, 3, 50}) {
      const auto input = randomItems(random, count, keys);
      for (const bool up : {true, false}) {
        auto expected = input;
        auto actual = input;
        if (up) {
          sortByPasses(expected, ascending);
          stableSort(actual.begin(), actual.end(), ascending);
        } else {
          sortByPasses(expected, descending);
          stableSort(actual.begin(), actual.end(), descending);
        }
        EXPECT_EQ(actual, expected) << count << " items, " << keys << " keys, up " << up;
      }
    }
  }
}

TEST(StableSortTest, AnInconsistentOrderStillOnlyPermutes) {
  std::mt19937 random(7);
  std::bernoulli_distribution coin(0.5);
  auto items = randomItems(random, 500, 10);
  const auto before = items;
  stableSort(items.begin(), items.end(), [&](const Item&, const Item&) { return coin(random); });
  // Positions are unique, so sorting the pairs gives one order for any permutation of the input;
  // equal results show nothing was lost or duplicated.
  std::ranges::sort(items);
  auto expected = before;
  std::ranges::sort(expected);
  EXPECT_EQ(items, expected);
}

}  // namespace
}  // namespace velmora
