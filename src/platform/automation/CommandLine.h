#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Splits one automation line into words. Words are separated by spaces; a word in double quotes may
// hold spaces, \" and \\. Nothing (no words) for blank lines and lines starting with '#'.
// None, with a reason, for an unterminated quote.
std::optional<std::vector<std::string>> SplitCommandLine(std::string_view line, std::string& error);

// Whole numbers and decimal numbers of a command's arguments; none unless the whole word is the number.
std::optional<long long> ParseWholeNumber(std::string_view word);
std::optional<double> ParseDecimal(std::string_view word);

} // namespace platform
