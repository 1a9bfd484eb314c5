#pragma once
// The first live component of a type (a class or a base of one, as C++ sees
// it: a RaceManager is a RaceViewSource) without visiting the others. For
// each type asked for in this world, the components of that type in creation
// order; a list is made the first time its type is asked for, then kept as
// components are listed and leave. Which lists a class belongs to is worked
// out once per class, from its first component listed.
//
// A leaving component leaves a gap, found again by its creation number; the
// gaps are closed where the hook lists close theirs, and a find steps over
// the ones at the front only once.

#include <cstdint>
#include <vector>

namespace engine {

class Component;

class ComponentIndex {
public:
    using Matches = bool (*)(const Component*);

    // The number of type T among the types asked for; the same in every world.
    template <class T>
    static uint32_t key() {
        static const uint32_t k = new_key();
        return k;
    }
    template <class T>
    static bool is(const Component* c) {
        return dynamic_cast<const T*>(c) != nullptr;
    }

    void add(Component& c);     // listed, its creation number given
    void remove(Component& c);  // leaving the hook lists
    // The first live component of the type numbered `key`, which `matches`
    // tells; `all` is every listed component in creation order, for a first look.
    Component* first(uint32_t key, Matches matches, const std::vector<Component*>& all);
    void close_gaps();

private:
    struct Entry {
        uint64_t seq;
        Component* component;  // nullptr: it left
    };
    struct List {
        std::vector<Entry> entries;  // by creation number
        size_t front = 0;            // every entry before it left
        size_t live = 0;
        bool made = false;
    };
    // What a class belongs to, worked out for the first `known` lists made.
    struct ClassLists {
        std::vector<uint32_t> keys;
        size_t known = 0;
    };

    static uint32_t new_key();
    const std::vector<uint32_t>& lists_of(const Component& c);
    void make(uint32_t key, Matches matches, const std::vector<Component*>& all);

    std::vector<List> lists_;          // by key
    std::vector<Matches> made_;        // in the order the lists were made
    std::vector<uint32_t> made_keys_;  // the same order
    std::vector<ClassLists> classes_;  // by class table place
    bool left_ = false;                // a component left since the gaps were last looked at
};

}  // namespace engine
