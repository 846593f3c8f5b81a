/*
 * Computes animation curves as stateless functions that fit the Easing pointer type. Out forms are
 * the in forms turned half round, and in-out forms join two half-size curves at t = 0.5. Input is
 * not clamped, so callers keep t within 0..1.
 */
#pragma once

namespace platform {

// An easing curve: progress 0..1 in, eased progress out (0 -> 0, 1 -> 1; Back overshoots in between).
using Easing = double (*)(double);

namespace ease {

// Makes backIn dip to about -0.1 and backOut peak at about 1.1.
inline constexpr double kBackOvershoot = 1.70158;

inline double linear(double t) { return t; }

inline double quadIn(double t) { return t * t; }
inline double quadOut(double t) { return t * (2 - t); }
inline double quadInOut(double t) { return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t; }

inline double cubicIn(double t) { return t * t * t; }
inline double cubicOut(double t) {
  const double u = t - 1;
  return u * u * u + 1;
}
inline double cubicInOut(double t) {
  if (t < 0.5) return 4 * t * t * t;
  const double u = 2 * t - 2;
  return 0.5 * u * u * u + 1;
}

inline double backIn(double t) {
  const double s = kBackOvershoot;
  return t * t * ((s + 1) * t - s);
}
inline double backOut(double t) {
  const double s = kBackOvershoot;
  const double u = t - 1;
  return u * u * ((s + 1) * u + s) + 1;
}
inline double backInOut(double t) {
  // The in-out form overshoots by the same fraction on each half.
  const double s = kBackOvershoot * 1.525;
  double u = t * 2;
  if (u < 1) return 0.5 * (u * u * ((s + 1) * u - s));
  // Shifts the second half from 1..2 to -1..0, so the curve ends at exactly 1.
  u -= 2;
  return 0.5 * (u * u * ((s + 1) * u + s) + 2);
}

// Four pieces of one parabola, each shifted to its own low point. They meet at 1: at t = 1/2.75,
// 7.5625 * t * t is 1, and the next piece starts there before dipping to 0.75.
inline double bounceOut(double t) {
  constexpr double n = 7.5625;
  constexpr double d = 2.75;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5 / d;
    return n * t * t + 0.75;
  }
  if (t < 2.5 / d) {
    t -= 2.25 / d;
    return n * t * t + 0.9375;
  }
  t -= 2.625 / d;
  return n * t * t + 0.984375;
}
inline double bounceIn(double t) { return 1 - bounceOut(1 - t); }
inline double bounceInOut(double t) { return t < 0.5 ? 0.5 * bounceIn(t * 2) : 0.5 * bounceOut(t * 2 - 1) + 0.5; }

}  // namespace ease
}  // namespace platform
