/*
 * Checks how the terminal turns key presses into game input, from the key itself to the controls
 * of a single frame. A KeyPress and a KeyContext go through map_key to give an Action, and riding
 * actions then go through KeyRide, whose press updates the held controls and whose frame yields
 * what applies on that frame. help_line reads the same kind of KeyContext to word the hints. The
 * key table and the help table are written out separately, so a changed binding has to be changed
 * in both. Contexts start from their defaults in each test and KeyRide is rebuilt for each row, so
 * nothing carries over between cases.
 */
#include "app/terminal/key_map.h"

#include <string>
#include <vector>

#include "app/terminal/screen.h"

#include <gtest/gtest.h>

namespace {

using terminal::Action;
using terminal::Key;
using terminal::KeyContext;
using terminal::KeyPress;

// Wraps a typed character; the named keys in the tables, such as {Key::Up}, give no character at
// all.
KeyPress ch(char32_t c) { return {Key::Char, c}; }

TEST(KeyMap, KeysMeanWhatThePlayerExpectsWhereTheyAre) {
    // A context with no flag set stands for an ordinary menu, so menu is left untouched and the
    // others set just the flags that tell them apart.
    KeyContext menu, list, typing, racing, paused, ad, quitting, notice, help, small;
    // editing is set as well so that two rules compete: q is text in the typing rows, yet here it
    // must give AskQuit.
    small.too_small = small.editing = true;
    notice.notice = true;
    // racing is set under the help screen to show that help wins: Up would be ThrottleUp in the
    // race but must give CloseHelp.
    help.help = help.racing = true;
    list.on_list = true;
    typing.editing = true;
    racing.can_pause = racing.racing = true;
    // can_pause is shared with the racing context, so P and Esc give Pause in both; race_paused in
    // place of racing is what turns Down from ThrottleDown into FocusDown.
    paused.can_pause = paused.race_paused = true;
    ad.ad_open = true;
    quitting.asking = frontend::Question::Quit;
    struct Case {
        const char* what;
        KeyContext c;
        KeyPress k;
        Action a;
    } cases[] = {
        {"menu up", menu, {Key::Up}, Action::FocusUp},
        {"menu left", menu, {Key::Left}, Action::FocusLeft},
        {"menu tab", menu, {Key::Tab}, Action::FocusNext},
        {"menu back-tab", menu, {Key::BackTab}, Action::FocusPrev},
        {"menu enter", menu, {Key::Enter}, Action::Press},
        {"menu space", menu, ch(' '), Action::Press},
        {"menu esc", menu, {Key::Escape}, Action::Back},
        {"menu q", menu, ch('q'), Action::AskQuit},
        {"menu p outside a race", menu, ch('p'), Action::None},
        // A letter of another script is never a command, whatever its low byte (U+0171 ends in 'q').
        {"menu \u0171", menu, ch(U'\u0171'), Action::None},
        {"notice x", notice, ch('x'), Action::DismissNotice},
        {"menu x without a notice", menu, ch('x'), Action::None},
        {"menu ?", menu, ch('?'), Action::ShowHelp},
        {"typing ?", typing, ch('?'), Action::TypeChar},
        {"list left", list, {Key::Left}, Action::ListLeft},
        {"list right", list, {Key::Right}, Action::ListRight},
        {"list down", list, {Key::Down}, Action::FocusDown},
        // Typing: every printable key is text, q included.
        {"typing q", typing, ch('q'), Action::TypeChar},
        {"typing space", typing, ch(' '), Action::TypeChar},
        {"typing 日", typing, ch(U'日'), Action::TypeChar},
        {"typing backspace", typing, {Key::Backspace}, Action::Erase},
        {"typing enter", typing, {Key::Enter}, Action::Press},
        {"typing tab", typing, {Key::Tab}, Action::FocusNext},
        {"typing left", typing, {Key::Left}, Action::None},
        {"racing up", racing, {Key::Up}, Action::ThrottleUp},
        {"racing w", racing, ch('W'), Action::ThrottleUp},
        {"racing down", racing, {Key::Down}, Action::ThrottleDown},
        {"racing s", racing, ch('s'), Action::ThrottleDown},
        {"racing p", racing, ch('p'), Action::Pause},
        {"racing left steers", racing, {Key::Left}, Action::SteerLeft},
        {"racing d steers", racing, ch('d'), Action::SteerRight},
        {"racing space brakes", racing, ch(' '), Action::Brake},
        {"racing esc", racing, {Key::Escape}, Action::Pause},
        {"paused p", paused, ch('P'), Action::Pause},
        {"paused down", paused, {Key::Down}, Action::FocusDown},
        {"paused esc resumes", paused, {Key::Escape}, Action::Pause},
        {"ad esc", ad, {Key::Escape}, Action::CloseAd},
        {"ad x", ad, ch('x'), Action::CloseAd},
        {"ad enter", ad, {Key::Enter}, Action::CollectAd},
        {"ad space", ad, ch(' '), Action::CollectAd},
        {"ad q", ad, ch('q'), Action::None},
        {"quit y", quitting, ch('y'), Action::ConfirmQuit},
        {"quit q again", quitting, ch('q'), Action::ConfirmQuit},
        {"quit n", quitting, ch('n'), Action::CancelQuit},
        {"quit esc", quitting, {Key::Escape}, Action::CancelQuit},
        {"quit stray enter", quitting, {Key::Enter}, Action::None},
        {"resize", racing, {Key::Resize}, Action::Redraw},
        {"help: any key closes it", help, {Key::Up}, Action::CloseHelp},
        // Too small to show the game: q asks to quit, even over a field being typed into; nothing else lands.
        {"too small q", small, ch('q'), Action::AskQuit},
        {"too small letter", small, ch('n'), Action::None},
        {"too small enter", small, {Key::Enter}, Action::None},
        {"too small resize", small, {Key::Resize}, Action::Redraw},
    };
    // A failed row does not stop the loop, and its label is printed, so one run reports each wrong
    // binding.
    for (const auto& c : cases) EXPECT_EQ(terminal::map_key(c.k, c.c), c.a) << c.what;
}

TEST(KeyMap, TheQuitQuestionAndAdsComeBeforeEverythingElse) {
    KeyContext c;
    // Several contexts are switched on together, which the game need not ever do, so that the
    // result depends purely on which one map_key looks at first.
    c.racing = c.can_pause = c.editing = c.ad_open = true;
    c.asking = frontend::Question::Quit;
    EXPECT_EQ(terminal::map_key(ch('y'), c), Action::ConfirmQuit);
    // With the question gone the ad is next in line: Escape closes it instead of pausing the race
    // beneath.
    c.asking = frontend::Question::None;
    EXPECT_EQ(terminal::map_key({Key::Escape}, c), Action::CloseAd);
    // A key the ad has no use for is swallowed; it must not fall through to the throttle or to the
    // field being edited.
    EXPECT_EQ(terminal::map_key({Key::Up}, c), Action::None);
}

TEST(HelpLine, NamesOnlyKeysThatWorkThereAndFitsTheScreen) {
    KeyContext menu, racing, paused, intro, crowded, help, ad, new_ad, typing;
    help.help = help.racing = true;
    typing.editing = true;
    // ad_closable is the difference between the two ads: the help line may name the closing keys
    // when it is set, and must not mention Esc while it is unset.
    ad.ad_open = ad.ad_closable = true;
    new_ad.ad_open = true;
    racing.can_pause = racing.racing = true;
    paused.can_pause = paused.race_paused = true;
    intro.can_pause = intro.intro = true;
    crowded.on_list = crowded.notice = true;
    struct Case {
        const char* what;
        KeyContext c;
        const char* says;
        const char* never;  // a key that does something else there
    } cases[] = {
        {"menu", menu, "Esc back", "P pause"},
        {"racing: Esc pauses", racing, "q quit", "Esc back"},
        {"racing: Down closes the throttle, Space brakes", racing, "Up/Down throttle more/less  Space brake", "Down brake"},
        {"typing: q and ? are typed", typing, "Ctrl-C quit", "q quit"},
        {"typing: ? is typed", typing, "Esc back", "? help"},
        {"paused: P and Esc resume", paused, "P/Esc resume", "Esc back"},
        {"intro: Enter hurries it", intro, "Enter skips the intro", "Enter press"},
        {"a list with a notice", crowded, "Left/Right scroll", "P pause"},
        {"the help screen: any key closes it", help, "any key goes back", "throttle"},
        {"an ad: help does not open over it", ad, "Esc/Enter close the ad", "? help"},
        {"an ad in its first second: no key closes it", new_ad, "", "Esc"},
    };
    for (auto& c : cases) {
        // Each row can move and go back, so a line that leaves out "Esc back" does so because of
        // its context, not because there was nowhere to go. This writes to the table's own copies,
        // hence the non-const loop variable.
        c.c.can_move = c.c.has_back = true;
        std::string line = terminal::help_line(c.c);
        EXPECT_NE(line.find(c.says), std::string::npos) << c.what << ": " << line;
        EXPECT_EQ(line.find(c.never), std::string::npos) << c.what << ": " << line;
        // size() counts bytes, so the limit also holds for the columns of an ASCII line on an
        // 80-column screen.
        EXPECT_LE(line.size(), 80u) << c.what << ": " << line;
    }
}

// A terminal hears presses, not held keys: a press of a riding key rides for a moment.
TEST(KeyRide, APressRidesForAMomentAndTheThrottleStaysWhereItWasPut) {
    // The durations are in frames at 60 a second: 30 frames of brake is half a second and 15 of
    // steering a quarter. Two throttle presses reach 0.5, and six stop at 1 instead of running
    // past it. In the last row both presses come before any frame, so 15 frames at -1 mean that
    // the right press replaced the left one, neither queued behind it nor cancelled by it.
    struct Case {
        const char* what;
        std::vector<Action> presses;
        float throttle;     // held after the presses
        int brake_frames;   // of full brake, at 60 fps
        int steer_frames;
        float steer;
    } cases[] = {
        {"throttle up twice", {Action::ThrottleUp, Action::ThrottleUp}, 0.5f, 0, 0, 0},
        {"up past full", std::vector<Action>(6, Action::ThrottleUp), 1, 0, 0, 0},
        {"down past closed", {Action::ThrottleUp, Action::ThrottleDown, Action::ThrottleDown}, 0, 0, 0, 0},
        {"a brake", {Action::Brake}, 0, 30, 0, 0},
        {"left, then right", {Action::SteerLeft, Action::SteerRight}, 0, 0, 15, -1},
    };
    for (const Case& c : cases) {
        terminal::KeyRide ride;
        frontend::RideControls held;
        // Each press starts from the controls the one before returned, which is how throttle steps
        // add up; 60 is the frame rate that sets how many frames a brake or steer lasts.
        for (Action a : c.presses) held = ride.press(a, 60, held);
        EXPECT_EQ(held.throttle, c.throttle) << c.what;
        int braked = 0, steered = 0;
        // 100 frames outlast the longest press in the table, 30 frames, so the counts also prove
        // that braking and steering end.
        for (int i = 0; i < 100; ++i) {
            // held is passed in unchanged each time: the throttle comes from it and stays put,
            // while the time left on a brake or steer is kept inside ride.
            frontend::RideControls f = ride.frame(held);
            EXPECT_EQ(f.throttle, c.throttle) << c.what;
            braked += f.brake == 1;
            if (f.steer != 0) {
                ++steered;
                EXPECT_EQ(f.steer, c.steer) << c.what;
            }
        }
        // Exact counts catch a press that ends a frame early or late, and the zeros catch a
        // throttle press that brakes or steers.
        EXPECT_EQ(braked, c.brake_frames) << c.what;
        EXPECT_EQ(steered, c.steer_frames) << c.what;
    }
}

}  // namespace
