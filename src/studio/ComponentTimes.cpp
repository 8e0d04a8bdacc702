/*
 * Collects timing rows for one frame. As a component starts, a row is filled and its index handed
 * back as a handle; the measured cost arrives later under that handle. beginFrame() has to come
 * before the first component of each frame, since nothing else here empties the table.
 */
#include "studio/ComponentTimes.h"

#include <cstring>

#include "builtins/BuiltinTable.h"

namespace halvane::studio {

ComponentTimes::ComponentTimes() {
    keywords_.reserve(2 * kVocabularySize);
    installRunObserver(this);
}

ComponentTimes::~ComponentTimes() {
    // An observer installed since then is left in place.
    if (installedRunObserver() == this) {
        installRunObserver(nullptr);
    }
}

void ComponentTimes::beginFrame() {
    count_ = 0;
    dropped_ = 0;
}

const char* ComponentTimes::keywordOf(const char* className) {
    auto found = keywords_.find(className);
    if (found != keywords_.end()) {
        return found->second;
    }
    // Components return their class's kClassName, so the text pointer is a
    // stable key; the first row of that class gives the keyword.
    const char* keyword = className;
    for (const BuiltinKind& kind : builtinKinds()) {
        if (std::strcmp(kind.className, className) == 0) {
            keyword = kind.keyword;
            break;
        }
    }
    // A class without a table row is cached under its own name, so the scan is not repeated for it
    // either.
    keywords_.emplace(className, keyword);
    return keyword;
}

int ComponentTimes::componentStarting(const Sequencer& sequencer, const Sequencer::Entry& entry,
                                      float localTime) {
    // The -1 of a full table is a handle that componentRan() ignores, so the extra run is merely
    // counted.
    if (count_ == kMaxRows) {
        ++dropped_;
        return -1;
    }
    Row& row = rows_[count_];
    row.keyword = keywordOf(entry.component->name());
    const std::string& script = sequencer.scriptName();
    // At most 31 characters are kept, leaving one for the terminator.
    const std::size_t n = std::min<std::size_t>(script.size(), kScriptChars - 1);
    std::memcpy(row.script.data(), script.data(), n);
    row.script[n] = '\0';
    row.begin = entry.begin;
    row.end = entry.end;
    row.order = entry.order;
    row.localTime = localTime;
    row.microseconds = 0.0;
    row.depth = sequencer.nestingDepth();
    return count_++;
}

void ComponentTimes::componentRan(int handle, double microseconds) {
    if (handle >= 0 && handle < count_) {
        rows_[handle].microseconds = microseconds;
    }
}

int ComponentTimes::costliest() const {
    int best = -1;
    for (int i = 0; i < count_; ++i) {
        // The strict comparison lets the earlier row win a tie.
        if (rows_[i].depth == 0 && (best < 0 || rows_[i].microseconds > rows_[best].microseconds)) {
            best = i;
        }
    }
    return best;
}

}  // namespace halvane::studio
