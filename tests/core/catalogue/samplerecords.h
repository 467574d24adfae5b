#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "core/catalogue/mediaitem.h"

namespace velmora::test {

// Fills every field of the record, its kind part and every sub-list (two items each, nested lists
// included) with values that differ from the new-record values and, between two seeds, from each
// other. Numbers stay inside the widths of their fields so that the record survives a round trip.
void fillEveryField(TNMediaItem& record, std::int32_t kind, int seed);

// The record as written in that format version.
std::vector<std::uint8_t> bytesOf(const TNMediaItem& record, int formatVersion = 2);

// Where pattern occurs in bytes; fails the test unless it occurs exactly once.
std::size_t offsetOf(const std::vector<std::uint8_t>& bytes, std::initializer_list<int> pattern);

}  // namespace velmora::test
