// The mix a front end pulls samples from: what it is told to play is heard
// sample for sample at its gain, for as long as it lasts, and nothing at all
// while the cues are silent.

#include "app/sound/sample_mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "app/sound/sound_bank.h"

namespace {

using sound::Cues;
using sound::kRate;

const sound::SoundBank& bank() {
    static const sound::SoundBank made;
    return made;
}

struct SampleMixerTest : ::testing::Test {
    sound::SampleMixer mixer{bank()};

    std::vector<int16_t> mix(int frames) {
        std::vector<int16_t> out(2 * static_cast<size_t>(frames), 123);  // not silence: render must write every sample
        mixer.render(out.data(), frames);
        return out;
    }
    static int loudest(const std::vector<int16_t>& s, size_t from = 0, size_t to = SIZE_MAX) {
        int most = 0;
        for (size_t i = from; i < std::min(to, s.size()); ++i) most = std::max(most, std::abs(static_cast<int>(s[i])));
        return most;
    }
    static Cues effect(std::string_view clip, float gain) {
        Cues c;
        c.shots.push_back({clip, gain});
        return c;
    }
};

TEST_F(SampleMixerTest, AnEffectIsHeardSampleForSampleAtItsGainThenStops) {
    const sound::Clip& go = bank().effect(sound::clips::kGo);
    for (float gain : {1.0f, 0.5f}) {
        sound::SampleMixer fresh{bank()};
        fresh.play(effect(sound::clips::kGo, gain));
        std::vector<int16_t> out(go.samples.size() + 2000);
        fresh.render(out.data(), static_cast<int>(out.size() / 2));
        for (size_t i = 0; i < go.samples.size(); i += 97)
            ASSERT_NEAR(out[i], go.samples[i] * gain, 1.0) << "sample " << i << " at gain " << gain;
        EXPECT_EQ(loudest(out, go.samples.size()), 0) << "past the clip's end";
    }
}

TEST_F(SampleMixerTest, AnUnknownClipPlaysTheClickAndAFullSetOfVoicesTakesNoMore) {
    mixer.play(effect("no_such_clip", 1));
    const sound::Clip& click = bank().effect(sound::clips::kClick);
    auto out = mix(static_cast<int>(click.frames()) + 1);
    EXPECT_EQ(std::vector<int16_t>(out.begin(), out.begin() + 200), std::vector<int16_t>(click.samples.begin(), click.samples.begin() + 200));

    Cues many;
    for (size_t i = 0; i < sound::SampleMixer::kEffectVoices + 5; ++i) many.shots.push_back({sound::clips::kBeep, 0.05f});
    mixer.play(many);
    out = mix(100);
    const sound::Clip& beep = bank().effect(sound::clips::kBeep);
    // Each voice adds the same beep: the mix is the beep times the voices that took it.
    const size_t at = 2 * 60;
    EXPECT_NEAR(out[at], beep.samples[at] * 0.05f * sound::SampleMixer::kEffectVoices, 14.0);
}

TEST_F(SampleMixerTest, SilentCuesStopEverythingWhereItIsAndWhatTheyAskIsNotHeard) {
    Cues music;
    music.music = "menu_theme";
    music.music_gain = 1;
    mixer.play(music);
    mix(kRate);  // the theme has risen
    ASSERT_GT(loudest(mix(kRate / 10)), 1000);

    Cues silent = effect(sound::clips::kGo, 1);
    silent.silent = true;
    silent.music = "menu_theme";
    silent.music_gain = 1;
    mixer.play(silent);
    EXPECT_EQ(loudest(mix(kRate / 2)), 0);
    // Heard again: the theme goes on from where it stopped, and the go asked during the silence is not heard.
    mixer.play(music);
    const auto after = mix(400);
    const sound::Clip& theme = *bank().music("menu_theme");
    const size_t stopped = 2 * static_cast<size_t>(kRate + kRate / 10);
    for (size_t i = 0; i < after.size(); ++i) ASSERT_EQ(after[i], theme.samples[stopped + i]) << "sample " << i;
}

TEST_F(SampleMixerTest, ANewThemeRisesFromNothingAndLoops) {
    const sound::Clip& theme = *bank().music("menu_theme");
    Cues music;
    music.music = "menu_theme";
    music.music_gain = 1;
    mixer.play(music);
    const int frames = static_cast<int>(theme.frames()) + kRate / 2;
    auto out = mix(frames);
    // The first tenth of a second is far quieter than the clip there; later it is the clip.
    EXPECT_LT(loudest(out, 0, 2 * kRate / 50), loudest(theme.samples, 0, 2 * kRate / 50) / 4 + 1);
    for (size_t i = 2 * kRate; i < 2 * kRate + 400; ++i) ASSERT_EQ(out[i], theme.samples[i]) << "sample " << i;
    // Past its end it starts again.
    for (size_t i = 0; i < 400; ++i) ASSERT_EQ(out[theme.samples.size() + i], theme.samples[i]);

    music.music.clear();
    mixer.play(music);
    EXPECT_EQ(loudest(mix(kRate / 10)), 0) << "no theme, no music";
}

TEST_F(SampleMixerTest, AnEngineIsHeardWhileItHasGainAndDiesAwayAfter) {
    Cues riding;
    riding.engines[0] = {0.5f, 1.0f, 0.55f};
    mixer.play(riding);
    EXPECT_GT(loudest(mix(kRate / 5), 2 * kRate / 10), 3000);
    mixer.play(Cues{});
    mix(kRate / 2);
    EXPECT_EQ(loudest(mix(kRate / 10)), 0);
}

}  // namespace
