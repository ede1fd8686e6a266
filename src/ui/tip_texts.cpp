#include "ui/tip_texts.hpp"

#include <string>

namespace ui {

namespace {

// The tips shown in English in every language: not for translating, so not in the template.
constexpr Words kEveryLanguage(std::string_view english) { return {{}, english}; }

const std::array<TipTexts, 12> kTips = {{
    {"obj_tip_level_1_tip_1", false, N_("The Milky-Stones"), N_("Collect all Milky-Stones to exit level")},
    {"obj_tip_level_1_tip_2", false, N_("Climb the ladder"), N_("Press 'ladder' button to climb the ladder")},
    // Two lines, left of the exit's own tip, whose sign stands close by.
    {"obj_tip_level_1_tip_3", true, kEveryLanguage("Open the exit gate"),
     kEveryLanguage("Exit gate will open after collecting\nall the Milky-Stones")},
    {"obj_tip_level_1_tip_4", false, N_("Exit the level!"), N_("Slide yourself down to exit the level")},
    {"obj_tip_level_2_tip_1", false, N_("Watch your breath"), N_("Watch your breath underwater")},
    {"obj_tip_level_2_tip_2", false, N_("Slide down"), N_("Slide down to go through narrow paths")},
    // In two short lines, so they pass beside the next tip's sign.
    {"obj_tip_level_2_tip_3", false, NC_("obj_tip_level_2_tip_3", "Black hurts"),
     N_("Everything which glows black,\nwill hurt you!")},
    {"obj_tip_level_2_tip_4", false, NC_("obj_tip_level_2_tip_4", "Black hurts"),
     N_("Remember, Glowing black will hurt you!")},
    // Well right of the sign: the ladder and its stone stand just left of it.
    {"obj_tip_level_3_tip_1", false, N_("The Switches"), N_("Slide over the switch to turn it green")},
    {"obj_tip_level_6_tip_1", false, N_("Eye on breath"), N_("Keep an eye on your breath!")},
    {"obj_tip", true, kEveryLanguage("Don't stay in the water!"), kEveryLanguage("Don't stay in the water!")},
    {"obj_dialog_test", true, kEveryLanguage("Don't stay in the water!"), kEveryLanguage("Don't stay in the water!")},
}};

double offset(shell::Lang l, const std::string& key, std::size_t i) {
    const std::span<const double> v = shell::layout(l, key);
    return i < v.size() ? v[i] : 0;
}

} // namespace

std::span<const TipTexts> tip_texts() { return kTips; }

// Compares kinds exactly, case included, from the top of the table, so if two rows shared a kind
// the first would win. The pointer returned is into kTips itself, not to a copy.
const TipTexts* tip_texts_of(std::string_view kind) {
    for (const TipTexts& t : kTips)
        if (t.kind == kind) return &t;
    // A kind without a row is an ordinary answer here, so the caller has to test for null.
    return nullptr;
}

shell::Lang tip_language(const TipTexts& tip, shell::Lang lang) {
    return tip.every_language ? shell::source_language() : lang;
}

TipPage tip_page(const TipTexts& tip, shell::Lang lang) {
    TipPage page;
    page.hint_lines = 0;
    const shell::Lang l = tip_language(tip, lang);
    if (!l) return page;
    const std::string dx = "tip." + std::string(tip.kind) + ".dx";
    page.heading = {tr(l, tip.heading), offset(l, dx, 0)};
    std::string_view rest = tr(l, tip.hint);
    while (!rest.empty() && page.hint_lines < static_cast<int>(page.hint.size())) {
        const std::size_t i = static_cast<std::size_t>(page.hint_lines++);
        const std::size_t end = page.hint_lines == static_cast<int>(page.hint.size()) ? rest.size() : rest.find('\n');
        page.hint[i] = {rest.substr(0, end), offset(l, dx, i + 1)};
        rest = end < rest.size() ? rest.substr(end + 1) : std::string_view();
    }
    return page;
}

} // namespace ui
