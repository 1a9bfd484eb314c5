// A log nobody reads stays bounded and keeps the latest lines.

#include "platform/engine/log.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(EngineLog, UnreadLinesAreBoundedToTheLatestAndTakingStartsAfresh) {
    engine::Log log;
    const size_t written = engine::Log::kKeptLines * 2 + 7;
    for (size_t i = 0; i < written; ++i) log.info(std::to_string(i));
    log.warning("last");
    const auto& kept = log.all();
    ASSERT_LE(kept.size(), engine::Log::kKeptLines);
    ASSERT_GE(kept.size(), engine::Log::kKeptLines / 2);
    EXPECT_EQ(kept.back(), "warning: last");
    // In order and without gaps up to the last line.
    size_t first = std::stoul(kept.front());
    for (size_t i = 0; i + 1 < kept.size(); ++i) ASSERT_EQ(kept[i], std::to_string(first + i));
    EXPECT_EQ(first + kept.size() - 1, written);

    const size_t kept_count = kept.size();  // take() empties what kept refers to
    EXPECT_EQ(log.take().size(), kept_count);
    log.error("again");
    EXPECT_EQ(log.take(), std::vector<std::string>{"error: again"});
}

}  // namespace
