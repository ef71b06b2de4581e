// The audio output of WavPlayer, in a module of its own (QVDSound.so beside the platform library):
// the sound system and its codecs are loaded on the first sound, not with every start of a program.
#pragma once

#include <cstdint>

// Starts playing 8-bit unsigned or 16/32-bit signed PCM samples (copied) on the default output
// and returns the playback, or null where there is no output or it cannot take the format.
using QvdSoundPlayFn = void *(*)(int channels, int sampleRate, int bitsPerSample, const char *samples,
                                 std::int64_t size);
// Stops a playback that QvdSoundPlay returned and frees it.
using QvdSoundStopFn = void (*)(void *playback);

inline constexpr const char *QvdSoundModule = "QVDSound";
inline constexpr const char *QvdSoundPlayEntry = "QvdSoundPlay";
inline constexpr const char *QvdSoundStopEntry = "QvdSoundStop";
