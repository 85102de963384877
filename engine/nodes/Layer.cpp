/*
 * Ties a layer's touch and back-key registrations to its time in the running scene. Outside the
 * scene the enabling setters just record a flag; onEnter turns the flags into dispatcher
 * registrations and onExit takes them back. The handlers capture the raw `this`, so a registration
 * must not outlive the layer.
 */
#include "nodes/Layer.h"

#include "director/Director.h"

namespace engine {

RefPtr<Layer> Layer::create() {
    return createWith<Layer>([](Layer& l) { return l.init(); });
}

bool Layer::init() {
    setContentSize(Director::instance().getWinSize());
    setAnchorPoint({0.5f, 0.5f});
    setIgnoreAnchorPointForPosition(true);
    return true;
}

void Layer::setTouchEnabled(bool enabled) {
    // An unchanged value stops here, so a running layer is not registered twice.
    if (enabled == touchEnabled_) return;
    touchEnabled_ = enabled;
    if (!isRunning()) return;
    if (enabled) registerTouch();
    else unregisterTouch();
}

void Layer::setKeypadEnabled(bool enabled) {
    if (enabled == keypadEnabled_) return;
    keypadEnabled_ = enabled;
    if (!isRunning()) return;
    if (enabled) registerKeypad();
    else Director::instance().keypadDispatcher().remove(this);
}

void Layer::registerKeypad() {
    Director::instance().keypadDispatcher().add(this, [this] { keyBackClicked(); }, claimsBackKey_);
}

void Layer::registerTouch() {
    TouchDispatcher::Handler h;
    h.began = [this](Touch* t) { return onTouchBegan(t); };
    h.moved = [this](Touch* t) { onTouchMoved(t); };
    h.ended = [this](Touch* t) { onTouchEnded(t); };
    h.cancelled = [this](Touch* t) { onTouchCancelled(t); };
    Director::instance().touchDispatcher().addTargetedDelegate(this, touchPriority_, swallows_, std::move(h));
}

void Layer::unregisterTouch() { Director::instance().touchDispatcher().removeDelegate(this); }

void Layer::onEnter() {
    // Registration comes before Node::onEnter lets the children enter, so an overlay child that
    // claims the back key registers later and hides it from this layer.
    if (touchEnabled_) registerTouch();
    if (keypadEnabled_) registerKeypad();
    Node::onEnter();
}

void Layer::onExit() {
    if (touchEnabled_) unregisterTouch();
    if (keypadEnabled_) Director::instance().keypadDispatcher().remove(this);
    Node::onExit();
}

} // namespace engine
