// What a replay bundle holds: the run's build, seed and settings, then everything that came
// into the game from outside, each with the frame it came in on (the frames' time steps,
// touches and keys, background and foreground, the HTTP requests and their replies), and the
// digest lines the recording printed, for the replay to check its own against.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct ReplayBundle {
    static constexpr char kMagic[8] = {'P', 'L', 'M', 'R', 'P', 'L', 'A', 'Y'};
    static constexpr uint32_t kVersion = 1;

    struct Header {
        std::string build;  ///< the game's version and commit, as `plumette --record` printed it
        int64_t seed = 0;   ///< the random seed the run was fixed to
        uint32_t digestEvery = 60; ///< frames between two digest lines
        /// The command-line settings that shape the run (name, value), e.g. ("match", "1 1").
        std::vector<std::pair<std::string, std::string>> options;
        std::string settingsFile; ///< the settings store's file as it was at the start
        /// The asset packs that were in the data folder at the start (their file names).
        std::vector<std::string> packs;
    };
    struct Frame {
        uint32_t frame = 0;
        float dt = 0;
    };
    struct Input {
        uint32_t frame = 0;
        uint8_t kind = 0; ///< engine::Director::InputEvent::Kind
        int32_t id = 0;
        float x = 0, y = 0;
        std::string text;
    };
    struct Lifecycle {
        uint32_t frame = 0;
        bool foreground = false; ///< false: the game went to the background
    };
    struct Request {
        uint32_t frame = 0;
        uint32_t seq = 0; ///< the order the game sent its requests in, from 0
        bool post = false;
        std::string url, body;
    };
    struct Reply {
        uint32_t frame = 0; ///< the frame that delivered it
        uint32_t seq = 0;   ///< the request it answers
        bool succeeded = false;
        int32_t status = 0;
        std::string body, error;
    };
    /// A value the game drew from the system rather than its seed (an end-of-match nonce).
    struct Drawn {
        uint32_t frame = 0;
        std::string value;
    };
    struct Digest {
        uint32_t frame = 0;
        std::string line;
    };

    Header header;
    std::vector<Frame> frames;
    std::vector<Input> inputs;
    std::vector<Lifecycle> lifecycle;
    std::vector<Request> requests;
    std::vector<Reply> replies;
    std::vector<Drawn> drawn;
    std::vector<Digest> digests;
    /// Frames the recording ran; unset when the bundle stops without its end record (the
    /// recording game did not exit normally).
    std::optional<uint32_t> endFrames;
};
