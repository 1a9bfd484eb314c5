#pragma once
// A list kept in order from which any item leaves at the same cost however long
// the list is: a leaving item leaves a gap (an empty value), and the gaps are
// closed, keeping the order, once they are half the list. The owner closes them
// only where nobody walks the list, and is told where each item moved to.

#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

template <class T>
class GapList {
public:
    // Slots, gaps included: walk them by index, skipping empty ones.
    size_t slots() const { return items_.size(); }
    const T& operator[](size_t i) const { return items_[i]; }
    size_t size() const { return live_; }
    bool empty() const { return live_ == 0; }
    const std::vector<T>& items() const { return items_; }

    // Returns the new item's slot.
    uint32_t push_back(T item) {
        items_.push_back(std::move(item));
        ++live_;
        return static_cast<uint32_t>(items_.size() - 1);
    }
    // Takes the item out of slot i, leaving a gap.
    T take(uint32_t i) {
        T out = std::move(items_[i]);
        items_[i] = T{};
        --live_;
        return out;
    }
    bool worth_closing() const { return items_.size() >= 16 && live_ * 2 < items_.size(); }
    // moved(item, slot) for each item that changed slot.
    template <class Moved>
    void close_gaps(Moved&& moved) {
        size_t to = 0;
        for (size_t from = 0; from < items_.size(); ++from) {
            if (!items_[from]) continue;
            if (to != from) {
                items_[to] = std::move(items_[from]);
                moved(items_[to], static_cast<uint32_t>(to));
            }
            ++to;
        }
        items_.resize(to);
    }
    void reserve(size_t n) { items_.reserve(n); }
    void clear() {
        items_.clear();
        live_ = 0;
    }

    // Walks the items, skipping gaps.
    class const_iterator {
    public:
        const_iterator(const std::vector<T>& v, size_t i) : v_(&v), i_(i) { skip(); }
        const T& operator*() const { return (*v_)[i_]; }
        const T* operator->() const { return &(*v_)[i_]; }
        const_iterator& operator++() {
            ++i_;
            skip();
            return *this;
        }
        bool operator==(const const_iterator& o) const { return i_ == o.i_; }

    private:
        void skip() {
            while (i_ < v_->size() && !(*v_)[i_]) ++i_;
        }
        const std::vector<T>* v_;
        size_t i_;
    };
    const_iterator begin() const { return const_iterator(items_, 0); }
    const_iterator end() const { return const_iterator(items_, items_.size()); }

private:
    std::vector<T> items_;
    size_t live_ = 0;
};

}  // namespace engine
