// The console's replies, line by line, for good and malformed commands: each
// table is a session against a small fixture scene, run in order.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/console/console.h"
#include "platform/engine/errors.h"
#include "platform/engine/widgets.h"
#include "support/test_world.h"

namespace {

// The element type of Board.Rows, there so that paths can go through an array into a record:
// Board.Rows[1].Name reads "b". Replies show its fields as Speed, then Name, the order in which
// they are described.
struct Row {
    THROTTLE_RECORD(Row)
    static void describe(engine::RecordBuilder<Row>& b) {
        b.field("Speed", &Row::Speed);
        b.field("Name", &Row::Name);
    }
    float Speed = 0;
    std::string Name;
};

// The component the sessions talk to, with one field or operation for each kind of value a command
// must handle. The defaults below are mostly replaced by the fixture scene: Speed reads 70 at the
// start, Rows has two entries, and a second Board on the object Board2 starts with Count 7.
class Board : public engine::Component {
    THROTTLE_CLASS(Board)
public:
    // The strings here are the names commands use, so changing one breaks the session tables; a
    // name not listed, such as Nope, gets an error.
    static void describe(engine::ClassBuilder<Board>& b) {
        b.field("Count", &Board::Count);
        b.field("Speed", &Board::Speed);
        b.field("Ready", &Board::Ready);
        b.field("Title", &Board::Title);
        b.field("Rows", &Board::Rows);
        b.field("Buy", &Board::Buy);
        b.field("Labels", &Board::Labels);
        b.field("Missing", &Board::Missing);
        // Keeps its initial 42, which shows that a described field can be read whatever the case
        // of its name.
        b.field("hidden", &Board::hidden);
        b.static_field("_board", &Board::_board);
        b.op("AddCoins", &Board::AddCoins);
        b.op("Total", &Board::Total);
        b.op("Pace", &Board::Pace);
        b.op("Greet", &Board::Greet);
        b.op("Pick", &Board::Pick);
        b.op("Fail", &Board::Fail);
        b.op("Quit", &Board::Quit);
    }
    int32_t Count = 0;
    float Speed = 0;
    bool Ready = false;
    std::string Title;
    std::vector<Row> Rows;
    engine::Ref<engine::Button> Buy;
    std::vector<engine::Ref<engine::Label>> Labels;
    // Stays unset in the fixture: get answers null for it, while find, which needs an object,
    // answers with an error.
    engine::Ref<engine::GameObject> Missing;
    int32_t hidden = 42;
    static inline engine::Ref<Board> _board;

