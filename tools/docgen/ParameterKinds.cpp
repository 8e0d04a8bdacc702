/*
 * Breaks a syntax string into blank-separated words and pairs each with a kind judged from its
 * spelling. parameterKinds splits in one pass, then hands the words to kindOf, which lowercases a
 * copy and returns at the first test that fits. The order of those tests therefore decides words
 * that fit several.
 */
#include "ParameterKinds.h"

#include <sstream>

namespace halvane::docgen {

namespace {

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

std::string kindOf(const std::string& parameter) {
    std::string lower;
    for (char c : parameter) {
        lower.push_back(static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c));
    }
    const bool track = lower.find("track") != std::string::npos;
    if (startsWith(lower, "(int)")) {
        return track ? "integer track" : "integer";
    }
    if (startsWith(lower, "(float)")) {
        return track ? "float track" : "float";
    }
    // Tested before the plain track case, so "fileTrack" is a file name. The blanks in the first
    // pattern can match because the splitter keeps bracketed text whole.
    if (lower.find("nom de fichier") != std::string::npos ||
        lower.find("file") != std::string::npos) {
        return "file name";
    }
    if (track) {
        return "track";
    }
    // A whole-word match, unlike the prefix tests below: "text" is text, but "textColor" falls
    // through to symbol.
    if (lower == "string" || lower == "text") {
        return "text";
    }
    // Plain numbers that the vocabulary names without a type prefix.
    static const char* const kNumbers[] = {"fps",          "ampl",  "delay", "maxoffset",
                                           "unsignedchar", "count", "nb",    "rayon",
                                           "radius",       "seed",  "speed"};
    for (const char* prefix : kNumbers) {
        if (startsWith(lower, prefix)) {
            return "number";
        }
    }
    return "symbol";
}

}  // namespace

std::vector<Parameter> parameterKinds(const std::string& syntax) {
    // "(nom de fichier)" holds blanks: keep parenthesised text with its word.
    std::vector<std::string> words;
    std::string word;
    // Count of open brackets. A stray ')' leaves it at 0, while an unclosed '(' joins the rest of
    // the string into one word.
    int depth = 0;
    for (char c : syntax) {
        if (c == '(') {
            ++depth;
        } else if (c == ')' && depth > 0) {
            --depth;
        }
        if (c == ' ' && depth == 0) {
            // Leading or repeated blanks add no empty words.
            if (!word.empty()) {
                words.push_back(word);
            }
            word.clear();
        } else {
            word.push_back(c);
        }
    }
    if (!word.empty()) {
        words.push_back(word);
    }
    std::vector<Parameter> parameters;
    for (const std::string& w : words) {
        parameters.push_back({w, kindOf(w)});
    }
    return parameters;
}

}  // namespace halvane::docgen
