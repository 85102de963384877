// MP3 output through libmp3lame: mono, constant bit rate, no ID3 tag, with the LAME info frame
// (so players know the encoder delay and padding). Same input, same bytes.
#pragma once

#include <string>

#include "Synth.h"

namespace cg {

/// Encodes `pcm` (mono, -1..1, at `rate` Hz) and writes it to `path`. Throws on failure.
void writeMp3(const std::string& path, const Signal& pcm, int rate, int kbps);

} // namespace cg
