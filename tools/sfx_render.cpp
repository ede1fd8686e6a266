// sfx_render SOURCE.sfx OUT.wav: one sound effect from its parameter file.
#include <exception>
#include <iostream>

#include "synth/sfx.hpp"
#include "synth/wav.hpp"

// Exits with 2 for a wrong argument count and 1 for anything thrown on the way from source to WAV.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: sfx_render SOURCE.sfx OUT.wav\n";
        return 2;
    }
    try {
        const synth::SfxParams params = synth::parse_sfx(synth::read_text_file(argv[1]));
        synth::Levels levels;
        const auto pcm = synth::to_pcm16(synth::render_sfx(params, synth::kSampleRate), levels);
        // Punch matters here because it lifts the envelope above 1: with punch 1 and volume 1 the
        // hold starts at twice the normal level.
        if (levels.scale < 1.0)
            std::cerr << argv[1] << ": warning: peak " << levels.peak << " would clip; scaled by " << levels.scale
                      << " (lower 'volume' or 'punch')\n";
        synth::write_wav(argv[2], pcm);
    } catch (const std::exception& e) {
        std::cerr << "sfx_render: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
