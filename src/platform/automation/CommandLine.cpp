/*
 * Splits automation lines into words and turns single words into numbers, without keeping any
 * state. SplitCommandLine reads a line once from left to right; the two number parsers then take
 * one of its words and accept it only as a whole. Bad input comes back as an empty optional, not
 * as an exception.
 */
#include "automation/CommandLine.h"

#include <charconv>
#include <cmath>

namespace platform {

std::optional<std::vector<std::string>> SplitCommandLine(std::string_view line, std::string& error) {
    std::vector<std::string> words;
    size_t i = 0;
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (i < line.size() && isSpace(line[i])) ++i;
    // Only a '#' that is the first non-blank character makes a comment; a later one is an ordinary
    // character of its word.
    if (i < line.size() && line[i] == '#') return words;
    while (i < line.size()) {
        if (isSpace(line[i])) {
            ++i;
            continue;
        }
        std::string word;
        // A quote opens a quoted word only where a word begins: a"b c" splits into a"b and c". An
        // empty pair of quotes gives an empty word.
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                // A backslash takes the next character as it stands, so \n yields the letter n.
                if (c == '\\' && i < line.size()) c = line[i++];
                word.push_back(c);
            }
            if (!closed) {
                error = "a quoted word is not closed";
                return std::nullopt;
            }
        } else {
            while (i < line.size() && !isSpace(line[i])) word.push_back(line[i++]);
        }
        words.push_back(std::move(word));
    }
    return words;
}

std::optional<long long> ParseWholeNumber(std::string_view word) {
    long long value = 0;
    auto result = std::from_chars(word.data(), word.data() + word.size(), value);
    // from_chars stops at the first character it can't use, so "12x" fails on ptr and an
    // overflowing number on ec.
    if (result.ec != std::errc() || result.ptr != word.data() + word.size() || word.empty()) return std::nullopt;
    return value;
}

std::optional<double> ParseDecimal(std::string_view word) {
    double value = 0.0;
    auto result = std::from_chars(word.data(), word.data() + word.size(), value);
    // from_chars also reads "inf" and "nan"; isfinite turns them away.
    if (result.ec != std::errc() || result.ptr != word.data() + word.size() || word.empty() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

} // namespace platform
