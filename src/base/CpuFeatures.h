#pragma once

namespace halvane {

// Instruction sets beyond the x86-64 baseline (SSE2) that some kernels use
// when the processor has them; probed once, the one place that asks the CPU.
struct CpuFeatures {
    bool ssse3 = false;
    bool avx2 = false;
    // AVX-512 F and BW.
    bool avx512 = false;
    // AVX-512 F and BW with the byte permutes of VBMI.
    bool avx512vbmi = false;

    static const CpuFeatures& instance();
};

}  // namespace halvane
