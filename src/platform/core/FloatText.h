#pragma once

namespace platform {

// The double nearest to the shortest decimal that names `value`: printed as a double it reads like
// the float (0.1f gives 0.1), and converted back it is exactly `value`. Non-finite values pass through.
double ShortestDouble(float value);
// The float a decimal read as a double stands for, or false when it lies beyond the float range. The
// shortest text of the largest floats ("3.4028235e+38") reads as a double a little above the largest
// float, so a plain range check would refuse them.
bool FloatFromDouble(double value, float& out);

} // namespace platform
