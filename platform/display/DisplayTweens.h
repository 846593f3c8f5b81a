#pragma once

#include <memory>

#include "platform/core/Tween.h"
#include "platform/display/DisplayObject.h"

namespace platform {

// Tween bindings of a node's position, scale and opacity, for Tweener::to(node, {...}, options). They hold
// the node weakly: a tween never keeps a node alive.
TweenProperty tweenX(const std::shared_ptr<DisplayObject>& node, double to);
TweenProperty tweenY(const std::shared_ptr<DisplayObject>& node, double to);
TweenProperty tweenScaleX(const std::shared_ptr<DisplayObject>& node, double to);
TweenProperty tweenScaleY(const std::shared_ptr<DisplayObject>& node, double to);
TweenProperty tweenAlpha(const std::shared_ptr<DisplayObject>& node, double to);

}  // namespace platform
