#include "shell/settings.hpp"

#include <vector>

#include "platform/save_queue.hpp"

namespace shell {

namespace {

// The store, once every save already under way has reached the disk: the store is the
// save's while it runs.
plat::IniStore& settled_store(eng::World& w) {
    if (plat::SaveQueue* q = w.services().saves) q->wait();
    return w.store();
}

bool write_now(plat::IniStore& s, const std::vector<SettingWrite>& writes) {
    s.open();
    for (const SettingWrite& wr : writes) s.write_real(wr.section, wr.key, wr.value);
    return s.close();
}

} // namespace

double read_setting(eng::World& w, const std::string& section, const std::string& key) {
    plat::IniStore& s = settled_store(w);
    s.open();
    double v = s.read_real(section, key, 0);
    s.close();
    return v;
}

bool write_settings(eng::World& w, std::initializer_list<SettingWrite> writes) {
    plat::IniStore& s = settled_store(w);
    std::vector<SettingWrite> all(writes);
    if (plat::SaveQueue* q = w.services().saves) {
        // Off the frame. The store keeps a failed save's values and sends them with the next
        // save, as it does for a save made at once; the failure is reported from there.
        q->post([&s, all = std::move(all)] { write_now(s, all); });
        return true;
    }
    return write_now(s, all);
}

void settle_saves(eng::World& w) { settled_store(w); }

} // namespace shell
