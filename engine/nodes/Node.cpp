/*
 * Keeps the scene tree in drawing order, computes transforms, and passes actions and timers to the
 * director's managers with the node as their target. A child added to a running parent enters at
 * once; otherwise it waits for the parent's onEnter, and actions or timers started before then
 * begin paused. Drawing goes from visit, which combines the parent's transform, opacity and colour
 * with the node's own, to visitChildrenAndSelf, which places draw between the children.
 */
#include "nodes/Node.h"

#include <algorithm>
#include <cmath>

#include "actions/Action.h"
#include "director/Director.h"
#include "nodes/ReleasePool.h"

namespace engine {

RefPtr<Node> Node::create() {
    return createWith<Node>([](Node& n) { return n.init(); });
}

Node::Node() = default;

Node::~Node() {
    Director& d = Director::instance();
    // Scheduled callbacks such as the one in scheduleUpdate capture the raw `this`, so they must
    // go before the node does.
    d.scheduler().unscheduleAllForTarget(this);
    // A child held elsewhere can outlive its parent; clearing the pointer keeps it from following
    // a dead one.
    for (auto& c : children_) c->parent_ = nullptr;
}

void Node::addChild(const RefPtr<Node>& child, int zOrder) {
    addChild(child, zOrder, child ? child->tag_ : kInvalidTag);
}

void Node::addChild(const RefPtr<Node>& child, int zOrder, int tag) {
    if (!child) return; // a failed factory gave nothing; the scene goes on without it
    // A child that already has a parent is silently left where it is, so moving a node means
    // removing it first.
    if (child->parent_ || child.get() == this) return;
    child->zOrder_ = zOrder;
    child->tag_ = tag;
    child->parent_ = this;
    child->arrival_ = nextArrival_++;
    insertChild(child);
    // The child is linked and sorted in before its callbacks run, so onEnter already sees its
    // parent.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(const RefPtr<Node>& child) {
    // Equal z-orders keep insertion order because each new child gets a higher arrival number.
    // With siblings at z 0, 0 and 5, a new child at z 0 lands at index 2.
    auto it = std::upper_bound(children_.begin(), children_.end(), child, [](const RefPtr<Node>& c, const RefPtr<Node>& e) {
        return c->zOrder_ < e->zOrder_ || (c->zOrder_ == e->zOrder_ && c->arrival_ < e->arrival_);
    });
    children_.insert(it, child);
}

void Node::detachChild(size_t index, bool cleanup) {
    // This reference keeps the child alive through the erase below; the release pool then takes
    // over, so a node can remove itself from its own callback.
    RefPtr<Node> child = children_[index];
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
    children_.erase(children_.begin() + static_cast<long>(index));
    ReleasePool::instance().add(child);
}

void Node::removeChild(Node* child, bool cleanup) {
    for (size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == child) {
            detachChild(i, cleanup);
            return;
        }
    }
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* c = getChildByTag(tag)) removeChild(c, cleanup);
}

// Works from the back, so no remaining child has to shift, and tests for empty again after each
// removal.
void Node::removeAllChildren(bool cleanup) {
    while (!children_.empty()) detachChild(children_.size() - 1, cleanup);
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

Node* Node::getChildByTag(int tag) const {
    for (auto& c : children_)
        if (c->tag_ == tag) return c.get();
    return nullptr;
}

void Node::reorderChild(Node* child, int zOrder) {
    for (size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() != child) continue;
        RefPtr<Node> keep = children_[i];
        children_.erase(children_.begin() + static_cast<long>(i));
        keep->zOrder_ = zOrder;
        // A fresh arrival number puts the child after its siblings of the same z-order, even when
        // its z-order did not change.
        keep->arrival_ = nextArrival_++;
        insertChild(keep);
        return;
    }
}

void Node::setZOrder(int z) {
    if (parent_) parent_->reorderChild(this, z);
    else zOrder_ = z;
}

// Returns the cached matrix until a geometry setter marks it dirty. The translation is chosen so
// that the anchor point lands on the position. For a 100x50 node with anchor (0.5, 0.5), position
// (200, 100), scale 2 and no rotation, tx = 200 - 2*50 = 100 and ty = 100 - 2*25 = 50.
AffineTransform Node::nodeToParentTransform() const {
    if (!dirty_) return cachedToParent_;
    Vec2 ap = getAnchorPointInPoints();
    float x = position_.x, y = position_.y;
    // Shifting by the unscaled anchor offset cancels it at scale 1 without rotation, so the
    // position then names the bottom-left corner, while scale and rotation still turn about the
    // anchor.
    if (ignoreAnchorForPosition_) {
        x += ap.x;
        y += ap.y;
    }
    // Clockwise rotation in a y-up space.
    float rad = -rotation_ * 0.017453292519943295f;
    float cs = std::cos(rad), sn = std::sin(rad);
    AffineTransform t;
    t.a = cs * scaleX_;
    t.b = sn * scaleX_;
    t.c = -sn * scaleY_;
    t.d = cs * scaleY_;
    t.tx = x - (t.a * ap.x + t.c * ap.y);
    t.ty = y - (t.b * ap.x + t.d * ap.y);
    cachedToParent_ = t;
    dirty_ = false;
    return t;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // Each ancestor multiplies on the left, so the node's own transform applies first and the
    // root's last.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
    return t;
}

