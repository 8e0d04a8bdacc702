#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TestLayerManager.h"
#include "TestSupport.h"
#include "base/LogStream.h"
#include "io/TextParser.h"
#include "resources/Repository.h"

namespace halvane::test {

// A layer manager for the test window, a temporary working directory with a
// fresh log and an empty repository.
class ResourceFixture : public ::testing::Test {
protected:
    ResourceFixture() {
        logstream::instance().reset();
        logstream::instance().open();
        Repository::instance().clear();
    }
    ~ResourceFixture() override {
        Repository::instance().clear();
        logstream::instance().close();
    }

    // The log written so far, without the opening banner.
    static std::string logText() {
        const std::string text = readFile("logfile.txt");
        std::size_t start = text.find('\n');
        start = text.find('\n', start + 1);
        return start == std::string::npos ? "" : text.substr(start + 1);
    }

    // A parser standing at the start of `line` (written to a scratch file).
    std::unique_ptr<TextParser> lineParser(const std::string& line) {
        const std::string name = "line" + std::to_string(lineFiles_++) + ".txt";
        writeFile(name, line + "\n");
        auto parser = std::make_unique<TextParser>(name);
        EXPECT_TRUE(parser->nextLine());
        return parser;
    }

    // Runs the load statement written after "add".
    void load(const std::string& statement) { Repository::instance().load(*lineParser(statement)); }

    static Repository& repository() { return Repository::instance(); }

    static std::string block(const std::string& message) {
        const std::string dashes(60, '-');
        return dashes + "\n" + message + "\n" + dashes + "\n";
    }

private:
    TestLayerManager layers_;
    ScopedWorkDir dir_;
    int lineFiles_ = 0;
};

}  // namespace halvane::test
