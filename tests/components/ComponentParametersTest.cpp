/*
 * Feeds second counts as text through a TextParser into readMilliseconds and checks the whole
 * milliseconds it returns, including the range limits and NaN.
 */
#include "components/ComponentParameters.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "TestSupport.h"
#include "io/TextParser.h"

namespace halvane {
namespace {

TEST(ComponentParameters, SecondsAreKeptInWholeMilliseconds) {
    test::ScopedWorkDir dir;
    const struct {
        const char* text;
        int milliseconds;
    } cases[] = {
        {"12.5", 12500},
        {"0.0019", 1},  // truncated toward zero
        {"-0.0019", -1},
        {"1e12", std::numeric_limits<int>::max()},  // saturated, not undefined
        {"-1e12", std::numeric_limits<int>::min()},
        {"nan", 0},
    };
    for (const auto& c : cases) {
        test::writeFile("line.txt", std::string(c.text) + "\n");
        TextParser parser("line.txt");
        ASSERT_TRUE(parser.nextLine());
        // For -0.0019 the product is -1.9, which truncation makes -1; rounding down would give -2.
        EXPECT_EQ(readMilliseconds(parser), c.milliseconds) << c.text;
    }
}

}  // namespace
}  // namespace halvane
