// MP3 encoding by the lame command.
#pragma once

#include <string>

// Runs lame with fixed arguments (no shell); false after printing why.
bool EncodeMp3(const std::string& wavPath, const std::string& mp3Path);
