/*
 * Turns the configuration text into a PlayerConfig, first by position, then by keyword. Six
 * integers are gathered in a local array and copied over together, option lines then switch on
 * extras, and validate checks the sizes last. Since config is filled before that check, it can
 * hold the refused values when an error is raised.
 */
#include "shell/ConfigReader.h"

#include <cstring>

#include "base/Error.h"
#include "base/LogStream.h"
#include "io/TextParser.h"

namespace halvane {

namespace {

// Same order as the value lines, so index i names the line that is missing.
constexpr const char* kValueNames[6] = {"hardwareWidth", "hardwareHeight", "windowHeight",
                                        "windowTop",     "slotCount64K",   "screenSlotCount"};

[[noreturn]] void reject(const std::string& fileName, const std::string& why) {
    const std::string message = "ConfigReader::readConfig : " + fileName + " : " + why;
    logErrorBlock("Fatal: ", message);
    throw error(message);
}

// Sizes are the author's to choose, but they must describe a window inside
// the display and pools that can be reserved.
void validate(const std::string& fileName, const PlayerConfig& c) {
    // Takes long long so that the widened sums and products print in full.
    auto text = [](long long v) { return std::to_string(v); };
    if (c.hardwareWidth <= 0 || c.hardwareHeight <= 0 || c.hardwareWidth > kMaxDisplaySide ||
        c.hardwareHeight > kMaxDisplaySide) {
        reject(fileName, "hardware resolution " + text(c.hardwareWidth) + " * " +
                             text(c.hardwareHeight) + " is outside 1.." + text(kMaxDisplaySide));
    }
    // The sum is widened because two large ints could overflow. With a display height of 480, top
    // 40 and height 400 end at 440 and pass; top 100 ends at 500 and is refused. A height of 0
    // passes.
    if (c.windowHeight < 0 || c.windowTop < 0 ||
        static_cast<long long>(c.windowTop) + c.windowHeight > c.hardwareHeight) {
        reject(fileName, "window rows " + text(c.windowTop) + " to " +
                             text(static_cast<long long>(c.windowTop) + c.windowHeight) +
                             " do not fit in the display height " + text(c.hardwareHeight));
    }
    // 1 << 30 bytes divided by 65536 allows at most 16384 slots.
    const long long slotPool = static_cast<long long>(c.slotCount64K) * 65536;
    if (c.slotCount64K < 0 || slotPool > kMaxPoolBytes) {
        reject(fileName, "slotCount64K " + text(c.slotCount64K) + " is outside 0.." +
                             text(kMaxPoolBytes / 65536));
    }
    // Counts one byte per pixel: 640 * 400 is 256000 bytes, so 4194 slots fit and 4195 do not. The
    // checks above cap both factors at 8192, which keeps the product with any int count within 64
    // bits.
    const long long screenSlotBytes = static_cast<long long>(c.hardwareWidth) * c.windowHeight;
    if (c.screenSlotCount < 0 || screenSlotBytes * c.screenSlotCount > kMaxPoolBytes) {
        reject(fileName, "screenSlotCount " + text(c.screenSlotCount) + " asks for more than " +
                             text(kMaxPoolBytes) + " bytes of screen slots");
    }
}

}  // namespace

void readConfig(const std::string& fileName, PlayerConfig& config) {
    TextParser parser(fileName);  // logs and raises on open failure
    int values[6] = {};
    for (int i = 0; i < 6; ++i) {
        if (!parser.nextLine()) {
            reject(fileName, std::string("missing value line ") + std::to_string(i + 1) + " (" +
                                 kValueNames[i] + ")");
        }
        values[i] = parser.readInt();
        // Index 3 is the fourth value, so the sizes are logged even if a later line fails.
        if (i == 3) {
            logLine("Hardware resolution : ", values[0], " * ", values[1]);
            logLine("Window height : ", values[2]);
        }
    }
    // Reached only with all six values read; a short file leaves config untouched.
    config.hardwareWidth = values[0];
    config.hardwareHeight = values[1];
    config.windowHeight = values[2];
    config.windowTop = values[3];
    config.slotCount64K = values[4];
    config.screenSlotCount = values[5];

    // Options may come in any order, and unknown keywords are skipped. Flags are only ever set, so
    // an absent option keeps the caller's value.
    while (parser.nextLine()) {
        const char* keyword = parser.readToken();
        if (std::strcmp(keyword, "COUNTERS") == 0) {
            config.showCounters = true;
        } else if (std::strcmp(keyword, "NOSOUND") == 0) {
            config.noSound = true;
        } else if (std::strcmp(keyword, "LOWQUALITY") == 0) {
            config.lowQuality = true;
        } else if (std::strcmp(keyword, "ARCHIVE") == 0) {
            std::string name;
            try {
                // Read into a local first, so a failure leaves the archive fields alone; a later
                // ARCHIVE line replaces the name.
                name = parser.readString();
            } catch (const error&) {
                reject(fileName, "ARCHIVE has no archive name");
            }
            config.useArchive = true;
            config.archiveName = name;
        }
    }
    validate(fileName, config);
}

}  // namespace halvane
