#include "app/sound/sound_bank.h"

#include <array>
#include <cmath>
#include <initializer_list>

namespace sound {
namespace {

// ---- effects ----

struct EffectRecipe {
    std::string_view name;
    std::initializer_list<Tone> tones;
};

// start, length, from, to, wave, volume, attack, decay
const EffectRecipe kEffects[] = {
    {clips::kClick, {{0, 0.035f, 1800, 1500, Wave::Square, 0.6f, 0.001f, 2}, {0, 0.02f, 3200, 3000, Wave::Sine, 0.4f, 0.001f, 2}}},
    {"back", {{0, 0.09f, 900, 520, Wave::Triangle, 0.7f, 0.002f, 1.5f}}},
    {"garage_back", {{0, 0.07f, 700, 700, Wave::Triangle, 0.6f, 0.002f, 1.5f}, {0.07f, 0.1f, 520, 520, Wave::Triangle, 0.6f, 0.002f, 2}}},
    {"swish", {{0, 0.14f, 0, 0, Wave::Noise, 0.35f, 0.04f, 2}, {0, 0.12f, 600, 1400, Wave::Sine, 0.4f, 0.02f, 1.5f}}},
    // A purchase: a coin's tick and two bells.
    {"cash_register", {{0, 0.03f, 0, 0, Wave::Noise, 0.4f, 0.001f, 3},
                       {0.02f, 0.5f, 1318.5f, 1318.5f, Wave::Sine, 0.6f, 0.002f, 3},
                       {0.12f, 0.7f, 1760, 1760, Wave::Sine, 0.6f, 0.002f, 3},
                       {0.12f, 0.4f, 3520, 3520, Wave::Sine, 0.15f, 0.002f, 4}}},
    {"buzz", {{0, 0.12f, 110, 105, Wave::Square, 0.7f, 0.003f, 0.5f}, {0.16f, 0.16f, 104, 98, Wave::Square, 0.7f, 0.003f, 0.7f}}},
    {"horn", {{0, 0.4f, 440, 440, Wave::Square, 0.5f, 0.01f, 0.3f}, {0, 0.4f, 554, 554, Wave::Square, 0.4f, 0.01f, 0.3f}}},
    {clips::kBeep, {{0, 0.18f, 880, 880, Wave::Square, 0.6f, 0.003f, 0.6f}}},
    {clips::kGo, {{0, 0.55f, 1760, 1760, Wave::Square, 0.55f, 0.003f, 0.8f}, {0, 0.55f, 880, 880, Wave::Sine, 0.4f, 0.003f, 0.8f}}},
    {clips::kLap, {{0, 0.12f, 784, 784, Wave::Triangle, 0.7f, 0.003f, 0.8f}, {0.12f, 0.3f, 1046.5f, 1046.5f, Wave::Triangle, 0.7f, 0.003f, 1.5f}}},
    {clips::kFinish, {{0, 0.14f, 523.3f, 523.3f, Wave::Square, 0.45f, 0.003f, 0.6f},
                      {0.14f, 0.14f, 659.3f, 659.3f, Wave::Square, 0.45f, 0.003f, 0.6f},
                      {0.28f, 0.14f, 784, 784, Wave::Square, 0.45f, 0.003f, 0.6f},
                      {0.42f, 0.8f, 1046.5f, 1046.5f, Wave::Square, 0.45f, 0.003f, 1.2f},
                      {0.42f, 0.8f, 523.3f, 523.3f, Wave::Triangle, 0.5f, 0.003f, 1.2f}}},
    // A fall: the scrape along the ground and the thud of the bike.
    {clips::kFall, {{0, 0.45f, 0, 0, Wave::Noise, 0.5f, 0.005f, 1.5f}, {0.02f, 0.3f, 140, 38, Wave::Sine, 0.9f, 0.003f, 1.2f}}},
    // Tyres at their limit: a wavering whine over a hiss, a second long and looped.
    {clips::kSqueal, {{0, 1, 2150, 2350, Wave::Sine, 0.35f, 0, 0},
                      {0, 1, 2350, 2150, Wave::Sine, 0.25f, 0, 0},
                      {0, 1, 0, 0, Wave::Noise, 0.12f, 0, 0}}},
};

// ---- music ----

// A theme: four chords of the scale twice round, a bass, a pad, a lead and drums.
struct Theme {
    std::string_view name;
    float bpm;
    int root;  // the bass's key note, as a MIDI note number
    std::array<int, 7> scale;
    std::array<int, 4> chords;  // scale degrees, one a bar
    uint32_t seed;              // picks the lead's notes
    uint16_t kick, snare, hat;  // sixteen steps a bar, the first in the top bit
};

constexpr std::array<int, 7> kMajor{0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> kMinor{0, 2, 3, 5, 7, 8, 10};
constexpr std::array<int, 7> kDorian{0, 2, 3, 5, 7, 9, 10};

const Theme kThemes[] = {
    {"menu_theme", 108, 48, kMajor, {0, 4, 5, 3}, 11, 0x8080, 0x0808, 0x2222},
    {"city_circuit_theme", 140, 50, kMinor, {0, 5, 2, 6}, 23, 0x8888, 0x0808, 0xAAAA},
    {"desert_circuit_theme", 126, 52, kDorian, {0, 3, 0, 6}, 37, 0x8822, 0x0808, 0x2A2A},
    {"mountain_circuit_theme", 132, 43, kMajor, {0, 3, 4, 0}, 41, 0x8A88, 0x0808, 0xAAAA},
    {"showcase_theme", 120, 53, kMajor, {0, 3, 4, 4}, 53, 0x8888, 0x0808, 0x2222},
};

float note_hz(int midi) { return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f); }

// The note `degree` steps up the scale from the key note (any degree, octaves included).
int scale_note(const Theme& t, int degree) {
    int octave = degree >= 0 ? degree / 7 : (degree - 6) / 7;
    return t.root + t.scale[static_cast<size_t>(degree - octave * 7)] + 12 * octave;
}

bool step_on(uint16_t mask, int step) { return (mask >> (15 - step)) & 1; }

Clip compose(const Theme& t) {
    constexpr int kBars = 8, kSteps = 16;
    const float step = 60.0f / t.bpm / 4;
    std::vector<Tone> tones;
    Noise pick(t.seed);
    for (int bar = 0; bar < kBars; ++bar) {
        const int chord = t.chords[static_cast<size_t>(bar % 4)];
        const float bar_start = static_cast<float>(bar * kSteps) * step;
        for (int k = 0; k < 3; ++k) {
            float hz = note_hz(scale_note(t, chord + 2 * k) + 12);
            tones.push_back({bar_start, step * kSteps, hz, hz, Wave::Triangle, 0.10f, 0.15f, 0.7f});
        }
        for (int s = 0; s < kSteps; ++s) {
            const float at = bar_start + static_cast<float>(s) * step;
            if (s % 2 == 0) {
                float hz = note_hz(scale_note(t, chord) + (s % 8 == 6 ? 12 : 0));
                tones.push_back({at, step * 1.8f, hz, hz, Wave::Triangle, 0.45f, 0.005f, 0.8f});
            }
            if (step_on(t.kick, s)) tones.push_back({at, 0.13f, 130, 42, Wave::Sine, 0.7f, 0.002f, 1.5f});
            if (step_on(t.snare, s)) {
                tones.push_back({at, 0.12f, 0, 0, Wave::Noise, 0.30f, 0.001f, 3});
                tones.push_back({at, 0.08f, 200, 160, Wave::Triangle, 0.25f, 0.001f, 2});
            }
            if (step_on(t.hat, s)) tones.push_back({at, 0.03f, 0, 0, Wave::Noise, 0.10f, 0.001f, 4});
            // The lead: a chord note or its neighbour on most eighths of the second time round.
            float r = pick.next();
            if (bar >= 4 && s % 2 == 0 && r > -0.4f) {
                int degree = chord + (r > 0.5f ? 4 : r > 0.1f ? 2 : r > -0.2f ? 0 : 1);
                float hz = note_hz(scale_note(t, degree) + 24);
                tones.push_back({at, step * 1.6f, hz, hz, Wave::Square, 0.12f, 0.004f, 1.2f});
            }
        }
    }
    std::vector<float> mono;
    add_tones(mono, tones);
    // Tails past the end sound at the start, so the loop has no seam.
    const size_t loop = static_cast<size_t>(static_cast<float>(kBars * kSteps) * step * kRate);
    for (size_t i = loop; i < mono.size(); ++i) mono[i - loop] += mono[i];
    mono.resize(loop);
    return to_clip(mono, kMusicPeak);
}

}  // namespace

SoundBank::SoundBank() {
    for (const EffectRecipe& e : kEffects) {
        std::vector<float> mono;
        add_tones(mono, std::span<const Tone>(e.tones.begin(), e.tones.size()));
        effects_.emplace_back(std::string(e.name), to_clip(mono, kEffectPeak));
    }
    for (const Theme& t : kThemes) themes_.emplace_back(std::string(t.name), compose(t));
}

const Clip& SoundBank::effect(std::string_view name) const {
    const Clip* click = nullptr;
    for (const auto& [n, clip] : effects_) {
        if (n == name) return clip;
        if (n == clips::kClick) click = &clip;
    }
    return *click;
}

const Clip* SoundBank::music(std::string_view name) const {
    for (const auto& [n, clip] : themes_)
        if (n == name) return &clip;
    return nullptr;
}

}  // namespace sound
