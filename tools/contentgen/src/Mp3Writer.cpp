/*
 * Encodes one mono signal to MP3 in memory and writes it to disk in a single step at the end. The
 * encoder needs its calls in order: settings, parameter check, sample blocks, flush, and only then
 * the info frame, which describes the whole stream. An encoder error throws before the write, so a
 * failed encode leaves the target path untouched.
 */
#include "Mp3Writer.h"

#include <lame/lame.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "Files.h"

namespace cg {

void writeMp3(const std::string& path, const Signal& pcm, int rate, int kbps) {
    std::unique_ptr<lame_global_flags, int (*)(lame_global_flags*)> gf(lame_init(), lame_close);
    if (!gf) throw std::runtime_error("lame: cannot start the encoder");
    lame_set_num_channels(gf.get(), 1);
    lame_set_mode(gf.get(), MONO);
    lame_set_in_samplerate(gf.get(), rate);
    lame_set_out_samplerate(gf.get(), rate);
    lame_set_brate(gf.get(), kbps);
    lame_set_VBR(gf.get(), vbr_off);
    lame_set_quality(gf.get(), 3);
    // Nothing may precede the audio: the copy at the end expects the info frame at the first byte
    // of out.
    lame_set_write_id3tag_automatic(gf.get(), 0);
    lame_set_bWriteVbrTag(gf.get(), 1);
    if (lame_init_params(gf.get()) < 0) throw std::runtime_error("lame: bad parameters for " + path);

    std::vector<unsigned char> out;
    std::vector<unsigned char> chunk;
    const size_t block = 8192;
    for (size_t at = 0; at < pcm.size(); at += block) {
        int n = int(std::min(block, pcm.size() - at));
        // LAME's documented worst case for n samples; a full block of 8192 gets 17440 bytes.
        chunk.resize(size_t(1.25 * n + 7200));
        int got = lame_encode_buffer_ieee_float(gf.get(), pcm.data() + at, pcm.data() + at, n, chunk.data(), int(chunk.size()));
        // Zero is a normal result, since LAME holds samples back until a frame is complete; only
        // negative values are errors.
        if (got < 0) throw std::runtime_error("lame: encoding failed for " + path);
        out.insert(out.end(), chunk.begin(), chunk.begin() + got);
    }
    chunk.resize(7200);
    int got = lame_encode_flush(gf.get(), chunk.data(), int(chunk.size()));
    if (got < 0) throw std::runtime_error("lame: flush failed for " + path);
    out.insert(out.end(), chunk.begin(), chunk.begin() + got);

    // The info frame was written as a placeholder at the start; fill it in now.
    std::vector<unsigned char> tag(8192);
    size_t tagSize = lame_get_lametag_frame(gf.get(), tag.data(), tag.size());
    if (tagSize > 0 && tagSize <= out.size()) std::copy(tag.begin(), tag.begin() + long(tagSize), out.begin());

    writeFile(path, std::string(out.begin(), out.end()));
}

} // namespace cg
