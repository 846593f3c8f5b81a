/*
 * Packs a getter, a setter and a target value into a TweenProperty for one numeric property of a
 * node. Values go through the node's public setters, so a tweened change takes the same path as a
 * direct one.
 */
#include "platform/display/DisplayTweens.h"

namespace platform {

namespace {

template <class Get, class Set>
TweenProperty bind(const std::shared_ptr<DisplayObject>& node, double to, Get get, Set set) {
  std::weak_ptr<DisplayObject> w = node;
  // Both closures lock the weak pointer on each call. Once the node is gone, reading gives 0 and
  // writing does nothing, so a tween still running does no harm.
  return {[w, get] {
            auto n = w.lock();
            return n ? (n.get()->*get)() : 0.0;
          },
          [w, set](double v) {
            if (auto n = w.lock()) (n.get()->*set)(v);
          },
          to};
}

}  // namespace

TweenProperty tweenX(const std::shared_ptr<DisplayObject>& n, double to) {
  return bind(n, to, &DisplayObject::x, &DisplayObject::setX);
}
TweenProperty tweenY(const std::shared_ptr<DisplayObject>& n, double to) {
  return bind(n, to, &DisplayObject::y, &DisplayObject::setY);
}
TweenProperty tweenScaleX(const std::shared_ptr<DisplayObject>& n, double to) {
  return bind(n, to, &DisplayObject::scaleX, &DisplayObject::setScaleX);
}
TweenProperty tweenScaleY(const std::shared_ptr<DisplayObject>& n, double to) {
  return bind(n, to, &DisplayObject::scaleY, &DisplayObject::setScaleY);
}
TweenProperty tweenAlpha(const std::shared_ptr<DisplayObject>& n, double to) {
  return bind(n, to, &DisplayObject::alpha, &DisplayObject::setAlpha);
}

}  // namespace platform
