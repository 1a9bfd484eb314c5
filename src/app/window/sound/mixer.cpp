/*
 * Turns each frame's cues into SDL_mixer calls. Opening wraps the bank's samples in chunks without
 * copying them and starts two endless loops, one for the engines and one for the squeal; after
 * that, playing only changes their state or volume, swaps the theme and fires one-shot effects.
 * Until opening has succeeded, playing and destruction do nothing.
 */
#include "app/window/sound/mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>

#include "app/sound/sound_bank.h"

namespace sound {
namespace {

// kFirstEffect is also the number of channels to reserve: 0 to 2 have fixed uses, which leaves 13
// of the 16 for effects.
enum Channel : int { kMusic, kEngines, kSqueal, kFirstEffect };
constexpr int kChannels = 16;
constexpr int kFadeMs = 400;

Mix_Chunk* chunk_of(const Clip& clip) {
    // The bank keeps the samples; the chunk only points at them.
    auto* bytes = reinterpret_cast<Uint8*>(const_cast<int16_t*>(clip.samples.data()));
    return Mix_QuickLoad_RAW(bytes, static_cast<Uint32>(clip.samples.size() * sizeof(int16_t)));
}

// Adding 0.5 rounds to the nearest step: with a maximum of 128, a gain of 0.3 gives 38.4 and so
// 38.
int volume_of(float gain) { return static_cast<int>(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

}  // namespace

Mixer::~Mixer() {
    if (!open_) return;
    // Playback stops before the chunks it reads are freed. Freeing a quick-loaded chunk leaves its
    // samples alone, as they belong to the bank or to silence_.
    Mix_HaltChannel(-1);
    Mix_UnregisterAllEffects(kEngines);
    for (auto* list : {&effects_, &themes_})
        for (auto& [name, c] : *list) Mix_FreeChunk(c);
    Mix_FreeChunk(silent_);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool Mixer::open(const SoundBank& bank, std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
        return false;
    }
    // The clips are made in this format: the device is asked for exactly it, and SDL converts.
    if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        why = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    open_ = true;
    Mix_AllocateChannels(kChannels);
    Mix_ReserveChannels(kFirstEffect);
    for (const auto& [name, clip] : bank.effects()) effects_.emplace_back(name, chunk_of(clip));
    for (const auto& [name, clip] : bank.themes()) themes_.emplace_back(name, chunk_of(clip));
    squeal_ = chunk(effects_, clips::kSqueal);
    // The engines are made into the buffer of a silent loop as it plays.
    silence_.assign(static_cast<size_t>(kRate) / 10 * 2, 0);
    silent_ = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(silence_.data()), static_cast<Uint32>(silence_.size() * sizeof(int16_t)));
    // SDL_mixer drops a channel's effects when the channel finishes; the endless loop keeps this
    // one registered.
    Mix_RegisterEffect(kEngines, &Mixer::make_engines, nullptr, this);
    Mix_PlayChannel(kEngines, silent_, -1);
    Mix_Volume(kSqueal, 0);
    Mix_PlayChannel(kSqueal, squeal_, -1);
    return true;
}

void Mixer::make_engines(int, void* stream, int bytes, void* self) {
    auto* out = static_cast<int16_t*>(stream);
    std::memset(out, 0, static_cast<size_t>(bytes));
    // A stereo frame is two 16-bit samples, so 4096 bytes make 1024 frames.
    static_cast<Mixer*>(self)->engines_.render(out, bytes / static_cast<int>(2 * sizeof(int16_t)));
}

Mix_Chunk* Mixer::chunk(const std::vector<std::pair<std::string_view, Mix_Chunk*>>& from, std::string_view name) const {
    for (const auto& [n, c] : from)
        if (n == name) return c;
    return nullptr;
}

void Mixer::play(const Cues& cues) {
    if (!open_) return;
    // Pausing keeps every channel's position, so the theme goes on from where it stopped.
    if (cues.silent) {
        Mix_Pause(-1);
        return;
    }
    Mix_Resume(-1);
    if (cues.music != music_) {
        Mix_HaltChannel(kMusic);
        music_ = cues.music;
        if (Mix_Chunk* theme = chunk(themes_, music_)) Mix_FadeInChannel(kMusic, theme, -1, kFadeMs);
    }
    Mix_Volume(kMusic, volume_of(cues.music_gain));
    engines_.set(cues.engines);
    Mix_Volume(kSqueal, volume_of(cues.squeal_gain));
    for (const OneShot& shot : cues.shots) {
        Mix_Chunk* c = chunk(effects_, shot.clip);
        if (!c) c = chunk(effects_, clips::kClick);
        // Channel -1 takes a free unreserved one; when all are busy the shot is dropped. Volume
        // stays with the channel, so each shot sets its own.
        int channel = Mix_PlayChannel(-1, c, 0);
        if (channel >= 0) Mix_Volume(channel, volume_of(shot.gain));
    }
}

}  // namespace sound
