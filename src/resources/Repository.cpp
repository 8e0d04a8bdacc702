/*
 * Keeps the named resources in a fixed array whose used slots run from 0 to count_ - 1 without
 * gaps, and finds them by a linear search on the name. A load statement picks a builder from a
 * table indexed by resource type, while a parameter is either looked up by name or built on the
 * spot from an inline constant. Everything new enters through append, which hands ownership to the
 * array. Fetches for components are also noted in the active SymbolUses recorder, and entries
 * leave through discard, so a value that still has users outlives its slot.
 */
#include "resources/Repository.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "base/Error.h"
#include "base/LogStream.h"
#include "base/Warnings.h"
#include "io/TextParser.h"
#include "resources/Parameters.h"
#include "resources/ResourceSymbols.h"
#include "resources/ResourceTypes.h"
#include "resources/SymbolUses.h"

namespace halvane {

namespace {

// Name of every inline constant.
constexpr const char* kDummyName = "dummySymbol";

// The defaults are filled in on the first call, before the caller gets the table, so a builder
// installed through setResourceBuilder is not overwritten by a later call.
ResourceBuilder (&builderTable())[kResourceTypeCount] {
    static ResourceBuilder table[kResourceTypeCount] = {};
    static bool filled = false;
    if (!filled) {
        for (int i = 0; i < kResourceTypeCount; ++i) {
            table[i] = builtinResourceBuilder(static_cast<ResourceType>(i));
        }
        filled = true;
    }
    return table;
}

// The type whose keyword is `keyword` exactly, or -1.
int findResourceType(const char* keyword) {
    for (int i = 0; i < kResourceTypeCount; ++i) {
        if (std::strcmp(keyword, resourceTypeName(static_cast<ResourceType>(i))) == 0) {
            return i;
        }
    }
    return -1;
}

// Track must be named at the call, since it cannot be deduced from its nested ValueType.
template <typename Track>
std::unique_ptr<Symbol> constantTrack(const typename Track::ValueType& v) {
    return std::make_unique<typename TrackSymbolOf<Track>::Type>(makeConstantTrack<Track>(v));
}

// The constant for `keyword` with its numbers read from the parser, or
// nullptr when the keyword is not one of the six.
std::unique_ptr<Symbol> readConstant(const std::string& keyword, TextParser& parser) {
    if (keyword == "constFloat") {
        return constantTrack<KeytrackFloat>(parser.readFloat());
    }
    if (keyword == "constInt") {
        return constantTrack<KeytrackInt>(parser.readInt());
    }
    if (keyword == "constVector2") {
        // Each coordinate is read in its own statement: C++ does not fix the order in which
        // function arguments are evaluated, and the numbers must be taken in script order.
        TrackVector2 v;
        v.x = parser.readFloat();
        v.y = parser.readFloat();
        return constantTrack<KeytrackVector2>(v);
    }
    if (keyword == "constVector3") {
        TrackVector3 v;
        v.x = parser.readFloat();
        v.y = parser.readFloat();
        v.z = parser.readFloat();
        return constantTrack<KeytrackVector3>(v);
    }
    if (keyword == "constSprite") {
        SpritePlacement v;
        v.x = parser.readFloat();
        v.y = parser.readFloat();
        v.scaleX = parser.readFloat();
        v.scaleY = parser.readFloat();
        return constantTrack<KeytrackSprite>(v);
    }
    if (keyword == "constColor") {
        // Only the low eight bits of each number count, so 256 becomes 0 and -1 becomes 255. The
        // numbers 255 128 0 give 0x00FF8000.
        const auto r = static_cast<std::uint32_t>(parser.readInt()) & 0xFFu;
        const auto g = static_cast<std::uint32_t>(parser.readInt()) & 0xFFu;
        const auto b = static_cast<std::uint32_t>(parser.readInt()) & 0xFFu;
        // 0x00RRGGBB
        return std::make_unique<ColorSymbol>(Color{(r << 16) | (g << 8) | b});
    }
    return nullptr;
}

}  // namespace

Repository& Repository::instance() {
    // Never destroyed: its layers must not outlive the layer memory manager
    // at exit, and the process keeps its resources to the end.
    static Repository* repository = new Repository();
    return *repository;
}

// A type outside the table is ignored. Installing nullptr makes load treat the keyword as unknown.
void Repository::setResourceBuilder(ResourceType type, ResourceBuilder builder) {
    const int index = static_cast<int>(type);
    if (index >= 0 && index < kResourceTypeCount) {
        builderTable()[index] = builder;
    }
}

int Repository::findSlot(const char* name) const {
    for (int i = 0; i < count_; ++i) {
        if (std::strcmp(symbols_[i]->name, name) == 0) {
            return i;
        }
    }
    return -1;
}

Symbol* Repository::find(const char* name) const {
    const int slot = findSlot(name);
    return slot < 0 ? nullptr : symbols_[slot].get();
}

// When the table is full, the symbol passed in is destroyed as the exception leaves, and the table
// stays unchanged.
Symbol* Repository::append(std::unique_ptr<Symbol> symbol, const char* nameForMessage) {
    if (count_ >= kCapacity) {
        logErrorBlock("Fatal: Repository : the repository is full (", kCapacity,
                      " symbols), cannot add ", nameForMessage);
        throw error("Repository : more than " + std::to_string(kCapacity) + " symbols");
    }
    symbols_[count_] = std::move(symbol);
    return symbols_[count_++].get();
}

void Repository::add(std::unique_ptr<Symbol> symbol, const char* name) {
    // The new entry goes behind the one already there, so a lookup right after this still returns
    // the earlier symbol.
    if (findSlot(name) >= 0) {
        logErrorBlock("Repository::add : ", name, " already in the repository");
        countWarning();
    }
    logLine("Repository::add ", name);
    symbol->name = name;
    append(std::move(symbol), name);
}

void Repository::sub(const char* name) {
    const int slot = findSlot(name);
    if (slot < 0) {
        logErrorBlock("unload of an unknow symbol : ", name);
        logLine("Repository::sub ", name);
        logWarning(std::string("sub ") + name + ": no symbol of that name is loaded");
        return;
    }
    logLine("Repository::sub ", name);
    // The slot is emptied first, then refilled from the end to keep the table free of gaps. With
    // five entries, removing slot 1 moves slot 4 into it and leaves count_ at 4, so slot order is
    // not load order.
    discard(std::move(symbols_[slot]));
    --count_;
    symbols_[slot] = std::move(symbols_[count_]);
}

void Repository::discard(std::unique_ptr<Symbol> symbol) {
    if (symbol && symbol->users > 0) {
        // Still drawn from by a live component: it goes with the last one.
        symbol->detached = true;
        // Ownership is given up here without deleting; releaseSymbols deletes the symbol when its
        // user count drops to 0.
        symbol.release();
    }
}

Symbol* Repository::aquire(const char* name) {
    const int slot = findSlot(name);
    if (slot < 0) {
        logErrorBlock("Fatal: ", name, " was not found");
        throw error("Repository::aquire failure");
    }
    SymbolUses::record(symbols_[slot].get());
    return symbols_[slot].get();
}

void Repository::load(TextParser& parser) {
    const std::string name = parser.readToken();
    // Only the name has been read at this point, so the type keyword and its arguments stay unread
    // in the parser.
    if (findSlot(name.c_str()) >= 0) {
        logLine("Repository::loading, symbol already in the repository : ", name);
        return;
    }
    const std::string type = parser.readToken();
    logLine(count_, " - Key [", name, "] - Id [", type, "]");
    const int index = findResourceType(type.c_str());
    const ResourceBuilder build = index < 0 ? nullptr : builderTable()[index];
    if (build == nullptr) {
        logErrorBlock("unknow ResourceType : ", type);
        throw error("unknow ResourceType");
    }
    // Checked ahead of the build, so a full table fails before the builder reads its arguments or
    // opens a file.
    if (count_ >= kCapacity) {
        logErrorBlock("Fatal: Repository : the repository is full (", kCapacity,
                      " symbols), cannot load ", name);
        throw error("Repository : more than " + std::to_string(kCapacity) + " symbols");
    }
    std::unique_ptr<Symbol> symbol = build(parser);
    // The symbol needs its own copy because the local string ends with this call.
    symbol->setOwnedName(name);
    append(std::move(symbol), name.c_str());
}

Symbol* Repository::aquireParameter(TextParser& parser) {
    const std::string token = parser.readToken();
    // Constant keywords are tried first, so a symbol that bears one of those six names cannot be
    // reached from here.
    std::unique_ptr<Symbol> constant = readConstant(token, parser);
    if (constant == nullptr) {
        return aquire(token.c_str());
    }
    constant->name = kDummyName;
    // Each use takes a new slot, even for a constant written twice. This path bypasses aquire, so
    // it has to record the symbol itself.
    Symbol* symbol = append(std::move(constant), kDummyName);
    SymbolUses::record(symbol);
    return symbol;
}

void Repository::clear() {
    for (int i = 0; i < count_; ++i) {
        discard(std::move(symbols_[i]));
    }
    count_ = 0;
}

}  // namespace halvane
