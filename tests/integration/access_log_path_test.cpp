// The access log's path: one line a request whatever the path holds, and no credential that a
// route carries in its path.
#include <gtest/gtest.h>

#include "server/AccessLogPath.h"

namespace {

TEST(AccessLogPath, EscapesWhatCouldBreakOrForgeALineAndCutsSecretPaths) {
    const struct {
        std::string path, logged;
    } cases[] = {
        {"/login.php", "/login.php"},
        {"/endmatch.php\nGET /buyitem.php 200 0.1", "/endmatch.php%0AGET%20/buyitem.php%20200%200.1"},
        {"/a\r\x1b[31mred", "/a%0D%1B[31mred"},
        {"/caf\xc3\xa9", "/caf%C3%A9"},
        {"/100%", "/100%25"},
        {"/back\\slash", "/back%5Cslash"},
        {"/dev/quillo/login/ada/0123456789abcdef0123456789abcdef/0/412", "/dev/quillo/login/..."},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(AccessLogPath::forLog(c.path), c.logged) << c.path;
}

} // namespace
