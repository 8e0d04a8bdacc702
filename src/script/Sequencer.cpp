#include "script/Sequencer.h"

#include <chrono>
#include <exception>
#include <string>

#include "base/Error.h"
#include "base/LogStream.h"
#include "base/Warnings.h"
#include "resources/Repository.h"
#include "script/DemoEnd.h"
#include "script/RunObserver.h"

namespace halvane {

namespace {

// Sequencers alive at once, composites included. A script that includes
// itself more than once per level would otherwise grow exponentially
// before the nesting limit stops it; each one also holds an open file.
constexpr int kMaxLiveSequencers = 512;
int liveSequencers = 0;

// Component runs in one top-level frame, composites included. A composite
// with several windows on a script that includes itself runs its inner
// script several times per level, so the work of one frame could grow
// exponentially within the nesting limit.
constexpr long kMaxRunsPerFrame = 50000;
long runsThisFrame = 0;

// Composite sequencers created in one top-level frame: each one opens its
// script and registers the whole vocabulary, so a script whose composites
// keep creating and retiring each other would otherwise make a frame last
// for seconds.
constexpr int kMaxCreatedPerFrame = 1024;
int createdThisFrame = 0;

RunObserver* runObserver = nullptr;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

[[noreturn]] void fail(const std::string& message) {
    logErrorBlock(message);
    throw error(message);
}

// Checks the limits that must hold before the script is opened.
const std::string& admitted(const std::string& scriptName, int nestingDepth) {
    if (nestingDepth > Sequencer::kMaxNestingDepth) {
        fail("Fatal: Sequencer : composites nested deeper than " +
             std::to_string(Sequencer::kMaxNestingDepth) + " levels at " + scriptName);
    }
    if (liveSequencers >= kMaxLiveSequencers) {
        fail("Fatal: Sequencer : more than " + std::to_string(kMaxLiveSequencers) +
             " sequencers alive at " + scriptName);
    }
    if (nestingDepth > 0 && ++createdThisFrame > kMaxCreatedPerFrame) {
        fail("Fatal: Sequencer : more than " + std::to_string(kMaxCreatedPerFrame) +
             " composites created in one frame at " + scriptName);
    }
    return scriptName;
}

}  // namespace

void installRunObserver(RunObserver* observer) {
    runObserver = observer;
}

RunObserver* installedRunObserver() {
    return runObserver;
}

Sequencer::Sequencer(const std::string& scriptName, RegistryFiller innerFiller, int nestingDepth)
    : parser_(admitted(scriptName, nestingDepth)),
      scriptName_(scriptName),
      innerFiller_(innerFiller),
      nestingDepth_(nestingDepth) {
    ++liveSequencers;
}

Sequencer::~Sequencer() {
    clear();
    --liveSequencers;
}

void Sequencer::clear() {
    // Windows of one component are neighbours in the table (timing lines
    // follow their component line), so skipping a repeat of the previous
    // component destroys each one once.
    Component* previous = nullptr;
    for (int i = 0; i < entryCount_; ++i) {
        Component* component = entries_[i].component;
        if (component && component != previous) {
            delete component;
            previous = component;
        }
        entries_[i].component = nullptr;
    }
    entryCount_ = 0;
    activeCount_ = 0;
    pending_.reset();
}

void Sequencer::run(float t) {
    if (nestingDepth_ == 0) {
        runsThisFrame = 0;
        createdThisFrame = 0;
    }
    readStatements(t);

    // Collect the open windows in table order. A retired window never runs
    // again, even if time goes back into it.
    activeCount_ = 0;
    for (int i = 0; i < entryCount_; ++i) {
        Entry& e = entries_[i];
        if (e.component && e.begin <= t && (t < e.end || e.end == -1.0f)) {
            if (activeCount_ == kMaxActive) {
                fail("Fatal: Sequencer : more than " + std::to_string(kMaxActive) +
                     " windows open at once in " + scriptName_);
            }
            active_[activeCount_++] = &e;
        }
    }

    // Stable insertion sort by order: equal orders keep table order.
    for (int i = 1; i < activeCount_; ++i) {
        Entry* moving = active_[i];
        int j = i;
        while (j > 0 && active_[j - 1]->order > moving->order) {
            active_[j] = active_[j - 1];
            --j;
        }
        active_[j] = moving;
    }

    for (int i = 0; i < activeCount_; ++i) {
        const Entry& e = *active_[i];
        if (++runsThisFrame > kMaxRunsPerFrame) {
            fail("Fatal: Sequencer : more than " + std::to_string(kMaxRunsPerFrame) +
                 " component runs in one frame at " + scriptName_);
        }
        const float localTime = (t - e.begin) * e.speed + e.offset;
        if (runObserver == nullptr) {
            e.component->run(localTime);
        } else {
            runObserved(e, localTime);
        }
    }

    // Retire the windows that are over; a component dies with its last one.
    for (int i = 0; i < entryCount_; ++i) {
        Entry& e = entries_[i];
        if (e.component && e.end <= t) {
            if (--e.component->usageCount == 0) {
                delete e.component;
            }
            e.component = nullptr;
        }
    }
}

void Sequencer::runObserved(const Entry& e, float localTime) {
    using Clock = std::chrono::steady_clock;
    const int handle = runObserver->componentStarting(*this, e, localTime);
    const Clock::time_point start = Clock::now();
    e.component->run(localTime);
    const std::chrono::duration<double, std::micro> cost = Clock::now() - start;
    // The observer may have been removed by the run (a nested tool run).
    if (runObserver != nullptr) {
        runObserver->componentRan(handle, cost.count());
    }
}

void Sequencer::dropPending(bool warn) {
    if (pending_ && warn) {
        logWarning(pendingPlace_ + ": " + pending_->name() +
                   " has no timing line after it, so it never runs");
    }
    pending_.reset();
}

void Sequencer::readStatements(float t) {
    if (t <= nextReadTime_) {
        return;
    }
    // The latest component of this pass; a component that has no timing line
    // by the end of the pass can never get one and is dropped then.
    Component* last = nullptr;
    struct PassEnd {
        Sequencer& sequencer;
        // While an error ends the run, the dropped component is no news.
        ~PassEnd() { sequencer.dropPending(std::uncaught_exceptions() == 0); }
    } passEnd{*this};

    if (!parser_.nextLine()) {
        return;
    }
    for (;;) {
        // Errors name the statement; warnings name its file and line.
        const std::string place = parser_.fileName() + ":" + std::to_string(parser_.lineNumber());
        const ScriptPlace warningPlace(place);
        std::string keyword;
        try {
            if (readStatement(t, last, keyword)) {
                return;
            }
        } catch (error& e) {
            const bool ownMissingToken = e.message() == TextParser::kNoTokensLeft &&
                                         e.placeCount() == 1 &&
                                         e.notes().back() == "at " + parser_.place();
            if (!ownMissingToken) {
                e.addPlace(parser_.place());
            }
            if (!keyword.empty() && ownMissingToken) {
                if (ComponentCreator* creator = registry_.find(keyword.c_str())) {
                    e.addNote("expected: " + keyword + " " + creator->syntax());
                }
            }
            throw;
        }
        if (!parser_.nextLine()) {
            return;
        }
    }
}

// One statement at the parser's line. Returns true when reading stops for
// this frame. `keyword` is set while a component line is being created.
bool Sequencer::readStatement(float t, Component*& last, std::string& keyword) {
    if (isDigit(parser_.peekChar())) {
        readTimingLine(last);
    } else {
        const char* token = parser_.readToken();
        if (parser_.tokenEquals("%")) {
            do {
                if (!parser_.nextLine()) {
                    return true;
                }
                parser_.readToken();
            } while (!parser_.tokenEquals("%"));
        } else if (parser_.tokenEquals("add")) {
            Repository::instance().load(parser_);
        } else if (parser_.tokenEquals("sub")) {
            Repository::instance().sub(parser_.readToken());
        } else if (parser_.tokenEquals("waitFrame")) {
            return true;
        } else if (parser_.tokenEquals("wait")) {
            nextReadTime_ = parser_.readFloat();
            if (t <= nextReadTime_) {
                return true;
            }
        } else if (parser_.tokenEquals("endDemo")) {
            demoEnded = true;
            return true;
        } else {
            if (!last) {
                logNewline();
                logLine(scriptName_, ":");
            }
            dropPending();
            keyword = token;
            last = createComponent(keyword.c_str());
            keyword.clear();
            pendingPlace_ = parser_.fileName() + ":" + std::to_string(parser_.lineNumber());
        }
    }
    return false;
}

Component* Sequencer::createComponent(const char* keyword) {
    const std::string name = keyword;  // the creator may read further tokens
    std::unique_ptr<Component> component;
    if (ComponentCreator* creator = registry_.find(name.c_str())) {
        component = creator->create(*this, parser_);
    }
    if (!component) {
        logErrorBlock("unknow Component : ", scriptName_, "::", name);
        throw error("unknow Component");
    }
    pending_ = std::move(component);
    return pending_.get();
}

void Sequencer::readTimingLine(Component* last) {
    if (!last) {
        fail("Fatal: Sequencer : timing line without a component before it in " + scriptName_);
    }
    if (entryCount_ == kMaxEntries) {
        fail("Fatal: Sequencer : more than " + std::to_string(kMaxEntries) + " timing lines in " +
             scriptName_);
    }
    // All five values are read before the window is attached, so a short
    // line leaves the table as it was.
    const float begin = parser_.readFloat();
    const float end = parser_.readFloat();
    const float offset = parser_.readFloat();
    const float speed = parser_.readFloat();
    const int order = parser_.readInt();

    Entry& e = entries_[entryCount_];
    e.component = last;
    e.begin = begin;
    e.end = end;
    e.offset = offset;
    e.speed = speed;
    e.order = order;
    if (pending_.get() == last) {
        pending_.release();  // owned through its windows from now on
    }
    ++last->usageCount;
    logLine(entryCount_, " - Key [", last->name(), "] - begin [", begin, "] - end [", end,
            "] - offset [", offset, "] - speed [", speed, "] - order [", order, "]");
    ++entryCount_;
}

}  // namespace halvane
