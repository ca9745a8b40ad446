/*
 * Defines the one pool pointer that all coins share.
 */
#include "track/Coin.h"

SessionPtr<Pooler> Coin::coinPool;
