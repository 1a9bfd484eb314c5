#pragma once
// One showing of a rewarded ad as its events arrive on the main thread. A
// network may report the reward twice, close before the reward, or fail after
// paying; the showing's outcome is decided by the first word and kept.

namespace ads {

class RewardedShow {
public:
    // A new attempt: a showing that failed before it opened may be tried again.
    void begin() {
        if (outcome_ == Outcome::Failed) outcome_ = Outcome::Open;
    }
    // True the first time only: the reward is paid once.
    bool pays() { return decide(Outcome::Paid); }
    // True only while nothing was paid: a failure after the reward changes nothing.
    bool fails() { return decide(Outcome::Failed); }

private:
    enum class Outcome { Open, Paid, Failed };
    bool decide(Outcome o) {
        if (outcome_ != Outcome::Open) return false;
        outcome_ = o;
        return true;
    }
    Outcome outcome_ = Outcome::Open;
};

}  // namespace ads
