/*
 * Keeps names and creators in two parallel arrays filled from the front; the same index below
 * count_ names one component in both, for lookup and listing alike.
 */
#include "script/ComponentRegistry.h"

#include <cstring>

#include "base/Error.h"
#include "base/LogStream.h"

namespace halvane {

void ComponentRegistry::registerCreator(const char* keyword,
                                        std::unique_ptr<ComponentCreator> creator) {
    // Tested before any write: with 256 entries, index 255 is the last slot and count_ is already
    // one past it.
    if (count_ >= kCapacity) {
        logErrorBlock("Fatal: Sequencer Factory: more than 256 Components registered, ", keyword,
                      " refused");
        throw error("Sequencer Factory: registry full");
    }
    names_[count_] = keyword;
    creators_[count_] = std::move(creator);
    // Raised last, so an entry becomes visible to find and listRegistry only once both slots are
    // filled.
    ++count_;
}

ComponentCreator* ComponentRegistry::find(const char* keyword) const {
    for (int i = 0; i < count_; ++i) {
        if (std::strcmp(names_[i].c_str(), keyword) == 0) {
            return creators_[i].get();
        }
    }
    return nullptr;
}

void ComponentRegistry::listRegistry(std::ostream& out) const {
    // Writes its pieces as one line; called with none, it gives a blank line.
    auto line = [&out](auto... pieces) {
        ((out << pieces), ...);
        out << '\n' << std::flush;
    };
    line();
    line("debug: Sequencer Factory: ", count_, " Components already registered");
    line("debug: Sequencer Factory: Components list :");
    line();
    for (int i = 0; i < count_; ++i) {
        line("Component symbol: ", names_[i]);
        line("\tDescription : ", creators_[i]->description());
        line("\tSyntax : ", creators_[i]->syntax());
        line();
    }
}

}  // namespace halvane
