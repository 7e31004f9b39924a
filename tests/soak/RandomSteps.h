#pragma once

#include <cstdint>
#include <random>
#include <string>

// Seeded random key scripts for the soak tests, in the step language of
// CheckedEngine::Step: mostly keys, with display texts that reach the
// faults and the integer limits, typed fragments and the odd change of
// DecimalMark.
class RandomSteps {
public:
    explicit RandomSteps(std::uint64_t seed) : rng_(seed) {}

    std::string Next();

    // Leaves out "mark:" steps, for a window whose DecimalMark comes from
    // its locale.
    bool ChangeMark = true;

private:
    std::size_t Below(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_); }
    std::string NumberText();
    std::string NoiseText();

    std::mt19937_64 rng_;
};

// The seed from HM_SOAK_SEED, or a fixed one so that a run repeats.
std::uint64_t SoakSeed();
// A count from the environment variable name, or fallback.
long SoakCount(const char* name, long fallback);
