// What a demo author sees through halvane-render when a demo has a mistake:
// the exit status, the text on the terminal (file, line, what is wrong, the
// syntax expected), the log lines that stay as they were, and the --check
// listing.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "TestSupport.h"

namespace halvane {
namespace {

namespace fs = std::filesystem;
using test::runProgram;

const std::string kRender = test::programPath("halvane-render");
// The first two values are the width and height of the screen layer; the copy case below expects
// them back as "target 96 x 64".
const std::string kConfig = "96\n64\n64\n0\n16\n4\nNOSOUND\n";

// A demo folder: config, font, main.txt and further files.
void writeDemo(const fs::path& dir, const std::string& mainScript,
               const std::map<std::string, std::string>& files = {}) {
    // copy_file makes no folders and throws if its target exists. So the text files go first, with
    // writeFile left to make the folder, and each call needs a dir that holds no police.pcx yet.
    test::writeFile(dir / "config.txt", kConfig);
    test::writeFile(dir / "main.txt", mainScript);
    fs::copy_file(test::fontFile(), dir / "police.pcx");
    for (const auto& [name, bytes] : files) {
        test::writeFile(dir / name, bytes);
    }
}

// The header of a 2 x 2 PCX of three 8-bit planes: a 24-bit picture.
std::string trueColourPcx() {
    // After the 128-byte header come 2 rows x 3 planes x 2 bytes = 12 bytes of pixels, then 769
    // bytes for a palette block. All 909 bytes start as zero, and only the header is filled in
    // below.
    std::string bytes(128 + 12 + 769, '\0');
    // The right and bottom edges are inclusive 16-bit little-endian values, so edges 0 to 1 give 2
    // pixels each way.
    const unsigned char header[] = {10, 5, 1, 8, 0, 0, 0, 0, 1, 0, 1, 0};
    // The length is passed because the header holds zero bytes, at which a plain C string would
    // end. Replacing 12 bytes by 12 keeps the later offsets in place.
    bytes.replace(0, sizeof header, reinterpret_cast<const char*>(header), sizeof header);
    bytes[65] = 3;  // planes
    bytes[66] = 2;  // bytes per line
    return bytes;
}

// The match is exact, including case, which matters here because several messages differ from the
// right spelling only in case.
bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Each case gets its own folder and its own run of the program, then is judged by exit status,
// standard error and log. The checks are EXPECTs, so one failing case does not hide the ones after
// it.
TEST(AuthorErrors, MistakesReachTheTerminalWithTheirPlace) {
    struct Case {
        const char* what;
        // The line numbers in the expected texts count from 1 at the start of this string, so
        // adding a line here means renumbering them.
        std::string script;
        std::map<std::string, std::string> files;
        int status;
        // Each part may stand anywhere, in no set order. An empty list together with status 0
        // demands that standard error is empty.
        std::vector<std::string> err;  // on standard error
        std::vector<std::string> log;  // log lines the player always wrote, still there
    };
    const std::string blue = "add blue Color 0 255 0 0\n";
    // It begins with a timing line, which belongs to the component line before it, so it has to
    // follow that line directly.
    const std::string end = "0 1 0 1 0\nwait 0.5\nendDemo\n";
    const std::vector<Case> cases = {
        {"missing symbol",
         "spriteKeytrack32bpp screen ball balltrack constInt 32\n" + end,
         {},
         1,
         {"Fatal: ball was not found", "exeption : Repository::aquire failure",
          "at main.txt:1: spriteKeytrack32bpp screen ball balltrack constInt 32"},
         {"Fatal: ball was not found", "exeption : Repository::aquire failure"}},
        {"component line too short",
         blue + "\n# the fill\nfillColor32bpp screen blue\n" + end,
         {},
         1,
         {"at main.txt:4: fillColor32bpp screen blue",
          "expected: fillColor32bpp target32bpp background renduTrack"},
         {"exeption : Fatal: Parser : there is no tokens lefts in the line"}},
        {"keyword in the wrong case",
         blue + "fillcolor32bpp screen blue constInt 32\n" + end,
         {},
         1,
         {"unknow Component : main.txt::fillcolor32bpp",
          "at main.txt:2: fillcolor32bpp screen blue constInt 32"},
         {"unknow Component : main.txt::fillcolor32bpp", "exeption : unknow Component"}},
        {"picture named in another case",
         "add bg Layer32bpp bg.pcx\nendDemo\n",
         {{"BG.pcx", "x"}},
         1,
         {"bg.pcx not found; did you mean BG.pcx?", "at main.txt:1: add bg Layer32bpp bg.pcx"},
         {"loadPcx error, the file was : bg.pcx", "exeption : loadPcx error"}},
        {"unsupported extension",
         "add bg Layer32bpp bg.png\nendDemo\n",
         {},
         1,
         {"Layer32bpp reads the extensions pcx gif bmp jpg"},
         {"ImageLoader::LoadLayer32bpp : unknow file extention :bg.png"}},
        {"24-bit PCX",
         "add bg Layer32bpp deep.pcx\nendDemo\n",
         {{"deep.pcx", trueColourPcx()}},
         1,
         {"deep.pcx is a 24-bit PCX; only 8-bit PCX", "at main.txt:1: add bg Layer32bpp deep.pcx"},
         {"loadPcx error, the file was : deep.pcx"}},
        {"short key line in a track file",
         "add t KeytrackFloat t.txt\nendDemo\n",
         {{"t.txt", "linear 2 1\n0 0\n# next key\n5\n"}},
         1,
         {"at t.txt:4: 5", "from main.txt:1: add t KeytrackFloat t.txt"},
         {"exeption : Fatal: Parser : there is no tokens lefts in the line"}},
        {"error inside a composite script",
         "composite inner.txt\n0 1 0 1 0\nwait 0.5\nendDemo\n",
         {{"inner.txt",
           "add blue Color 0 255 0 0\n\nfillColor32bpp screen nothing constInt 32\n"
           "0 1 0 1 0\n"}},
         1,
         {"Fatal: nothing was not found",
          "at inner.txt:3: fillColor32bpp screen nothing constInt 32"},
         {"exeption : Repository::aquire failure"}},
        {"component without a timing line",
         blue + "fillColor32bpp screen blue constInt 32\nwait 0.5\nendDemo\n",
         {},
         0,
         {"1 warning, see demo/logfile.txt"},
         {"Warning: main.txt:2: FillColor32bpp has no timing line after it, so it never runs"}},
        {"track values that are not numbers, unknown interpolation",
         "add t KeytrackFloat t.txt\nendDemo\n",
         {{"t.txt", "spine 2 1\nO.8 0\n6,28 1\n"}},
         0,
         {"3 warnings, see demo/logfile.txt"},
         {"token2interpolation : Interpolation type not supported : spine",
          "Warning: main.txt:1: t.txt:2: O.8 is not a number",
          "Warning: main.txt:1: t.txt:3: 6,28 is not a number"}},
        {"text the font has no cell for",
         "add font Layer32bpp police.pcx\n"
         "PutStringKeytrack32bpp screen font constSprite 0 0 1 1 constInt 32 constFloat 1 "
         "Hello!\n" +
             end,
         {},
         0,
         {"1 warning"},
         {"has characters the font has no cell for: elo! (the font holds A-Z and 0-9; write _ "
          "for a space)"}},
        {"copy between layers of different sizes",
         "add small Layer32bpp size 16 16\ncopyLayer32bpp screen small constInt 32\n" + end,
         {},
         0,
         {"1 warning"},
         {"CopyLayer32bpp: the layers differ in size (target 96 x 64, source 16 x 16)"}},
        {"byte-order mark before the script",
         "\xEF\xBB\xBF" + blue + "fillColor32bpp screen blue constInt 32\n" + end,
         {},
         0,
         {},
         {"Key [blue] - Id [Color]", "Key [FillColor32bpp]"}},
    };
    test::ScopedWorkDir work;
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for every case (case0, case1, ...) lets copy_file succeed and keeps the log
        // of one run from satisfying the checks of the next.
        const fs::path dir = work.path() / ("case" + std::to_string(n++));
        writeDemo(dir / "demo", c.script, c.files);
        // The program runs in the parent of the demo folder, so the messages name the log by the
        // relative path demo/logfile.txt.
        const test::ProgramRun run = runProgram(dir, kRender + " --fps 10 demo");
        const std::string log = test::readFile(dir / "demo" / "logfile.txt");
        EXPECT_EQ(run.status, c.status) << run.err << log;
        for (const std::string& part : c.err) {
            EXPECT_TRUE(contains(run.err, part)) << part << "\n--- stderr:\n" << run.err;
        }
        // A failed run must point to the log in every case, so this is checked here and not
        // repeated in the table.
        if (c.status != 0) {
            EXPECT_TRUE(contains(run.err, "see demo/logfile.txt")) << run.err;
        } else if (c.err.empty()) {
            // With no warnings expected, nothing at all may reach the terminal.
            EXPECT_EQ(run.err, "");
        }
        for (const std::string& line : c.log) {
            EXPECT_TRUE(contains(log, line)) << line << "\n--- log:\n" << log;
        }
        // The closing line is required of failed runs too: an error in the script must still end
        // the log in the normal way.
        EXPECT_TRUE(contains(log, "Closing log at"));
    }
}

TEST(AuthorErrors, CheckFindsEveryStaticMistakeWithItsLine) {
    test::ScopedWorkDir work;
    writeDemo(
        work.path() / "demo",
        "add blue Color 0 255 0 0\n"                // 1
        "add bg Layer32bpp bg.pcx\n"                // 2: case
        "fillColor32bpp screen blue\n"              // 3: too short
        "0 1 0 1 0\n"                               // 4
        "fillcolor32bpp screen blue constInt 32\n"  // 5: unknown
        "0 1 0 1\n"                                 // 6: four numbers
        "copyLayer32bpp screen logo constInt 32\n"  // 7: no logo
        "0 1 0 1 0\n"                               // 8
        "add t KeytrackFloat missing.txt\n"         // 9: no file
        "composite inner.txt\n"                     // 10
        "0 1 0 1 0\n"                               // 11
        "wait 1\n"                                  // 12
        "0 2 0 1 0\n"                               // 13: no component
        "endDemo\n",
        {{"BG.pcx", "x"}, {"inner.txt", "fillColor32bpp screen red constInt 32\n0 1 0 1 0\n"}});
    const test::ProgramRun run = runProgram(work.path(), kRender + " --check demo");
    EXPECT_EQ(run.status, 1) << run.out << run.err;
    const std::vector<std::string> expected = {
        "main.txt:2: bg.pcx not found; did you mean BG.pcx?",
        "main.txt:3: fillColor32bpp has 2 of its 3 parameters; expected: fillColor32bpp "
        "target32bpp background renduTrack",
        "main.txt:5: unknown keyword fillcolor32bpp (did you mean fillColor32bpp?)",
        "main.txt:6: a timing line is five numbers: begin end offset speed order",
        "main.txt:7: logo is used before any add statement names it",
        "main.txt:9: missing.txt not found",
        "main.txt:13: timing line without a component line before it",
        "inner.txt:1: red is used before any add statement names it",
        // Then the run: it stops at the first error.
        "the run at 25 fps stopped with an error",
        "at main.txt:2: add bg Layer32bpp bg.pcx",
    };
    // Each search starts where the last text was found, which is what enforces the order.
    std::size_t at = 0;
    for (const std::string& line : expected) {
        const std::size_t found = run.out.find(line, at);
        EXPECT_NE(found, std::string::npos) << line << "\n--- output:\n" << run.out;
        // A missing text leaves the position alone, so the later ones are still looked for and
        // reported on their own.
        if (found != std::string::npos) {
            at = found;
        }
    }
    // The check also runs the demo, but must not leave its first frame in the demo folder.
    EXPECT_FALSE(fs::exists(work.path() / "demo" / "frame-000000.png"));
}

TEST(AuthorErrors, CheckFindsNothingInTheBundledDemo) {
    test::ScopedWorkDir work;
    // The check works on a copy because a run writes its log into the demo folder.
    fs::copy(test::binaryDir() / "demo", work.path() / "demo", fs::copy_options::recursive);
    const test::ProgramRun run = runProgram(work.path(), kRender + " --check demo", 300);
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_TRUE(contains(run.out, "demo is clean")) << run.out;
}

TEST(AuthorErrors, EveryProgramHasHelpThatWritesNothing) {
    for (const char* program : {"halvane", "halvane-render", "halvane-pack", "halvane-modgen",
                                "halvane-tonegen", "halvane_docgen"}) {
        SCOPED_TRACE(program);
        // The folder is made inside the loop, so a file left by one program cannot fail the next.
        test::ScopedWorkDir work;
        const test::ProgramRun run =
            runProgram(work.path(), test::programPath(program) + " --help");
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(contains(run.out, "usage: ")) << run.out;
        // The folder is the program's working directory, so even a log opened before the option is
        // handled would fail this.
        EXPECT_TRUE(fs::is_empty(work.path())) << "--help wrote a file";
    }
}

}  // namespace
}  // namespace halvane
