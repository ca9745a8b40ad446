#pragma once

#include <cstdint>
#include <string>

// The page switch of the shop and the store: "next" and "prev" cycle a page number over a number of
// pages, wrapping around at both ends.
class PageCycle {
public:
    // Moves `page` one step; false, changing nothing, for any other word or without pages.
    static bool Step(const std::string& direction, int32_t pages, int32_t& page);
};
