#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace halvane {

// The resource types of the load statement, in keyword table order; the
// keyword of each is its name (resourceTypeName).
enum class ResourceType : int {
    LayerRle,
    Layer8bpp,
    Layer32bpp,
    OffsetsTable,
    Zbuffer,
    Palette,
    Color,
    Meshe,
    MesheMaterial,
    Material,
    Scene,
    SceneMax,
    KeytrackSprite,
    KeytrackVector3,
    KeytrackVector2,
    KeytrackFloat,
    KeytrackInt,
    Text,
    Rawdata,
};

inline constexpr int kResourceTypeCount = 19;

// "Layer32bpp", "KeytrackFloat", ...
const char* resourceTypeName(ResourceType type);

// One named entry of the Repository. `get` returns the value as an untyped
// pointer; the caller knows (or checks with `type`) what it asked for. The
// destructor destroys the value with the symbol.
class Symbol {
public:
    explicit Symbol(ResourceType type) : type_(type) {}
    virtual ~Symbol() = default;
    Symbol(const Symbol&) = delete;
    Symbol& operator=(const Symbol&) = delete;

    virtual void* get() = 0;

    ResourceType type() const { return type_; }

    // Gives the symbol its own copy of the name (symbols of the load
    // statement); `name` then points into that copy.
    void setOwnedName(std::string text) {
        ownedName_ = std::move(text);
        name = ownedName_.c_str();
    }

    // Not owned unless set with setOwnedName: the screen symbol and the
    // inline constants point to fixed texts.
    const char* name = nullptr;

    // Components that keep this symbol's value (see SymbolUses). A symbol
    // removed from the repository while in use is detached: it leaves the
    // table at once and is destroyed when its last user is.
    int users = 0;
    bool detached = false;

private:
    ResourceType type_;
    std::string ownedName_;
};

// A symbol owning a value of type T on the heap; `get` returns the value.
template <typename T, ResourceType Type>
class ValueSymbol final : public Symbol {
public:
    explicit ValueSymbol(std::unique_ptr<T> value) : Symbol(Type), value_(std::move(value)) {}

    void* get() override { return value_.get(); }
    T* value() const { return value_.get(); }

private:
    std::unique_ptr<T> value_;
};

// A symbol holding its value inside itself (Color, Scene); `get` returns the
// value's address and the destructor has nothing separate to release.
template <typename T, ResourceType Type>
class InlineSymbol final : public Symbol {
public:
    InlineSymbol() : Symbol(Type) {}
    explicit InlineSymbol(const T& value) : Symbol(Type), value_(value) {}

    void* get() override { return &value_; }
    T* value() { return &value_; }

private:
    T value_{};
};

// A whole file's bytes. `get` returns the first byte (nullptr for an empty
// file); the length is kept too, so readers can stay inside the buffer.
class RawdataSymbol final : public Symbol {
public:
    explicit RawdataSymbol(std::vector<std::uint8_t> bytes)
        : Symbol(ResourceType::Rawdata), bytes_(std::move(bytes)) {}

    void* get() override { return bytes_.empty() ? nullptr : bytes_.data(); }
    const std::uint8_t* data() const { return bytes_.data(); }
    std::size_t size() const { return bytes_.size(); }

private:
    std::vector<std::uint8_t> bytes_;
};

}  // namespace halvane
