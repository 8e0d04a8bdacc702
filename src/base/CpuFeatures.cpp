/*
 * Probes the processor on the first call and gives every caller the same constant result.
 */
#include "base/CpuFeatures.h"

namespace halvane {

const CpuFeatures& CpuFeatures::instance() {
    static const CpuFeatures features = [] {
        __builtin_cpu_init();
        CpuFeatures f;
        f.ssse3 = __builtin_cpu_supports("ssse3");
        f.avx2 = __builtin_cpu_supports("avx2");
        f.avx512 = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
        // Builds on f.avx512, which must be set first, so this flag implies that one.
        f.avx512vbmi = f.avx512 && __builtin_cpu_supports("avx512vbmi");
        return f;
    }();
    return features;
}

}  // namespace halvane
