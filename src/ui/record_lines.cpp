/*
 * Builds record strings from the language's words, and draws a record as two layers through write.
 */
#include "ui/record_lines.hpp"

#include "shell/records.hpp"
#include "shell/text.hpp"
#include "ui/overlay_draw.hpp"

namespace ui {

std::string run_line(const Texts& t, long frames, int deaths) {
    return time_line(t, frames) + "   " + std::string(t.records.deaths) + " " + std::to_string(deaths);
}

std::string time_line(const Texts& t, long frames) {
    return std::string(t.records.time) + " " + shell::format_frames(frames);
}

void write_record(eng::World& w, double x, double y, std::string_view text, double alpha, plat::Color color) {
    shell::set_align(w, plat::HAlign::Center, plat::VAlign::Middle);
    write(w, kRecordFont, x, y + 1, text, plat::kBlack, alpha);
    write(w, kRecordFont, x, y, text, color, alpha);
    // The pen keeps what write set, so without this reset later text that sets neither would
    // inherit the record's colour and opacity.
    shell::set_color(w, plat::kWhite);
    shell::set_alpha(w, 1);
}

} // namespace ui
