/*
 * Checks a demo's scripts without playing them and returns the findings as lines of text.
 * checkScripts reads the configuration, selects the archive if one is used and hands main.txt to a
 * Checker. That works through a queue of scripts: each line is sorted by its first token into
 * timing lines, statements and components, and component lines are compared with the syntax
 * strings of the builtin table. Scripts named by composite components join the queue. The set of
 * known symbols is shared by all scripts, so the order in which they are checked affects the
 * findings.
 */
#include "DemoCheck.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <map>
#include <set>

#include "ParameterKinds.h"
#include "base/Error.h"
#include "base/PlayerConfig.h"
#include "builtins/BuiltinTable.h"
#include "io/ArchiveCheck.h"
#include "io/DataFile.h"
#include "io/TextParser.h"
#include "resources/ImageLoader.h"
#include "shell/ConfigReader.h"

namespace halvane::render {

namespace {

namespace fs = std::filesystem;

// Inline constants and how many numbers follow each.
const std::map<std::string, int> kConstants = {{"constFloat", 1},   {"constInt", 1},
                                               {"constVector2", 2}, {"constVector3", 3},
                                               {"constSprite", 4},  {"constColor", 3}};

// Resource types whose only argument is a file.
const std::set<std::string> kFileTypes = {
    "LayerRle",       "Palette",         "MesheMaterial",   "Material",      "SceneMax",
    "KeytrackSprite", "KeytrackVector3", "KeytrackVector2", "KeytrackFloat", "KeytrackInt",
    "Text",           "Rawdata"};
// Extensions the picture loaders read, per resource type.
const std::map<std::string, std::vector<std::string>> kPictureExtensions = {
    {"Layer32bpp", {"pcx", "gif", "bmp", "jpg"}},
    {"Layer8bpp", {"pcx", "gif"}},
    {"OffsetsTable", {"pcx", "gif"}},
    {"Palette", {"pcx", "gif"}},
    {"LayerRle", {"pcx"}}};
// Material keys whose argument is a symbol.
const std::set<std::string> kMaterialSymbolKeys = {"color",        "map32bpp", "map8bpp",
                                                   "lightmap8bpp", "palette",  "lut"};

// The whole token must be consumed: 12 and 1e3 pass, 12a does not, and an empty token fails
// because strtod does not move end.
bool isNumber(const char* token) {
    char* end = nullptr;
    std::strtod(token, &end);
    return end != token && *end == '\0';
}

std::string lower(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

// The parameters of a syntax string. A few strings write a plain number as
// two words ("int numTunnels") or end in a description after a ':'.
std::vector<docgen::Parameter> parametersOf(const char* syntax) {
    std::vector<docgen::Parameter> words = docgen::parameterKinds(syntax);
    std::vector<docgen::Parameter> parameters;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& text = words[i].text;
        if (text == ":") {
            break;
        }
        // Joins the type word with the name after it, so int numTunnels becomes one number
        // parameter instead of two. A type word at the end or right before a ':' stays a parameter
        // of its own.
        if ((text == "int" || text == "float") && i + 1 < words.size() &&
            words[i + 1].text != ":") {
            parameters.push_back({text + " " + words[i + 1].text, "number"});
            ++i;
            continue;
        }
        parameters.push_back(words[i]);
    }
    return parameters;
}

// The components whose file argument is itself a script, which checkComponent then queues.
bool isScriptKind(const std::string& keyword) {
    return keyword == "composite" || keyword == "frameDependentComposite";
}

// Checks scripts breadth first, each one completely before the next. A symbol that main.txt adds
// below a composite line is therefore already known when the composite's script is checked.
// Findings pile up in findings_, and a faulty line does not stop the others from being checked.
class Checker {
public:
    // The archive mode is read once here, so the archive must be selected before a Checker is
    // made.
    explicit Checker(std::vector<std::string> known)
        : known_(known.begin(), known.end()), archive_(DataFile::archiveMode()) {}

    std::vector<std::string> run(const std::string& mainScript) {
        queue_.push_back(mainScript);
        // The first script counts as seen from the start, so a composite that names it again does
        // not queue it a second time.
        seen_.insert(mainScript);
        while (!queue_.empty()) {
            // Copied, because pop_front destroys the element while the name is still needed.
            const std::string script = queue_.front();
            queue_.pop_front();
            checkScript(script);
        }
        return findings_;
    }

private:
    // Puts the parser's file and current line before the text, as in main.txt:12: followed by the
    // message. The parser passed in decides which file is blamed.
    void report(const TextParser& parser, const std::string& text) {
        findings_.push_back(parser.fileName() + ":" + std::to_string(parser.lineNumber()) + ": " +
                            text);
    }

