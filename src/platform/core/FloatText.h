#pragma once

namespace platform {

// The double nearest to the shortest decimal that names `value`: printed as a double it reads like
// the float (0.1f gives 0.1), and converted back it is exactly `value`. Non-finite values pass through.
double ShortestDouble(float value);
// True when `value` converts to a finite float (numbers just above the largest float round down to it).
bool FitsFloat(double value);

} // namespace platform
