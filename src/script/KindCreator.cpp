/*
 * Fills a registry from a table of rows, wrapping each row in its own KindCreator.
 */
#include "script/KindCreator.h"

#include <memory>

#include "script/ComponentRegistry.h"

namespace halvane {

void registerKinds(ComponentRegistry& registry, std::span<const BuiltinKind> kinds) {
    for (const BuiltinKind& kind : kinds) {
        registry.registerCreator(kind.keyword, std::make_unique<KindCreator>(kind));
    }
}

}  // namespace halvane
