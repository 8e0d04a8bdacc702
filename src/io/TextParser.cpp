/*
 * Reads a text file line by line and hands out its tokens by cutting up the line buffer in place.
 * Each nextLine() fills lineBuffer_, keeps an uncut copy in lineText_ and resets the cursor;
 * readToken() then ends a token with a NUL and steps the cursor past it. The number readers build
 * on readToken() and give 0 for text that holds no number. Tokens share the one buffer, so
 * messages take their text from the copy through place().
 */
#include "io/TextParser.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/Error.h"
#include "base/LogStream.h"

namespace halvane {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

const char* skipBlanks(const char* p) {
    while (isBlank(*p)) {
        ++p;
    }
    return p;
}

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

}  // namespace

TextParser::TextParser(const std::string& fileName)
    : cursor_(lineBuffer_), lastToken_(lineBuffer_), fileName_(fileName) {
    lineBuffer_[0] = '\0';
    lineText_[0] = '\0';
    if (!file_.open(fileName)) {
        logErrorBlock("Fatal: Parser : open failure of ", fileName);
        throw error("TextParser can not open file");
    }
}

TextParser::~TextParser() {
    file_.close();
}

bool TextParser::nextLine() {
    if (file_.eof()) {
        return false;
    }
    for (;;) {
        const bool firstLine = lineNumber_ == 0;
        const std::size_t stored = file_.readLine(lineBuffer_, sizeof lineBuffer_);
        // A line of more than 255 characters arrives in pieces; only a read that starts a new line
        // raises the number.
        if (!lastPieceFull_) {
            ++lineNumber_;
        }
        lastPieceFull_ = stored + 1 == sizeof lineBuffer_;
        // Editors may start a UTF-8 file with an invisible byte-order mark.
        if (firstLine && std::memcmp(lineBuffer_, kByteOrderMark, 3) == 0) {
            // Shifts the text and its NUL over the mark: with 10 characters stored, 7 are text, so
            // 7 + 1 = 8 bytes move, which is stored - 2.
            std::memmove(lineBuffer_, lineBuffer_ + 3, stored - 2);
        }
        cursor_ = lineBuffer_;
        lastToken_ = lineBuffer_;
        if (file_.failed()) {
            // Not the end of the data (a damaged archive entry, a folder): a
            // part of a line is no line to run.
            lineBuffer_[0] = '\0';
            logErrorBlock("Fatal: Parser : read failure of ", fileName_);
            throw error("TextParser can not read file");
        }
        const char first = *skipBlanks(lineBuffer_);
        if (first != '\0' && first != '#') {
            std::memcpy(lineText_, lineBuffer_, sizeof lineText_);
            return true;
        }
        // Tested after the line itself, so a last line without a line break is still delivered and
        // the following call reports the end.
        if (file_.eof()) {
            return false;
        }
    }
}

// A comment shows up here as '#', not as NUL, although readToken() would raise the missing-token
// error for both.
char TextParser::peekChar() const {
    return *skipBlanks(cursor_);
}

const char* TextParser::readToken() {
    char* start = const_cast<char*>(skipBlanks(cursor_));
    if (*start == '\0' || *start == '#') {
        error e(kNoTokensLeft);
        e.addPlace(place());
        throw e;
    }
    char* end = start;
    while (*end != '\0' && *end != '#' && !isBlank(*end)) {
        ++end;
    }
    // The character that ends the token is overwritten, even a '#': "a#b" gives a and then b,
    // while "a #b" gives only a.
    if (*end != '\0') {
        *end = '\0';
        cursor_ = end + 1;
    } else {
        cursor_ = end;
    }
    lastToken_ = start;
    return start;
}

std::string TextParser::readString() {
    return readToken();
}

float TextParser::readFloat() {
    const char* token = readToken();
    // Scripts write decimal numbers: the C library would also read a
    // hexadecimal float, of which only the leading 0 is a decimal number.
    const char* digits = token + (*token == '+' || *token == '-');
    if (digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        return *token == '-' ? -0.0f : 0.0f;
    }
    float value = 0.0f;
    // Only the leading part has to be a number: "1.5x" reads as 1.5.
    if (std::sscanf(token, "%f", &value) != 1) {
        return 0.0f;
    }
    return value;
}

int TextParser::readInt() {
    const char* token = readToken();
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(token, &end, 10);
    if (end == token) {
        return 0;
    }
    // Out-of-range numbers saturate rather than wrap.
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

std::string TextParser::lineText() const {
    const char* start = skipBlanks(lineText_);
    const char* end = start + std::strlen(start);
    while (end > start && isBlank(end[-1])) {
        --end;
    }
    return std::string(start, end);
}

std::string TextParser::place() const {
    return fileName_ + ":" + std::to_string(lineNumber_) + ": " + lineText();
}

bool TextParser::tokenEquals(const char* text) const {
    return std::strcmp(lastToken_, text) == 0;
}

}  // namespace halvane
