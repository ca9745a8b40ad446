#include "track/Coin.h"

#include "track/Pooler.h"

std::unique_ptr<Pooler> Coin::coinPool;
