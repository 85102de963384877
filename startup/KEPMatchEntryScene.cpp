/*
 * Leads from a chosen match record to the match scene through a chain of server requests. begin()
 * starts the chain once the entering transition is over, and stage_ records which reply is
 * awaited, so that onRequestSuccess() can pick the next step: version, then guest sign-in or
 * player data, then start-match, then the scene change. choice_ travels along the chain and is
 * completed in startMatch(), which runs only after the player data has arrived because its checks
 * read that data from the client. stop() ends the chain and puts the reason on the label.
 */
#include "startup/KEPMatchEntryScene.h"

#include <algorithm>

#include "base/Log.h"
#include "base/TextFormat.h"
#include "director/Director.h"
#include "director/TransitionFade.h"
#include "match/KEPBalancing.h"
#include "match/KEPGameScene.h"
#include "net/KEPConnect.h"
#include "progression/LevelMapRules.h"
#include "progression/PowerUpTable.h"
#include "nodes/LayerColor.h"
#include "nodes/Sprite.h"
#include "startup/KEPConnErrorScene.h"

using engine::RefPtr;

namespace {
constexpr float kFadeSeconds = 0.5f;
constexpr int kRegions = 9;
constexpr int kChibis = 9;
constexpr int kLevelsPerRegion = 10;
constexpr int kStarterPet = 1;
const engine::Vec2 kMessagePos(320, 480);
const engine::Size kMessageBox(560, 200);
const engine::Color4B kDim(0, 0, 0, 150);
const char* const kFont = "fonts/Cutie Patootie.ttf";
constexpr float kFontSize = 34;

const char* const kConnecting = "Connecting...";
const char* const kNoConnection = "No internet connection detected.";
const char* const kMaintenance = "Sorry, server still under maintenance.";
const char* const kNewVersion = "There is new version.\nPlease update.";
const char* const kNoMatch = "The match could not be opened.";

// Regions 1 to 9 pass unchanged and anything else becomes 1, so 0 and 10 both give 1. This keeps
// the background's file name and the monster draw within the known regions.
int regionOrFirst(int region) { return region >= 1 && region <= kRegions ? region : 1; }

/// The pet the match is started with: the one asked for, else the equipped one.
int petFor(const MatchEntryChoice& choice) {
    // A chosen pet is returned unchecked here; refusalFor() tests whether the player owns it.
    if (choice.petChosen) return choice.params.petId;
    const int equipped = KEPConnect::singleton()->getPlayerInt("pet_id_equiped");
    return equipped > 0 ? equipped : kStarterPet;
}

// The flags are listed in the order of the price table's tags 1 to 4, so freeze with addTime costs
// price(1) + price(4). Reordering the array would charge the wrong power-up.
int powerUpCost(const MATCH_PARAMS& p) {
    const bool used[4] = {p.freeze, p.removeColour, p.scoreBooster, p.addTime};
    int cost = 0;
    for (int tag = 1; tag <= 4; ++tag) cost += used[tag - 1] ? powerups::price(tag) : 0;
    return cost;
}

/// How many of the region's ten monsters the player holds as pets.
} // namespace

RefPtr<engine::Scene> KEPMatchEntryScene::sceneWithData(const MatchEntryChoice& choice) {
    auto s = engine::Scene::create();
    // If the layer cannot be created, the caller still gets a scene, only an empty one.
    if (auto layer = createWithData(choice)) s->addChild(layer);
    return s;
}

RefPtr<KEPMatchEntryScene> KEPMatchEntryScene::createWithData(const MatchEntryChoice& choice) {
    return engine::createWith<KEPMatchEntryScene>([&](KEPMatchEntryScene& l) { return l.initWithData(choice); });
}

bool KEPMatchEntryScene::initWithData(const MatchEntryChoice& choice) {
    if (!Layer::init()) return false;
    // Stored before the children are built, since addBackground() reads the region from choice_.
    choice_ = choice;
    addBackground();
    addMessage();
    return true;
}

void KEPMatchEntryScene::addBackground() {
    auto background = engine::Sprite::create(engine::format("UI/gamefield/battle_bg_%i.png", regionOrFirst(choice_.params.region)));
    background->setAnchorPoint({0, 0});
    background->setPosition(0, 0);
    addChild(background);
    addChild(engine::LayerColor::create(kDim));
}

