#include "shell/settings.hpp"

namespace shell {

double read_setting(eng::World& w, const std::string& section, const std::string& key) {
    plat::IniStore& s = w.store();
    s.open();
    double v = s.read_real(section, key, 0);
    s.close();
    return v;
}

bool write_settings(eng::World& w, std::initializer_list<SettingWrite> writes) {
    plat::IniStore& s = w.store();
    s.open();
    for (const SettingWrite& wr : writes) s.write_real(wr.section, wr.key, wr.value);
    return s.close();
}

} // namespace shell
