/*
 * Turns text tokens into the integer codes and booleans used elsewhere. The integer converters
 * search a constant keyword table through one shared lookup, while the boolean one compares
 * directly. No converter reports failure to its caller: an unknown token is logged as an error
 * block and as a warning, then replaced by a fixed default. Tokens must be non-null,
 * NUL-terminated strings.
 */
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/LogStream.h"
#include "base/Warnings.h"
#include "io/TextParser.h"

namespace halvane {

namespace {

struct Keyword {
    const char* token;
    int value;
};

// Exact, case-sensitive, first match in table order.
const Keyword* findKeyword(const Keyword* table, std::size_t count, const char* token) {
    for (std::size_t i = 0; i < count; ++i) {
        if (std::strcmp(table[i].token, token) == 0) {
            return &table[i];
        }
    }
    return nullptr;
}

// Values are explicit and not in table order, so entries can be moved without changing a result.
constexpr Keyword kRenderModes[] = {{"off", 0},       {"glenz25", 8}, {"glenz50", 16},
                                    {"glenz75", 24},  {"normal", 32}, {"add", 33},
                                    {"addnosat", 35}, {"sub", 34}};

constexpr Keyword kInterpolations[] = {{"square", 0}, {"linear", 1}, {"spline", 2}, {"cosinus", 3}};

// Value 7 has no keyword: the last entry is 8, so a table position cannot stand in for the value.
constexpr Keyword kMaterials[] = {
    {"texture32bpp", 0}, {"textureAnysize32bpp", 1}, {"texture8bpp", 2},  {"gouraud8bpp", 3},
    {"flatColor", 4},    {"flatPattern", 5},         {"gouraud32bpp", 6}, {"dualTexture8bpp", 8}};

constexpr int kHighestRenderMode = 35;

}  // namespace

int token2rendu(const char* token) {
    if (const Keyword* k = findKeyword(kRenderModes, std::size(kRenderModes), token)) {
        return k->value;
    }
    // Requiring a leading digit keeps out signs and plain words, so mode is never negative. "7"
    // gives 7 although no keyword has that value; "40" exceeds 35 and falls through to the default
    // 32.
    if (token[0] >= '0' && token[0] <= '9') {
        // Any mode can be named by its number; numbers past the last mode name none.
        const long mode = std::strtol(token, nullptr, 10);
        if (mode <= kHighestRenderMode) {
            return static_cast<int>(mode);
        }
    }
    logErrorBlock("token2rendu : Render type not supported : ", token);
    logWarning(
        std::string("unknown render mode ") + token +
        " (normal is used; modes: off glenz25 glenz50 glenz75 normal add addnosat sub 0-35)");
    return 32;
}

int token2interpolation(const char* token) {
    if (const Keyword* k = findKeyword(kInterpolations, std::size(kInterpolations), token)) {
        return k->value;
    }
    logErrorBlock("token2interpolation : Interpolation type not supported : ", token);
    logWarning(std::string("unknown interpolation ") + token +
               " (linear is used; kinds: square linear spline cosinus)");
    return 1;
}

int token2materialId(const char* token) {
    if (const Keyword* k = findKeyword(kMaterials, std::size(kMaterials), token)) {
        return k->value;
    }
    logErrorBlock("token2materialId : type not supported : ", token);
    logWarning(std::string("unknown material type ") + token + " (flatColor is used)");
    return 4;
}

// Only the exact lower-case words match, so "True" or "1" is logged and gives false.
bool token2bool(const char* token) {
    if (std::strcmp(token, "true") == 0) {
        return true;
    }
    if (std::strcmp(token, "false") == 0) {
        return false;
    }
    logErrorBlock("token2bool : keyword must be true or false : ", token);
    logWarning(std::string("not true or false: ") + token + " (false is used)");
    return false;
}

}  // namespace halvane
