#include "engine/kind.hpp"

#include <algorithm>

namespace eng {

KindRegistry& kinds() {
    static KindRegistry registry;
    return registry;
}

KindId KindRegistry::find(std::string_view name) const {
    auto it = by_name_.find(std::string(name));
    return it == by_name_.end() ? kNoKind : it->second;
}

bool KindRegistry::is_a(KindId kind, KindId ancestor) const {
    if (kind < 0 || ancestor < 0) return false;
    if (kind == ancestor) return true;
    if (!finalized_) {
        for (KindId k = def(kind).parent; k != kNoKind; k = def(k).parent)
            if (k == ancestor) return true;
        return false;
    }
    return is_a_[static_cast<std::size_t>(kind)][static_cast<std::size_t>(ancestor)];
}

void KindRegistry::finalize() {
    if (finalized_) return;
    const std::size_t n = defs_.size();
    for (auto& d : defs_) {
        d->parent = kNoKind;
        if (!d->parent_name.empty()) {
            d->parent = find(d->parent_name);
            if (d->parent == kNoKind)
                throw std::runtime_error("kind " + d->name + ": unknown parent kind " + d->parent_name);
        }
        for (auto& o : d->overlaps) {
            o.other = find(o.other_name);
            if (o.other == kNoKind && !o.optional)
                throw std::runtime_error("kind " + d->name + ": overlap with unknown kind " + o.other_name);
        }
    }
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
        // Own handlers first, then each ancestor's for kinds not yet handled.
        d->all_overlaps.clear();
        for (KindId a : d->ancestors)
            for (const auto& o : def(a).overlaps) {
                if (o.other == kNoKind) continue;
                bool shadowed = std::any_of(d->all_overlaps.begin(), d->all_overlaps.end(),
                                            [&](const OverlapDef* have) { return have->other == o.other; });
                if (!shadowed) d->all_overlaps.push_back(&o);
            }
        std::sort(d->descendants.begin(), d->descendants.end());
    }
    finalized_ = true;
}

} // namespace eng