void KEPMatchEntryScene::addMessage() {
    label_ = engine::Label::create(kConnecting, kFont, kFontSize, kMessageBox, engine::TextHAlignment::Center,
                                   engine::TextVAlignment::Center);
    label_->setPosition(kMessagePos);
    label_->enableShadow(engine::Size(2, -2), 0.8f, engine::Color3B(0, 0, 0));
    addChild(label_);
}

void KEPMatchEntryScene::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    // begin() moves stage_ on from Waiting, so a repeated call of this hook does not start a
    // second chain of requests.
    if (stage_ == Stage::Waiting) begin();
}

void KEPMatchEntryScene::begin() {
    KEPConnect* client = KEPConnect::singleton();
    client->setListener(this);
    // A build the server has accepted before (coming back from a match) is not asked again.
    if (client->getMode() != KEPConnect::kOnline || !client->isVersionUpdate() || client->isUnderMaintenance()) {
        // Set before the request goes out, because onRequestSuccess() has nothing but stage_ to
        // tell which reply it received.
        stage_ = Stage::Version;
        client->setMode(KEPConnect::kOnline);
        client->reqVersion();
        return;
    }
    afterVersion();
}

// Judges the flags the client holds, either just refreshed by the version reply or kept from an
// earlier one. Maintenance is tested first, so its message wins when both reasons apply.
void KEPMatchEntryScene::afterVersion() {
    KEPConnect* client = KEPConnect::singleton();
    if (client->isUnderMaintenance()) return stop(kMaintenance);
    if (!client->isVersionUpdate()) return stop(kNewVersion);
    fetchPlayer();
}

void KEPMatchEntryScene::fetchPlayer() {
    KEPConnect* client = KEPConnect::singleton();
    client->setListener(this);
    // The guest sign-in answers with the player data itself.
    const bool signedIn = !client->getAccessToken().empty() || client->getGuestId() != 0;
    stage_ = signedIn ? Stage::PlayerData : Stage::SignIn;
    if (signedIn) client->reqGetPlayerData();
    else client->reqLoginAsGuest();
}

void KEPMatchEntryScene::startMatch() {
    // The swap comes before the checks, so that refusalFor() judges the chibi who will really
    // play.
    choice_ = withAwakeChibi(choice_);
    const std::string refusal = refusalFor(choice_);
    if (!refusal.empty()) return stop(refusal);
    // The record is settled now (the level's random monster drawn), so that its pictures
    // decode while the request is on its way; the match opens with the same record.
    const MATCH_PARAMS p = paramsFor(choice_);
    choice_.params = p;
    // With these flags set, the paramsFor() call in openMatch() keeps the monster, dress and pet
    // fixed here. Without monsterChosen it would draw a second monster, and the match could open
    // with one whose pictures were not preloaded.
    choice_.monsterChosen = choice_.dressChosen = choice_.petChosen = true;
    KEPConnect* client = KEPConnect::singleton();
    client->setListener(this);
    stage_ = Stage::StartMatch;
    client->reqStartMatch(p.chibiId, p.petId, p.freeze ? 1 : 0, p.removeColour ? 1 : 0, p.scoreBooster ? 1 : 0,
                          p.addTime ? 1 : 0);
    KEPGameScene::preloadTextures(p);
}

void KEPMatchEntryScene::openMatch() {
    stage_ = Stage::Opening;
    MATCH_PARAMS params = paramsFor(choice_);
    engine::log("match entry: region %i level %i chibi %i dress %i pet %i monster %i", params.region, params.level,
                params.chibiId, params.dressId, params.petId, params.monsterId);
    auto match = KEPGameScene::scene(&params);
    if (!match) return stop(kNoMatch);
    engine::Director::instance().replaceScene(engine::TransitionFade::create(kFadeSeconds, match));
}

void KEPMatchEntryScene::stop(const std::string& message) {
    // No step here leads out of Stopped: a success reply that still comes in falls to the default
    // case, and a further error only replaces the text.
    stage_ = Stage::Stopped;
    engine::log("match entry: %s", message.c_str());
    if (label_) label_->setString(message);
}