    // Missing, or present only in another case.
    std::string fileProblem(const std::string& name) {
        DataFile file;
        // In archive mode a trial open through DataFile is the whole test; the search for similar
        // names below works on the folder only.
        if (archive_) {
            if (file.open(name)) {
                file.close();
                return "";
            }
            return name + " not found in the archive";
        }
        std::error_code failure;
        // With the error code, a path that cannot be examined counts as not found instead of
        // throwing.
        if (fs::is_regular_file(name, failure)) {
            return "";
        }
        const fs::path path(name);
        // A bare file name has no parent path, and an empty path cannot be listed, so the current
        // directory takes its place.
        const fs::path dir = path.has_parent_path() ? path.parent_path() : fs::path(".");
        const std::string wanted = lower(path.filename().string());
        for (const auto& entry : fs::directory_iterator(dir, failure)) {
            // Only the last part of the path is compared without case. For gfx/Logo.pcx with
            // logo.pcx on disk the finding suggests logo.pcx, but a directory written in the wrong
            // case gets no suggestion.
            if (lower(entry.path().filename().string()) == wanted) {
                return name + " not found; did you mean " + entry.path().filename().string() + "?";
            }
        }
        return name + " not found";
    }

    void checkFile(const TextParser& parser, const std::string& name) {
        const std::string problem = fileProblem(name);
        if (!problem.empty()) {
            report(parser, problem);
        }
    }

    void checkPicture(const TextParser& parser, const std::string& type, const std::string& name) {
        // at throws for a type without an entry, so callers pass only types that
        // kPictureExtensions lists.
        const std::vector<std::string>& supported = kPictureExtensions.at(type);
        const std::string extension = ImageLoader::extension(name);
        if (std::find(supported.begin(), supported.end(), extension) == supported.end()) {
            std::string list;
            for (const std::string& e : supported) {
                list += (list.empty() ? "" : " ") + e;
            }
            report(parser, name + ": " + type + " reads the extensions " + list +
                               " (lower case, after the first dot)");
            // A name with an unsupported extension gets this one finding; whether the file exists
            // is not looked at.
            return;
        }
        checkFile(parser, name);
    }

    void useSymbol(const TextParser& parser, const std::string& name) {
        // The name is not added to known_ here, so each further use of an unknown symbol is
        // reported again.
        if (known_.count(name) == 0) {
            report(parser, name + " is used before any add statement names it");
        }
    }

    // A parameter that may be an inline constant; false when the line ended.
    bool symbolOrConstant(TextParser& parser, const char* token) {
        // An inline constant fills one parameter but takes several tokens: constVector3 1 0 0
        // reads three numbers after the keyword. Any other token is treated as a symbol name.
        const auto constant = kConstants.find(token);
        if (constant == kConstants.end()) {
            useSymbol(parser, token);
            return true;
        }
        const std::string keyword = token;
        for (int i = 0; i < constant->second; ++i) {
            if (!hasToken(parser)) {
                report(parser, keyword + " needs " + std::to_string(constant->second) + " numbers");
                return false;
            }
            const char* number = parser.readToken();
            if (!isNumber(number)) {
                // Reading goes on after a bad number, so that the parameters behind the constant
                // still line up with the syntax.
                report(parser, std::string(number) + " is not a number (after " + keyword + ")");
            }
        }
        return true;
    }

    // Looks ahead without reading. A '#' starts a comment and ends the statement just as the end
    // of the line does.
    static bool hasToken(const TextParser& parser) {
        const char c = parser.peekChar();
        return c != '\0' && c != '#';
    }

    void checkMaterial(const TextParser& at, const std::string& name) {
        // The caller has already reported a missing file through checkFile, so a second finding is
        // avoided.
        if (!fileProblem(name).empty()) {
            return;
        }
        try {
            // A parser of its own makes the findings point to lines of the material file. If that
            // file cannot be read, the add line in the script is blamed instead.
            TextParser material(name);
            while (material.nextLine()) {
                const std::string key = material.readToken();
                // Other keys are passed over, and so is a symbol key that has no argument.
                if (kMaterialSymbolKeys.count(key) != 0 && hasToken(material)) {
                    useSymbol(material, material.readToken());
                }
            }
        } catch (const error&) {
            report(at, name + " cannot be read");
        }
    }

