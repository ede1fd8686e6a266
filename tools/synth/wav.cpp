/*
 * Turns float mixes into 16-bit samples, and those samples into RIFF WAVE bytes and back. A mix
 * goes through to_pcm16 first, then write_wav lays the whole file out in memory and puts it on
 * disk in one write; read_wav walks the chunks of a file until it has the samples. The put and get
 * helpers take numbers apart and join them by shifting, so the files are little-endian whatever
 * the byte order of the host. Writing throws on failure, while reading hands back a reason without
 * the path, which the caller has to add.
 */
#include "synth/wav.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace synth {

namespace {

void put32(std::vector<unsigned char>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
void put16(std::vector<unsigned char>& out, std::uint16_t v) {
    out.push_back(static_cast<unsigned char>(v));
    out.push_back(static_cast<unsigned char>(v >> 8));
}
std::uint32_t get32(const unsigned char* p) {
    // The top byte is widened first: 128 or more shifted up 24 places would not fit in a signed
    // int.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t get16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

} // namespace

void write_wav(const std::filesystem::path& path, const std::vector<std::int16_t>& mono, int rate) {
    const auto data_bytes = static_cast<std::uint32_t>(mono.size() * 2);
    std::vector<unsigned char> out;
    out.reserve(44 + data_bytes);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own first 8 bytes, so a 44-byte header counts as 36; ten
    // samples give 36 + 20 = 56.
    put32(out, 36 + data_bytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, 1); // mono
    put32(out, static_cast<std::uint32_t>(rate));
    // Bytes per second for one channel of two bytes: 88200 at 44100 Hz. The next two fields are
    // the bytes per frame and the bits per sample.
    put32(out, static_cast<std::uint32_t>(rate * 2));
    put16(out, 2);
    put16(out, 16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    put32(out, data_bytes);
    for (std::int16_t s : mono) put16(out, static_cast<std::uint16_t>(s));

    // The temporary file sits beside the target, so the rename stays within one folder.
    std::filesystem::path tmp = path;
    tmp += ".part";
    {
        // The inner block closes the stream before the file is renamed.
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        if (!f) throw std::runtime_error(path.string() + ": cannot be written");
        f.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
        if (!f) throw std::runtime_error(path.string() + ": writing failed (disk full?)");
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) throw std::runtime_error(path.string() + ": cannot be replaced: " + ec.message());
}

std::optional<Pcm> read_wav(const std::filesystem::path& path, std::string& error) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        error = "cannot be read";
        return std::nullopt;
    }
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        error = "is not a RIFF WAVE file";
        return std::nullopt;
    }
    Pcm pcm;
    bool have_format = false;
    std::size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        const unsigned char* head = bytes.data() + pos;
        const std::uint32_t size = get32(head + 4);
        const std::size_t body = pos + 8;
        // A chunk may claim more bytes than the file holds. The claim is cut to what is there, so
        // a data chunk of 1000 bytes with 600 left gives 300 samples and no error.
        const std::size_t avail = std::min<std::size_t>(size, bytes.size() - body);
        if (std::memcmp(head, "fmt ", 4) == 0) {
            if (avail < 16) {
                error = "has a cut format chunk";
                return std::nullopt;
            }
            const unsigned char* fmt = bytes.data() + body;
            if (get16(fmt) != 1) {
                error = "is not plain PCM";
                return std::nullopt;
            }
            pcm.channels = get16(fmt + 2);
            pcm.rate = static_cast<int>(get32(fmt + 4));
            pcm.bits = get16(fmt + 14);
            have_format = true;
        } else if (std::memcmp(head, "data", 4) == 0) {
            // The sample width must be known before the data can be read as 16-bit values.
            if (!have_format) {
                error = "has its data before its format";
                return std::nullopt;
            }
            if (pcm.bits != 16) {
                error = "has " + std::to_string(pcm.bits) + "-bit samples, not 16";
                return std::nullopt;
            }
            // Samples of all channels are counted together, and an odd last byte is dropped.
            pcm.samples.resize(avail / 2);
            for (std::size_t i = 0; i < pcm.samples.size(); ++i)
                pcm.samples[i] = static_cast<std::int16_t>(get16(bytes.data() + body + 2 * i));
            return pcm;
        }
        // Chunks start on even offsets, so one of 5 bytes is followed by a padding byte that its
        // size does not count.
        pos = body + size + (size & 1);
    }
    error = "has no data chunk";
    return std::nullopt;
}

std::vector<std::int16_t> to_pcm16(const std::vector<float>& samples, Levels& levels, double ceiling) {
    double peak = 0;
    for (float s : samples) peak = std::max(peak, static_cast<double>(std::fabs(s)));
    levels.peak = peak;
    // A peak of 1.94 under a ceiling of 0.97 gives a scale of 0.5. Silence has peak 0 and keeps
    // scale 1, so nothing is divided by zero for a ceiling of 0 or more.
    levels.scale = peak > ceiling ? ceiling / peak : 1.0;
    std::vector<std::int16_t> out(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // The clamp matters when a caller passes a ceiling above 1. Multiplying by 32767 on both
        // sides keeps +1.0 within 16 bits.
        const double v = std::clamp(samples[i] * levels.scale, -1.0, 1.0);
        out[i] = static_cast<std::int16_t>(std::lround(v * 32767.0));
    }
    return out;
}

} // namespace synth
