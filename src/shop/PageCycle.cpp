/*
 * Works out the wrapped page number, counting from 0: with 3 pages, "next" turns 2 into 0 and
 * "prev" turns 0 into 2.
 */
#include "shop/PageCycle.h"

bool PageCycle::Step(const std::string& direction, int32_t pages, int32_t& page) {
    if (pages <= 0) return false;
    if (direction == "next") {
        page = page + 1 >= pages ? 0 : page + 1;
        return true;
    }
    if (direction == "prev") {
        page = page <= 0 ? pages - 1 : page - 1;
        return true;
    }
    return false;
}
