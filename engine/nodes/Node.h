// The scene-graph node: a counted object with children, a transform, colour and opacity,
// running actions and scheduled callbacks.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/RefPtr.h"
#include "math/AffineTransform.h"
#include "math/Color.h"
#include "math/Rect.h"

namespace engine {

class Action;
class Renderer;

class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    static RefPtr<Node> create();
    Node();
    ~Node() override;
    virtual bool init() { return true; }
    /// Class name as the game knows it (tests and the driver find layers by it).
    virtual const char* className() const { return "Node"; }

    // Tree. A parent holds its children; a removed child lives on until the end of the frame
    // when nobody else holds it, so a node may remove itself from inside its own callbacks.
    void addChild(const RefPtr<Node>& child) { addChild(child, child ? child->zOrder_ : 0); }
    void addChild(const RefPtr<Node>& child, int zOrder);
    void addChild(const RefPtr<Node>& child, int zOrder, int tag);
    /// `cleanup` stops the child's actions and scheduled callbacks (recursively).
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    Node* getChildByTag(int tag) const;
    const std::vector<RefPtr<Node>>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    void reorderChild(Node* child, int zOrder);

    int getZOrder() const { return zOrder_; }
    void setZOrder(int z);
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    const std::string& getName() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }

    // Geometry, in the parent's coordinate space.
    void setPosition(Vec2 p) { position_ = p; dirty_ = true; }
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(x, position_.y); }
    void setPositionY(float y) { setPosition(position_.x, y); }
    /// Fraction of the content size that sits at the position (and that rotation and scale turn about).
    void setAnchorPoint(Vec2 a) { anchor_ = a; dirty_ = true; }
    Vec2 getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const { return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height}; }
    void setContentSize(Size s) { contentSize_ = s; dirty_ = true; }
    Size getContentSize() const { return contentSize_; }
    /// When set, the position places the node's bottom-left corner (layers and scenes).
    void setIgnoreAnchorPointForPosition(bool v) { ignoreAnchorForPosition_ = v; dirty_ = true; }
    void setScale(float s) { scaleX_ = scaleY_ = s; dirty_ = true; }
    void setScale(float sx, float sy) { scaleX_ = sx; scaleY_ = sy; dirty_ = true; }
    void setScaleX(float s) { scaleX_ = s; dirty_ = true; }
    void setScaleY(float s) { scaleY_ = s; dirty_ = true; }
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    /// Degrees, clockwise.
    void setRotation(float deg) { rotation_ = deg; dirty_ = true; }
    float getRotation() const { return rotation_; }

    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    /// Opacity and colour multiply down the tree: a child shows its own value times its parent's.
    void setOpacity(uint8_t o) { opacity_ = o; }
    uint8_t getOpacity() const { return opacity_; }
    void setColor(Color3B c) { color_ = c; }
    Color3B getColor() const { return color_; }

    /// The content rectangle in the parent's space (axis-aligned bounds after transform).
    Rect boundingBox() const;
    AffineTransform nodeToParentTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(Vec2 world) const { return worldToNodeTransform().apply(world); }
    Vec2 convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }
    /// True when the node and all its ancestors are visible.
    bool isVisibleInTree() const;

    // Actions (see actions/). The returned pointer stays valid while the action runs.
    Action* runAction(const RefPtr<Action>& action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t numberOfRunningActions() const;

    // Scheduling. Callbacks run on the render thread from the scheduler; a key names a timer
    // so it can be replaced or cancelled.
    using TimerFn = std::function<void(float dt)>;
    /// Calls update(dt) every frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt) { (void)dt; }
    /// Every `interval` seconds (0 = every frame), `repeat` extra times after the first
    /// (kRepeatForever for no end), first call after `delay`.
    static constexpr unsigned kRepeatForever = 0xffffffffu;
    void schedule(const std::string& key, TimerFn fn, float interval = 0, unsigned repeat = kRepeatForever, float delay = 0);
    void scheduleOnce(const std::string& key, TimerFn fn, float delay);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllSelectors();
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    // Lifecycle: onEnter when the node joins the running scene, onExit when it leaves.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    /// Stops actions and timers of this node and its subtree.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // Drawing.
    virtual void visit(Renderer* r, const AffineTransform& parentWorld, uint8_t parentOpacity, Color3B parentColor);
    /// Draws this node's own content; `world` maps content space to design space.
    virtual void draw(Renderer* r, const AffineTransform& world, Color4B color) { (void)r; (void)world; (void)color; }

    /// Visits every node of the subtree (this one first), depth first in drawing order.
    void walk(const std::function<void(Node*)>& fn);

protected:
    void visitChildrenAndSelf(Renderer* r, const AffineTransform& world, uint8_t opacity, Color3B color);

private:
    void insertChild(const RefPtr<Node>& child);
    void detachChild(size_t index, bool cleanup);

    Node* parent_ = nullptr;
    std::vector<RefPtr<Node>> children_; // sorted by z-order, then by arrival
    unsigned arrival_ = 0;
    unsigned nextArrival_ = 0;
    int zOrder_ = 0;
    int tag_ = kInvalidTag;
    std::string name_;

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1, rotation_ = 0;
    bool ignoreAnchorForPosition_ = false;
    mutable bool dirty_ = true;
    mutable AffineTransform cachedToParent_;

    bool visible_ = true;
    uint8_t opacity_ = 255;
    Color3B color_;
    bool running_ = false;
};

} // namespace engine
