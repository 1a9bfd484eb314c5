/*
 * Turns the state of the world into one frame's cues: music, one-shot effects, engine targets and
 * the squeal. Each update resets the cues, reads the audio sources, then the race view and its
 * events. Effects are found by comparison with the frame before, through play counts for sources
 * and a read position for events, so update() has to go on being called during silence too. The
 * returned cues belong to the director and are overwritten by the next update.
 */
#include "app/sound/sound_director.h"

#include <algorithm>
#include <cmath>

#include "app/sound/sound_bank.h"
#include "platform/engine/audio.h"
#include "platform/engine/world_api.h"

namespace sound {
namespace {

constexpr float kPlayerEngine = 0.55f;
constexpr float kRivalEngine = 0.35f;
// Rivals further than this are not heard.
constexpr float kHearingMetres = 90;

// How loud something this far from the player's bike is, 0..1.
float nearness(float metres) {
    // Squared, so loudness drops quickly at first: 45 metres gives 0.5 and then 0.25, and 90 or
    // more gives 0.
    float n = std::max(0.0f, 1.0f - metres / kHearingMetres);
    return n * n;
}

}  // namespace

const Cues& SoundDirector::update(engine::WorldApi& world) {
    const engine::AudioSystem& audio = world.audio();
    const float master = std::clamp(audio.master_volume, 0.0f, 1.0f);
    cues_.silent = audio.paused || master <= 0;
    cues_.shots.clear();
    cues_.music.clear();
    cues_.music_gain = 0;
    cues_.engines = {};
    cues_.squeal_gain = 0;
    // Sources are read even while silent, so what was asked during a pause is not heard after it.
    listen_to_sources(world, master);
    listen_to_race(world, master);
    // Only the shots are dropped, after both listeners have brought their records up to date.
    if (cues_.silent) cues_.shots.clear();
    return cues_;
}

void SoundDirector::listen_to_sources(engine::WorldApi& world, float master) {
    // Last frame's list becomes the one to compare with, and the other is refilled below. The old
    // pointers are only compared, never followed.
    heard_before_.swap(heard_);
    heard_.clear();
    for (const engine::Component* c : world.components()) {
        const auto* source = dynamic_cast<const engine::AudioSource*>(c);
        if (!source) continue;
        const float gain = std::clamp(source->volume, 0.0f, 1.0f) * master;
        if (bank_.is_music(source->clip)) {
            // The first enabled, playing music source in component order sets the theme; later
            // ones are ignored.
            if (source->playing() && source->is_active_and_enabled() && cues_.music.empty()) {
                cues_.music = source->clip;
                cues_.music_gain = gain;
            }
            continue;
        }
        auto before = std::find_if(heard_before_.begin(), heard_before_.end(),
                                   [&](const Heard& h) { return h.source == source; });
        // A source seen for the first time has nothing to catch up on.
        if (before != heard_before_.end() && source->plays() > before->plays && gain > 0)
            cues_.shots.push_back({source->clip, gain});
        // Recorded even when the gain is zero, so a play asked for while muted is not heard once
        // the volume returns.
        heard_.push_back({source, source->plays()});
    }
}

void SoundDirector::listen_to_race(engine::WorldApi& world, float master) {
    const racekit::RacerView* me = racekit::read_race_view(world, view_) ? player_of(view_) : nullptr;
    // Comes before the return below, so events are still read, and not saved up, while the race is
    // paused or has no player.
    race_stings(world, me, master);
    if (!me || view_.paused) return;

    // The player's engine, then the nearest rivals'.
    size_t voice = 0;
    auto engine_of = [](const racekit::RacerView& r, float gain, float throttle) {
        // A top speed of zero would divide by zero, so such a bike counts as standing still.
        float speed = r.top_speed > 0 ? r.speed / r.top_speed : 0;
        return EngineTarget{speed, throttle, gain};
    };
    cues_.engines[voice++] = engine_of(*me, kPlayerEngine * master, view_.player.throttle);
    cues_.squeal_gain = me->sliding ? 0.8f * master : 0;
    for (const racekit::RacerView& r : view_.racers) {
        if (r.player) continue;
        const float near = nearness(std::hypot(r.x - me->x, r.z - me->z));
        // There is one squeal loop for all bikes, so the loudest slide sets its gain and slides do
        // not add up.
        if (r.sliding) cues_.squeal_gain = std::max(cues_.squeal_gain, 0.5f * near * master);
        // A rival rides hard while it gathers speed and eases once it has it.
        if (near > 0 && voice < cues_.engines.size()) {
            // With a top speed of 50 the change comes at 45: a rival at 40 gets 0.9, one at 46
            // gets 0.4.
            float throttle = r.top_speed > 0 && r.speed < 0.9f * r.top_speed ? 0.9f : 0.4f;
            cues_.engines[voice++] = engine_of(r, kRivalEngine * near * master, throttle);
        }
    }
}

void SoundDirector::race_stings(engine::WorldApi& world, const racekit::RacerView* me, float master) {
    // What happened before the sound began is not played late.
    if (!started_) {
        // The first call only marks the present moment as the place to read on from.
        seen_ = world.events().now();
        started_ = true;
        return;
    }
    bool finished = false;
    world.events().read(seen_, [&](const engine::GameEvent& e) {
        switch (e.kind) {
            case engine::EventKind::Countdown: cues_.shots.push_back({clips::kBeep, master}); break;
            case engine::EventKind::Go: cues_.shots.push_back({clips::kGo, master}); break;
            case engine::EventKind::Lap:
                if (e.player && !finished) cues_.shots.push_back({clips::kLap, master});
                break;
            case engine::EventKind::Finished:
                if (e.player) {
                    cues_.shots.push_back({clips::kFinish, master});
                    // Laps read after the player's finish in the same batch add no sting on top of
                    // the finish's.
                    finished = true;
                }
                break;
            case engine::EventKind::Fell: {
                // A rival's fall starts at zero and is heard only if there is a player to measure
                // from and the racer's name is found: at 30 metres the gain is about 0.44.
                float gain = e.player ? 1.0f : 0.0f;
                if (!e.player && me)
                    for (const racekit::RacerView& r : view_.racers)
                        if (r.name == e.who) gain = nearness(std::hypot(r.x - me->x, r.z - me->z));
                if (gain > 0) cues_.shots.push_back({clips::kFall, gain * master});
                break;
            }
            default: break;
        }
    });
}

}  // namespace sound