void KEPMatchEntryScene::onRequestSuccess() {
    switch (stage_) {
    case Stage::Version: afterVersion(); break;
    case Stage::SignIn:
    // Both replies leave the client with the player data, so the two stages go on in the same way.
    case Stage::PlayerData: startMatch(); break;
    case Stage::StartMatch: openMatch(); break;
    default: break;
    }
}

void KEPMatchEntryScene::onRequestError(const std::string&) {
    // Only the version request leaves this screen up; the server client shows the
    // connection-error scene after every other failure.
    stop(kNoConnection);
}

// The checks run in a fixed order and the first that fails supplies the text, so a sleeping chibi
// hides a lack of coins. It only reads the client's data and sends nothing.
std::string KEPMatchEntryScene::refusalFor(const MatchEntryChoice& choice) {
    const KEPConnect* client = KEPConnect::singleton();
    const MATCH_PARAMS& p = choice.params;
    // Resolved by the same petFor() as in paramsFor(), so the pet checked is the pet sent to the
    // server.
    const int pet = petFor(choice);
    const std::vector<int> pets = client->getPets();
    if (int left = client->getChibiSleepTime(p.chibiId); left > 0)
        return engine::format("Chibi %i is asleep for %i more seconds.", p.chibiId, left);
    if (std::find(pets.begin(), pets.end(), pet) == pets.end())
        return engine::format("Pet %i is not in your collection yet.", pet);
    if (int left = client->getPetWaitTime(pet); left > 0)
        return engine::format("Pet %i is resting for %i more seconds.", pet, left);
    const int gold = client->getPlayerInt("gold");
    // Having exactly the cost is enough; only a higher cost refuses.
    if (const int cost = powerUpCost(p); cost > gold)
        return engine::format("The power-ups cost %i coins;\nyou have %i.", cost, gold);
    const int reached = client->getPlayerInt("level");
    // Progress counts levels across all regions, ten to each. Region 3 level 4 is (3 - 1) * 10 + 4
    // = 24, so it opens at progress 24 and is refused at 23.
    if ((p.region - 1) * kLevelsPerRegion + p.level > reached)
        return engine::format("Region %i level %i is not open yet.", p.region, p.level);
    return {};
}

MatchEntryChoice KEPMatchEntryScene::withAwakeChibi(MatchEntryChoice choice) {
    const KEPConnect* client = KEPConnect::singleton();
    const int asked = choice.params.chibiId;
    if (choice.chibiChosen || client->getChibiSleepTime(asked) <= 0) return choice;
    // Eight steps visit each of the other chibis once and never come back to the one asked for.
    for (int step = 1; step < kChibis; ++step) {
        // Ids start at 1, so the step is taken on a zero-based number and wraps after 9. From
        // chibi 8, step 1 gives (7 + 1) % 9 + 1 = 9 and step 2 gives (7 + 2) % 9 + 1 = 1.
        const int other = (asked - 1 + step) % kChibis + 1;
        if (client->getChibiSleepTime(other) > 0) continue;
        engine::log("match entry: chibi %i sleeps, chibi %i plays", asked, other);
        choice.params.chibiId = other;
        choice.dressChosen = false; // a dress belongs to its chibi
        return choice;
    }
    // All of them sleep: the choice goes back unchanged, and refusalFor() then reports the asked
    // chibi's remaining time.
    return choice;
}

MATCH_PARAMS KEPMatchEntryScene::paramsFor(const MatchEntryChoice& choice) {
    MATCH_PARAMS params = choice.params;
    const KEPConnect* client = KEPConnect::singleton();
    params.reserved = 0;
    params.petId = petFor(choice);
    if (!choice.dressChosen) params.dressId = client->getChibiEquippedDress(params.chibiId);
    if (!choice.monsterChosen) {
        KEPBalancing* rules = KEPBalancing::singleton();
        const int region = regionOrFirst(params.region);
        // The level map's rule: the rare monsters come up once eight of the region's are owned.
        rules->generateRandMonster(region, LevelMapRules(region, 0, KEPConnect::singleton()->getPets()).rareChance());
        params.monsterId = rules->getRandMonster();
    }
    return params;
}
