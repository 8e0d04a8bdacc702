#include "shell/Player.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Error.h"
#include "base/LogStream.h"
#include "base/PlayerConfig.h"
#include "base/Warnings.h"
#include "builtins/BuiltinTable.h"
#include "io/ArchiveCheck.h"
#include "io/DataFile.h"
#include "pixels/Layer32bpp.h"
#include "pixels/LayerManager.h"
#include "pixels/LayerManagerScope.h"
#include "resources/Repository.h"
#include "resources/ResourceSymbols.h"
#include "script/DemoEnd.h"
#include "script/Sequencer.h"
#include "shell/ConfigReader.h"
#include "shell/DisplayError.h"
#include "shell/DisplayFormat.h"
#include "shell/DisplaySurface.h"
#include "shell/TextOverlay.h"
#include "sound/SoundState.h"

namespace halvane {

namespace {

// The main-loop state of one run.
struct LoopState {
    int frameCount = 0;
    int framesPerSecond = 0;
    float lastRateTime = 0.0f;
    bool keyReadLastFrame = false;
};

// The objects that live until the process ends: the layer memory, the display
// surface under the screen symbol, and the counter overlay. Held here, never
// destroyed, so that a second run in the same process (tests) can replace them.
struct ProcessObjects {
    std::unique_ptr<LayerManager> layers;
    std::optional<LayerManagerScope> layersInstalled;
    std::unique_ptr<DisplaySurface> surface;
    std::unique_ptr<TextOverlay> overlay;
};

ProcessObjects& processObjects() {
    static ProcessObjects* objects = new ProcessObjects();
    return *objects;
}

// Forgets what an earlier run in this process left: the repository entries
// (they point into the old surface and layer memory) before the memory itself.
void discardEarlierRun() {
    ProcessObjects& objects = processObjects();
    Repository::instance().clear();
    objects.overlay.reset();
    objects.surface.reset();
    objects.layersInstalled.reset();
    objects.layers.reset();
}

void logException(const std::string& message, const std::vector<std::string>& notes = {}) {
    logNewline();
    logLine(kDashLine);
    logLine("exeption : ", message);
    for (const std::string& note : notes) {
        logLine(note);
    }
}

void switchToArchive(const std::string& name) {
    const std::string problem = archiveProblem(name);
    if (!problem.empty()) {
        logErrorBlock("Fatal: ARCHIVE : the archive ", name, " ", problem);
        throw error("ARCHIVE : the archive " + name + " " + problem);
    }
    DataFile::setArchive(name);
}

// Space logs the demo time once per press: a key read in consecutive passes
// counts once.
void logActualTime(float t) {
    std::ostream& out = logstream::instance().stream();
    logNewline();
    const float tenths = std::trunc(t * 10.0f);
    out << "actualTime = " << static_cast<double>(tenths) * 0.1 << std::flush;
}

void runFrames(PlayerHost& host, const DisplaySurface& surface, Sequencer& sequencer,
               TextOverlay& overlay, Layer32bpp& screen) {
    static const DisplayKey kEscapeKey{DisplayKey::kEscape};
    static const DisplayKey kSpaceKey{DisplayKey::kSpace};
    LoopState state;
    for (;;) {
        if (demoEnded || !host.nextFrame()) {
            return;
        }
        const float t = host.clock();
        DisplayKey key;
        if (host.pollKey(key)) {
            if (key == kEscapeKey) {
                return;
            }
            if (!state.keyReadLastFrame && key == kSpaceKey) {
                logActualTime(t);
            }
            state.keyReadLastFrame = true;
        } else {
            state.keyReadLastFrame = false;
        }
        overlay.clear();
        sequencer.run(t);
        ++state.frameCount;
        if (playerConfig.showCounters) {
            if (state.lastRateTime + 1.0f < t) {
                state.framesPerSecond = state.frameCount;
                state.frameCount = 0;
                state.lastRateTime = t;
            }
            overlay.currentStream()
                << static_cast<int>(t) << "  " << state.framesPerSecond << " FPS" << std::ends;
            overlay.draw(screen);
        }
        host.present(surface);
    }
}

}  // namespace

int runPlayer(PlayerHost& host) {
    logstream& log = logstream::instance();
    try {
        log.reset();
        log.open();
    } catch (const error& e) {
        std::fprintf(stderr, "halvane: %s\n", e.message().c_str());
        return kExitFailure;
    }

    // A run starts from a clean slate: configuration from disk, no end flag.
    discardEarlierRun();
    resetWarnings();
    demoEnded = false;
    DataFile::clearArchive();
    playerConfig = PlayerConfig{};
    const PlayerConfig& config = playerConfig;
    ProcessObjects& objects = processObjects();
    try {
        readConfig("config.txt", playerConfig);
        objects.layers = std::make_unique<LayerManager>(config.slotCount64K, config.screenSlotCount,
                                                        config.windowHeight * config.hardwareWidth);
        objects.layersInstalled.emplace(*objects.layers);
    } catch (const error& e) {
        logException(e.message(), e.notes());
        log.close();
        return kExitFailure;
    }

    int status = kExitNormal;
    // Outside the handlers, so that a failure is logged before it is destroyed.
    std::unique_ptr<Sequencer> sequencer;
    try {
        objects.surface = std::make_unique<DisplaySurface>(config.hardwareWidth,
                                                           config.hardwareHeight, kFormat32);
        DisplaySurface& surface = *objects.surface;
        std::uint32_t* pixels = surface.lock();
        if (config.useArchive) {
            switchToArchive(config.archiveName);
        }
        // Components draw straight into the surface through the screen layer.
        auto screenLayer = std::make_unique<Layer32bpp>(
            pixels + static_cast<std::size_t>(config.windowTop) * config.hardwareWidth,
            config.hardwareWidth, config.windowHeight);
        Layer32bpp& screen = *screenLayer;
        auto screenSymbol = std::make_unique<Layer32bppSymbol>(std::move(screenLayer));
        std::fill_n(pixels, static_cast<std::size_t>(config.hardwareWidth) * config.hardwareHeight,
                    0u);
        sequencer = std::make_unique<Sequencer>("main.txt", &registerBuiltins);
        Repository::instance().add(std::move(screenSymbol), "screen");
        registerBuiltins(sequencer->registry());
        logNewline();
        sequencer->registry().listRegistry(log.stream());
        logNewline();
        objects.overlay = std::make_unique<TextOverlay>();
        soundInit();
        host.open(surface);
        host.sequencerReady(*sequencer);
        logNewline();
        logLine("Interpretation of main.txt : ");
        logNewline();

        runFrames(host, surface, *sequencer, *objects.overlay, screen);

        surface.unlock();
        host.close();
        // The screen symbol stays in the repository: it and the surface it
        // shows live until the process ends.
        sequencer.reset();
    } catch (const error& e) {
        logException(e.message(), e.notes());
        status = kExitFailure;
    } catch (const DisplayError& e) {
        e.report();
        logException(e.message());
        status = kExitFailure;
    } catch (const std::exception& e) {
        logException(e.what());
        status = kExitFailure;
    }
    if (!config.noSound) {
        soundClose();
    }
    log.close();
    return status;
}

}  // namespace halvane
