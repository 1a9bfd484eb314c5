#pragma once
// The preference store on a SQLite file: table prefs(key, type, value, bits),
// loaded whole at open, written in one transaction per commit.
//
// Only a file SQLite finds damaged is moved aside. Any other trouble leaves the
// file as it is: what can be read is loaded, writes wait in memory and are
// committed together once the trouble passes, retried now and then and never
// waited for, except by the last save as the game ends. The first copy of the game on a file holds it (store_file.h); a
// second plays from what it read and saves nothing. A file of another program
// is never touched.

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/store/preference_store.h"
#include "platform/store/store_file.h"

struct sqlite3;

namespace store {

class SqliteStore final : public PreferenceStore {
public:
    // Never fails: what it could not do, it says through warn (see notices()).
    SqliteStore(const std::string& path, WarningSink warn);
    ~SqliteStore() override;

protected:
    bool write_batch(const Map& values, const KeySet& keys) override;
    bool write_last_batch(const Map& values, const KeySet& keys) override;

private:
    struct Connection;
    struct Reading;

    void open_file();
    void open_held_by_another();
    void set_aside_and_start_fresh(const std::string& why);
    void leave_alone(const std::string& why);
    void cannot_save(const std::string& why);
    void adopt(Reading& r);
    // Makes the open connection the writer; empty, or why it cannot write.
    std::string start_writing(std::unique_ptr<Connection> conn);
    bool reconnect(int patience_ms);
    // One try at writing the batch, waiting until `until` at most for another program's lock.
    bool attempt(const Map& values, const KeySet& keys, std::chrono::steady_clock::time_point until, bool last);
    bool holds_just(const Reading& r) const;  // the file holds what this run read of it, no more
    std::string write_rows(const Map& values, const KeySet& keys);
    bool retry_due();

    FileLock lock_;
    std::unique_ptr<Connection> writer_;
    bool loaded_ = false;      // the file's progress is in memory (else nothing may be written over it)
    Map read_in_part_;         // what was read of the file alone, its log out of reach
    bool give_up_ = false;     // no retry can help this run
    bool failing_ = false;     // the player was told saving fails; told again once it works
    StoreState settled_ = StoreState::Ok;  // the state to come back to once saving works
    std::vector<std::pair<std::string, std::string>> set_apart_;  // unreadable rows (key, why) still in prefs
    int retry_gap_ = 1;        // commits between attempts, doubling while they fail
    int retry_wait_ = 0;
};

}  // namespace store
