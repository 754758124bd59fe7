// Writing 16-bit PCM WAV files from floating-point samples.
#pragma once

#include <string>
#include <vector>

constexpr int kSampleRate = 44100;

// Samples are in -1..1 and are clipped there; mono.
bool WriteWav16(const std::string& path, const std::vector<float>& samples, int sampleRate = kSampleRate);
