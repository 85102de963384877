// plumette-packgen CONTENT_DIR OUT_DIR: splits the generated content into the seven
// downloadable asset packs pm-assets1.zip .. pm-assets7.zip, leaving out the files the
// start-up screens need built in. Same content, same bytes.
#include "PackBuilder.h"

#include <cstdio>
#include <exception>

namespace {

void printSplit(const packgen::PackBuilder::Split& split) {
    for (int pack = 0; pack <= packgen::kPackCount; ++pack) {
        const auto kib = static_cast<unsigned long long>(split.bytes[pack] / 1024);
        if (pack == packgen::kBuiltIn) {
            std::printf("packgen: built in   %4zu files %7llu KiB\n", split.files[pack].size(), kib);
        } else {
            std::printf("packgen: %s %4zu files %7llu KiB\n", packgen::PackPlan::packFileName(pack).c_str(),
                        split.files[pack].size(), kib);
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: plumette-packgen CONTENT_DIR OUT_DIR\n");
        return 2;
    }
    try {
        const packgen::PackBuilder builder(argv[1], argv[2]);
        const packgen::PackBuilder::Split split = builder.plan();
        if (!builder.build(split)) return 1;
        printSplit(split);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "packgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
