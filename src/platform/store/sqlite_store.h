#pragma once
// The preference store on a SQLite file: table prefs(key, type, value, bits),
// loaded whole at open, written in one transaction per commit.

#include <memory>
#include <string>

#include "platform/store/preference_store.h"

struct sqlite3;

namespace store {

class SqliteStore final : public PreferenceStore {
public:
    // Never fails: a file that cannot be used is moved aside or, failing that,
    // the store runs from memory alone and says so through warn.
    SqliteStore(const std::string& path, WarningSink warn);
    ~SqliteStore() override;

protected:
    bool write_batch(const Map& values, const KeySet& keys) override;

private:
    struct Connection;
    struct OpenError {
        bool corrupt = false;  // the file itself is bad, as opposed to a busy or unwritable place
        std::string why;
    };

    OpenError connect();
    OpenError load(sqlite3* db);
    static OpenError sqlite_error(sqlite3* db);
    std::string write_rows(const Map& values, const KeySet& keys);

    std::unique_ptr<Connection> conn_;
    bool failing_ = false;  // warn once per run of failed commits, not every frame
};

}  // namespace store
