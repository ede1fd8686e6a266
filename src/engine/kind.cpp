/*
 * Turns the names that kinds are declared with into ids and lookup tables. Kinds are added or
 * extended first; finalize() then resolves parents, builds the ancestor table and flattens the
 * overlap handlers each kind ends up with. Adding or extending afterwards drops the finalized
 * mark, and finalize() must run again to rebuild the tables.
 */
#include "engine/kind.hpp"

#include <algorithm>

namespace eng {

// The counter is local so that it is ready when the first KindTag asks for a slot during static
// initialization, whichever source file that happens in.
int next_type_slot() {
    static int next = 0;
    return next++;
}

KindId KindRegistry::find(std::string_view name) const {
    auto it = by_name_.find(name);
    return it == by_name_.end() ? kNoKind : it->second;
}

// The answer is cached per trait mask once finalized. The reference lasts until the cache is next
// cleared, by finalize() or by a call made before it.
const std::vector<KindId>& KindRegistry::kinds_with(Traits t) const {
    // Kinds and their traits may still change until finalize().
    if (!finalized_) with_traits_.clear();
    auto it = with_traits_.find(t);
    if (it == with_traits_.end()) {
        std::vector<KindId> found;
        for (const auto& d : defs_)
            if (d->has(t)) found.push_back(d->id);
        it = with_traits_.emplace(t, std::move(found)).first;
    }
    return it->second;
}

bool KindRegistry::is_a(KindId kind, KindId ancestor) const {
    if (kind < 0 || ancestor < 0) return false;
    if (kind == ancestor) return true;
    // The table may be stale here, so the parent links are walked instead; finalize() sets those,
    // so a newly added kind matches only itself.
    if (!finalized_) {
        for (KindId k = def(kind).parent; k != kNoKind; k = def(k).parent)
            if (k == ancestor) return true;
        return false;
    }
    return is_a_[static_cast<std::size_t>(kind)][static_cast<std::size_t>(ancestor)];
}

void KindRegistry::finalize() {
    if (finalized_) return;
    with_traits_.clear();
    const std::size_t n = defs_.size();
    for (auto& d : defs_) {
        d->parent = kNoKind;
        if (!d->parent_name.empty()) {
            d->parent = find(d->parent_name);
            if (d->parent == kNoKind)
                throw std::runtime_error("kind " + d->name + ": unknown parent kind " + d->parent_name);
        }
        for (auto& o : d->overlaps) {
            if (o.with_traits) continue;
            o.other = find(o.other_name);
            if (o.other == kNoKind && !o.optional)
                throw std::runtime_error("kind " + d->name + ": overlap with unknown kind " + o.other_name);
        }
    }
    // Runs after every parent is resolved, since a parent may be added later than its child. A
    // chain can't hold more than n kinds: with two kinds naming each other, the third step throws.
    for (auto& d : defs_) {
        d->ancestors.clear();
        d->descendants.clear();
        KindId k = d->id;
        for (std::size_t guard = 0; k != kNoKind; k = def(k).parent) {
            if (++guard > n) throw std::runtime_error("kind " + d->name + ": its parents form a loop");
            d->ancestors.push_back(k);
        }
    }
    is_a_.assign(n, std::vector<bool>(n, false));
    for (auto& d : defs_)
        for (KindId a : d->ancestors) {
            is_a_[static_cast<std::size_t>(d->id)][static_cast<std::size_t>(a)] = true;
            defs_[static_cast<std::size_t>(a)]->descendants.push_back(d->id);
        }
    for (auto& d : defs_) {
        // A handler by traits stands for one handler per kind that has them, in its place.
        d->trait_overlaps.assign(d->overlaps.size(), {});
        for (std::size_t i = 0; i < d->overlaps.size(); ++i)
            if (const Traits t = d->overlaps[i].with_traits)
                for (const auto& other : defs_)
                    if (other->has(t)) d->trait_overlaps[i].push_back({other->name, other->id, d->overlaps[i].fn, false, 0});
    }
    for (auto& d : defs_) {
        // Own handlers first, then each ancestor's for kinds not yet handled.
        d->all_overlaps.clear();
        // The first handler for an exact other kind wins, so a child's replaces its parent's.
        // Handlers for a kind and for its ancestor both stay. The stored pointers reach into
        // overlaps and trait_overlaps, which must not change afterwards without another
        // finalize().
        auto add = [&](const OverlapDef& o) {
            if (o.other == kNoKind) return;
            bool shadowed = std::any_of(d->all_overlaps.begin(), d->all_overlaps.end(),
                                        [&](const OverlapDef* have) { return have->other == o.other; });
            if (!shadowed) d->all_overlaps.push_back(&o);
        };
        for (KindId a : d->ancestors) {
            const KindDef& ad = def(a);
            for (std::size_t i = 0; i < ad.overlaps.size(); ++i) {
                if (!ad.overlaps[i].with_traits) add(ad.overlaps[i]);
                for (const OverlapDef& o : ad.trait_overlaps[i]) add(o);
            }
        }
        std::sort(d->descendants.begin(), d->descendants.end());
    }
    // Set last, so a throw above leaves the registry unfinalized.
    finalized_ = true;
}

} // namespace eng
