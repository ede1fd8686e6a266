// Object kinds: a name, an optional parent, a factory and a short table of overlap handlers.
//
// "Is a" follows parents, so every query, count, activation and iteration by a kind also takes
// in the kinds derived from it. A kind's class should derive from its parent kind's class, so a
// handler may cast the other party to the kind it asked for.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "platform/name_map.hpp"
#include <vector>

#include "engine/handlers.hpp"

namespace eng {

class Instance;
using KindId = int;
inline constexpr KindId kNoKind = -1;

using OverlapFn = std::function<void(Instance& self, Instance& other)>;

// What a kind is for the game's rules, as bits the game names (harmful, sleeps far from the
// view, ...). A kind declares its traits where it is defined; rules ask for kinds by trait.
using Traits = std::uint32_t;

struct OverlapDef {
    std::string other_name;
    KindId other = kNoKind; // resolved by finalize()
    OverlapFn fn;
    bool optional = false;  // an unknown other kind is skipped instead of refused
    Traits with_traits = 0; // when set: one handler for every kind that has all these traits
};

struct KindDef {
    KindId id = kNoKind;
    std::string name;
    std::string parent_name;
    KindId parent = kNoKind;
    std::function<std::unique_ptr<Instance>()> factory;
    std::string sprite; // default sprite; empty for none
    std::string mask;   // collision shape from this sprite instead of the drawn one
    double depth = 0;
    bool visible = true;
    bool persistent = false; // lives on through room changes and restarts
    unsigned handlers = handler::kAll; // the stage handlers its class has (engine/handlers.hpp)
    Traits traits = 0;
    bool has(Traits t) const { return (traits & t) == t; }
    // Fields the kind works out or draws at random when an instance is made, each with how
    // ("random 0.5 to 2 when empty"): they have no one starting value to show an editor.
    std::vector<std::pair<std::string, std::string>> field_notes;
    std::vector<OverlapDef> overlaps;
    // For each handler by traits in `overlaps` (same index), one handler per kind that has
    // the traits; filled by finalize().
    std::vector<std::vector<OverlapDef>> trait_overlaps;
    // Own overlaps plus those inherited from parents (a kind's own handler for an other kind
    // replaces its parent's); filled by finalize().
    std::vector<const OverlapDef*> all_overlaps;
    std::vector<KindId> ancestors;   // itself first, then parent, grandparent, ...
    std::vector<KindId> descendants; // itself and every kind derived from it, by id
};

// A number for each C++ kind class, the same in every registry of the process; a registry
// maps it to the kind's id in that registry.
int next_type_slot();
template <class T>
struct KindTag {
    static inline const int slot = next_type_slot();
};

class KindRegistry;

// Fluent helper returned by KindRegistry::add.
template <class T>
class KindBuilder {
public:
    KindBuilder(KindRegistry& reg, KindDef& def) : reg_(reg), def_(def) {}
    KindBuilder& parent(std::string name) { def_.parent_name = std::move(name); return *this; }
    KindBuilder& sprite(std::string name) { def_.sprite = std::move(name); return *this; }
    KindBuilder& mask(std::string name) { def_.mask = std::move(name); return *this; }
    KindBuilder& depth(double d) { def_.depth = d; return *this; }
    KindBuilder& invisible() { def_.visible = false; return *this; }
    KindBuilder& persistent() { def_.persistent = true; return *this; }
    KindBuilder& traits(Traits t) { def_.traits |= t; return *this; }
    KindBuilder& note(std::string field, std::string how) {
        def_.field_notes.emplace_back(std::move(field), std::move(how));
        return *this;
    }
    template <class Member>
    KindBuilder& overlap(std::string other, Member fn) {
        def_.overlaps.push_back({std::move(other), kNoKind,
                                 [fn](Instance& self, Instance& o) { (static_cast<T&>(self).*fn)(o); }, false});
        return *this;
    }
    // An overlap handler written outside the kind's class (another subsystem's rule for it).
    KindBuilder& overlap_with(std::string other, OverlapFn fn) {
        def_.overlaps.push_back({std::move(other), kNoKind, std::move(fn), false});
        return *this;
    }
    // One handler for every kind that has all of `traits`, in the order the kinds were added;
    // kinds added later are found too.
    KindBuilder& overlap_traits(Traits traits, OverlapFn fn) {
        def_.overlaps.push_back({{}, kNoKind, std::move(fn), false, traits});
        return *this;
    }
    // As overlap(), for a kind that a room set may not have (yet): skipped when unknown.
    template <class Member>
    KindBuilder& overlap_if_present(std::string other, Member fn) {
        overlap(std::move(other), fn);
        def_.overlaps.back().optional = true;
        return *this;
    }

private:
    KindRegistry& reg_;
    KindDef& def_;
};

class KindRegistry {
public:
    // Registers T under `name`; a name given twice is a fault (std::logic_error). A class
    // registered under several names answers kind_of with the last of them.
    template <class T>
    KindBuilder<T> add(std::string name) {
        if (by_name_.count(name)) throw std::logic_error("kind " + name + " is added twice");
        auto def = std::make_unique<KindDef>();
        def->id = static_cast<KindId>(defs_.size());
        def->name = name;
        def->factory = [] { return std::unique_ptr<Instance>(new T()); };
        def->handlers = handlers_of<T>();
        const auto slot = static_cast<std::size_t>(KindTag<T>::slot);
        if (by_type_.size() <= slot) by_type_.resize(slot + 1, kNoKind);
        by_type_[slot] = def->id;
        by_name_[name] = def->id;
        defs_.push_back(std::move(def));
        finalized_ = false;
        return KindBuilder<T>(*this, *defs_.back());
    }

    // A builder for a kind registered earlier, so another subsystem can add its handlers to it
    // (the level exit's rule belongs to the box's kind but lives with the exit). Throws when
    // the kind is unknown.
    template <class T>
    KindBuilder<T> extend(const std::string& name) {
        auto it = by_name_.find(name);
        if (it == by_name_.end()) throw std::logic_error("extend: unknown kind " + name);
        finalized_ = false;
        return KindBuilder<T>(*this, *defs_[static_cast<std::size_t>(it->second)]);
    }

    KindId find(std::string_view name) const;
    // Every kind that has all of `t`, in the order they were added.
    const std::vector<KindId>& kinds_with(Traits t) const;
    // The id of the kind registered with class T; kNoKind when there is none.
    template <class T>
    KindId id_of() const {
        const auto slot = static_cast<std::size_t>(KindTag<T>::slot);
        return slot < by_type_.size() ? by_type_[slot] : kNoKind;
    }
    const KindDef& def(KindId id) const { return *defs_.at(static_cast<std::size_t>(id)); }
    std::size_t size() const { return defs_.size(); }
    bool is_a(KindId kind, KindId ancestor) const;

    // Resolves parents and overlap targets; throws std::runtime_error naming an unknown kind.
    void finalize();
    bool finalized() const { return finalized_; }

private:
    std::vector<std::unique_ptr<KindDef>> defs_;
    plat::NameMap<KindId> by_name_;
    std::vector<KindId> by_type_; // KindTag slot -> id
    mutable std::unordered_map<Traits, std::vector<KindId>> with_traits_; // answers of kinds_with
    std::vector<std::vector<bool>> is_a_;
    bool finalized_ = false;
};

template <class T>
KindId kind_of(const KindRegistry& kinds) {
    return kinds.id_of<T>();
}

} // namespace eng
