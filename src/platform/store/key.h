#pragma once
// A preference key with its value type and the default its readers get when
// nothing is stored there: Key<int32_t>{"TotalCoins", 0}. Each key is declared
// once and read and written only through its declaration, so it has one
// spelling, one type and one default.
//
// Value types are the store's: int32_t, float and std::string (a text key's
// default and written values are string views).

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/store/preference_store.h"

namespace store {

template <class T>
concept StoredType = std::same_as<T, int32_t> || std::same_as<T, float> || std::same_as<T, std::string>;

// What a key of type T takes as its default and as a written value.
template <StoredType T>
using StoredArg = std::conditional_t<std::same_as<T, std::string>, std::string_view, T>;

template <StoredType T>
T read_stored(const PreferenceStore& store, std::string_view name, StoredArg<T> fallback) {
    if constexpr (std::same_as<T, int32_t>) return store.get_int(name, fallback);
    else if constexpr (std::same_as<T, float>) return store.get_float(name, fallback);
    else return store.get_string(name, fallback);
}

template <StoredType T>
void write_stored(PreferenceStore& store, std::string_view name, StoredArg<T> value) {
    if constexpr (std::same_as<T, int32_t>) store.set_int(name, value);
    else if constexpr (std::same_as<T, float>) store.set_float(name, value);
    else store.set_string(name, value);
}

template <StoredType T>
struct Key {
    std::string_view name;
    StoredArg<T> fallback{};

    T read(const PreferenceStore& store) const { return read_stored<T>(store, name, fallback); }
    // For a reader whose default is not the key's own; say why where it is used.
    T read(const PreferenceStore& store, StoredArg<T> reader_default) const {
        return read_stored<T>(store, name, reader_default);
    }
    void write(PreferenceStore& store, StoredArg<T> value) const { write_stored<T>(store, name, value); }
    bool is_stored(const PreferenceStore& store) const { return store.has_key(name); }
};

// A family of keys, one per roster entry: the prefix followed directly by the
// entry's index in decimal (Speed2, TorqueLvel10). Its readers pass the default,
// which is the entry's own value in the scene's roster.
template <StoredType T>
struct RosterKey {
    std::string_view prefix;

    std::string name(int32_t index) const {
        std::string key(prefix);
        key += std::to_string(index);
        return key;
    }
    T read(const PreferenceStore& store, int32_t index, StoredArg<T> roster_value) const {
        return read_stored<T>(store, name(index), roster_value);
    }
    void write(PreferenceStore& store, int32_t index, StoredArg<T> value) const {
        write_stored<T>(store, name(index), value);
    }
};

// A roster family whose readers share a default (upgrade levels start at 1).
template <StoredType T>
struct IndexedKey : RosterKey<T> {
    StoredArg<T> fallback{};

    using RosterKey<T>::read;
    T read(const PreferenceStore& store, int32_t index) const {
        return read_stored<T>(store, this->name(index), fallback);
    }
};

// A family of keys, one per named thing (a track, by its scene): the prefix
// followed directly by the name (BestTimeFloatGamePlay), with one default.
template <StoredType T>
struct NamedKey {
    std::string_view prefix;
    StoredArg<T> fallback{};

    std::string name(std::string_view of) const {
        std::string key(prefix);
        key += of;
        return key;
    }
    T read(const PreferenceStore& store, std::string_view of) const {
        return read_stored<T>(store, name(of), fallback);
    }
    void write(PreferenceStore& store, std::string_view of, StoredArg<T> value) const {
        write_stored<T>(store, name(of), value);
    }
};

}  // namespace store
