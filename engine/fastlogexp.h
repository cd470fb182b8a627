#pragma once
// Quick natural logarithm and hyperbolic functions of a double in the extended format, with an
// error bound worked out for every argument, for ln, ch, sh, th and cth of the formula language.
// As with the quick trigonometric functions (fasttrig.h), a quick result is kept only where it
// provably rounds to the double that the extended path (logl, and expl taken twice) stores, and
// the caller asks the library for the rest.
//
// Both reduce the argument with a table and evaluate a short Taylor polynomial in the extended
// format. Error bounds are relative to the true value unless said otherwise; u = 2^-64 is the
// unit roundoff of the extended format. The tables' entries are pairs of doubles, hi + lo within
// 2^-105 relative of the true constant, worked out to 80 decimal digits.

#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/roundingmargin.h"
#include "runtime/fpenv.h"

namespace zentorak::fastlogexp {

// The bound of glibc's expl and logl, as for sinl and cosl (fasttrig::kLibraryBound): their
// accuracy tables give 1 to 2 units in the last place; 2^-61 is 4 or more.
inline constexpr extended kLibraryBound = 0x1p-61L;

// ---- e^a for 0 <= a <= kLargestExponent ----------------------------------------------------

inline constexpr double kLargestExponent = 700;

// ln2/32 = kLn2By32Hi + kLn2By32Lo + t, |t| < 2^-106; the first part has 40 significant bits.
inline constexpr double kLn2By32Hi = 0x1.62e42fefa2000p-6;
inline constexpr double kLn2By32Lo = 0x1.9ef35793c7673p-46;
inline constexpr double kThirtyTwoOverLn2 = 0x1.71547652b82fep+5;
inline constexpr double kRoundingShift = 0x1.8p63;  // adding and taking it away rounds to whole

struct ExpTableEntry {
    double hi;
    double lo;
};
// 2^(j/32) for j = 0..31.
inline constexpr ExpTableEntry kExpTable[32] = {
    {0x1.0000000000000p+0, 0x0.0p+0},
    {0x1.059b0d3158574p+0, 0x1.d73e2a475b465p-55},
    {0x1.0b5586cf9890fp+0, 0x1.8a62e4adc610bp-54},
    {0x1.11301d0125b51p+0, -0x1.6c51039449b3ap-54},
    {0x1.172b83c7d517bp+0, -0x1.19041b9d78a76p-55},
    {0x1.1d4873168b9aap+0, 0x1.e016e00a2643cp-54},
    {0x1.2387a6e756238p+0, 0x1.9b07eb6c70573p-54},
    {0x1.29e9df51fdee1p+0, 0x1.612e8afad1255p-55},
    {0x1.306fe0a31b715p+0, 0x1.6f46ad23182e4p-55},
    {0x1.371a7373aa9cbp+0, -0x1.63aeabf42eae2p-54},
    {0x1.3dea64c123422p+0, 0x1.ada0911f09ebcp-55},
    {0x1.44e086061892dp+0, 0x1.89b7a04ef80d0p-59},
    {0x1.4bfdad5362a27p+0, 0x1.d4397afec42e2p-56},
    {0x1.5342b569d4f82p+0, -0x1.07abe1db13cadp-55},
    {0x1.5ab07dd485429p+0, 0x1.6324c054647adp-54},
    {0x1.6247eb03a5585p+0, -0x1.383c17e40b497p-54},
    {0x1.6a09e667f3bcdp+0, -0x1.bdd3413b26456p-54},
    {0x1.71f75e8ec5f74p+0, -0x1.16e4786887a99p-55},
    {0x1.7a11473eb0187p+0, -0x1.41577ee04992fp-55},
    {0x1.82589994cce13p+0, -0x1.d4c1dd41532d8p-54},
    {0x1.8ace5422aa0dbp+0, 0x1.6e9f156864b27p-54},
    {0x1.93737b0cdc5e5p+0, -0x1.75fc781b57ebcp-57},
    {0x1.9c49182a3f090p+0, 0x1.c7c46b071f2bep-56},
    {0x1.a5503b23e255dp+0, -0x1.d2f6edb8d41e1p-54},
    {0x1.ae89f995ad3adp+0, 0x1.7a1cd345dcc81p-54},
    {0x1.b7f76f2fb5e47p+0, -0x1.5584f7e54ac3bp-56},
    {0x1.c199bdd85529cp+0, 0x1.11065895048ddp-55},
    {0x1.cb720dcef9069p+0, 0x1.503cbd1e949dbp-56},
    {0x1.d5818dcfba487p+0, 0x1.2ed02d75b3707p-55},
    {0x1.dfc97337b9b5fp+0, -0x1.1a5cd4f184b5cp-54},
    {0x1.ea4afa2a490dap+0, -0x1.e9c23179c2893p-54},
    {0x1.f50765b6e4540p+0, 0x1.9d3e12dd8a18bp-54},
};

// The relative error of quickExp: at most 2.3u by the analysis below; 16u allowed.
inline constexpr extended kExpBound = 0x1p-60L;

// e^a = 2^m * 2^(j/32) * e^s with n = 32m + j the nearest whole number to a * 32/ln2
// (n <= 32,320, so the rounding of the product moves n by at most 1/2 + 2^-37 from a*32/ln2, and
// |s| <= 0.01084).
//   s1 = a - n*Hi is exact: n*Hi has at most 55 bits, and for n > 0 both a (> 0.0108) and n*Hi are
//   multiples of 2^-59 while |s1| < 2^-6, so s1 has at most 53 bits; for n = 0, s1 = a.
//   s = s1 - n*Lo rounds twice (u*|n*Lo| < 2^-94, u*|s| < 2^-70.5), and the parts leave out
//   n*2^-106 < 2^-91: s lies within 2^-70 of the true s, which moves e^s by 2^-70 relative.
//   e^s - 1 = s*Q(s), Q the Taylor series to the s^6/7! term: the first term left out is
//   s^8/8! < 2^-67.4. The coefficients as doubles move Q by less than 2^-74; Horner's rule on Q
//   (|s*(Q - 1)| < 0.0055) rounds Q within 1.01u, and p = s*Q within 0.022u absolute.
//   T = hi + lo rounds once (u), T*p and T + T*p round within 1.02u: with p, 2.3u in all.
//   The power of two is exact.
inline extended quickExp(double a) {
    const extended n =
        (a * static_cast<extended>(kThirtyTwoOverLn2) + kRoundingShift) - kRoundingShift;
    const extended s = (a - n * kLn2By32Hi) - n * kLn2By32Lo;
    extended q = 1.0 / 5040;
    q = q * s + 1.0 / 720;
    q = q * s + 1.0 / 120;
    q = q * s + 1.0 / 24;
    q = q * s + 1.0 / 6;
    q = q * s + 0.5;
    q = q * s + 1;
    const extended p = s * q;
    // Out through a double (exact): a direct conversion switches the x87 rounding mode.
    const auto whole = static_cast<std::int64_t>(static_cast<double>(n));
    const ExpTableEntry& entry = kExpTable[whole & 31];
    const extended t = static_cast<extended>(entry.hi) + entry.lo;
    const double scale =
        std::bit_cast<double>(static_cast<std::uint64_t>((whole >> 5) + 1023) << 52);
    return (t + t * p) * scale;
}

// ---- The hyperbolic functions ---------------------------------------------------------------

// The extended path takes e^r and e^-r from expl, each within kLibraryBound, and adds or
// subtracts them (one rounding) and halves (exact):
//   ch within kLibraryBound + u;
//   sh within kLibraryBound * ch/|sh| + u, the cancellation of e^r - e^-r magnified by coth;
//   th and cth within the sum of both and one rounding of the quotient.
// The quick way takes F = e^|r| from quickExp and 1/F for e^-|r| (within kExpBound + 2u), and
// the same sum and difference: ch within kExpBound + 3u, sh within (kExpBound + 2u) * ch/|sh| +
// u. ch is even, sh, th and cth are odd.
struct Hyperbolic {
    Bounded ch;
    Bounded sh;
    extended chLibrary;  // the extended path's bounds
    extended shLibrary;
};

inline bool hyperbolic(double r, Hyperbolic& h) {
    const double a = std::fabs(r);
    if (!(a <= kLargestExponent)) return false;  // also a NaN
    const extended f = quickExp(a);
    const extended g = 1 / f;
    const extended ch = (f + g) / 2;
    const extended sh = (f - g) / 2;
    if (sh == 0) return false;  // r is 0, or too small for sh's bound to mean anything
    const extended coth = ch / sh;
    constexpr extended u = 0x1p-64L;
    h.ch = {ch, kExpBound + 3 * u, 0};
    h.sh = {r < 0 ? -sh : sh, (kExpBound + 2 * u) * coth + u, 0};
    h.chLibrary = kLibraryBound + u;
    h.shLibrary = kLibraryBound * coth + u;
    return true;
}

inline bool quickHypCosine(double r, double& result) {
    Hyperbolic h;
    if (!hyperbolic(r, h)) {
        if (r != 0) return false;
        result = 1;  // ch 0 = 1 exactly on both paths
        return true;
    }
    return keepQuick(h.ch, h.chLibrary, result);
}

inline bool quickHypSine(double r, double& result) {
    Hyperbolic h;
    return hyperbolic(r, h) && keepQuick(h.sh, h.shLibrary, result);
}

// A quotient is within the sum of its operands' bounds and one rounding, on either path.
inline bool quickHypQuotient(const Bounded& numerator, const Bounded& denominator, extended library,
                             double& result) {
    constexpr extended u = 0x1p-64L;
    return keepQuick({numerator.value / denominator.value,
                      numerator.relativeError + denominator.relativeError + u, 0},
                     library + u, result);
}

inline bool quickHypTangent(double r, double& result) {
    Hyperbolic h;
    return hyperbolic(r, h) && quickHypQuotient(h.sh, h.ch, h.shLibrary + h.chLibrary, result);
}

inline bool quickHypCotangent(double r, double& result) {
    Hyperbolic h;
    return hyperbolic(r, h) && quickHypQuotient(h.ch, h.sh, h.shLibrary + h.chLibrary, result);
}

// ---- ln r for a positive normal double -------------------------------------------------------

// ln 2 = kLn2Hi + kLn2Lo within 2^-107.
inline constexpr double kLn2Hi = 0x1.62e42fefa39efp-1;
inline constexpr double kLn2Lo = 0x1.abc9e3b39803fp-56;

struct LogTableEntry {
    double c;         // near 1/m over the entry's range of m, with at most 10 significant bits
    double minusLnC;  // -ln c = minusLnC + minusLnCLo
    double minusLnCLo;
};
// For m in [1 + i/256, 1 + (i+1)/256): c = 1 for i = 0 and 1/2 for i = 255, so that ln r near 1
// is the polynomial alone; else 1/m at the middle, rounded to 10 bits.
inline constexpr LogTableEntry kLogTable[256] = {
    {0x1.0000000000000p+0, 0x0.0p+0, 0x0.0p+0},
    {0x1.fd00000000000p-1, 0x1.8121214586b54p-8, 0x1.c14b9f9377a1dp-65},
    {0x1.fb00000000000p-1, 0x1.41929f96832f0p-7, -0x1.c5517f64bc223p-61},
    {0x1.f900000000000p-1, 0x1.c317384c75f06p-7, 0x1.806208c04c220p-61},
    {0x1.f700000000000p-1, 0x1.228fb1fea2e28p-6, -0x1.cd7b66e01c26dp-61},
    {0x1.f500000000000p-1, 0x1.63d6178690bd6p-6, -0x1.8ed4d357c9c97p-64},
    {0x1.f380000000000p-1, 0x1.94f6b99a24475p-6, 0x1.ef96cf7f51618p-60},
    {0x1.f180000000000p-1, 0x1.d6b2725979802p-6, 0x1.2bcb91f1e6b27p-62},
    {0x1.ef80000000000p-1, 0x1.0c58fa19dfaaap-5, -0x1.d158b17912f05p-59},
    {0x1.ed80000000000p-1, 0x1.2d7ae5c3c5baep-5, -0x1.ca2ced33683f7p-59},
    {0x1.ec00000000000p-1, 0x1.466aed42de3eap-5, -0x1.cdd6f7f4a137ep-59},
    {0x1.ea00000000000p-1, 0x1.67c94f2d4bb58p-5, 0x1.0413e6505e603p-59},
    {0x1.e800000000000p-1, 0x1.894aa149fb343p-5, 0x1.a8be97660a23dp-60},
    {0x1.e680000000000p-1, 0x1.a282b8a936171p-5, -0x1.6603bf238a4eap-59},
    {0x1.e480000000000p-1, 0x1.c441e06f72a9ep-5, 0x1.f49850d154acap-60},
    {0x1.e300000000000p-1, 0x1.dda8adc67ee4ep-5, 0x1.4e6c986f44c55p-59},
    {0x1.e100000000000p-1, 0x1.ffa6911ab9301p-5, -0x1.cd9f1f95c2eedp-59},
    {0x1.df00000000000p-1, 0x1.10e45b3cae831p-4, -0x1.a4a128d192686p-58},
    {0x1.dd80000000000p-1, 0x1.1dbd2643d190bp-4, 0x1.26cbbe249fc08p-59},
    {0x1.dc00000000000p-1, 0x1.2aa04a44717a5p-4, -0x1.d15d38d2fa3f7p-58},
    {0x1.da00000000000p-1, 0x1.3bdf5a7d1ee64p-4, 0x1.7a976d3b5b45fp-59},
    {0x1.d880000000000p-1, 0x1.48dae4bc31018p-4, 0x1.6c8230802fa96p-58},
    {0x1.d680000000000p-1, 0x1.5a3abb01ade25p-4, 0x1.d279abe85fab6p-58},
    {0x1.d500000000000p-1, 0x1.674f089365a7ap-4, -0x1.9acd8b33f8fdcp-58},
    {0x1.d380000000000p-1, 0x1.746e100226ed9p-4, 0x1.748f0ef16ce8dp-59},
    {0x1.d180000000000p-1, 0x1.85fd927506a48p-4, -0x1.819970c1c76cdp-60},
    {0x1.d000000000000p-1, 0x1.9335e5d594989p-4, -0x1.478a85704ccb7p-58},
    {0x1.ce80000000000p-1, 0x1.a0792e9277cacp-4, 0x1.8c9b2957205c6p-58},
    {0x1.cc80000000000p-1, 0x1.b23965a52ff00p-4, 0x1.3622bd91f0d86p-58},
    {0x1.cb00000000000p-1, 0x1.bf968769fca11p-4, -0x1.cdc9f6f5f38c7p-59},
    {0x1.c980000000000p-1, 0x1.ccfedbfee13a8p-4, 0x1.197f3892ad2bap-59},
    {0x1.c800000000000p-1, 0x1.da727638446a2p-4, 0x1.401fa71733019p-58},
    {0x1.c680000000000p-1, 0x1.e7f1691a32d3ep-4, 0x1.d321c420330f3p-59},
    {0x1.c500000000000p-1, 0x1.f57bc7d9005dbp-4, -0x1.9361574fb24e2p-58},
    {0x1.c300000000000p-1, 0x1.03cdc0a51ec0dp-3, 0x1.39e2d3f8b7d10p-57},
    {0x1.c180000000000p-1, 0x1.0aa06912675d5p-3, 0x1.cc51f9bdae72dp-57},
    {0x1.c000000000000p-1, 0x1.1178e8227e47cp-3, -0x1.0e63a5f01c691p-58},
    {0x1.be80000000000p-1, 0x1.185747dbecf34p-3, -0x1.777484c96e5d5p-57},
    {0x1.bd00000000000p-1, 0x1.1f3b925f25d41p-3, 0x1.62c9ef939ac5dp-59},
    {0x1.bb80000000000p-1, 0x1.2625d1e6ddf57p-3, -0x1.2c5e13c7b03d6p-57},
    {0x1.ba00000000000p-1, 0x1.2d1610c86813ap-3, -0x1.499a3f25af95fp-58},
    {0x1.b880000000000p-1, 0x1.340c59741142ep-3, 0x1.18413163ccbd0p-59},
    {0x1.b700000000000p-1, 0x1.3b08b6757f2a9p-3, 0x1.70d6cdf05266cp-60},
    {0x1.b580000000000p-1, 0x1.420b32740fdd4p-3, -0x1.41642d0442295p-57},
    {0x1.b400000000000p-1, 0x1.4913d8333b561p-3, -0x1.0d5604930f135p-58},
    {0x1.b280000000000p-1, 0x1.5022b292f6a45p-3, 0x1.7fcda896de0e9p-62},
    {0x1.b180000000000p-1, 0x1.54dabc26105d2p-3, -0x1.011a372f27d11p-57},
    {0x1.b000000000000p-1, 0x1.5bf406b543db2p-3, -0x1.1f5b44c0df7e7p-61},
    {0x1.ae80000000000p-1, 0x1.6313a37335d76p-3, 0x1.05586f0ac97d8p-57},
    {0x1.ad00000000000p-1, 0x1.6a399dabbd383p-3, 0x1.96332bd4b341fp-57},
    {0x1.ab80000000000p-1, 0x1.716600c914054p-3, 0x1.b157cec383873p-57},
    {0x1.aa80000000000p-1, 0x1.7631d82935a86p-3, 0x1.047074183dfcbp-58},
    {0x1.a900000000000p-1, 0x1.7d6903caf5ad0p-3, -0x1.ac5f0c075b847p-59},
    {0x1.a780000000000p-1, 0x1.84a6b759f512fp-3, -0x1.0055bf0c11f3dp-57},
    {0x1.a600000000000p-1, 0x1.8beafeb38fe8cp-3, 0x1.55aa8b6997a40p-58},
    {0x1.a500000000000p-1, 0x1.90c6db9fcbcd9p-3, 0x1.054473941ad99p-57},
    {0x1.a380000000000p-1, 0x1.981634011aa75p-3, 0x1.bb3d208bc42a7p-57},
    {0x1.a200000000000p-1, 0x1.9f6c407089664p-3, 0x1.35a19605e67efp-59},
    {0x1.a100000000000p-1, 0x1.a454082e6ab05p-3, 0x1.df207dc5c34c6p-58},
    {0x1.9f80000000000p-1, 0x1.abb55c31693adp-3, -0x1.6b2bc53360abap-58},
    {0x1.9e00000000000p-1, 0x1.b31d8575bce3dp-3, -0x1.6353ab386a94dp-57},
    {0x1.9d00000000000p-1, 0x1.b811730b823d2p-3, 0x1.a0ee735d9f0ecp-60},
    {0x1.9b80000000000p-1, 0x1.bf851c067555fp-3, -0x1.c9810a959106ap-61},
    {0x1.9a00000000000p-1, 0x1.c6ffbc6f00f71p-3, -0x1.8e58b2c57a4a5p-57},
    {0x1.9900000000000p-1, 0x1.cc000c9db3c52p-3, 0x1.53d154280394fp-57},
    {0x1.9780000000000p-1, 0x1.d38666871f465p-3, -0x1.42ce24caf02f9p-58},
    {0x1.9680000000000p-1, 0x1.d88e93fb2f450p-3, 0x1.affb96815e081p-57},
    {0x1.9500000000000p-1, 0x1.e020cc6235ab5p-3, 0x1.fea48dd7b81d1p-58},
    {0x1.9400000000000p-1, 0x1.e530effe71012p-3, 0x1.2276041f43042p-59},
    {0x1.9280000000000p-1, 0x1.eccf2c8fe920ap-3, -0x1.8e8f9d5901960p-58},
    {0x1.9180000000000p-1, 0x1.f1e75fadf9bdep-3, 0x1.d4da27c093199p-57},
    {0x1.9000000000000p-1, 0x1.f991c6cb3b379p-3, 0x1.f665066f980a2p-57},
    {0x1.8f00000000000p-1, 0x1.feb2233ea07cdp-3, 0x1.8de00938b4c40p-61},
    {0x1.8e00000000000p-1, 0x1.01eae5626c691p-2, -0x1.18290bd2932e2p-59},
    {0x1.8c80000000000p-1, 0x1.05c8be0d9635ap-2, 0x1.e38ef996b0c96p-58},
    {0x1.8b80000000000p-1, 0x1.085eb8f8ae797p-2, 0x1.513f45fe7a977p-56},
    {0x1.8a00000000000p-1, 0x1.0c42d676162e3p-2, 0x1.162c79d5d11eep-58},
    {0x1.8900000000000p-1, 0x1.0edd060b78081p-2, -0x1.92b49ef282b09p-57},
    {0x1.8800000000000p-1, 0x1.1178e8227e47cp-2, -0x1.0e63a5f01c691p-57},
    {0x1.8680000000000p-1, 0x1.1565eed455fc3p-2, 0x1.4a4092a8bb5e0p-58},
    {0x1.8580000000000p-1, 0x1.180618ef18adfp-2, 0x1.003792c71a980p-56},
    {0x1.8480000000000p-1, 0x1.1aa7fd638d33fp-2, -0x1.f569e908600b2p-57},
    {0x1.8300000000000p-1, 0x1.1e9e1678899f4p-2, 0x1.512c3749a1e4ep-56},
    {0x1.8200000000000p-1, 0x1.214456d0eb8d4p-2, 0x1.f7ae91aeba60ap-57},
    {0x1.8100000000000p-1, 0x1.23ec5991eba49p-2, 0x1.bb75d1addf870p-60},
    {0x1.8000000000000p-1, 0x1.269621134db92p-2, 0x1.e0efadd9db02bp-56},
    {0x1.7e80000000000p-1, 0x1.2a982269a3dbfp-2, 0x1.38d546bd18905p-56},
    {0x1.7d80000000000p-1, 0x1.2d46602adcceep-2, 0x1.7911955f3520fp-56},
    {0x1.7c80000000000p-1, 0x1.2ff66b04ea9d4p-2, 0x1.2dabe191d1c94p-56},
    {0x1.7b80000000000p-1, 0x1.32a84565120a8p-2, -0x1.b5fb19428a75ep-57},
    {0x1.7a80000000000p-1, 0x1.355bf1bd82c8bp-2, -0x1.9b8964f0e80dcp-57},
    {0x1.7900000000000p-1, 0x1.396ce359bbf54p-2, -0x1.ce2b31b31e8b0p-58},
    {0x1.7800000000000p-1, 0x1.3c25277333184p-2, -0x1.2ad27e50a8ec6p-56},
    {0x1.7700000000000p-1, 0x1.3edf463c1683ep-2, 0x1.83d680d3c1084p-56},
    {0x1.7600000000000p-1, 0x1.419b423d5e8c7p-2, 0x1.0dbb243827392p-57},
    {0x1.7500000000000p-1, 0x1.44591e0539f49p-2, -0x1.2b125247b0fa5p-56},
    {0x1.7400000000000p-1, 0x1.4718dc271c41bp-2, 0x1.8fb4c14c56eefp-60},
    {0x1.7300000000000p-1, 0x1.49da7f3bcc41fp-2, -0x1.9964a168ccacap-57},
    {0x1.7180000000000p-1, 0x1.4e0086dd8bacap-2, 0x1.6d5e1bb877c2ep-56},
    {0x1.7080000000000p-1, 0x1.50c6f1d11b97cp-2, 0x1.94817d83d3ed0p-56},
    {0x1.6f80000000000p-1, 0x1.538f4af8f72fep-2, -0x1.fe8dd55c19315p-56},
    {0x1.6e80000000000p-1, 0x1.565995069514cp-2, 0x1.7f4aeb71dce60p-56},
    {0x1.6d80000000000p-1, 0x1.5925d2b112a59p-2, 0x1.4b0b52198dbd9p-61},
    {0x1.6c80000000000p-1, 0x1.5bf406b543db2p-2, -0x1.1f5b44c0df7e7p-60},
    {0x1.6b80000000000p-1, 0x1.5ec433d5c35aep-2, -0x1.cbdbac5d0228ep-57},
    {0x1.6a80000000000p-1, 0x1.61965cdb02c1fp-2, -0x1.5ac078911cb74p-58},
    {0x1.6980000000000p-1, 0x1.646a84935b2a2p-2, -0x1.1b692d3651a8cp-58},
    {0x1.6880000000000p-1, 0x1.6740add31de94p-2, 0x1.da3a6c7a9dfc9p-56},
    {0x1.6780000000000p-1, 0x1.6a18db74a58c5p-2, 0x1.2984af5bb1b85p-57},
    {0x1.6680000000000p-1, 0x1.6cf31058670ecp-2, 0x1.64894e151b518p-57},
    {0x1.6580000000000p-1, 0x1.6fcf4f65034fdp-2, -0x1.84afc8f39eba6p-57},
    {0x1.6480000000000p-1, 0x1.72ad9b8758c60p-2, 0x1.704c509e97208p-56},
    {0x1.6380000000000p-1, 0x1.758df7b29572cp-2, -0x1.efbd647eb9949p-56},
    {0x1.6280000000000p-1, 0x1.787066e04915fp-2, 0x1.1889fb7f63d1ep-56},
    {0x1.6200000000000p-1, 0x1.79e26687cfb3ep-2, -0x1.c168817443f22p-56},
    {0x1.6100000000000p-1, 0x1.7cc7f7db46a0ep-2, -0x1.8438023cdc3d3p-56},
    {0x1.6000000000000p-1, 0x1.7fafa3bd8151cp-2, -0x1.219024acd3b77p-58},
    {0x1.5f00000000000p-1, 0x1.82996d3ef8bcbp-2, -0x1.2aa30536bb6bep-56},
    {0x1.5e00000000000p-1, 0x1.85855776dcbfbp-2, -0x1.486666443b153p-56},
    {0x1.5d00000000000p-1, 0x1.8873658327ccfp-2, -0x1.c43eff892d8d0p-58},
    {0x1.5c00000000000p-1, 0x1.8b639a88b2df5p-2, -0x1.70f2f38238303p-56},
    {0x1.5b00000000000p-1, 0x1.8e55f9b349b83p-2, 0x1.e2763763baffcp-56},
    {0x1.5a80000000000p-1, 0x1.8fcffa1614aa0p-2, 0x1.8a188558e1f94p-56},
    {0x1.5980000000000p-1, 0x1.92c59e79c0e56p-2, 0x1.7039fe986b146p-59},
    {0x1.5880000000000p-1, 0x1.95bd750ee3ed3p-2, -0x1.aac1924913abfp-56},
    {0x1.5780000000000p-1, 0x1.98b7811a3ee5bp-2, 0x1.49d2db30449ecp-56},
    {0x1.5680000000000p-1, 0x1.9bb3c5e7e4815p-2, 0x1.6b1bd75e74316p-56},
    {0x1.5600000000000p-1, 0x1.9d32bea15ed3bp-2, 0x1.87bcbcfd3e187p-59},
    {0x1.5500000000000p-1, 0x1.a0325ed14fda4p-2, 0x1.efa7950fb57e7p-56},
    {0x1.5400000000000p-1, 0x1.a33440224fa79p-2, -0x1.ba8062860ae23p-57},
    {0x1.5300000000000p-1, 0x1.a63865fabd0ecp-2, -0x1.1470455746974p-57},
    {0x1.5280000000000p-1, 0x1.a7bb53abd5d20p-2, 0x1.724065bdf021dp-57},
    {0x1.5180000000000p-1, 0x1.aac2e6c03f896p-2, -0x1.0dc856ee3af6ep-56},
    {0x1.5080000000000p-1, 0x1.adccc6fdf6a81p-2, 0x1.bb896ed0e2d11p-59},
    {0x1.4f80000000000p-1, 0x1.b0d8f7e6c0b84p-2, 0x1.5227e04b2bb46p-56},
    {0x1.4f00000000000p-1, 0x1.b25fefb60cb2ep-2, 0x1.831dd125d6faap-59},
    {0x1.4e00000000000p-1, 0x1.b56fa04462909p-2, 0x1.494b610665378p-56},
    {0x1.4d00000000000p-1, 0x1.b881aa659bc93p-2, 0x1.29d3a2d1b2176p-56},
    {0x1.4c00000000000p-1, 0x1.bb9611b80e2fbp-2, 0x1.6fd02999b21e1p-59},
    {0x1.4b80000000000p-1, 0x1.bd21297781c2fp-2, 0x1.8e891e106f1d3p-56},
    {0x1.4a80000000000p-1, 0x1.c039236f08819p-2, -0x1.ed794a15ba8b2p-56},
    {0x1.4980000000000p-1, 0x1.c35383c8850afp-2, 0x1.6ef6cf316d8fep-57},
    {0x1.4900000000000p-1, 0x1.c4e19b84723c2p-2, -0x1.6e6b67ccb006ap-56},
    {0x1.4800000000000p-1, 0x1.c7ff9c74554c9p-2, 0x1.223eadb651b4ap-57},
    {0x1.4780000000000p-1, 0x1.c98f869a9cbbcp-2, -0x1.5b2f2775a959cp-58},
    {0x1.4680000000000p-1, 0x1.ccb130a5cebb0p-2, -0x1.0522046848c0dp-56},
    {0x1.4580000000000p-1, 0x1.cfd550385b659p-2, -0x1.54eceb3a0d5aap-59},
    {0x1.4500000000000p-1, 0x1.d1684d49f46aep-2, 0x1.d98a582717953p-56},
    {0x1.4400000000000p-1, 0x1.d490246defa6bp-2, 0x1.d7f4d3b3d406bp-56},
    {0x1.4300000000000p-1, 0x1.d7ba7ad9e7da0p-2, -0x1.15dc45192db3fp-56},
    {0x1.4280000000000p-1, 0x1.d9509707ae52fp-2, 0x1.c3babce578e6cp-56},
    {0x1.4180000000000p-1, 0x1.dc7eb3d1919ebp-2, 0x1.bdc6e5df6b62ap-60},
    {0x1.4100000000000p-1, 0x1.de16b56ef90f0p-2, 0x1.19fcdfc8ea4f4p-56},
    {0x1.4000000000000p-1, 0x1.e148a1a2726cep-2, -0x1.ac81cc8a4dfb8p-56},
    {0x1.3f80000000000p-1, 0x1.e2e28d3d701ccp-2, 0x1.734e2624672acp-58},
    {0x1.3e80000000000p-1, 0x1.e6185206d516ep-2, -0x1.a8d9fe08c2a47p-56},
    {0x1.3e00000000000p-1, 0x1.e7b42c3ddad73p-2, 0x1.57d646a17bc6ap-56},
    {0x1.3d00000000000p-1, 0x1.eaedd2eac990cp-2, 0x1.9d6bc9a591edep-57},
    {0x1.3c00000000000p-1, 0x1.ee2a156b413e5p-2, -0x1.74b71fb5e57e3p-62},
    {0x1.3b80000000000p-1, 0x1.efc9326d16ab9p-2, -0x1.5efcbd38cb749p-56},
    {0x1.3a80000000000p-1, 0x1.f309669e24cf8p-2, -0x1.d0039e7235f9bp-60},
    {0x1.3a00000000000p-1, 0x1.f4aa7ee03192dp-2, -0x1.0d487f5aba5e5p-57},
    {0x1.3900000000000p-1, 0x1.f7eeae6b5761dp-2, -0x1.ffca6a88d3d8ep-57},
    {0x1.3880000000000p-1, 0x1.f991c6cb3b379p-2, 0x1.f665066f980a2p-56},
    {0x1.3780000000000p-1, 0x1.fcd9fb7da6defp-2, 0x1.410c04b4523dfp-56},
    {0x1.3700000000000p-1, 0x1.fe7f18eb03d3ep-2, 0x1.5c6299030cfddp-58},
    {0x1.3600000000000p-1, 0x1.00e5ae5b207abp-1, 0x1.1713a36138e19p-57},
    {0x1.3580000000000p-1, 0x1.01b942198a5a1p-1, -0x1.52ad9c412ca9ep-57},
    {0x1.3500000000000p-1, 0x1.028d2d6a963f4p-1, 0x1.ff6181e8400ccp-55},
    {0x1.3400000000000p-1, 0x1.04360be7603adp-1, -0x1.17f9e54e78104p-57},
    {0x1.3380000000000p-1, 0x1.050affa5671a5p-1, 0x1.8ce1aa3b8eeecp-55},
    {0x1.3280000000000p-1, 0x1.06b5f1911cf52p-1, -0x1.72598b50ad76dp-57},
    {0x1.3200000000000p-1, 0x1.078bf0533c568p-1, 0x1.2241edf5fd1f7p-57},
    {0x1.3100000000000p-1, 0x1.0938fae5d8e9bp-1, -0x1.1f5e313ed5944p-60},
    {0x1.3080000000000p-1, 0x1.0a10074cf9019p-1, 0x1.25ba1180e05acp-55},
    {0x1.3000000000000p-1, 0x1.0ae76e2d054fap-1, 0x1.0d710fcfc4e0dp-55},
    {0x1.2f00000000000p-1, 0x1.0c974c89431cep-1, -0x1.fac191a23c9cdp-56},
    {0x1.2e80000000000p-1, 0x1.0d6fc49f16e94p-1, -0x1.f489e14a27ed9p-55},
    {0x1.2d80000000000p-1, 0x1.0f21c81d1adc3p-1, -0x1.309d8ecea08ffp-55},
    {0x1.2d00000000000p-1, 0x1.0ffb54213a476p-1, -0x1.08822a328336cp-56},
    {0x1.2c80000000000p-1, 0x1.10d53cbc080f8p-1, -0x1.d1a5584a84aa4p-57},
    {0x1.2b80000000000p-1, 0x1.128a24f1d9affp-1, 0x1.cf4df375e6503p-56},
    {0x1.2b00000000000p-1, 0x1.1365252bf0865p-1, -0x1.e96778ad07bbbp-56},
    {0x1.2a00000000000p-1, 0x1.151c3f6f29612p-1, 0x1.342eb628dba17p-56},
    {0x1.2980000000000p-1, 0x1.15f85a19c765bp-1, 0x1.6f9372a079ba5p-55},
    {0x1.2900000000000p-1, 0x1.16d4d38c119fap-1, 0x1.d7508e57620b2p-55},
    {0x1.2800000000000p-1, 0x1.188ee40f23ca6p-1, 0x1.89df1568ca0b0p-55},
    {0x1.2780000000000p-1, 0x1.196c7bc4b1f3bp-1, -0x1.d98533b0b0b5ap-56},
    {0x1.2700000000000p-1, 0x1.1a4a738b7a33cp-1, 0x1.58930213c987dp-55},
    {0x1.2600000000000p-1, 0x1.1c07849ae6007p-1, 0x1.59bddae1ccce2p-56},
    {0x1.2580000000000p-1, 0x1.1ce69e8bb106bp-1, -0x1.467998c358003p-58},
    {0x1.2500000000000p-1, 0x1.1dc619de06944p-1, 0x1.b50bb38388177p-57},
    {0x1.2400000000000p-1, 0x1.1f8635fc61659p-1, -0x1.2164ff40e9817p-56},
    {0x1.2380000000000p-1, 0x1.2066d7740737ep-1, 0x1.974147ce35eb1p-55},
    {0x1.2300000000000p-1, 0x1.2147dba47a394p-1, -0x1.5433d723a4c74p-55},
    {0x1.2280000000000p-1, 0x1.222942e4a6a9cp-1, 0x1.f5308ddb9794cp-55},
    {0x1.2180000000000p-1, 0x1.23ed3bf21ca33p-1, 0x1.6e637b589c198p-55},
    {0x1.2100000000000p-1, 0x1.24cfce6f80d9ap-1, 0x1.a5268d21148c6p-55},
    {0x1.2080000000000p-1, 0x1.25b2c55cd5762p-1, 0x1.1ba00f5280aedp-55},
    {0x1.2000000000000p-1, 0x1.269621134db92p-1, 0x1.e0efadd9db02bp-55},
    {0x1.1f00000000000p-1, 0x1.285e0842ca384p-1, -0x1.d93cc9506f200p-55},
    {0x1.1e80000000000p-1, 0x1.294294708b773p-1, 0x1.7853577153e8bp-58},
    {0x1.1e00000000000p-1, 0x1.2a2786d0ec107p-1, -0x1.6a0c343be95dcp-56},
    {0x1.1d00000000000p-1, 0x1.2bf29f9841c3bp-1, 0x1.470c3a76fd89cp-57},
    {0x1.1c80000000000p-1, 0x1.2cd8c6b7c716fp-1, 0x1.b3236255261cdp-55},
    {0x1.1c00000000000p-1, 0x1.2dbf557b0df43p-1, -0x1.b941ee770436bp-56},
    {0x1.1b80000000000p-1, 0x1.2ea64c3f97655p-1, -0x1.35d20ae41989cp-55},
    {0x1.1b00000000000p-1, 0x1.2f8dab636337ap-1, -0x1.9811700a1baf8p-55},
    {0x1.1a00000000000p-1, 0x1.315da4434068bp-1, 0x1.6c3a5f12642c9p-57},
    {0x1.1980000000000p-1, 0x1.32463ebdd34eap-1, -0x1.0e2365a93e40bp-57},
    {0x1.1900000000000p-1, 0x1.332f4314ad796p-1, -0x1.6c3d4e8a817bap-55},
    {0x1.1880000000000p-1, 0x1.3418b1a85622dp-1, -0x1.9832c00a1160dp-56},
    {0x1.1800000000000p-1, 0x1.35028ad9d8c86p-1, -0x1.f01ab6065515cp-56},
    {0x1.1700000000000p-1, 0x1.36d77e9d34fd7p-1, -0x1.030a8308afc73p-55},
    {0x1.1680000000000p-1, 0x1.37c299f3c366ap-1, 0x1.5c72c107ee28bp-56},
    {0x1.1600000000000p-1, 0x1.38ae2171976e7p-1, 0x1.21512aa596ea3p-55},
    {0x1.1580000000000p-1, 0x1.399a157a603e7p-1, 0x1.9c62286d89193p-56},
    {0x1.1500000000000p-1, 0x1.3a86767257111p-1, 0x1.700f448ce4d66p-56},
    {0x1.1400000000000p-1, 0x1.3c6080c36bfb5p-1, 0x1.1930603d87b6ep-56},
    {0x1.1380000000000p-1, 0x1.3d4e2ae7b7e2bp-1, 0x1.647fbf21bb477p-55},
    {0x1.1300000000000p-1, 0x1.3e3c43918f76cp-1, 0x1.59673d064b8bap-55},
    {0x1.1280000000000p-1, 0x1.3f2acb27ed6c7p-1, -0x1.51ca5d6af4ac3p-55},
    {0x1.1200000000000p-1, 0x1.4019c2125ca93p-1, 0x1.86cf0f38b461ap-57},
    {0x1.1180000000000p-1, 0x1.410928b8f950fp-1, 0x1.d01b962fa5df6p-55},
    {0x1.1100000000000p-1, 0x1.41f8ff8471d61p-1, 0x1.eeba65347de21p-58},
    {0x1.1000000000000p-1, 0x1.43d9ff2f923c5p-1, -0x1.84f481051f71ap-56},
    {0x1.0f80000000000p-1, 0x1.44cb28e37c3eep-1, -0x1.3103eafd25009p-56},
    {0x1.0f00000000000p-1, 0x1.45bcc464c893ap-1, 0x1.45b00234d80aap-57},
    {0x1.0e80000000000p-1, 0x1.46aed21f117fcp-1, 0x1.a2be41f8e9f3dp-55},
    {0x1.0e00000000000p-1, 0x1.47a1527e8a2d3p-1, 0x1.2541aca7d5844p-55},
    {0x1.0d80000000000p-1, 0x1.489445efffcccp-1, -0x1.9f2bb8468644cp-57},
    {0x1.0d00000000000p-1, 0x1.4987ace0dabb0p-1, 0x1.f68ae35979f60p-55},
    {0x1.0c80000000000p-1, 0x1.4a7b87bf1fa82p-1, 0x1.1d275b329e52fp-55},
    {0x1.0c00000000000p-1, 0x1.4b6fd6f970c1fp-1, 0x1.c457b531506f6p-55},
    {0x1.0b00000000000p-1, 0x1.4d59d43fdaba2p-1, -0x1.34d6c7eb974a5p-57},
    {0x1.0a80000000000p-1, 0x1.4e4f832c560ddp-1, 0x1.b7bb95e53a353p-55},
    {0x1.0a00000000000p-1, 0x1.4f45a835a4e19p-1, 0x1.d749362382a77p-56},
    {0x1.0980000000000p-1, 0x1.503c43cd8eb68p-1, 0x1.f872c65971084p-60},
    {0x1.0900000000000p-1, 0x1.513356667fc57p-1, 0x1.ca64cc3d52c87p-56},
    {0x1.0880000000000p-1, 0x1.522ae0738a3d8p-1, -0x1.8f7e9b38a6979p-56},
    {0x1.0800000000000p-1, 0x1.5322e26867857p-1, 0x1.988ba4aea614dp-56},
    {0x1.0780000000000p-1, 0x1.541b5cb979809p-1, 0x1.662e3a6b95f54p-57},
    {0x1.0700000000000p-1, 0x1.55144fdbcbd62p-1, 0x1.d66a6522e0f04p-55},
    {0x1.0680000000000p-1, 0x1.560dbc45153c7p-1, -0x1.b3bb5c3530094p-55},
    {0x1.0600000000000p-1, 0x1.5707a26bb8c66p-1, 0x1.80bff3303dd48p-55},
    {0x1.0580000000000p-1, 0x1.580202c6c7353p-1, -0x1.e4959621ef696p-58},
    {0x1.0500000000000p-1, 0x1.58fcddce004c4p-1, -0x1.c801a2d42e96cp-55},
    {0x1.0480000000000p-1, 0x1.59f833f9d4290p-1, -0x1.6547469fa3842p-62},
    {0x1.0400000000000p-1, 0x1.5af405c3649e0p-1, -0x1.6714fbcd8135bp-55},
    {0x1.0380000000000p-1, 0x1.5bf053a48690ep-1, 0x1.9d1fa26ddeb2dp-59},
    {0x1.0300000000000p-1, 0x1.5ced1e17c35c5p-1, 0x1.6812a0aac67dep-55},
    {0x1.0280000000000p-1, 0x1.5dea65985a350p-1, -0x1.7336877bddda4p-56},
    {0x1.0200000000000p-1, 0x1.5ee82aa241920p-1, 0x1.1c066d235ee63p-56},
    {0x1.0180000000000p-1, 0x1.5fe66db228992p-1, 0x1.c54625b15c6d6p-58},
    {0x1.0100000000000p-1, 0x1.60e52f45788e3p-1, 0x1.d4bcd02c7194cp-55},
    {0x1.0000000000000p-1, 0x1.62e42fefa39efp-1, 0x1.abc9e3b39803fp-56},
};

// r = 2^e * m with m in [1, 2), and ln r = e*ln2 - ln c + ln(1 + t) with t = m*c - 1, |t| < 2^-8.
//   m*c has at most 63 bits, and t is exact (m*c is within a factor 2 of 1).
//   ln(1 + t) = t + t^2*P(t), P the Taylor series to the t^8 term: the first term left out,
//   t^9/9, is below 2^-67 |t|; the coefficients as doubles and Horner's rule on P (|t*P| <
//   2^-9) put t^2*P within 2^-16 u |t|, and the sum within 1.01 u |t|: L = ln(1 + t) within 2u|t|.
//   K = e*Hi + (-ln c)'s first part: e*Hi is exact (64 bits), the sum rounds once: u|K|.
//   k = e*Lo + the second part, below 2^-43, rounds by less than 2^-100; the parts leave out
//   2^-107 |e| + 2^-105: together below 2^-95 (|e| + 1).
//   L + k rounds within u(|t| + 2^-43) and K + (L + k) within u|result|.
// In all, at most u(|K| + |result|) + 3.1u|t| + 2^-95 (|e| + 1) absolute; allowed twice that.
// Near 1 (c = 1 with e = 0, c = 1/2 with e = -1), K and k are exactly 0 and the result is L.
inline bool quickLog(double r, double& result) {
    if (!(r > 0)) return false;  // the language's faults, and a NaN of either sign
    const auto bits = std::bit_cast<std::uint64_t>(r);
    const auto biased = static_cast<std::int64_t>(bits >> 52);
    if (biased == 0 || biased == 0x7ff) return false;  // subnormal, infinite or not a number
    const std::int64_t e = biased - 1023;
    const LogTableEntry& entry = kLogTable[(bits >> 44) & 255];
    const double m = std::bit_cast<double>((bits & 0x000fffffffffffffu) | 0x3ff0000000000000u);
    const extended t = static_cast<extended>(m) * entry.c - 1;
    extended p = -1.0 / 8;
    p = p * t + 1.0 / 7;
    p = p * t - 1.0 / 6;
    p = p * t + 1.0 / 5;
    p = p * t - 1.0 / 4;
    p = p * t + 1.0 / 3;
    p = p * t - 0.5;
    const extended ln1PlusT = t + t * t * p;
    const auto exponent = static_cast<extended>(e);
    const extended big = exponent * kLn2Hi + entry.minusLnC;
    const extended small = exponent * kLn2Lo + entry.minusLnCLo;
    const extended value = big + (ln1PlusT + small);
    constexpr extended u = 0x1p-64L;
    const extended absoluteError =
        2 * (u * (std::fabs(big) + std::fabs(value)) + 3.1L * u * std::fabs(t) +
             0x1p-95L * (std::fabs(exponent) + 1));
    return keepQuick({value, 0, absoluteError}, kLibraryBound, result);
}

}  // namespace zentorak::fastlogexp