    // Checks the arguments by resource type. Scene is accepted without any, and tokens left over
    // after the expected arguments are not reported.
    void checkAdd(TextParser& parser) {
        if (!hasToken(parser)) {
            report(parser, "add needs a name, a type and its arguments");
            return;
        }
        const std::string name = parser.readToken();
        if (!hasToken(parser)) {
            report(parser, "add " + name + " needs a type");
            return;
        }
        const std::string type = parser.readToken();
        // Reads count numbers and reports at most one finding, which names the complete expected
        // form rather than the single missing number.
        const auto need = [&](int count, const char* what) {
            for (int i = 0; i < count; ++i) {
                if (!hasToken(parser)) {
                    report(parser, "add " + name + " " + type + " needs " + what);
                    return false;
                }
                if (!isNumber(parser.readToken())) {
                    report(parser, "add " + name + " " + type + " needs " + what);
                    return false;
                }
            }
            return true;
        };
        // The name becomes known before its arguments are checked, so a faulty add gives its own
        // finding but not another one for every later use of the symbol.
        known_.insert(name);
        if (type == "Layer8bpp" || type == "Layer32bpp" || type == "OffsetsTable") {
            if (!hasToken(parser)) {
                report(parser,
                       "add " + name + " " + type + " needs a file, size W H or sizeof NAME");
                return;
            }
            const std::string first = parser.readToken();
            // These types have three forms: size 320 200, sizeof NAME, or a file name. Anything
            // but the two keywords is taken for a file.
            if (first == "size") {
                need(2, "size W H");
            } else if (first == "sizeof") {
                if (hasToken(parser)) {
                    useSymbol(parser, parser.readToken());
                } else {
                    report(parser, "sizeof needs a symbol name");
                }
            } else {
                checkPicture(parser, type, first);
                // Only the file form needs a second picture; with size or sizeof an OffsetsTable
                // is complete.
                if (type == "OffsetsTable") {
                    if (hasToken(parser)) {
                        checkPicture(parser, type, parser.readToken());
                    } else {
                        report(parser, "add " + name + " OffsetsTable needs two files, U and V");
                    }
                }
            }
        } else if (type == "Zbuffer") {
            need(2, "a width and a height");
        } else if (type == "Color") {
            need(4, "four numbers: alpha blue green red");
        } else if (type == "Scene") {
        } else if (type == "Meshe") {
            if (!hasToken(parser)) {
                report(parser, "add " + name + " Meshe needs a file and a material");
                return;
            }
            checkFile(parser, parser.readToken());
            if (hasToken(parser)) {
                // The material must have been added earlier in the checking order, as known_ holds
                // only what has been read so far.
                useSymbol(parser, parser.readToken());
            } else {
                report(parser, "add " + name + " Meshe needs a material after the file");
            }
        } else if (kFileTypes.count(type) != 0) {
            if (!hasToken(parser)) {
                report(parser, "add " + name + " " + type + " needs a file");
                return;
            }
            const std::string file = parser.readToken();
            // LayerRle and Palette stand in both tables, so their files are checked for the
            // extension as well.
            if (kPictureExtensions.count(type) != 0) {
                checkPicture(parser, type, file);
            } else {
                checkFile(parser, file);
            }
            if (type == "Material") {
                // Symbols used inside the material file are checked at this point, so they have to
                // be added before the material itself.
                checkMaterial(parser, file);
            }
        } else {
            report(parser, "unknown resource type " + type);
        }
    }

    void checkComponent(TextParser& parser, const std::string& keyword) {
        const BuiltinKind* kind = findBuiltinKind(keyword.c_str());
        if (kind == nullptr) {
            std::string hint;
            for (const BuiltinKind& k : builtinKinds()) {
                // The exact lookup has failed by now, so a match without case can only be a
                // spelling hint. The component is still reported as unknown and its arguments are
                // not examined.
                if (lower(k.keyword) == lower(keyword)) {
                    hint = std::string(" (did you mean ") + k.keyword + "?)";
                }
            }
            report(parser, "unknown keyword " + keyword + hint);
            return;
        }
        const std::vector<docgen::Parameter> parameters = parametersOf(kind->syntax);
        for (std::size_t i = 0; i < parameters.size(); ++i) {
            if (!hasToken(parser)) {
                // i is the number of parameters already read: when the third of five is missing,
                // the message says 2 of its 5.
                report(parser, keyword + " has " + std::to_string(i) + " of its " +
                                   std::to_string(parameters.size()) +
                                   " parameters; expected: " + keyword + " " + kind->syntax);
                return;
            }
            const std::string& what = parameters[i].kind;
            const char* token = parser.readToken();
            // Syntax strings do not always tell a number from a name: a
            // number is taken for what it is.
            if (isNumber(token)) {
                continue;
            }
            // A parameter whose kind contains the word track may also be given as an inline
            // constant, just like a symbol. Words given for kinds not handled here are read past
            // without a finding.
            if (what == "symbol" || what.find("track") != std::string::npos) {
                if (!symbolOrConstant(parser, token)) {
                    // The line ended inside a constant, which has been reported already; going on
                    // would add a second finding for the same gap.
                    return;
                }
            } else if (what == "file name") {
                checkFile(parser, token);
                // The script test comes first, so that other file names never enter seen_. insert
                // tells whether the name is new, which keeps composites that name each other from
                // being queued forever.
                if (isScriptKind(keyword) && seen_.insert(token).second) {
                    queue_.push_back(token);
                }
            }
        }
    }

