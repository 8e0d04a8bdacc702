// Every script example of the timeline guide plays through the offline
// renderer, in a folder holding the bundled demo's assets, and ends cleanly.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TestSupport.h"

namespace halvane {
namespace {

namespace fs = std::filesystem;

// The fenced blocks whose info string is "main.txt".
std::vector<std::string> scriptExamples(const std::string& markdown) {
    std::vector<std::string> examples;
    std::istringstream in(markdown);
    std::string line;
    std::string current;
    bool inside = false;
    while (std::getline(in, line)) {
        // Only this exact line opens an example. Blocks with another info string are passed over,
        // and their closing fence does nothing because no example is open.
        if (!inside && line == "```main.txt") {
            inside = true;
            current.clear();
        } else if (inside && line == "```") {
            inside = false;
            // An example is stored only at its closing fence, so a block still open at the end of
            // the text is dropped.
            examples.push_back(current);
        } else if (inside) {
            // getline strips the line end, so it is put back.
            current += line + "\n";
        }
    }
    return examples;
}

TEST(DocsExamples, EveryScriptExamplePlaysToItsEnd) {
    const fs::path guide = test::sourceDir() / "docs" / "scripting.md";
    const fs::path assets = test::binaryDir() / "demo";
    const fs::path renderer = test::binaryDir() / "bin" / "halvane-render";
    ASSERT_TRUE(fs::exists(renderer));
    ASSERT_TRUE(fs::exists(assets / "config.txt"));
    const auto examples = scriptExamples(test::readFile(guide));
    // With no examples the loop below would pass without having tested anything.
    ASSERT_FALSE(examples.empty());

    for (std::size_t i = 0; i < examples.size(); ++i) {
        SCOPED_TRACE("example " + std::to_string(i + 1) + ":\n" + examples[i]);
        test::ScopedWorkDir dir;
        for (const auto& entry : fs::directory_iterator(assets)) {
            const std::string name = entry.path().filename().string();
            // The example takes the place of the demo's main.txt, and leaving out an old log means
            // that the one read below comes from this run.
            if (entry.is_regular_file() && name != "main.txt" && name != "logfile.txt") {
                fs::copy_file(entry.path(), dir.path() / name);
            }
        }
        // Relative names resolve in the fresh working folder, which is also the folder handed to
        // the renderer.
        test::writeFile("main.txt", examples[i]);
        const std::string command =
            "'" + renderer.string() + "' --fps 10 '" + dir.path().string() + "' >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        // A process ended by a signal has no exit status to read, so this is checked first.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        const std::string log = test::readFile("logfile.txt");
        EXPECT_EQ(log.find("exeption"), std::string::npos) << log;
        // An empty log would pass the check above; the closing line shows that the log was written
        // to its end.
        EXPECT_NE(log.find("Closing log at"), std::string::npos) << log;
    }
}

// The committed component reference is what the generator writes from the
// registry of this build (regenerate it with `make docs`).
TEST(DocsReference, ComponentReferenceMatchesTheRegistry) {
    test::ScopedWorkDir dir;
    const fs::path generator = test::binaryDir() / "bin" / "halvane_docgen";
    const std::string command = "'" + generator.string() + "' generated.md";
    // The output goes into the temporary folder, so the committed reference stays untouched.
    ASSERT_EQ(std::system(command.c_str()), 0);
    // Compared as a plain bool, so a mismatch prints the hint rather than both documents.
    EXPECT_TRUE(test::readFile("generated.md") ==
                test::readFile(test::sourceDir() / "docs" / "components.md"))
        << "docs/components.md is out of date: run make docs";
}

}  // namespace
}  // namespace halvane
