/*
 * Script components that leave a trace: each run and each destruction of a probe appends a line to
 * one shared event list, so tests can assert on order and lifetime as well as on times.
 * probeSequencer writes the script, builds a sequencer that knows the composites and the probes,
 * and empties the list. probeRuns derives the runs from that list without changing it.
 */
#include "ProbeComponent.h"

#include <sstream>

#include "TestSupport.h"
#include "base/LogStream.h"
#include "io/TextParser.h"
#include "script/Composite.h"
#include "script/KindCreator.h"

namespace halvane::test {

namespace {

class Probe : public Component {
public:
    explicit Probe(std::string tag) : tag_(std::move(tag)) {}
    ~Probe() override { probeEvents().push_back("destroy " + tag_); }
    const char* name() const override { return "Probe"; }
    void run(float localTime) override {
        std::ostringstream text;
        text << "run " << tag_ << ' ' << localTime;
        probeEvents().push_back(text.str());
    }

private:
    std::string tag_;
};

class ProbeCreator : public ComponentCreator {
public:
    explicit ProbeCreator(bool returnsNone) : returnsNone_(returnsNone) {}
    const char* name() const override { return "Probe"; }
    const char* description() const override { return "enregistre ses appels"; }
    const char* syntax() const override { return returnsNone_ ? "" : "tag"; }
    std::unique_ptr<Component> create(Sequencer&, TextParser& parser) override {
        // nullProbe returns before it touches the parser; a real probe takes the next token as its
        // tag.
        if (returnsNone_) {
            return nullptr;
        }
        return std::make_unique<Probe>(parser.readToken());
    }

private:
    bool returnsNone_;
};

}  // namespace

std::vector<std::string>& probeEvents() {
    static std::vector<std::string> events;
    return events;
}

std::vector<std::string> probeRuns() {
    std::vector<std::string> runs;
    for (const std::string& event : probeEvents()) {
        if (event.rfind("run ", 0) == 0) {
            std::string rest = event.substr(4);
            rest[rest.find(' ')] = '@';
            runs.push_back(rest);
        }
    }
    return runs;
}

void registerProbes(ComponentRegistry& registry) {
    registry.registerCreator("probe", std::make_unique<ProbeCreator>(false));
    registry.registerCreator("nullProbe", std::make_unique<ProbeCreator>(true));
}

void registerCompositesAndProbes(ComponentRegistry& registry) {
    static constexpr BuiltinKind kComposites[] = {
        builtinKind<Composite>("composite", "script", "a timeline script as one component"),
        builtinKind<FrameDependentComposite>("frameDependentComposite", "script fps",
                                             "a timeline script at a limited frame rate"),
    };
    registerKinds(registry, kComposites);
    registerProbes(registry);
}

std::unique_ptr<Sequencer> probeSequencer(const std::string& script, const std::string& fileName) {
    // The script must be on disk first, since constructing a sequencer on an absent file raises an
    // error.
    writeFile(fileName, script);
    auto sequencer = std::make_unique<Sequencer>(fileName, &registerCompositesAndProbes);
    registerCompositesAndProbes(sequencer->registry());
    probeEvents().clear();
    return sequencer;
}

void freshLog() {
    logstream::instance().reset();
    logstream::instance().open();
}

}  // namespace halvane::test
