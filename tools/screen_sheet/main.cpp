// screen_sheet ASSETS_DIR OUT_PREFIX [LANG_DIR]: every screen of the game in one picture per
// language, OUT_PREFIX-ENG.png, OUT_PREFIX-POR.png, OUT_PREFIX-SPA.png and one for each language
// of LANG_DIR (a language being made: its record and texts/ catalogue), each screen as the headless
// game paints it at one pixel per overlay unit, named underneath. Texts that collide or leave
// the screen are outlined in magenta and the screen's name is written in red; the same faults
// are listed on the standard output.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include "platform/assets.hpp"
#include "platform/scratch_dir.hpp"
#include "screen_tour/tour.hpp"

namespace {

constexpr int kColumns = 4;
// A cell is as large as the 480 x 270 display the tour runs on, so boxes in overlay units land on
// sheet pixels without scaling. Another cell size would stretch the pictures and leave the
// outlines in the wrong place.
constexpr int kCellW = 480, kCellH = 270, kLabelH = 16, kPad = 6;

void fill(SDL_Surface* s, int x, int y, int w, int h, Uint8 r, Uint8 g, Uint8 b) {
    SDL_Rect rect{x, y, w, h};
    SDL_FillRect(s, &rect, SDL_MapRGBA(s->format, r, g, b, 255));
}

// The box is relative to its screen, and ox, oy is the cell's corner on the sheet. The corner is
// rounded down and the size up, to at least one pixel: x 10.4 with width 3.2 marks columns 10 to
// 13.
void outline(SDL_Surface* s, const plat::Rect& box, int ox, int oy) {
    const int x = ox + static_cast<int>(std::floor(box.x)), y = oy + static_cast<int>(std::floor(box.y));
    const int w = std::max(1, static_cast<int>(std::ceil(box.w))), h = std::max(1, static_cast<int>(std::ceil(box.h)));
    fill(s, x, y, w, 1, 255, 0, 255);
    fill(s, x, y + h - 1, w, 1, 255, 0, 255);
    fill(s, x, y, 1, h, 255, 0, 255);
    fill(s, x + w - 1, y, 1, h, 255, 0, 255);
}

// Pastes one screen into its cell and names it; false when a fault was found on it.
bool paste(SDL_Surface* sheet, TTF_Font* font, const tour::Shot& shot, int index) {
    // Cells fill row by row. Index 5 is column 1 of row 1, so its corner is at 6 + 486 = 492
    // across and 6 + 292 = 298 down.
    const int ox = kPad + (index % kColumns) * (kCellW + kPad);
    const int oy = kPad + (index / kColumns) * (kCellH + kLabelH + kPad);
    // A shot without a picture, or with one that does not load, leaves its cell blank but still
    // gets its outlines and label.
    if (SDL_Surface* pic = shot.picture.empty() ? nullptr : IMG_Load(shot.picture.string().c_str())) {
        SDL_Rect dst{ox, oy, kCellW, kCellH};
        SDL_BlitScaled(pic, nullptr, sheet, &dst);
        SDL_FreeSurface(pic);
    }
    // With the whole sheet open to drawing, the outline of a text that runs off its screen can
    // continue into the padding or the next cell.
    SDL_SetClipRect(sheet, nullptr);
    // Equal messages are merged here, while colliding_boxes keeps the boxes of every hit, so one
    // printed line may go with several outlines.
    const std::vector<std::string> faults = tour::collisions(shot);
    for (const plat::Rect& r : tour::colliding_boxes(shot)) outline(sheet, r, ox, oy);
    for (const std::string& f : faults) std::cout << shot.name << ": " << f << "\n";
    if (font) {
        const SDL_Color c = faults.empty() ? SDL_Color{230, 230, 230, 255} : SDL_Color{255, 90, 90, 255};
        const std::string label = shot.name + "  (" + shot.room + ")";
        if (SDL_Surface* t = TTF_RenderUTF8_Blended(font, label.c_str(), c)) {
            SDL_Rect dst{ox, oy + kCellH + 1, t->w, t->h};
            SDL_BlitSurface(t, nullptr, sheet, &dst);
            SDL_FreeSurface(t);
        }
    }
    return faults.empty();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::cerr << "usage: screen_sheet ASSETS_DIR OUT_PREFIX [LANG_DIR]\n";
        return 2;
    }
    const std::filesystem::path assets = argv[1];
    const std::string prefix = argv[2];
    plat::Manifest manifest;
    try {
        manifest = plat::Manifest::load(assets);
    } catch (const std::exception& e) {
        std::cerr << "screen_sheet: " << e.what() << "\n";
        return 1;
    }
    SDL_Init(0);
    IMG_Init(IMG_INIT_PNG);
    TTF_Init();
    TTF_Font* font = nullptr;
    for (const plat::FontInfo& f : manifest.fonts()) {
        if ((font = TTF_OpenFont((assets / f.file).string().c_str(), 12))) break;
    }
    const plat::ScratchDir scratch_dir("morbrindle-sheet-");
    const std::filesystem::path& scratch = scratch_dir.path();
    int faulty = 0;
    const tour::Options options{assets, scratch, argc == 4 ? argv[3] : ""};
    std::vector<tour::Language> langs;
    try {
        langs = tour::languages(options);
    } catch (const std::exception& e) {
        std::cerr << "screen_sheet: " << e.what() << "\n";
        return 1;
    }
    for (const tour::Language& lang : langs) {
        std::vector<tour::Shot> shots;
        tour::run(options, lang, [&](const tour::Shot& s) { shots.push_back(s); });
        const int rows = (static_cast<int>(shots.size()) + kColumns - 1) / kColumns;
        SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, kPad + kColumns * (kCellW + kPad),
                                                            kPad + rows * (kCellH + kLabelH + kPad), 32,
                                                            SDL_PIXELFORMAT_RGBA32);
        fill(sheet, 0, 0, sheet->w, sheet->h, 40, 40, 48);
        for (std::size_t i = 0; i < shots.size(); ++i)
            if (!paste(sheet, font, shots[i], static_cast<int>(i))) ++faulty;
        const std::string out = prefix + "-" + lang.code + ".png";
        if (IMG_SavePNG(sheet, out.c_str()) != 0) std::cerr << "screen_sheet: cannot write " << out << "\n";
        else std::cout << "wrote " << out << " (" << shots.size() << " screens)\n";
        SDL_FreeSurface(sheet);
    }
    if (font) TTF_CloseFont(font);
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
    std::cout << faulty << " screens with texts that collide or leave the screen\n";
    return 0;
}
