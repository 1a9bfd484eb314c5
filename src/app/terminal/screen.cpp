#include "app/terminal/screen.h"

#include <curses.h>

#include <algorithm>
#include <atomic>
#include <clocale>
#include <cmath>
#include <cstring>
#include <langinfo.h>
#include <cstdio>

#include "app/frontend/career_ladder.h"
#include "app/terminal/cells.h"
#include "app/terminal/label_fit.h"
#include "app/terminal/palette.h"
#include "app/terminal/popup_fit.h"
#include "app/terminal/race_screen.h"

namespace terminal {
namespace {

// True from initscr until the first end_screen after it, so that endwin is not run twice or
// without a curses screen.
std::atomic<bool> g_on{false};


void put(int x, int y, const std::string& s, int max_w, attr_t attr = A_NORMAL) {
    if (max_w <= 0 || y < 0 || y >= kScreenHeight) return;
    std::string t = fit(for_terminal(s), std::min<int>(max_w, kScreenWidth - x));
    attron(attr);
    mvaddnstr(origin_y() + y, origin_x() + x, t.c_str(), static_cast<int>(t.size()));
    attroff(attr);
}

// Centres by display columns, not bytes: 20 columns on an 80-column screen start at x 30. Text
// wider than the screen starts at 0 and is cut on the right.
void put_centred(int y, const std::string& s, attr_t attr) {
    int x = std::max(0, (kScreenWidth - columns(s)) / 2);
    put(x, y, s, kScreenWidth - x, attr);
}

// Writes real spaces, so it both wipes what was drawn there before and lays down the attribute's
// background. The width must not be negative, as it becomes an unsigned string length.
void fill(const engine::LayoutRect& r, attr_t attr = A_NORMAL) {
    std::string blank(static_cast<size_t>(r.w), ' ');
    for (int y = r.y; y < r.y + r.h; ++y) put(r.x, y, blank, r.w, attr);
}

void fill_with(const engine::LayoutRect& r, const char* cell, attr_t attr) {
    std::string row;
    for (int x = 0; x < r.w; ++x) row += cell;
    for (int y = r.y; y < r.y + r.h; ++y) put(r.x, y, row, r.w, attr);
}

// Blanks the whole rect first, so whatever was drawn under a box disappears; contents have to be
// drawn after it. A rect under 2x2 has no room for a frame and gets only the fill. The title
// overwrites the top edge from the third cell, and w - 4 keeps both corners and a dash beside
// each.
void box(const engine::LayoutRect& r, const std::string& title, attr_t attr = A_NORMAL) {
    fill(r, attr);
    if (r.w < 2 || r.h < 2) return;
    std::string edge = "+" + std::string(static_cast<size_t>(r.w - 2), '-') + "+";
    put(r.x, r.y, edge, r.w, attr);
    put(r.x, r.y + r.h - 1, edge, r.w, attr);
    for (int y = r.y + 1; y < r.y + r.h - 1; ++y) {
        put(r.x, y, "|", 1, attr);
        put(r.x + r.w - 1, y, "|", 1, attr);
    }
    if (!title.empty() && r.w > 6) put(r.x + 2, r.y, " " + title + " ", r.w - 4, attr);
}

// Centred in the rect's width, leaving the cells beside it as they are.
void put_middle(const engine::LayoutRect& r, int y, const std::string& s, attr_t attr = A_NORMAL) {
    // Text wider than the rect gets a margin of 0 and loses its right end.
    int margin = std::max(0, (r.w - columns(s)) / 2);
    put(r.x + margin, y, s, r.w - margin, attr);
}

// Draws one row for each newline-separated line and drops the lines that do not fit the rect's
// height. Labels spanning the full screen width are centred, others start at the left edge.
void draw_label(const Widget& w) {
    int line = 0;
    size_t start = 0;
    bool full_width = w.rect.x == 0 && w.rect.w == kScreenWidth;
    // The test is <= because a text ending in a newline leaves start equal to size(), which find
    // and substr still accept; it gives one last empty row.
    while (start <= w.text.size() && line < w.rect.h) {
        size_t end = w.text.find('\n', start);
        std::string row = w.text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (full_width) put_middle(w.rect, w.rect.y + line, row);
        else put(w.rect.x, w.rect.y + line, row, w.rect.w);
        if (end == std::string::npos) break;
        start = end + 1;
        ++line;
    }
}

void draw_button(const Widget& w, bool focused) {
    // Narrow buttons drop their padding before their caption is cut.
    bool roomy = columns(w.text) + 4 <= w.rect.w;
    // Focused but greyed (its ad out, its cap reached): the focus shows, and that it cannot be pressed.
    if (focused && !w.usable) {
        put(w.rect.x, w.rect.y, roomy ? "(>" + w.text + "<)" : ">" + w.text + "<", w.rect.w, A_DIM | A_BOLD | COLOR_PAIR(kFocus));
        return;
    }
    std::string s = focused ? (roomy ? "[>" + w.text + "<]" : ">" + w.text + "<")
                            : w.usable ? (roomy ? "[ " + w.text + " ]" : "[" + w.text + "]")
                                       : (roomy ? "( " + w.text + " )" : "(" + w.text + ")");
    attr_t a = focused ? (A_REVERSE | A_BOLD | COLOR_PAIR(kFocus)) : (w.usable ? A_BOLD : A_DIM);
    put(w.rect.x, w.rect.y, s, w.rect.w, a);
}

// A bar of fixed width whatever the value, in eighths of a cell, so that a
// small step (an upgrade's +3 km/h) visibly grows it.
void draw_slider(const Widget& w) {
    static const char* const eighths[] = {"", "▏", "▎", "▍", "▌", "▋", "▊", "▉"};
    char value[24];
    std::snprintf(value, sizeof value, " %g", static_cast<double>(w.value));
    // The other 2 cells are the brackets. The bar keeps at least one cell however narrow the rect
    // is, and put then cuts the excess.
    const int bar = std::max(1, w.rect.w - 2 - 5);  // room for " 1300" beside it
    float span = w.max - w.min;
    // Equal min and max would divide by zero, so they show an empty bar; values outside the range
    // are clamped to its ends.
    float f = span != 0 ? std::clamp((w.value - w.min) / span, 0.0f, 1.0f) : 0;
    // Counts eighths, rounded to the nearest. With a bar of 20 cells and f = 0.53, 84.8 rounds to
    // 85: 10 full blocks, then the 5/8 block, then 9 spaces. A full bar gives 160 with no
    // remainder, so used never exceeds bar and the padding below cannot go negative.
    int filled = static_cast<int>(f * static_cast<float>(bar * 8) + 0.5f);
    std::string s = "[";
    for (int i = 0; i < filled / 8; ++i) s += "█";
    s += eighths[filled % 8];
    int used = filled / 8 + (filled % 8 ? 1 : 0);
    s += std::string(static_cast<size_t>(bar - used), ' ') + "]" + value;
    put(w.rect.x, w.rect.y, s, w.rect.w);
}

void draw_input(const Widget& w, bool focused, bool editing, std::string_view typed) {
    int inner = std::max(1, w.rect.w - 2);
    std::string text = editing ? std::string(typed) : w.text;
    bool placeholder = text.empty() && !editing;
    if (placeholder) text = w.placeholder;
    if (editing) text += "_";
    // A long name scrolls: the end, where the typing is, stays in view.
    text = pad(fit_end(text, inner), inner);
    attr_t a = focused ? (A_REVERSE | COLOR_PAIR(kFocus)) : A_UNDERLINE;
    put(w.rect.x, w.rect.y, focused ? ">" : "[", 1, A_BOLD);
    put(w.rect.x + 1, w.rect.y, text, inner, placeholder ? (a | A_DIM) : a);
    put(w.rect.x + 1 + inner, w.rect.y, focused ? "<" : "]", 1, A_BOLD);
}

void draw_list(const Widget& w, bool focused) {
    int n = static_cast<int>(w.entries.size());
    std::string s;
    if (n == 0 || w.centred < 0) {
        s = "< (empty) >";
    } else {
        // An end the list does not step past shows no arrow that way; two
        // entries would name the same neighbour on both sides, so neither is named.
        const std::string *left = list_entry(w, -1), *right = list_entry(w, 1);
        const bool named = n > 2;
        std::string before = !left ? "   " : named ? "< " + *left + "  " : "<  ";
        std::string after = !right ? "   " : named ? "  " + *right + " >" : "  >";
        s = before + "[" + *list_entry(w, 0) + "]" + after;
    }
    if (focused) s = "<" + s + ">";
    put_middle(w.rect, w.rect.y, s, focused ? (A_BOLD | COLOR_PAIR(kFocus)) : A_NORMAL);
    if (w.rect.h > 1 && n > 0 && w.centred >= 0) {
        char pos[32];
        std::snprintf(pos, sizeof pos, "%d / %d", w.centred + 1, n);
        put_middle(w.rect, w.rect.y + 1, pos, A_DIM);
    }
}

void draw_widget(const Frame& f, const Widget& w, int i) {
    bool focused = i >= 0 && i == f.focus;
    switch (w.kind) {
        case WidgetKind::Panel: box(w.rect, w.text, COLOR_PAIR(kPanel)); break;
        case WidgetKind::Label: draw_label(w); break;
        case WidgetKind::Button: draw_button(w, focused); break;
        case WidgetKind::Slider: draw_slider(w); break;
        case WidgetKind::Image:
            // A picture shows the name the scene gives it; too narrow for that, a
            // shaded patch. A career card's overlay: a tick for a level won, an
            // arrow for the next to race, the patch for one not open yet.
            if (w.text == frontend::kCardWon) put(w.rect.x, w.rect.y, "✓", 1, A_BOLD | COLOR_PAIR(kFocus));
            else if (w.text == frontend::kCardNext) put(w.rect.x, w.rect.y, "►", 1, A_BOLD);
            else if (columns(w.text) > w.rect.w) fill_with(w.rect, "░", A_DIM);
            else put(w.rect.x, w.rect.y, w.text, w.rect.w, A_DIM);
            break;
        case WidgetKind::Model: put(w.rect.x, w.rect.y, w.text, w.rect.w, A_DIM); break;
        case WidgetKind::Input: draw_input(w, focused, i >= 0 && i == f.editing, f.typed); break;
        case WidgetKind::List: draw_list(w, focused); break;
    }
}

// A panel of the scene up over the race's panel beside the map (the pause).
bool panel_over_race(const Layout& layout, int top) {
    const int left = kMapColumns + 1;
    for (const Widget& w : layout.widgets)
        if (w.kind == WidgetKind::Panel && w.rect.x + w.rect.w > left && w.rect.y + w.rect.h > top) return true;
    return false;
}

void draw_ad(const adsdk::OpenAd& ad) {
    bool fallback = ad.network != "admob";
    attr_t colour = COLOR_PAIR(fallback ? kAdFallback : kAdMain);
    // A full-screen ad: its colour over the whole terminal, its frame on the game's screen.
    for (int y = 0; y < LINES - 1; ++y) mvhline(y, 0, ' ' | colour, COLS);
    engine::LayoutRect all{0, 0, kScreenWidth, kScreenHeight - 1};
    fill(all, colour);
    if (fallback) {
        // The fallback network's ads: a double frame of '#'.
        std::string edge(kScreenWidth, '#');
        put(0, 0, edge, kScreenWidth, colour);
        put(0, kScreenHeight - 2, edge, kScreenWidth, colour);
        for (int y = 1; y < kScreenHeight - 2; ++y) {
            put(0, y, "##", 2, colour);
            put(kScreenWidth - 2, y, "##", 2, colour);
        }
    } else {
        box(all, "Sponsored", colour);
    }
    std::string who = fallback ? "AppLovin MAX  -  fallback network" : "Google AdMob";
    std::string what = ad.format == "interstitial" ? "ADVERTISEMENT" : "REWARDED ADVERTISEMENT";
    put_centred(4, who, colour | A_BOLD);
    put_centred(7, what, colour | A_BOLD);
    put_centred(10, fallback ? "~~ Turbo Grips: hold the road ~~" : "** Nitro Cola - fuel for riders **", colour);
    const bool closable = frontend::closable(ad);
    const int left = static_cast<int>(std::ceil(ad.seconds_left - 1e-6));
    if (ad.rewarded && left > 0) {
        // The countdown from the start, in the window's words; the way out once a press can take it.
        char line[32];
        std::snprintf(line, sizeof line, "Reward in %d s", left);
        put_centred(13, line, colour | A_BOLD);
        if (closable) put_centred(15, "Closing now forfeits the reward (Esc closes)", colour);
        return;
    }
    if (!closable) return;  // the way out shows once a press can take it
    put_centred(14, ad.rewarded ? "Reward earned!  Press Enter to collect" : "Press Esc or Enter to close", colour | A_BOLD);
}

// Every screen's keys, whatever is up now.
void draw_help() {
    static const char* const lines[] = {
        "Menus     Arrows or Tab move, Enter or Space press, a click presses",
        "          Esc goes back (closes a panel first)",
        "Lists     Left/Right scroll the career ladder and the riders",
        "Typing    any text; Backspace erases, Enter or Tab finishes",
        "Race      Up/W more throttle, Down/S less, Space brakes,",
        "          Left/Right or A/D steer, P or Esc pauses;",
        "          Enter hurries the intro",
        "Pause     P or Esc resumes; the pause menu's buttons as in menus",
        "Ads       Enter closes (a reward once earned); Esc gives up",
        "Notices   x puts away the store's notice",
        "Anywhere  ? this help, q quit (asks first); Ctrl-C quits at once",
        "",
        "Game time stands still while this is up. Any key goes back.",
    };
    const int h = static_cast<int>(std::size(lines)) + 4;
    engine::LayoutRect b{3, std::max(0, (kScreenHeight - h) / 2), kScreenWidth - 6, h};
    box(b, "Keys", A_BOLD);
    for (int i = 0; i < static_cast<int>(std::size(lines)); ++i) put(b.x + 2, b.y + 2 + i, lines[i], b.w - 4);
}

void draw_question(std::string_view question) {
    std::string line = std::string(question) + "  y / n";
    int w = std::min(kScreenWidth, columns(line) + 6);
    engine::LayoutRect b{(kScreenWidth - w) / 2, 9, w, 5};
    box(b, "", A_BOLD | COLOR_PAIR(kWarn));
    put(b.x + 3, 11, line, b.w - 4, A_BOLD);
}

// Handles the codes curses makes out of function keys and escape sequences. Codes not listed
// become Key::None, which Session::handle ignores.
KeyPress translate_key(int ch) {
    switch (ch) {
        case KEY_UP: return {Key::Up};
        case KEY_DOWN: return {Key::Down};
        case KEY_LEFT: return {Key::Left};
        case KEY_RIGHT: return {Key::Right};
        case KEY_BTAB: return {Key::BackTab};
        case KEY_ENTER: return {Key::Enter};
        case KEY_BACKSPACE: return {Key::Backspace};
        case KEY_RESIZE: return {Key::Resize};
        default: return {Key::None};
    }
}

// A character the terminal sent: a control key, or text in any script.
KeyPress translate_char(wint_t ch) {
    switch (ch) {
        case '\t': return {Key::Tab};
        case '\n':
        case '\r': return {Key::Enter};
        case 27: return {Key::Escape};
        // Terminals differ in what Backspace sends, DEL (127) or BS (8), so both erase.
        case 127:
        case 8: return {Key::Backspace};
        default:
            // Leaves out DEL and the C1 control range 0x80 to 0x9F as well as the codes below 32,
            // so no control code ends up in typed text.
            if (ch >= 32 && !(ch >= 0x7F && ch < 0xA0)) return {Key::Char, static_cast<char32_t>(ch)};
            return {Key::None};
    }
}

}  // namespace

// Timing out gives nullopt, while a mouse report that is not a left press or click still gives an
// event, with click left false. Click positions are raw terminal cells: origin_x has not been
// taken off.
std::optional<InputEvent> read_input(int timeout_ms) {
    timeout(timeout_ms);
    wint_t ch = 0;
    int got = get_wch(&ch);
    if (got == ERR) return std::nullopt;
    InputEvent e;
    // The return value has to be checked along with ch, because a function key code and an
    // ordinary character can have the same number.
    if (got == KEY_CODE_YES && ch == KEY_MOUSE) {
        MEVENT m;
        if (getmouse(&m) == OK && (m.bstate & (BUTTON1_CLICKED | BUTTON1_PRESSED))) {
            e.click = true;
            e.x = m.x;
            e.y = m.y;
        }
        return e;
    }
    e.key = got == KEY_CODE_YES ? translate_key(static_cast<int>(ch)) : translate_char(ch);
    return e;
}

bool plain_terminal(const char* term) {
    if (!term || !*term) return true;
    std::string_view t = term;
    return t == "dumb" || t.substr(0, 2) == "vt" || t == "ansi";
}

void force_redraw() { clearok(stdscr, TRUE); }

bool too_small() { return COLS < kScreenWidth || LINES < kScreenHeight; }

// Spare columns are split between both sides, so 100 columns put the game at x 10. Spare rows all
// stay below the game, where draw_bottom counts on finding them.
int origin_x() { return std::max(0, (COLS - kScreenWidth) / 2); }
int origin_y() { return 0; }

void start_screen() {
    // Names are UTF-8 in any script, and the game reads and measures them so;
    // a terminal without UTF-8 (by its locale or its kind) is sent ASCII only.
    std::setlocale(LC_ALL, "");
    bool utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    set_ascii_only(!utf8 || plain_terminal(std::getenv("TERM")));
    if (!utf8) std::setlocale(LC_CTYPE, "C.UTF-8");
    initscr();
    g_on = true;
    cbreak();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    set_escdelay(25);
    curs_set(0);
    mousemask(BUTTON1_CLICKED | BUTTON1_PRESSED | BUTTON1_RELEASED, nullptr);
    mouseinterval(0);
    if (has_colors()) {
        start_color();
        use_default_colors();
        init_pair(kNormal, -1, -1);
        init_pair(kFocus, COLOR_YELLOW, -1);
        init_pair(kPanel, -1, -1);
        init_pair(kRace, COLOR_CYAN, -1);
        init_pair(kAdMain, COLOR_WHITE, COLOR_BLUE);
        init_pair(kAdFallback, COLOR_BLACK, COLOR_YELLOW);
        init_pair(kWarn, COLOR_RED, -1);
        init_pair(kPlayer, COLOR_YELLOW, -1);
        init_pair(kRival, COLOR_CYAN, -1);
        init_pair(kTrack, COLOR_GREEN, -1);
    }
}

namespace {

// `text` wrapped to the terminal's width, its last line on `row`, each line a
// space in from the edge as the help line is; gives the row above its first.
int bottom_text(int row, const std::string& text, attr_t attr);

void bottom_line(int row, const std::string& text, attr_t attr) {
    if (row < 0) return;
    std::string t = fit(for_terminal(text), COLS);
    attron(attr);
    mvaddnstr(row, 0, std::string(static_cast<size_t>(COLS), ' ').c_str(), COLS);
    mvaddnstr(row, 0, t.c_str(), static_cast<int>(t.size()));
    attroff(attr);
}

int bottom_text(int row, const std::string& text, attr_t attr) {
    std::string_view words = text;
    while (!words.empty() && words.front() == ' ') words.remove_prefix(1);
    // A line that fits keeps its spacing; a longer one is broken between words.
    std::vector<std::string> lines = columns(words) <= COLS - 1 ? std::vector<std::string>{std::string(words)} : wrap(words, COLS - 1);
    // Never more than half the terminal: the game stays in sight.
    size_t most = static_cast<size_t>(std::max(1, LINES / 2));
    if (lines.size() > most) lines.resize(most);
    for (size_t i = lines.size(); i-- > 0;) bottom_line(row--, " " + lines[i], attr);
    return row;
}

// The last line has the keys; what just happened and the store's notice go on
// the line above it when the terminal has a line to spare below the game, or
// take the last line (the message first, for a few seconds) when it has not.
void draw_bottom(const Frame& f) {
    const attr_t help = A_REVERSE, message = A_REVERSE | A_BOLD, notice = A_REVERSE | A_BOLD | COLOR_PAIR(kWarn);
    if (f.question != frontend::Question::None) {
        bottom_line(LINES - 1, f.question == frontend::Question::Quit ? " y quit  n (or any key) play on" : " y yes  n (or any key) no", help);
        return;
    }
    const std::string keys = help_line(f.situation);
    const std::string said = f.message.empty() ? "" : " " + std::string(f.message);
    const std::string store = f.notice.empty() ? "" : " " + std::string(f.notice) + "  (x: dismiss)";
    bool spare = LINES > kScreenHeight;
    if (spare && !store.empty()) {
        int row = bottom_text(LINES - 1, said.empty() ? keys : said, said.empty() ? help : message);
        bottom_text(row, store, notice);
    } else if (spare && !said.empty()) {
        bottom_text(bottom_text(LINES - 1, keys, help), said, A_BOLD);
    } else if (!said.empty()) {
        bottom_text(LINES - 1, said, message);
    } else if (!store.empty()) {
        bottom_text(LINES - 1, store, notice);
    } else {
        bottom_text(LINES - 1, keys, help);
    }
}

// The lines of the too-small screen: the size needed first, in few enough
// columns for any terminal, then what to do.
std::vector<std::string> too_small_lines() {
    char need[32], have[96];
    std::snprintf(need, sizeof need, "Throttle needs %dx%d", kScreenWidth, kScreenHeight);
    std::snprintf(have, sizeof have, "This terminal is %dx%d. Make it bigger, or press q to quit.", COLS, LINES);
    std::vector<std::string> lines = wrap(need, COLS);
    for (std::string& l : wrap(have, COLS)) lines.push_back(std::move(l));
    return lines;
}

}  // namespace

// exchange reads and clears the flag in one step, so of several calls only the first reaches
// endwin.
void end_screen() {
    if (g_on.exchange(false)) endwin();
}

Layout drawn_layout(const Layout& scene) { return fit_popup(fit_labels(scene)); }

void draw(const Frame& f) {
    erase();
    if (too_small()) {
        std::vector<std::string> lines = too_small_lines();
        if (f.question != frontend::Question::None) {
            lines.emplace_back();
            for (std::string& l : wrap(std::string(f.question_text) + "  y / n", COLS)) lines.push_back(std::move(l));
        }
        for (int y = 0; y < static_cast<int>(lines.size()) && y < LINES; ++y) {
            std::string t = fit(for_terminal(lines[static_cast<size_t>(y)]), COLS);
            mvaddnstr(y, 0, t.c_str(), static_cast<int>(t.size()));
        }
        refresh();
        return;
    }
    if (f.ad) {
        draw_ad(*f.ad);
    } else if (f.layout) {
        const Layout drawn = drawn_layout(*f.layout);
        // The race fills the terminal below its own top rows; the scene's
        // panels (pause, result) are drawn over it.
        constexpr int kRaceTop = 4;
        if (f.race && f.race->state != racekit::RaceState::Complete)
            draw_race_view(*f.race, f.throttle, origin_y() + kRaceTop, !panel_over_race(drawn, kRaceTop));
        for (int i = 0; i < static_cast<int>(drawn.widgets.size()); ++i) {
            const Widget& w = drawn.widgets[static_cast<size_t>(i)];
            // The map shows the track and the bikes themselves: no names for their models.
            bool on_the_map = f.race && w.kind == WidgetKind::Model;
            if (!on_the_map) draw_widget(f, w, i);
        }
        if (f.card)
            for (const Widget& w : f.card->widgets) draw_widget(f, w, -1);
        // Below the scene's result panel.
        if (f.result) draw_race_result(*f.result, origin_y() + 19);
    }
    if (f.situation.help) draw_help();
    if (f.question != frontend::Question::None) draw_question(f.question_text);
    draw_bottom(f);
    refresh();
}

std::string help_line(const KeyContext& c) {
    const bool can_move = c.can_move, has_back = c.has_back;
    // Over the help screen any key goes back; over an ad only its own keys do anything.
    if (c.help) return " any key goes back";
    if (c.ad_open) return c.ad_closable ? " Esc/Enter close the ad" : "";  // no key closes it yet
    // While typing, q and ? are typed: the way out is Ctrl-C, at once (progress is kept).
    if (c.editing) return " type the text  Backspace erase  Enter done  Tab next" + std::string(has_back ? "  Esc back" : "") + "  Ctrl-C quit";
    std::string s;
    if (c.intro) {
        s = " Enter skips the intro  Up/Down throttle, for GO";
    } else if (c.racing) {
        // A terminal hears presses, not held keys: Up and Down set the throttle
        // and it stays; Space brakes. W/S, A/D and ? are on the help screen:
        // the line must fit 80 columns.
        return " Up/Down throttle more/less  Space brake  Left/Right steer  P pause  q quit";
    } else {
        if (can_move) s = c.intro ? " Arrows/Tab move" : " Arrows/Tab move  Enter press";
        if (c.on_list) s += "  Left/Right scroll";
        if (c.intro) s += "  Enter skips the intro";
        if (c.race_paused) s += "  P/Esc resume";
        else if (c.can_pause) s += "  P pause";
    }
    // Esc pauses a race and resumes a paused one; elsewhere it goes back.
    if (has_back && !c.racing && !c.race_paused) s += "  Esc back";
    // The notice says itself how it goes away ("x: dismiss").
    return s + "  ? help  q quit";
}

}  // namespace terminal
