// The settings: memory variables whose names begin with MMEM, kept in the
// settings file RENMEMOR.MEM.
//
// Start-up gives some of them a value, restores the file over them (a value
// in the file wins) and then forces a few again. Every variable the file
// brings is kept, known or not, so that saving writes it back unchanged.
#pragma once

#include <string>
#include <string_view>

#include "xbase/mem_file.h"

namespace store::settings {

inline constexpr std::string_view kPrefix = "MMEM";
inline constexpr std::string_view kPreviousYearDir = "RENTA17";
inline constexpr int kDirWinWidth = 39;
inline constexpr int kOfficeLineWidth = 30;
inline constexpr std::string_view kDefaultViewer = "less";         // MMEMDIRWIN
inline constexpr std::string_view kDefaultPrinter = "/dev/usb/lp0";  // MMEMIMPDEV: a device or a file

// The values given before the settings file is restored.
xb::mem::Vars before_restore();
// What start-up forces after restoring: the previous year's directory and
// the page lists of the printing routines.
void force_after_restore(xb::mem::Vars& vars);
// The settings shipped with the system (RENMEMOR.RES): every value the
// program does not give itself, with the office's defaults.
xb::mem::Vars shipped_defaults();

// Typed reads with a fallback for a missing or mistyped variable.
std::string text(const xb::mem::Vars& vars, std::string_view name, std::string_view fallback = "");
double number(const xb::mem::Vars& vars, std::string_view name, double fallback = 0);

}  // namespace store::settings
