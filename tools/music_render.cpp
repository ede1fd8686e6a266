// music_render SOURCE.tune OUT.wav: a tune from its note list.
#include <exception>
#include <iostream>

#include "synth/tune.hpp"
#include "synth/wav.hpp"

// Exits with 2 for a wrong argument count and 1 for anything thrown while reading, rendering or
// writing. A tune that had to be scaled down still exits with 0.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: music_render SOURCE.tune OUT.wav\n";
        return 2;
    }
    try {
        const synth::Tune tune = synth::parse_tune(synth::read_text_file(argv[1]));
        synth::Levels levels;
        // The conversion has to run before the check below, which reads the levels handed over
        // here.
        const auto pcm = synth::to_pcm16(synth::render_tune(tune, synth::kSampleRate), levels);
        if (levels.scale < 1.0)
            std::cerr << argv[1] << ": warning: peak " << levels.peak << " would clip; scaled by " << levels.scale
                      << " (lower the voices' or the tune's 'volume')\n";
        synth::write_wav(argv[2], pcm);
    } catch (const std::exception& e) {
        std::cerr << "music_render: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