    void checkTimingLine(TextParser& parser, bool componentInPass) {
        int count = 0;
        bool numbers = true;
        while (hasToken(parser) && count < 5) {
            // isNumber stands before numbers so that the token is read even after an earlier one
            // was bad; the other order would skip the read and count the same token again.
            numbers = isNumber(parser.readToken()) && numbers;
            ++count;
        }
        if (count < 5 || !numbers) {
            report(parser, "a timing line is five numbers: begin end offset speed order");
        }
        // Checked apart from the number test, so one line can give both findings.
        if (!componentInPass) {
            report(parser,
                   "timing line without a component line before it (a wait or waitFrame "
                   "stands between them)");
        }
    }

    void checkScript(const std::string& script) {
        try {
            TextParser parser(script);
            // True once a component line has been read since the start or the last wait or
            // waitFrame. It stays true after a timing line, so several timing lines may follow one
            // component; add and sub do not change it either.
            bool componentInPass = false;
            while (parser.nextLine()) {
                // A leading digit alone marks a timing line; every other line is read as a
                // statement or component.
                if (parser.peekChar() >= '0' && parser.peekChar() <= '9') {
                    checkTimingLine(parser, componentInPass);
                    continue;
                }
                const std::string keyword = parser.readToken();
                if (keyword == "%") {
                    // Skips a comment block up to the next line that starts with a lone %. If the
                    // script ends inside the block, checking ends there without a finding.
                    do {
                        if (!parser.nextLine()) {
                            return;
                        }
                    } while (std::strcmp(parser.readToken(), "%") != 0);
                } else if (keyword == "add") {
                    checkAdd(parser);
                } else if (keyword == "sub") {
                    if (hasToken(parser)) {
                        const std::string name = parser.readToken();
                        // The name stays in known_ after a sub, so later uses of it are not
                        // reported.
                        useSymbol(parser, name);
                    } else {
                        report(parser, "sub needs a symbol name");
                    }
                } else if (keyword == "wait") {
                    if (!hasToken(parser) || !isNumber(parser.readToken())) {
                        report(parser, "wait needs a time in seconds");
                    }
                    // Cleared even when the time is faulty, as the wait still separates the
                    // components from what follows.
                    componentInPass = false;
                } else if (keyword == "waitFrame") {
                    componentInPass = false;
                } else if (keyword == "endDemo") {
                } else {
                    checkComponent(parser, keyword);
                    // Set for an unknown keyword too, so that the timing lines below it do not add
                    // findings of their own.
                    componentInPass = true;
                }
            }
        } catch (const error& e) {
            // One script that cannot be read becomes a finding without a line number, and the
            // queue goes on with the next.
            findings_.push_back(script + ": cannot be read (" + e.message() + ")");
        }
    }

    // Grows through add statements in any script and never shrinks.
    std::set<std::string> known_;
    bool archive_;
    std::deque<std::string> queue_;
    // Script names as written, whether still queued or already checked.
    std::set<std::string> seen_;
    std::vector<std::string> findings_;
};

}  // namespace

// Uses whatever archive mode DataFile is in; the overload below sets that mode first.
std::vector<std::string> checkScripts(const std::string& script, std::vector<std::string> known) {
    return Checker(std::move(known)).run(script);
}

std::vector<std::string> checkScripts() {
    PlayerConfig config;
    try {
        readConfig("config.txt", config);
    } catch (const error& e) {
        return {"config.txt: " + e.message()};
    }
    if (config.useArchive) {
        // An empty text means that the archive can be used. Any problem ends the check here, since
        // every file lookup would depend on that archive.
        const std::string problem = archiveProblem(config.archiveName);
        if (!problem.empty()) {
            return {"config.txt: the archive " + config.archiveName + " " + problem};
        }
        DataFile::setArchive(config.archiveName);
    }
    // screen is passed as known because scripts may use it without an add statement.
    std::vector<std::string> findings = checkScripts("main.txt", {"screen"});
    // The archive setting lives in DataFile, not in the Checker, so it is reset here; otherwise
    // later opens in the same process would still go to the archive.
    DataFile::clearArchive();
    return findings;
}

}  // namespace halvane::render
