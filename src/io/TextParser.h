#pragma once

#include <string>

#include "io/DataFile.h"

namespace halvane {

// The line tokenizer every text file goes through. Call nextLine() before the
// first token; tokens are views into the line buffer, valid until the next
// nextLine(). A token is a run of characters that are neither blanks nor '#';
// '#' where a token would start comments out the rest of the line.
class TextParser {
public:
    // Opens the file through DataFile; on failure logs the "Fatal: Parser :
    // open failure of " block and raises error "TextParser can not open file".
    explicit TextParser(const std::string& fileName);
    ~TextParser();
    TextParser(const TextParser&) = delete;
    TextParser& operator=(const TextParser&) = delete;

    // Moves to the next line that holds a token; false at the end of the file.
    // A file that cannot be read further logs the "Fatal: Parser : read
    // failure of " block and raises error "TextParser can not read file".
    bool nextLine();
    // First non-blank character at the cursor, NUL at the end of the line.
    char peekChar() const;
    // Next token; raises error "Fatal: Parser : there is no tokens lefts in
    // the line" when the line has none left.
    const char* readToken();
    // A heap copy of the next token (as std::string).
    std::string readString();
    float readFloat();
    int readInt();
    // True when the last token read equals text exactly.
    bool tokenEquals(const char* text) const;

    const std::string& fileName() const { return fileName_; }
    // Line of the file that nextLine() last moved to, counted from 1 (a line
    // longer than the buffer keeps its number for every piece).
    int lineNumber() const { return lineNumber_; }
    // The current line as it was read, without surrounding blanks.
    std::string lineText() const;
    // "FILE:LINE: TEXT", for messages about the current line.
    std::string place() const;
    // The message of the missing-token error.
    static constexpr const char* kNoTokensLeft =
        "Fatal: Parser : there is no tokens lefts in the line";

    static constexpr int kLineCapacity = 256;

private:
    char* cursor_;
    const char* lastToken_;
    char lineBuffer_[kLineCapacity];
    std::string fileName_;
    DataFile file_;
    char lineText_[kLineCapacity];  // the current line before tokens cut it up
    int lineNumber_ = 0;
    bool lastPieceFull_ = false;  // the last read stopped at the buffer size
};

// Keyword conversions; an unknown token logs an error block and gives the
// default (render mode 32, linear 1, flatColor 4, false).
int token2rendu(const char* token);
int token2interpolation(const char* token);
int token2materialId(const char* token);
bool token2bool(const char* token);

}  // namespace halvane
