#include "app/window/help_line.h"

namespace window {

std::string_view help_line(const frontend::Situation& c) {
    if (c.asking != frontend::Question::None) return "Y yes   N or Esc no";
    if (c.ad_open && !c.ad_closable) return "Ctrl+Q quit";  // no key closes it yet
    if (c.ad_open) return "Esc close the ad   Enter collect a reward once earned   Ctrl+Q quit";
    if (c.editing) return "Type your text   Backspace erase   Enter done   Tab next   Esc back   Ctrl+Q quit";
    // Ctrl+Q quits on every screen, typing or not, so every line names it (a plain Q does too where nothing is typed).
    if (c.intro) return "Enter skip the intro   Hold Up/W throttle at GO   Ctrl+Q quit";
    if (c.racing) return "Hold Up/W throttle   Hold Down/S brake   Left/Right steer   P or Esc pause   V heading up/north up   Ctrl+Q quit";
    if (c.race_paused) return "Esc resume   Arrows/Tab move   Enter press   Ctrl+Q quit";
    return "Mouse: click, drag and wheel   Keys: Arrows/Tab move   Enter press   Esc back   Ctrl+Q quit";
}

std::string_view touch_help_line(const frontend::Situation& c) {
    if (c.asking != frontend::Question::None) return "Tap Yes or No";
    if (c.ad_open && !c.ad_closable) return "";  // nothing closes it yet
    if (c.ad_open) return "Tap \u2715 to close the ad, or collect a reward once earned";
    if (c.editing) return "Type your text, then Enter or OK";
    if (c.intro) return "Hold the right corner to go at GO";
    if (c.racing) return "Hold the right corner to ride, the left to brake; drag to steer";
    return "Tap to press   Drag or swipe a list";
}

}  // namespace window
