// Two doubles worked on as one: a position (x low, y high), a heading's
// cosine and sine, two males' differences in x (or in y). The operations are
// SSE2 on x86-64, NEON on ARM64 and plain C++ elsewhere; each lane of each of
// them is the one IEEE operation the scalar code would do (no fused
// multiply-add), so every platform computes the same bits. The plain path is
// always there, for the machines without either and for tests that hold the
// others to it.
#pragma once

#if !defined(QUORBLET_PLAIN_WIDE) && defined(__SSE2__)
#include <emmintrin.h>
#define QUORBLET_WIDE_SSE2 1
#if defined(__wasm_simd128__)
#include <wasm_simd128.h>  // the SSE2 calls are emscripten's, onto WebAssembly's SIMD
#endif
#elif !defined(QUORBLET_PLAIN_WIDE) && defined(__aarch64__) && defined(__ARM_NEON)
#include <arm_neon.h>
#define QUORBLET_WIDE_NEON 1
#endif

namespace quorblet::wide {

namespace plain {

struct Pair {
  double lo, hi;
};

inline Pair Load(const double* p) { return {p[0], p[1]}; }
inline void Store(double* p, Pair v) {
  p[0] = v.lo;
  p[1] = v.hi;
}
inline Pair Make(double lo, double hi) { return {lo, hi}; }
inline Pair Splat(double v) { return {v, v}; }
inline double Low(Pair v) { return v.lo; }
inline double High(Pair v) { return v.hi; }
// Two floats, each widened to a double (exactly).
inline Pair Widen(const float* p) { return {p[0], p[1]}; }

inline Pair Add(Pair a, Pair b) { return {a.lo + b.lo, a.hi + b.hi}; }
inline Pair Sub(Pair a, Pair b) { return {a.lo - b.lo, a.hi - b.hi}; }
inline Pair Mul(Pair a, Pair b) { return {a.lo * b.lo, a.hi * b.hi}; }
// a > b ? a : b and a < b ? a : b, lane by lane: b when the two are equal.
inline Pair Max(Pair a, Pair b) { return {a.lo > b.lo ? a.lo : b.lo, a.hi > b.hi ? a.hi : b.hi}; }
inline Pair Min(Pair a, Pair b) { return {a.lo < b.lo ? a.lo : b.lo, a.hi < b.hi ? a.hi : b.hi}; }

// Both lanes truncated toward zero, as static_cast<int> does: for values
// within int's range (a position, a sum of one and a few pixels).
struct Ints {
  int lo, hi;
};
inline Ints Truncate(Pair v) { return {static_cast<int>(v.lo), static_cast<int>(v.hi)}; }

// Lane tests as a mask, bit 0 for the low lane and bit 1 for the high one.
inline int Below(Pair a, Pair b) { return (a.lo < b.lo) | (a.hi < b.hi) << 1; }
// Where v < low or v >= high.
inline int Outside(Pair v, Pair low, Pair high) {
  return (v.lo < low.lo || v.lo >= high.lo) | (v.hi < low.hi || v.hi >= high.hi) << 1;
}

}  // namespace plain

#if defined(QUORBLET_WIDE_SSE2)

using Pair = __m128d;

inline Pair Load(const double* p) { return _mm_loadu_pd(p); }
inline void Store(double* p, Pair v) { _mm_storeu_pd(p, v); }
inline Pair Make(double lo, double hi) { return _mm_set_pd(hi, lo); }
inline Pair Splat(double v) { return _mm_set1_pd(v); }
inline double Low(Pair v) { return _mm_cvtsd_f64(v); }
inline double High(Pair v) { return _mm_cvtsd_f64(_mm_unpackhi_pd(v, v)); }
inline Pair Widen(const float* p) {
  return _mm_cvtps_pd(_mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p))));
}

inline Pair Add(Pair a, Pair b) { return _mm_add_pd(a, b); }
inline Pair Sub(Pair a, Pair b) { return _mm_sub_pd(a, b); }
inline Pair Mul(Pair a, Pair b) { return _mm_mul_pd(a, b); }
// maxpd and minpd return their second operand unless the first is greater
// (less): the plain path's choice exactly.
inline Pair Max(Pair a, Pair b) { return _mm_max_pd(a, b); }
inline Pair Min(Pair a, Pair b) { return _mm_min_pd(a, b); }

using plain::Ints;
#if defined(__wasm_simd128__)
// WebAssembly's conversions to int check each value's range on the way (a
// few instructions and a jump each, and the compiler makes any conversion of
// both lanes two of them again). Instead: trunc(v) + 1.5 x 2^52 is exact for
// |trunc(v)| < 2^51 and holds trunc(v) in the low 32 bits of its bits, in
// two's complement, which is trunc(v) for any value within int's range.
inline Ints Truncate(Pair v) {
  const v128_t t = wasm_f64x2_add(wasm_f64x2_trunc(reinterpret_cast<v128_t>(v)), wasm_f64x2_splat(0x1.8p52));
  return {wasm_i32x4_extract_lane(t, 0), wasm_i32x4_extract_lane(t, 2)};
}
#else
// Two single conversions, as fast as one of both lanes here.
inline Ints Truncate(Pair v) { return {static_cast<int>(Low(v)), static_cast<int>(High(v))}; }
#endif

inline int Below(Pair a, Pair b) { return _mm_movemask_pd(_mm_cmplt_pd(a, b)); }
inline int Outside(Pair v, Pair low, Pair high) {
  return _mm_movemask_pd(_mm_or_pd(_mm_cmplt_pd(v, low), _mm_cmpge_pd(v, high)));
}

#elif defined(QUORBLET_WIDE_NEON)

using Pair = float64x2_t;

inline Pair Load(const double* p) { return vld1q_f64(p); }
inline void Store(double* p, Pair v) { vst1q_f64(p, v); }
inline Pair Make(double lo, double hi) { return vcombine_f64(vdup_n_f64(lo), vdup_n_f64(hi)); }
inline Pair Splat(double v) { return vdupq_n_f64(v); }
inline double Low(Pair v) { return vgetq_lane_f64(v, 0); }
inline double High(Pair v) { return vgetq_lane_f64(v, 1); }
inline Pair Widen(const float* p) { return vcvt_f64_f32(vld1_f32(p)); }

inline Pair Add(Pair a, Pair b) { return vaddq_f64(a, b); }
inline Pair Sub(Pair a, Pair b) { return vsubq_f64(a, b); }
inline Pair Mul(Pair a, Pair b) { return vmulq_f64(a, b); }
// A compare and a select rather than fmax and fmin, which differ from the
// other paths on zeros of either sign.
inline Pair Max(Pair a, Pair b) { return vbslq_f64(vcgtq_f64(a, b), a, b); }
inline Pair Min(Pair a, Pair b) { return vbslq_f64(vcltq_f64(a, b), a, b); }

inline int Mask(uint64x2_t m) { return static_cast<int>((vgetq_lane_u64(m, 0) & 1) | (vgetq_lane_u64(m, 1) & 2)); }
using plain::Ints;
inline Ints Truncate(Pair v) { return {static_cast<int>(Low(v)), static_cast<int>(High(v))}; }

inline int Below(Pair a, Pair b) { return Mask(vcltq_f64(a, b)); }
inline int Outside(Pair v, Pair low, Pair high) { return Mask(vorrq_u64(vcltq_f64(v, low), vcgeq_f64(v, high))); }

#else

using namespace plain;

#endif

}  // namespace quorblet::wide
