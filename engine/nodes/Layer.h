// A full-screen node that can take touches (one targeted handler) and the back key.
#pragma once

#include "input/Touch.h"
#include "nodes/Node.h"

namespace engine {

class Layer : public Node {
public:
    static RefPtr<Layer> create();
    bool init() override;
    const char* className() const override { return "Layer"; }

    /// Registers a targeted touch handler while the layer is running.
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    /// Lower numbers are asked first. Takes effect at the next registration.
    void setTouchPriority(int p) { touchPriority_ = p; }
    int getTouchPriority() const { return touchPriority_; }
    /// A swallowing handler that claims a touch hides it from the handlers after it.
    void setSwallowsTouches(bool s) { swallows_ = s; }

    virtual bool onTouchBegan(Touch* touch) { (void)touch; return false; }
    virtual void onTouchMoved(Touch* touch) { (void)touch; }
    virtual void onTouchEnded(Touch* touch) { (void)touch; }
    virtual void onTouchCancelled(Touch* touch) { onTouchEnded(touch); }

    /// Receives the back key while running.
    void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return keypadEnabled_; }
    virtual void keyBackClicked() {}
    /// A layer that claims the back key hides it from the layers registered before it (an
    /// overlay over its scene). Takes effect at the next registration.
    void setClaimsBackKey(bool claims) { claimsBackKey_ = claims; }

    void onEnter() override;
    void onExit() override;

private:
    void registerTouch();
    void unregisterTouch();
    void registerKeypad();
    bool touchEnabled_ = false;
    bool keypadEnabled_ = false;
    bool claimsBackKey_ = false;
    bool swallows_ = true;
    int touchPriority_ = 0;
};

} // namespace engine