    void on_create() override {
        // One reference is shared by both Boards, and a later one leaves it alone while it is set.
        // The sessions rely on this: Board._board must show the object Board, not Board2.
        if (!_board) _board = this;
    }
    void AddCoins(int32_t n) { Count += n; }
    int32_t Total() { return Count; }
    // With the fixture's Speed of 70 this is 70 / 175 = 0.4, and the reply must read 0.4 without
    // the extra digits of a float.
    float Pace() { return Speed / 175; }
    void Greet(const std::string& name) { Title = name; }
    // Called with an @ path, which has to lead to an object with a Button: @Canvas/Buy and
    // @Board.Buy both work and store "Buy" in Title, whereas @Canvas/Coins is refused.
    void Pick(engine::Button* b) { Title = b->game_object().name(); }
    // Rows has two entries, so the checked access at index 3 faults on purpose. The call is still
    // answered with ok and the fault appears in the log.
    void Fail() { engine::at(Rows, 3).Speed = 1; }
    void Quit() { world().quit(); }
};
THROTTLE_COMPONENT(Board)

struct Exchange {
    const char* line;
    const char* reply;  // nullptr: no reply; "error": any error reply
};

// Gives each test its own started game with a console on it. Game time moves only through the
// commands of the session, so the frame counts and times in the replies are exact.
class ConsoleSession : public ::testing::Test {
protected:
    // The console is built on the game, so game must stay declared before console: members are
    // built in that order and destroyed in reverse. Starting the game here loads the first scene
    // but runs no frame, hence frame 0 in the first time reply.
    ConsoleSession() : game(options()), console(game) { game.start(); }
    // Static because it is called while the members are still being built. At 10 frames a second a
    // frame lasts 0.1 s, which keeps the expected times short, and the in-memory store keeps
    // preferences from passing between tests.
    static app::GameOptions options() {
        app::GameOptions o;
        o.store_path = ":memory:";
        o.fps = 10;
        o.seed = 1;
        o.scenes_dir = testing_support::fixtures_dir("console");
        return o;
    }
    // Rows share one game, so a row depends on what the rows before it changed. A mismatch is
    // reported and the session goes on, which means that one wrong reply can make later rows fail
    // too; look at the first failure.
    void run(const std::vector<Exchange>& session) {
        for (const auto& e : session) {
            std::optional<std::string> got = console.handle(e.line);
            if (!e.reply) {
                EXPECT_FALSE(got) << e.line << " -> " << *got;
            } else if (std::string(e.reply) == "error") {
                // Only the prefix is compared, so the wording of an error is free to change. A row
                // that cares about the wording gives the full reply instead and takes the branch
                // below.
                EXPECT_TRUE(got && got->rfind("error ", 0) == 0) << e.line << " -> " << got.value_or("(none)");
            } else {
                EXPECT_EQ(got.value_or("(none)"), e.reply) << e.line;
            }
        }
    }
    app::Game game;
    app::Console console;
};

// The frames add up to 10: 1, then 3, then 3 for 0.25 s rounded up, then 3 for 0.3 s, which must
// not become 4, and none for a wait of 0. Loading a scene takes effect without a frame. Asking for
// loads empties the list, so the second answer is []. Loose is outside the build list and can be
// loaded by name though it has no number. The last time reply shows that the refused lines ran no
// frames.
TEST_F(ConsoleSession, TimeAndScenes) {
    run({
        {"time", R"(ok {"frame":0,"real":0,"game":0,"scale":1})"},
        {"frame", "ok"},
        {"frame 3", "ok"},
        {"time", R"(ok {"frame":4,"real":0.4,"game":0.4,"scale":1})"},
        {"wait 0.25", "ok"},  // ceil(2.5) frames
        {"wait 0.3", "ok"},   // exactly 3 frames
        {"wait 0", "ok"},
        {"time", R"(ok {"frame":10,"real":1,"game":1,"scale":1})"},
        {"scene", R"(ok "Panel")"},
        {"scenes", R"(ok [{"name":"Panel","build":0},{"name":"Other","build":1},{"name":"Loose","build":null}])"},
        {"load Other", "ok"},
        {"scene", R"(ok "Other")"},
        {"load #0", "ok"},
        {"load \"Loose\"", "ok"},
        {"scene", R"(ok "Loose")"},
        {"loads", R"(ok ["Panel","Other","Panel","Loose"])"},
        {"loads", "ok []"},
        {"load #9", "error"},
        {"load Nope", "error"},
        {"load ../Panel", "error"},
        {"load", "error"},
        {"scene", R"(ok "Loose")"},
        {"frame -1", "error"},
        {"frame x", "error"},
        {"frame 1 2", "error"},
        {"wait", "error"},
        {"wait -1", "error"},
        {"wait soon", "error"},
        {"time 1", "error"},
        {"time", R"(ok {"frame":10,"real":1,"game":1,"scale":1})"},
    });
}

// What a front end's recorded session needs: holds on game time by name, and
// full-screen ads that stay up until closed.
TEST_F(ConsoleSession, HoldsAndPresentedAdsReplayAFrontEnd) {
    // While held, two frames add 0.2 s of real time and no game time; after the release, one frame
    // adds 0.1 s to both. Holds are kept by name and not counted, so a single release undoes the
    // repeated hold and a second release is an error.
    run({
        {"hold terminal-help", "ok"},
        {"hold terminal-help", "ok"},  // the same hold again: still one
        {"frame 2", "ok"},
        {"time", R"(ok {"frame":2,"real":0.2,"game":0,"scale":0})"},
        {"release terminal-help", "ok"},
        {"frame", "ok"},
        {"time", R"(ok {"frame":3,"real":0.3,"game":0.1,"scale":1})"},
        {"release terminal-help", "error"},
        {"hold", "error"},
        {"ads present", "ok"},
        {"ads close", "error"},  // no ad is up
        {"ads finish", "error"},
    });
}

// A bare name such as Board shows the object that carries the component, and a dot goes on to a
// field. The number after # counts from zero among components of that type, so Board#1 is the
// second and Board#2 does not exist. Rows[2] is likewise one past the end of two entries.
// References are shown as a short summary of their target, not followed in full.
TEST_F(ConsoleSession, GetShowsFieldsRecordsArraysAndReferences) {
    run({
        {"get Board.Count", "ok 0"},
        {"get Board.Speed", "ok 70"},
        {"get Board.Ready", "ok true"},
        {"get Board.Title", R"(ok "Max 70Km/h")"},
        {"get Board.hidden", "ok 42"},
        {"get Board.Rows", R"(ok [{"Speed":1.5,"Name":"a"},{"Speed":2,"Name":"b"}])"},
        {"get Board.Rows[1].Name", R"(ok "b")"},
        {"get Board.Rows[0]", R"(ok {"Speed":1.5,"Name":"a"})"},
        {"get Board.Buy", R"(ok {"active":true,"interactable":true})"},
        {"get Board.Labels", R"(ok [{"text":"0","enabled":true}])"},
        {"get Board.Labels[0]", R"(ok {"text":"0","enabled":true})"},
        {"get Board.Missing", "ok null"},
        {"get Board._board", R"(ok {"component":"Board","object":"Board","enabled":true})"},
        {"get Board#1.Count", "ok 7"},
        {"get Board", R"(ok {"name":"Board","path":"Board","active":true,"tag":"Untagged","position":[0,0,0],"euler":[0,0,0]})"},
        {"get Board#1", R"(ok {"name":"Board2","path":"Board2","active":true,"tag":"Untagged","position":[1,2,3],"euler":[0,0,0]})"},
        {"get Slider", R"(ok {"name":"Volume","path":"Canvas/Volume","active":true,"tag":"Untagged","position":[0,0,0],"euler":[0,0,0],"value":70})"},
        {"get Board.Count[0]", "error"},
        {"get Board.Rows.Speed", "error"},
        {"get Board.Rows[2]", "error"},
        {"get Board.Rows[1].Nope", "error"},
        {"get Board.Rows[", "error"},
        {"get Board.", "error"},
        {"get Board.Nope", "error"},
        {"get Board#2.Count", "error"},
        {"get Board#x.Count", "error"},
        {"get Nope.Count", "error"},
        {"get", "error"},
    });
}

// The get after a group of refused sets proves that nothing changed. Count is a 32-bit integer, so
// 2.5, a quoted "4" and 99999999999 are refused; 1e39 is beyond a float's range of about 3.4e38. A
// bool takes true or false but not 1, and text must be quoted. References and whole arrays cannot
// be set, though a field inside an entry can. The slider differs: it accepts 500 and holds it at
// 300.
TEST_F(ConsoleSession, SetChangesPlainFieldsAndRefusesWrongTypesChangingNothing) {
    run({
        {"set Board.Count 3", "ok"},
        {"set Board.Count 2.5", "error"},
        {"set Board.Count \"4\"", "error"},
        {"set Board.Count 99999999999", "error"},
        {"get Board.Count", "ok 3"},
        {"set Board.Speed 0.4", "ok"},
        {"set Board.Speed fast", "error"},
        {"set Board.Speed 1e39", "error"},
        {"get Board.Speed", "ok 0.4"},
        {"set Board.Ready 1", "error"},
        {"set Board.Ready false", "ok"},
        {"get Board.Ready", "ok false"},
        {"set Board.Title hi", "error"},
        {R"(set Board.Title "a \"quoted\" name")", "ok"},
        {"get Board.Title", R"(ok "a \"quoted\" name")"},
        {"set Board.Rows[1].Speed 3", "ok"},
        {"get Board.Rows[1]", R"(ok {"Speed":3,"Name":"b"})"},
        {"set Board.Buy 1", "error"},
        {"set Board.Rows 1", "error"},
        {"set Board.Rows[9].Speed 1", "error"},
        {"set Board.Nope 1", "error"},
        {"set Board.Count", "error"},
        {"set Board 1", "error"},
        // Like a real slider, its value stays within its range.
        {"set Slider.value 500", "ok"},
        {"get Slider.value", "ok 300"},
    });
}

// Follow the total: AddCoins 5 makes 5, the refused calls leave it there, and the two clicks, both
// on the same button by path and by field, bring it to 15. Arguments must match in number and
// type. A click needs an active object, parents included: Inner is refused while Hidden is
// inactive and works once Hidden is activated, even though its click adds no coins.
TEST_F(ConsoleSession, CallAndClickRunOperationsThroughTheirBindings) {
    run({
        {"call Board.AddCoins 5", "ok"},
        {"call Board.Total", "ok 5"},
        {"call Board#1.Total", "ok 7"},
        {"call Board.Pace", "ok 0.4"},
        {R"(call Board.Greet "Ada")", "ok"},
        {"get Board.Title", R"(ok "Ada")"},
        {"call Board.Pick @Canvas/Buy", "ok"},
        {"get Board.Title", R"(ok "Buy")"},
        {"call Board.Pick @Board.Buy", "ok"},
        {"call Board.Pick @Canvas/Coins", "error"},
        {"call Board.Pick Canvas/Buy", "error"},
        {"call Board.AddCoins", "error"},
        {"call Board.AddCoins 2.5", "error"},
        {"call Board.AddCoins 1 2", "error"},
        {"call Board.Total 3", "error"},
        {"call Board.Nope", "error"},
        {"call Nope.Total", "error"},
        {"call Board", "error"},
        {"call Board.Total", "ok 5"},
        // A fault inside the operation is the game's: logged, and the session goes on.
        {"call Board.Fail", "ok"},
        {"log", R"(ok ["error: Board.Fail: index 3 outside an array of 2"])"},
        {"log", "ok []"},
        {"click Canvas/Buy", "ok"},
        {"click Board.Buy", "ok"},
        {"call Board.Total", "ok 15"},
        {"click Canvas/Locked", "error"},
        {"click Canvas/Hidden/Inner", "error"},
        {"click Canvas/Coins", "error"},
        {"click Nowhere", "error"},
        {"activate Canvas/Buy false", "ok"},
        {"click Canvas/Buy", "error"},
        {"activate Canvas/Hidden true", "ok"},
        {"click Canvas/Hidden/Inner", "ok"},
        {"call Board.Total", "ok 15"},
    });
}

// An inactive object can still be found and shown. Destroying takes effect at once for find, but
// the array that referred to the label keeps its slot and shows null there, so indexes do not
// shift. Tag and typed text must be quoted, unlike paths.
TEST_F(ConsoleSession, ObjectCommands) {
    run({
        {"find Canvas/Coins",
         R"(ok {"name":"Coins","path":"Canvas/Coins","active":true,"tag":"Untagged","position":[0,0,0],"euler":[0,0,0],"text":"0"})"},
        {"find Board.Buy",
         R"(ok {"name":"Buy","path":"Canvas/Buy","active":true,"tag":"Untagged","position":[0,0,0],"euler":[0,0,0],"interactable":true})"},
        {"find Board.Count", "error"},
        {"find Board.Missing", "error"},
        {"find Canvas/Nope", "error"},
        {"activate Canvas/Buy false", "ok"},
        {"activate Canvas/Buy maybe", "error"},
        {R"(tag Canvas/Buy "Player")", "ok"},
        {"tag Canvas/Buy Player", "error"},
        {"find Canvas/Buy",
         R"(ok {"name":"Buy","path":"Canvas/Buy","active":false,"tag":"Player","position":[0,0,0],"euler":[0,0,0],"interactable":true})"},
        {"get Board.Buy", R"(ok {"active":false,"interactable":true})"},
        {R"(type Canvas/Name "Ada")", "ok"},
        {"type Canvas/Coins \"x\"", "error"},
        {"find Canvas/Name",
         R"(ok {"name":"Name","path":"Canvas/Name","active":true,"tag":"Untagged","position":[0,0,0],"euler":[0,0,0],"text":"Ada"})"},
        {"destroy Canvas/Coins", "ok"},
        {"find Canvas/Coins", "error"},
        {"get Board.Labels", "ok [null]"},
        {"destroy Canvas/Coins", "error"},
        {"trigger Board Board2", "ok"},
        {"trigger Board", "error"},
    });
}

TEST_F(ConsoleSession, StoreAndWhatHappened) {
    run({
        {"pref TotalCoins", "ok null"},
        {"pref-set int TotalCoins 500", "ok"},
        {"pref TotalCoins", R"(ok {"type":"int","value":500})"},
        {R"(pref "TotalCoins")", R"(ok {"type":"int","value":500})"},
        {"pref-set float Volume 0.4", "ok"},
        {"pref Volume", R"(ok {"type":"float","value":0.4})"},
        {R"(pref-set string PlayerName "Ada")", "ok"},
        {"pref PlayerName", R"(ok {"type":"string","value":"Ada"})"},
        {"pref-set string PlayerName Ada", "error"},
        {"pref-set int TotalCoins 2.5", "error"},
        {"pref-set bool TotalCoins 1", "error"},
        {"pref-set int TotalCoins", "error"},
        {"pref-set float Volume 1e39", "error"},
        {"pref Volume", R"(ok {"type":"float","value":0.4})"},
        {"store", R"(ok {"path":":memory:","state":"memory","pending":0})"},
        {"store now", "error"},
        {"pref TotalCoins", R"(ok {"type":"int","value":500})"},
        {"pref", "error"},
        {"loads", R"(ok ["Panel"])"},
        {"urls", "ok []"},
        {"sounds", "ok []"},
        {"audio", R"(ok {"paused":false,"masterVolume":1})"},
        {"log extra", "error"},
        {"input throttle 0.5", "ok"},
        {"input throttle 2", "error"},
        {"input mouse down 3", "ok"},
        {"input axis Horizontal 0.3", "ok"},
        {"input axis Sideways 0.3", "error"},
        {"input key space", "ok"},
        {"input wat", "error"},
    });
    EXPECT_FALSE(game.store().has_pending());  // pref-set commits as a frame's end does
}

// The game's quit ends the game, not the console's replies: one a line, to the end of input.
TEST_F(ConsoleSession, AfterTheGameQuitsEveryLineIsAnsweredWithAnError) {
    // Blank lines and notes stay without a reply even now, while bogus gets the quit error and not
    // one about an unknown command. The call that quits is itself still answered with ok.
    run({
        {"pref-set int TotalCoins 500", "ok"},
        {"call Board.Quit", "ok"},
        {"pref TotalCoins", "error the game has quit"},
        {"frame", "error the game has quit"},
        {"bogus", "error the game has quit"},
        {"# a note", nullptr},
        {"", nullptr},
        {"store", "error the game has quit"},
    });
}

TEST_F(ConsoleSession, BlankCommentAndMalformedLines) {
    // The command word must be bare, and a quoted argument must be closed, use known escapes and
    // end at its closing quote. A carriage return at the end is accepted, so input with Windows
    // line ends works. Frame 1 in the last reply shows that just that one line ran a frame.
    run({
        {"", nullptr},
        {"   ", nullptr},
        {"# a note", nullptr},
        {"  # indented note", nullptr},
        {"bogus", "error"},
        {R"("frame")", "error"},
        {R"(tag Canvas/Buy "open)", "error"},
        {R"(tag Canvas/Buy "bad\q")", "error"},
        {R"(tag Canvas/Buy "a"b)", "error"},
        {"frame\r", "ok"},
        {"time", R"(ok {"frame":1,"real":0.1,"game":0.1,"scale":1})"},
    });
}

}  // namespace

