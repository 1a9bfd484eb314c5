/*
 * Fills a panel with one row for each career track and starts the time trial of the row pressed.
 * The track list is read once and kept, while the unlocked level and best laps are read from the
 * store at every show. A ride goes through the store: the track's scene is written there, then the
 * time-trial scene is loaded.
 */
#include "freeplay/time_trial_menu.h"

#include <cmath>

#include "freeplay/time_trial.h"
#include "platform/engine/errors.h"
#include "platform/engine/world_api.h"
#include "platform/racekit/lap_records.h"
#include "progress/keys.h"

namespace freeplay {

void TimeTrialMenu::describe(engine::ClassBuilder<TimeTrialMenu>& b) {
    b.field("Panel", &TimeTrialMenu::panel);
    b.field("Buttons", &TimeTrialMenu::buttons);
    b.field("Notes", &TimeTrialMenu::notes);
    b.op("Show", &TimeTrialMenu::show);
    b.op("Hide", &TimeTrialMenu::hide);
    b.op("Ride", &TimeTrialMenu::ride);
}

void TimeTrialMenu::show() {
    if (!read_) {
        tracks_ = trial_tracks(world());
        read_ = true;
    }
    const store::PreferenceStore& store = world().store();
    for (size_t i = 0; i < buttons.size(); ++i) {
        engine::GameObject& row = buttons[i].deref();
        const bool has_track = i < tracks_.size();
        row.set_active(has_track);
        // The notes may be fewer than the buttons; a row without one still gets its caption and
        // state.
        engine::Label* note = i < notes.size() ? notes[i].get() : nullptr;
        if (note) note->game_object().set_active(has_track);
        if (!has_track) continue;
        const TrialTrack& t = tracks_[i];
        const bool reached = trial_track_reached(store, t);
        if (auto* button = row.get_component<engine::Button>()) {
            button->caption = t.name;
            button->interactable = reached;
        }
        if (!note) continue;
        // A stored best that is zero, negative or not finite counts as no lap.
        const float best = progress::keys::TimeTrialBest.read(store, t.scene);
        if (!reached) note->text = not_reached_text(t);
        else if (std::isfinite(best) && best > 0) note->text = "Best lap " + racekit::time_text(best);
        else note->text = "No lap yet";
    }
    panel.deref().set_active(true);
}

void TimeTrialMenu::hide() { panel.deref().set_active(false); }

void TimeTrialMenu::ride(int32_t index) {
    // A ride asked for before the panel was shown needs the list; show() reads it and also opens
    // the panel.
    if (!read_) show();
    // The negative test comes first, as the cast would turn -1 into a huge index.
    if (index < 0 || static_cast<size_t>(index) >= tracks_.size())
        throw engine::ScriptError("no track " + std::to_string(index) + " for a time trial");
    const TrialTrack& t = tracks_[static_cast<size_t>(index)];
    if (!trial_track_reached(world().store(), t)) {
        log().warning("TimeTrialMenu: " + not_reached_text(t));
        return;
    }
    // Written before the load, so the choice is stored when the new scene starts.
    progress::keys::TimeTrialTrack.write(world().store(), t.scene);
    world().load_scene(kTimeTrialScene);
}

THROTTLE_COMPONENT(TimeTrialMenu)

}  // namespace freeplay
