#pragma once

#include <string>
#include <vector>

#include "script/ComponentRegistry.h"
#include "script/Sequencer.h"

namespace halvane::test {

// What the probe components did, in program order: "run <tag> <localTime>"
// and "destroy <tag>".
std::vector<std::string>& probeEvents();

// The runs only, as "<tag>@<localTime>".
std::vector<std::string> probeRuns();

// Registers "probe <tag>" (a component that records its runs and its
// destruction) and "nullProbe" (a creator that returns none).
void registerProbes(ComponentRegistry& registry);

// The two composites plus the probes, for sequencers whose composites must
// see the probes too.
void registerCompositesAndProbes(ComponentRegistry& registry);

// A sequencer on script (written to fileName first) with composites and probes.
std::unique_ptr<Sequencer> probeSequencer(const std::string& script,
                                          const std::string& fileName = "main.txt");

// Empties logfile.txt and opens it.
void freshLog();

}  // namespace halvane::test
