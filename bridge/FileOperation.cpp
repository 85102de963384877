/*
 * Checks the name, appends it to the writable path and hands a copy of the bytes to the atomic
 * writer. A refused name returns false before the path is built.
 */
#include "bridge/FileOperation.h"

#include <cstdint>
#include <vector>

#include "base/Log.h"
#include "platform/FileIo.h"
#include "platform/FileUtils.h"

bool FileOperation::saveFile(const std::string& name, const void* data, unsigned size) {
    if (!engine::isSafeRelativeName(name)) {
        engine::log("save: refused the file name \"%s\"", name.c_str());
        return false;
    }
    // Plain concatenation, so the writable path has to end with its separator.
    const std::string path = engine::FileUtils::instance().writablePath() + name;
    engine::log("save: %s", path.c_str());
    const auto* bytes = static_cast<const uint8_t*>(data);
    return engine::writeFileAtomic(path, std::vector<uint8_t>(bytes, bytes + size));
}
