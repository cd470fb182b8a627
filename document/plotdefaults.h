#pragma once
// The plot as the program starts, in one place: the main window's first box texts, the plot
// settings its first activation sets, the settings dialog's size boxes, the command line's
// defaults and a new plot file's values all come from here.

#include <cstdint>

namespace zentorak::plotdefaults {

inline constexpr char kFrom[] = "-100";
inline constexpr char kTo[] = "+100";
inline constexpr char kSamples[] = "10000";
inline constexpr bool kAutoRange = true;
inline constexpr bool kRadian = false;
inline constexpr std::int32_t kLabelCount = 10;
inline constexpr std::int32_t kPlotWidth = 800;
inline constexpr std::int32_t kPlotHeight = 600;

}  // namespace zentorak::plotdefaults
