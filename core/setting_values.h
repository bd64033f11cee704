#pragma once
// The values a device setting may hold, in the order its list shows them, and
// the list position the editor shows for a stored value. Standard library only.

#include <array>
#include <cstddef>

namespace core::settings {

constexpr std::array<int, 3> stepValues = {2, 4, 10};              // volumeStep, half-dB: 1, 2, 5 dB
constexpr std::array<int, 4> brightnessValues = {0, 40, 80, 160};  // displayBrightness: off .. bright
constexpr std::array<int, 3> remainValues = {20, 40, 80};          // textRemainTime: fast, medium, slow
constexpr std::array<int, 8> delayValues = {0, 72, 48, 24, 12, 6, 3, 1}; // standby/power off, five-minute steps
constexpr std::array<int, 8> encoderValues = {16, 24, 32, 42, 51, 64, 85, 128};

// Position of `value` in `values`, or -1.
template <std::size_t N>
constexpr int positionOf(const std::array<int, N>& values, int value)
{
    for (std::size_t i = 0; i < N; ++i)
        if (values[i] == value)
            return static_cast<int>(i);
    return -1;
}

// The value stored for position p of a list, or -1 when p is not one of its positions.
template <std::size_t N>
constexpr int valueAt(const std::array<int, N>& values, int p)
{
    return p >= 0 && p < static_cast<int>(N) ? values[p] : -1;
}

// The position shown for a standby or power-off delay: 0 for never, else the
// longest delay that does not exceed the value (so any value from 1 up has one).
constexpr int delayPosition(int value)
{
    if (value == 0)
        return 0;
    for (std::size_t p = 1; p < delayValues.size(); ++p)
        if (delayValues[p] <= value)
            return static_cast<int>(p);
    return -1;
}

// The position shown for a muting depth (half-dB, 20 per list step).
constexpr int mutingPosition(int value) { return value / 20 - 1; }

} // namespace core::settings
