#include "platform/draw/asset_decode.hpp"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <system_error>
#include <utility>
#include <string>
#include <thread>

namespace plat {

namespace {

constexpr unsigned kMaxWorkers = 8;

DecodedPicture decode_picture(const std::filesystem::path& file) {
    DecodedPicture out;
    SDL_ClearError();
    SDL_Surface* surface = IMG_Load(file.c_str());
    if (!surface) {
        out.problem = IMG_GetError();
        if (out.problem.empty()) out.problem = "it cannot be decoded";
        return out;
    }
    out.width = surface->w;
    out.height = surface->h;
    SDL_FreeSurface(surface);
    return out;
}

} // namespace

std::vector<DecodedPicture> decode_pictures(const std::vector<std::filesystem::path>& files) {
    std::vector<DecodedPicture> out(files.size());
    // The decoder library is loaded here, once, and not by the workers at the same time.
    IMG_Init(IMG_INIT_PNG);
    // The biggest first, so that no worker is left with a big one at the end.
    std::vector<std::pair<std::uintmax_t, std::size_t>> order;
    for (std::size_t i = 0; i < files.size(); ++i) {
        std::error_code ec;
        order.emplace_back(std::filesystem::file_size(files[i], ec), i);
    }
    std::sort(order.begin(), order.end(), std::greater<>());
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t k = next++; k < order.size(); k = next++) out[order[k].second] = decode_picture(files[order[k].second]);
    };
    const unsigned workers = std::min({kMaxWorkers, std::max(1u, std::thread::hardware_concurrency()),
                                       static_cast<unsigned>(files.size())});
    std::vector<std::thread> threads;
    for (unsigned w = 1; w < workers; ++w) threads.emplace_back(work);
    work();
    for (std::thread& t : threads) t.join();
    return out;
}

std::string font_problem_at_sizes(const std::filesystem::path& file, const std::vector<int>& sizes) {
    // Without the library the game draws no text at all and says so itself; that is not the
    // file's fault.
    if (TTF_Init() != 0) return {};
    SDL_ClearError();
    std::string problem;
    for (int size : sizes) {
        TTF_Font* font = TTF_OpenFont(file.c_str(), size);
        int w = 0, h = 0;
        const bool works = font && TTF_SizeUTF8(font, "Ag 09", &w, &h) == 0 && w > 0 && h > 0;
        if (font) TTF_CloseFont(font);
        if (!works) {
            const std::string said = TTF_GetError();
            problem = "does not open at size " + std::to_string(size) + (said.empty() ? "" : " (" + said + ")");
            break;
        }
    }
    TTF_Quit();
    return problem;
}

} // namespace plat
