/*
 * Signs the player out in one pass: both access tokens are cleared first, then the stored sign-in
 * keys are reset, and one flush covers them all before the picture files are removed. A failed
 * flush or file removal is only logged, so the remaining steps still run.
 */
#include "settings/KEPSignOut.h"

#include <filesystem>
#include <system_error>

#include "base/Log.h"
#include "base/TextFormat.h"
#include "bridge/KEPManager.h"
#include "net/KEPConnect.h"
#include "platform/FileUtils.h"
#include "platform/UserDefault.h"

namespace {
constexpr int kChibiCount = 9;
} // namespace

void KEPSignOut::logOut() {
    KEPManager::singleton()->clearAccessToken();
    KEPConnect::singleton()->clearAccessToken();
    auto& store = engine::UserDefault::instance();
    clearStoredLogin(store);
    KEPManager::singleton()->logoutFB();
    if (!store.flush()) engine::log("log out: the settings could not be saved");
    removePlayerPictures(engine::FileUtils::instance().writablePath());
}

void KEPSignOut::clearStoredLogin(engine::UserDefault& store) {
    store.setBoolForKey("alreadyLoginFB", false);
    store.setStringForKey("loginState", "none");
    store.setIntegerForKey("guestId", 0);
    store.setStringForKey("vorrelUserId", "");
    for (int i = 1; i <= kChibiCount; ++i) store.setIntegerForKey(engine::format("NUM_CHIBI%d", i), 0);
}

void KEPSignOut::removePlayerPictures(const std::string& dir) {
    for (const char* name : kPlayerPictures) {
        std::error_code ec;
        // A file that does not exist leaves ec clear, so an absent picture logs nothing.
        std::filesystem::remove(dir + name, ec);
        if (ec) engine::log("log out: %s%s not removed: %s", dir.c_str(), name, ec.message().c_str());
    }
}