Rect Node::boundingBox() const {
    return nodeToParentTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

Action* Node::runAction(const RefPtr<Action>& action) {
    if (!action) return nullptr;
    // The last argument starts the action paused when the node is not running; onEnter resumes it.
    Director::instance().actionManager().addAction(action, this, !running_);
    return action.get();
}

void Node::stopAllActions() { Director::instance().actionManager().removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { Director::instance().actionManager().removeAction(action); }
void Node::stopActionByTag(int tag) { Director::instance().actionManager().removeActionByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return Director::instance().actionManager().getActionByTag(tag, this); }
size_t Node::numberOfRunningActions() const {
    return Director::instance().actionManager().numberOfRunningActionsInTarget(this);
}

void Node::scheduleUpdate() {
    Director::instance().scheduler().scheduleUpdate(this, [this](float dt) { update(dt); }, 0, !running_);
}

void Node::unscheduleUpdate() { Director::instance().scheduler().unscheduleUpdate(this); }

void Node::schedule(const std::string& key, TimerFn fn, float interval, unsigned repeat, float delay) {
    Director::instance().scheduler().schedule(this, key, std::move(fn), interval, repeat, delay, !running_);
}

// A repeat of 0 means no calls beyond the first, so the callback fires once after the delay.
void Node::scheduleOnce(const std::string& key, TimerFn fn, float delay) { schedule(key, std::move(fn), 0, 0, delay); }
void Node::unschedule(const std::string& key) { Director::instance().scheduler().unschedule(this, key); }
bool Node::isScheduled(const std::string& key) const { return Director::instance().scheduler().isScheduled(this, key); }
void Node::unscheduleAllSelectors() { Director::instance().scheduler().unscheduleAllForTarget(this); }

void Node::pauseSchedulerAndActions() {
    Director::instance().scheduler().pauseTarget(this);
    Director::instance().actionManager().pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
    Director::instance().scheduler().resumeTarget(this);
    Director::instance().actionManager().resumeTarget(this);
}

void Node::onEnter() {
    // Set before the children enter, so a child added during the loop is entered by addChild
    // itself; the running_ test below then skips any child already entered.
    running_ = true;
    // Children may be added or removed by their own onEnter: iterate over a snapshot.
    auto snapshot = children_;
    for (auto& c : snapshot)
        if (c->parent_ == this && !c->running_) c->onEnter();
    resumeSchedulerAndActions();
}

void Node::onEnterTransitionDidFinish() {
    auto snapshot = children_;
    for (auto& c : snapshot)
        if (c->parent_ == this) c->onEnterTransitionDidFinish();
}

void Node::onExit() {
    // Pauses rather than removes, so a node taken out without cleanup picks up its actions and
    // timers when it enters again.
    pauseSchedulerAndActions();
    running_ = false;
    // The snapshot also holds references, so a child removed by a sibling's onExit stays valid;
    // the parent test skips it.
    auto snapshot = children_;
    for (auto& c : snapshot)
        if (c->parent_ == this && c->running_) c->onExit();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    auto snapshot = children_;
    for (auto& c : snapshot) c->cleanup();
}

void Node::visit(Renderer* r, const AffineTransform& parentWorld, uint8_t parentOpacity, Color3B parentColor) {
    // A hidden node hides its whole subtree, since the children are reached only through this
    // call.
    if (!visible_) return;
    AffineTransform world = parentWorld * nodeToParentTransform();
    // The product is computed as int before the division, so it does not overflow, and 255 leaves
    // the other factor unchanged. For 128 under 128, 16384 / 255 gives 64.
    uint8_t opacity = static_cast<uint8_t>(opacity_ * parentOpacity / 255);
    Color3B color(static_cast<uint8_t>(color_.r * parentColor.r / 255), static_cast<uint8_t>(color_.g * parentColor.g / 255),
                  static_cast<uint8_t>(color_.b * parentColor.b / 255));
    visitChildrenAndSelf(r, world, opacity, color);
}

void Node::visitChildrenAndSelf(Renderer* r, const AffineTransform& world, uint8_t opacity, Color3B color) {
    size_t i = 0;
    // Relies on children_ being sorted: negative z-orders come first and are drawn behind this
    // node's content, and the second loop continues from the same index with the rest in front.
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i) children_[i]->visit(r, world, opacity, color);
    draw(r, world, Color4B(color.r, color.g, color.b, opacity));
    for (; i < children_.size(); ++i) children_[i]->visit(r, world, opacity, color);
}

void Node::walk(const std::function<void(Node*)>& fn) {
    fn(this);
    // Taken after fn has run on this node, so children that fn adds here are visited too, while
    // later changes to the list do not disturb the loop.
    auto snapshot = children_;
    for (auto& c : snapshot) c->walk(fn);
}

} // namespace engine