namespace {

// Whatever an argument holds, the reply is one line of printable text, and
// an argument it echoes is shown as a JSON string literal.
TEST_F(ConsoleSession, RepliesStayOneLineWhateverTheArgumentsHold) {
    struct Case {
        std::string line;
        std::string echoed;  // "" when nothing in particular is echoed
    };
    // In the raw strings the escapes reach the console as typed and are decoded there; in the
    // plain ones the control byte itself is in the line. "\x01" and "frame" are separate literals
    // because a hex escape would otherwise take in the f as another digit.
    const Case cases[] = {
        {R"(load "a\nb")", R"("a\nb")"},
        {R"(load "a\u0000b")", R"("a\u0000b")"},
        {"load #\x01", R"("#\u0001")"},
        {"load \"Menu\\\"\"", R"("Menu\"")"},
        {"\x01" "frame", R"("\u0001frame")"},
        {"get Bo\x02rd.Count", R"("Bo\u0002rd")"},
        {R"(find "Canvas/\tBuy")", ""},
        {"ads \x1b[2Jmax calls", R"("\u001b[2Jmax")"},
        {R"(ads max "inter\nstitial" fill no)", R"("inter\nstitial")"},
        {"tag Canvas/Buy \"\x7f\"", ""},
        {R"(pref-set string "K\r" "v")", ""},
    };
    for (const Case& c : cases) {
        const std::string reply = console.handle(c.line).value_or("(none)");
        SCOPED_TRACE(reply);
        // The cast matters where char is signed: bytes of 0x80 and above would be negative and
        // count as control characters. Line feed is below 0x20, so this check also proves that the
        // reply is a single line.
        EXPECT_TRUE(std::none_of(reply.begin(), reply.end(),
                                 [](char ch) { return static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f; }));
        // Rows with an expected echo must be refused, with the argument shown in its escaped form;
        // for the others the wording is left open.
        if (!c.echoed.empty()) {
            EXPECT_EQ(reply.rfind("error ", 0), 0u);
            EXPECT_NE(reply.find(c.echoed), std::string::npos) << "not echoed as " << c.echoed;
        }
    }
}

}  // namespace
