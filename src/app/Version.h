#pragma once
// The version shown in the status bar and printed by --version.

inline constexpr const char* kPlexaVersion = "5.3.1";
