#include "PackWriter.h"

#include "EntryCompression.h"
#include "PackPlan.h"

#include <cstdio>
#include <zip.h>

namespace packgen {

namespace {

// 2020-01-01 00:00:00 in MS-DOS date and time fields, the stamp of every entry.
constexpr zip_uint16_t kDosDate = ((2020 - 1980) << 9) | (1 << 5) | 1;
constexpr zip_uint16_t kDosTime = 0;
// A regular file, rw-r--r--, in the Unix half of the external attributes.
constexpr zip_uint32_t kUnixFileAttributes = 0100644u << 16;
constexpr zip_uint32_t kDeflateLevel = 9;

bool fail(const std::string& what, const std::string& path, const char* why) {
    std::fprintf(stderr, "packgen: %s %s: %s\n", what.c_str(), path.c_str(), why);
    return false;
}

// Adds `source` as `name` with the fixed stamp; takes ownership of `source` in every case.
bool addEntry(zip_t* zip, const std::string& name, zip_source_t* source) {
    const zip_int64_t index = zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        zip_source_free(source);
        return false;
    }
    const auto i = static_cast<zip_uint64_t>(index);
    const bool stored = EntryCompression::stored(name);
    return zip_set_file_compression(zip, i, stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, stored ? 0 : kDeflateLevel) == 0 &&
           zip_file_set_dostime(zip, i, kDosTime, kDosDate, 0) == 0 &&
           zip_file_set_external_attributes(zip, i, 0, ZIP_OPSYS_UNIX, kUnixFileAttributes) == 0;
}

bool addFile(zip_t* zip, const std::string& name, const std::string& path) {
    zip_source_t* source = zip_source_file(zip, path.c_str(), 0, -1); // -1: to the end
    return source && addEntry(zip, name, source);
}

} // namespace

PackWriter::PackWriter(std::string contentDir, std::string outDir)
    : contentDir_(std::move(contentDir)), outDir_(std::move(outDir)) {}

std::string PackWriter::markerText(int pack) { return "Plumette asset pack " + std::to_string(pack) + "\n"; }

bool PackWriter::write(int pack, const std::vector<std::string>& names) const {
    const std::string path = outDir_ + "/" + PackPlan::packFileName(pack);
    int error = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip) return fail("cannot create", path, "zip_open failed");
    // The buffer source reads the marker at zip_close, so the text lives until then.
    const std::string marker = markerText(pack);
    zip_source_t* markerSource = zip_source_buffer(zip, marker.data(), marker.size(), 0);
    bool ok = markerSource && addEntry(zip, PackPlan::markerName(pack), markerSource);
    for (size_t i = 0; ok && i < names.size(); ++i) {
        ok = addFile(zip, names[i], contentDir_ + "/" + names[i]);
        if (!ok) fail("cannot add", names[i], zip_strerror(zip));
    }
    if (!ok) {
        zip_discard(zip);
        return false;
    }
    if (zip_close(zip) != 0) {
        fail("cannot write", path, zip_strerror(zip));
        zip_discard(zip);
        return false;
    }
    return true;
}

} // namespace packgen
