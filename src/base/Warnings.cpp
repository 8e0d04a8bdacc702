/*
 * Keeps one process-wide count of warnings and puts the innermost live ScriptPlace in front of
 * each logged text. Each scope remembers the place it replaced and restores it, so scopes must end
 * in reverse order.
 */
#include "base/Warnings.h"

#include "base/LogStream.h"

namespace halvane {

namespace {

int warnings = 0;
const std::string* currentPlace = nullptr;

}  // namespace

void logWarning(const std::string& text) {
    if (currentPlace != nullptr) {
        logLine("Warning: ", *currentPlace, ": ", text);
    } else {
        logLine("Warning: ", text);
    }
    ++warnings;
}

void countWarning() {
    ++warnings;
}

int warningCount() {
    return warnings;
}

void resetWarnings() {
    warnings = 0;
}

// Only the address is kept, so the string must outlive this object.
ScriptPlace::ScriptPlace(const std::string& place) : outer_(currentPlace) {
    currentPlace = &place;
}

ScriptPlace::~ScriptPlace() {
    currentPlace = outer_;
}

}  // namespace halvane
