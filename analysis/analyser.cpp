// The analysis of each formula line: the interval is split until every piece is smooth,
// undefined, a tiny spot around one break, or past the budget; the smooth pieces' zeros of f,
// f' and f'' are isolated, each break is classified, and the lists are put together.
// Each line, and each pair of lines to intersect, is one task; the tasks run on the worker
// threads, each with programs of its own, and their results are put together in line order.

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <queue>

#include "analysis/analysis.h"
#include "analysis/isolation.h"
#include "analysis/rigorous.h"
#include "analysis/taskrun.h"
#include "engine/jetprogram.h"
#include "sampling/parallelrun.h"

namespace zentorak {
namespace {

enum class PieceKind { Smooth, Undefined, Spot, Unresolved };

struct Piece {
    double lo = 0;
    double hi = 0;
    PieceKind kind = PieceKind::Smooth;
    JetBreak at;
};

bool sameBreak(const JetBreak& a, const JetBreak& b) {
    return a.instruction == b.instruction && a.kind == b.kind &&
           a.argumentRising == b.argumentRising;
}

// Splits [from, to] widest piece first, so that a budget that runs out leaves the narrowest
// parts unresolved.
std::vector<Piece> partition(JetProgram& program, double from, double to, long limit) {
    struct Pending {
        double lo, hi;
        bool operator<(const Pending& other) const { return hi - lo < other.hi - other.lo; }
    };
    program.setDerivatives(1);  // the critical arguments' slopes: enough to find the breaks
    std::priority_queue<Pending> pending;
    pending.push({from, to});
    std::vector<Piece> pieces;
    while (!pending.empty()) {
        const auto [lo, hi] = pending.top();
        pending.pop();
        if (program.evaluations() >= limit) {
            pieces.push_back({lo, hi, PieceKind::Unresolved, {}});
            continue;
        }
        const Jet& jet = program.over(lo, hi);
        if (jet.defined == Definedness::Nowhere) {
            pieces.push_back({lo, hi, PieceKind::Undefined, {}});
            continue;
        }
        if (jet.smooth()) {
            pieces.push_back({lo, hi, PieceKind::Smooth, {}});
            continue;
        }
        const double m = lo + (hi - lo) / 2;
        if (hi - lo <= tinyWidth(lo, hi) || !(m > lo && m < hi)) {
            pieces.push_back(
                {lo, hi, jet.breaks == 1 ? PieceKind::Spot : PieceKind::Unresolved, jet.at});
            continue;
        }
        pending.push({lo, m});
        pending.push({m, hi});
    }
    std::sort(pieces.begin(), pieces.end(),
              [](const Piece& a, const Piece& b) { return a.lo < b.lo; });
    // Neighbouring undefined or unresolved pieces, and spots of one break, are one.
    std::vector<Piece> merged;
    for (const Piece& p : pieces) {
        if (!merged.empty()) {
            Piece& last = merged.back();
            const bool joinable =
                last.kind == p.kind && last.hi == p.lo &&
                (p.kind == PieceKind::Undefined || p.kind == PieceKind::Unresolved ||
                 (p.kind == PieceKind::Spot && sameBreak(last.at, p.at)));
            if (joinable) {
                last.hi = p.hi;
                continue;
            }
        }
        merged.push_back(p);
    }
    return merged;
}

void addSpan(std::vector<Span>& spans, double lo, double hi) {
    if (!spans.empty() && spans.back().hi >= lo) {
        spans.back().hi = std::max(spans.back().hi, hi);
        return;
    }
    spans.push_back({lo, hi});
}

void sortAndMerge(std::vector<Span>& spans) {
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.lo < b.lo; });
    std::vector<Span> merged;
    for (const Span& s : spans)
        addSpan(merged, s.lo, s.hi);
    spans = std::move(merged);
}

template <class Point>
void sortByLo(std::vector<Point>& points) {
    std::sort(points.begin(), points.end(),
              [](const Point& a, const Point& b) { return a.lo < b.lo; });
}

// The sign runs of f' and f'' over the whole interval; the runs that abut with one sign make
// the increasing/decreasing and convex/concave lists.
struct RunList {
    std::vector<SignRun> runs;
    void add(double lo, double hi, Sign sign) { runs.push_back({lo, hi, sign}); }
    void spans(std::vector<Span>& positive, std::vector<Span>& negative) const {
        const SignRun* open = nullptr;
        double start = 0, end = 0;
        auto close = [&] {
            if (open != nullptr) {
                (open->sign == Sign::Positive ? positive : negative).push_back({start, end});
            }
            open = nullptr;
        };
        for (const SignRun& r : runs) {
            if (!known(r.sign)) {
                close();
                continue;
            }
            if (open != nullptr && open->sign == r.sign && end == r.lo) {
                end = r.hi;
                continue;
            }
            close();
            open = &r;
            start = r.lo;
            end = r.hi;
        }
        close();
    }
};

class FormulaAnalyser {
  public:
    FormulaAnalyser(JetProgram& program, double from, double to, const AnalysisLimits& limits,
                    FormulaAnalysis& out)
        : program_(program), from_(from), to_(to), limits_(limits), out_(out) {}

    void run() {
        const long partitionLimit = limits_.evaluations / 4;
        const std::vector<Piece> pieces = partition(program_, from_, to_, partitionLimit);
        // Neighbouring smooth pieces are isolated as one chain, so that a zero on their common
        // end sees both sides.
        std::vector<std::vector<Piece>> chains;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const Piece& p = pieces[i];
            if (p.kind == PieceKind::Smooth) {
                const bool continues =
                    i > 0 && pieces[i - 1].kind == PieceKind::Smooth && pieces[i - 1].hi == p.lo;
                if (!continues) chains.emplace_back();
                chains.back().push_back(p);
            }
        }
        double widthLeft = 0;
        for (const auto& chain : chains) {
            widthLeft += chain.back().hi - chain.front().lo;
            piecesLeft_ += chain.size();
        }
        std::size_t nextChain = 0;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const Piece& p = pieces[i];
            switch (p.kind) {
                case PieceKind::Undefined:
                    out_.undefined.push_back({p.lo, p.hi});
                    slope_.add(p.lo, p.hi, Sign::Unknown);
                    bend_.add(p.lo, p.hi, Sign::Unknown);
                    break;
                case PieceKind::Unresolved:
                    unresolved(p.lo, p.hi);
                    break;
                case PieceKind::Spot:
                    spot(p);
                    break;
                case PieceKind::Smooth: {
                    if (nextChain >= chains.size() || chains[nextChain].front().lo != p.lo)
                        break;  // inside a chain already done
                    smooth(chains[nextChain++], widthLeft);
                    break;
                }
            }
        }
        finish();
    }

  private:
    void unresolved(double lo, double hi) {
        out_.unresolved.push_back({lo, hi});
        slope_.add(lo, hi, Sign::Unknown);
        bend_.add(lo, hi, Sign::Unknown);
        zeroInUnresolved(lo, hi);
    }

    // A zero may hide in a tiny unresolved part (sqrt(abs(x)) at 0): it stands in the zeros
    // list too, proven where the part's simplest double is an exact zero.
    void zeroInUnresolved(double lo, double hi) {
        if (!narrowEnough(lo, hi)) return;
        const Jet& jet = program_.over(lo, hi);
        if (jet.defined == Definedness::Nowhere || !arb_is_finite(jet.c()) ||
            !arb_contains_zero(jet.c()))
            return;
        // It crosses where the ends' signs differ; else it may touch.
        const Sign atLo = signOf(program_.at(lo).c());
        const Sign atHi = signOf(program_.at(hi).c());
        const bool touching = !(known(atLo) && known(atHi) && atLo != atHi);
        const double x = simplestDouble(lo, hi);
        const Jet& point = program_.at(x);
        if (point.defined == Definedness::Everywhere && signOf(point.c()) == Sign::Zero)
            out_.zeros.push_back({{x, x, true}, touching});
        else
            out_.zeros.push_back({{lo, hi, false}, touching});
    }

    // Runs and zeros of f, f' and f'' over a chain of smooth pieces. Each piece gets a share of
    // what is left in proportion to its width, or an even share among the pieces left where
    // that is more: the narrow pieces next to a pole or a hole need as much work as wide ones.
    // So one piece full of zeros cannot starve the others.
    void smooth(const std::vector<Piece>& chain, double& widthLeft) {
        constexpr long kSmallestShare = 200;
        const double even = 1 / static_cast<double>(std::max<std::size_t>(piecesLeft_, 1));
        Isolation of[3];
        for (int k = 0; k < 3; ++k) {
            for (const Piece& p : chain) {
                const long left = limits_.evaluations - program_.evaluations();
                const double part = std::max(even, widthLeft > 0 ? (p.hi - p.lo) / widthLeft : 1);
                const long share = std::max(
                    kSmallestShare, static_cast<long>(static_cast<double>(left) * part / 3));
                isolateZeros(program_, k, p.lo, p.hi,
                             std::min(limits_.evaluations, program_.evaluations() + share),
                             limits_.points, of[k]);
            }
            for (const SignRun& r : of[k].unresolved)
                out_.unresolved.push_back({r.lo, r.hi});
        }
        widthLeft -= chain.back().hi - chain.front().lo;
        piecesLeft_ -= chain.size();
        zerosOf(of[0]);
        extremaOf(of[1]);
        inflectionsOf(of[2]);
        mergeRuns(of[1], slope_);
        mergeRuns(of[2], bend_);
    }

    // The runs of a piece in order, with the unknown blocks and unresolved parts as breaks.
    static void mergeRuns(const Isolation& iso, RunList& list) {
        std::vector<SignRun> all = iso.runs;
        for (const RootEvent& r : iso.roots) {
            if (r.kind == RootEvent::Kind::Unknown) all.push_back({r.lo, r.hi, Sign::Unknown});
        }
        all.insert(all.end(), iso.unresolved.begin(), iso.unresolved.end());
        std::stable_sort(all.begin(), all.end(),
                         [](const SignRun& a, const SignRun& b) { return a.lo < b.lo; });
        for (const SignRun& r : all)
            list.add(r.lo, r.hi, r.sign);
    }

    static Sign runSign(const Isolation& iso, std::size_t index) {
        return index < iso.runs.size() ? iso.runs[index].sign : Sign::Unknown;
    }
    // The signs of g on both sides of a zero, from its neighbouring runs.
    static std::pair<Sign, Sign> sidesOf(const Isolation& iso, const RootEvent& r) {
        const bool touchesLeft = r.runIndex > 0 && iso.runs[r.runIndex - 1].hi >= r.lo;
        const bool touchesRight = r.runIndex < iso.runs.size() && iso.runs[r.runIndex].lo <= r.hi;
        return {touchesLeft ? runSign(iso, r.runIndex - 1) : Sign::Unknown,
                touchesRight ? runSign(iso, r.runIndex) : Sign::Unknown};
    }

    bool narrowEnough(double lo, double hi) const {
        return hi - lo <= 1e-12 * std::max(1.0, std::fabs(lo));
    }

    void zerosOf(const Isolation& iso) {
        for (const RootEvent& r : iso.roots) {
            const auto [left, right] = sidesOf(iso, r);
            const bool crossing = known(left) && known(right) && left != right;
            if (r.kind == RootEvent::Kind::Unknown) {
                // A zero that may touch: it stands unproven, unless the block is too wide.
                if (narrowEnough(r.lo, r.hi))
                    out_.zeros.push_back({{r.lo, r.hi, false}, true});
                else
                    out_.unresolved.push_back({r.lo, r.hi});
                continue;
            }
            out_.zeros.push_back({{r.lo, r.hi, true}, !crossing});
        }
    }

    void extremaOf(const Isolation& iso) {
        for (const RootEvent& r : iso.roots) {
            const auto [left, right] = sidesOf(iso, r);
            if (r.kind == RootEvent::Kind::Unknown || !known(left) || !known(right)) {
                out_.unresolved.push_back({r.lo, r.hi});
                continue;
            }
            if (left == right) continue;  // f' touches 0 without changing sign: no extremum
            if (r.lo <= from_ || r.hi >= to_) continue;  // only inside the interval
            Extremum e;
            e.lo = r.lo;
            e.hi = r.hi;
            e.proven = true;
            e.isMax = left == Sign::Positive;
            valueOver(r.lo, r.hi, e.ylo, e.yhi);
            out_.extrema.push_back(e);
        }
    }

    void inflectionsOf(const Isolation& iso) {
        for (const RootEvent& r : iso.roots) {
            const auto [left, right] = sidesOf(iso, r);
            if (r.kind == RootEvent::Kind::Unknown || !known(left) || !known(right)) {
                out_.unresolved.push_back({r.lo, r.hi});
                continue;
            }
            if (left == right || r.lo <= from_ || r.hi >= to_) continue;
            out_.inflections.push_back({r.lo, r.hi, true});
        }
    }

    // f over [lo, hi] by the mean value form f(m) + f'([lo, hi]) ([lo, hi] - m), where f is
    // smooth; tight where f' is small, as at an extremum.
    void valueOver(double lo, double hi, double& ylo, double& yhi) {
        const long precision = program_.precision();
        const double m = lo + (hi - lo) / 2;
        Ball value, slope, offset;
        arb_set(value, program_.at(m).c());
        arb_set(slope, program_.over(lo, hi).c() + 1);
        arf_t a, b;
        arf_init(a);
        arf_init(b);
        arf_set_d(a, lo - m);
        arf_set_d(b, hi - m);
        arb_set_interval_arf(offset, a, b, precision);
        arf_clear(a);
        arf_clear(b);
        arb_addmul(value, slope, offset, precision);
        ylo = lowerDouble(value);
        yhi = upperDouble(value);
    }

    // The sign of the break's critical argument at x.
    Sign criticalSign(const Piece& p, double x) {
        program_.at(x);
        const Jet& s = program_.step(p.at.instruction);
        return s.hasCritical ? signOf(s.critical) : Sign::Unknown;
    }

    // Where in the spot the step's critical argument vanishes: it is monotone there (the spot's
    // break says so), so a sign change or an exact 0 proves exactly one such point, which is then
    // narrowed by bisection on the sign (or found exactly at the spot's simplest double). Nothing
    // when it cannot be shown.
    std::optional<Span> locateBreak(const Piece& p) {
        const Sign atLo = criticalSign(p, p.lo);
        const Sign atHi = criticalSign(p, p.hi);
        if (atLo == Sign::Zero) return Span{p.lo, p.lo};
        if (atHi == Sign::Zero) return Span{p.hi, p.hi};
        if (!known(atLo) || !known(atHi) || atLo == atHi) return std::nullopt;
        const double simplest = simplestDouble(p.lo, p.hi);
        if (criticalSign(p, simplest) == Sign::Zero) return Span{simplest, simplest};
        // Down to neighbouring doubles: the value at a kink is taken over this enclosure, and a
        // steep branch (abs(1000*x-1)) needs it that narrow.
        double lo = p.lo, hi = p.hi;
        for (int step = 0; step < 128; ++step) {
            const double m = lo + (hi - lo) / 2;
            if (!(m > lo && m < hi)) break;
            const Sign s = criticalSign(p, m);
            if (s == Sign::Zero) return Span{m, m};
            if (!known(s)) break;
            (s == atLo ? lo : hi) = m;
        }
        return Span{lo, hi};
    }

    void spot(const Piece& p) {
        const std::optional<Span> where = locateBreak(p);
        if (!where) {
            unresolved(p.lo, p.hi);
            return;
        }
        switch (p.at.kind) {
            case BreakKind::Kink:
                kink(p, *where);
                return;
            case BreakKind::Jump:
                jump(p, *where);
                return;
            case BreakKind::Hole:
            case BreakKind::Pole:
                singularPoint(p, *where);
                return;
            case BreakKind::EdgeClosed:
            case BreakKind::EdgeOpen:
            case BreakKind::EdgePole:
                edge(p, *where);
                return;
        }
    }

    // The branch on each side: the critical argument's negative side is the left one where it
    // rises.
    int leftBranch(const Piece& p) const { return p.at.argumentRising ? -1 : 1; }

    // A kink at the point in where: f continuous, smooth on each side of it with the
    // derivative of that side's branch.
    void kink(const Piece& p, const Span& where) {
        const int step = p.at.instruction;
        const int left = leftBranch(p);
        const Jet& l = program_.over(p.lo, p.hi, step, left);
        const Sign slopeLeft = l.smooth() ? signOf(l.c() + 1) : Sign::Unknown;
        const Jet& r = program_.over(p.lo, p.hi, step, -left);
        const Sign slopeRight = r.smooth() ? signOf(r.c() + 1) : Sign::Unknown;
        if (!known(slopeLeft) || !known(slopeRight)) {
            unresolved(p.lo, p.hi);
            return;
        }
        const bool extremum = slopeLeft != slopeRight;
        if (extremum) {
            Extremum e;
            e.lo = where.lo;
            e.hi = where.hi;
            e.proven = true;
            e.isMax = slopeLeft == Sign::Positive;
            Ball value;
            arb_set(value, program_.over(where.lo, where.hi).c());
            e.ylo = lowerDouble(value);
            e.yhi = upperDouble(value);
            if (e.lo > from_ && e.hi < to_) out_.extrema.push_back(e);
            // f turns at the kink: the monotone parts meet there.
            const double turn = e.lo + (e.hi - e.lo) / 2;
            slope_.add(p.lo, turn, slopeLeft);
            slope_.add(turn, p.hi, slopeRight);
        } else {
            slope_.add(p.lo, p.hi, slopeLeft);
        }
        bend_.add(p.lo, p.hi, Sign::Unknown);
        kinkZero(p, where, extremum);
    }

    void kinkZero(const Piece& p, const Span& where, bool extremum) {
        Ball value;
        arb_set(value, program_.over(p.lo, p.hi).c());
        if (known(signOf(value))) return;
        if (where.lo == where.hi && signOf(program_.at(where.lo).c()) == Sign::Zero) {
            out_.zeros.push_back({{where.lo, where.lo, true}, extremum});
            return;
        }
        if (extremum) {
            // f is strictly monotone on each side of the kink: it can touch 0 only there.
            Ball atKink;
            arb_set(atKink, program_.over(where.lo, where.hi).c());
            if (!known(signOf(atKink))) out_.zeros.push_back({{where.lo, where.hi, false}, true});
            return;
        }
        const Sign atLo = signOf(program_.at(p.lo).c());
        const Sign atHi = signOf(program_.at(p.hi).c());
        const bool crossing = known(atLo) && known(atHi) && atLo != atHi;
        if (known(atLo) && atLo == atHi) return;
        out_.zeros.push_back({{p.lo, p.hi, crossing}, !crossing});
    }

    // A jump at the point in where: the branches' values on the two sides do not meet.
    void jump(const Piece& p, const Span& where) {
        const int step = p.at.instruction;
        const int left = leftBranch(p);
        Ball a;
        const Jet& l = program_.over(p.lo, p.hi, step, left);
        const bool leftSmooth = l.smooth();
        arb_set(a, l.c());
        const Jet& r = program_.over(p.lo, p.hi, step, -left);
        if (!leftSmooth || !r.smooth() || arb_overlaps(a, r.c())) {
            unresolved(p.lo, p.hi);
            return;
        }
        out_.jumps.push_back({where.lo, where.hi, true});
        slope_.add(p.lo, p.hi, Sign::Unknown);
        bend_.add(p.lo, p.hi, Sign::Unknown);
    }

    // Undefined at the point in where only: a hole, or a pole when |f| is unbounded there.
    void singularPoint(const Piece& p, const Span& where) {
        out_.undefined.push_back(where);
        if (p.at.kind == BreakKind::Pole) out_.poles.push_back({where.lo, where.hi, true});
        slope_.add(p.lo, p.hi, Sign::Unknown);
        bend_.add(p.lo, p.hi, Sign::Unknown);
    }

    // The edge of the domain at the point in where: undefined on the side where the critical
    // argument is negative (and at the point itself unless the step is defined there, as sqrt
    // is). The undefined part listed ends where it is sure to.
    void edge(const Piece& p, const Span& where) {
        const bool leftUndefined = leftBranch(p) < 0;
        const bool exact = where.lo == where.hi;
        const bool pointDefined = p.at.kind == BreakKind::EdgeClosed;
        const double x = where.lo;
        if (leftUndefined) {
            const double end = exact && pointDefined ? std::nextafter(x, -INFINITY) : where.lo;
            out_.undefined.push_back({p.lo, std::max(p.lo, end)});
        } else {
            const double start = exact && pointDefined ? std::nextafter(x, INFINITY) : where.hi;
            out_.undefined.push_back({std::min(start, p.hi), p.hi});
        }
        if (p.at.kind == BreakKind::EdgePole) out_.poles.push_back({where.lo, where.hi, true});
        if (pointDefined && program_.isResult(p.at.instruction)) edgeMinimum(where);
        if (pointDefined) {
            Ball value;
            arb_set(value, program_.over(where.lo, where.hi).c());
            if (exact && signOf(program_.at(x).c()) == Sign::Zero)
                out_.zeros.push_back({{x, x, true}, false});
            else if (!known(signOf(value)))
                out_.zeros.push_back({{where.lo, where.hi, false}, false});
        }
        slope_.add(p.lo, p.hi, Sign::Unknown);
        bend_.add(p.lo, p.hi, Sign::Unknown);
    }

    // A formula whose last step closes the domain (sqrt(u), u^y with y > 0) is exactly 0 where
    // u is 0, and grows with u, which grows away from the edge in the spot: a strict local
    // minimum of the function on its domain, with the value 0 wherever in the enclosure it is.
    void edgeMinimum(const Span& where) {
        if (where.lo <= from_ || where.hi >= to_) return;  // only inside the interval
        Extremum e;
        e.lo = where.lo;
        e.hi = where.hi;
        e.proven = true;
        out_.extrema.push_back(e);
    }

    void finish() {
        slope_.spans(out_.increasing, out_.decreasing);
        bend_.spans(out_.convex, out_.concave);
        sortAndMerge(out_.undefined);
        sortAndMerge(out_.unresolved);
        sortByLo(out_.zeros);
        sortByLo(out_.poles);
        sortByLo(out_.jumps);
        sortByLo(out_.extrema);
        sortByLo(out_.inflections);
        for (auto* list : {&out_.increasing, &out_.decreasing, &out_.convex, &out_.concave})
            sortByLo(*list);
    }

    JetProgram& program_;
    double from_;
    double to_;
    const AnalysisLimits& limits_;
    FormulaAnalysis& out_;
    RunList slope_;
    RunList bend_;
    std::size_t piecesLeft_ = 0;  // smooth pieces not isolated yet
};

// The crossings of two lines: the zeros of their difference where it is smooth.
void intersect(JetProgram& difference, double from, double to, const AnalysisLimits& limits,
               int first, int second, std::vector<Intersection>& out) {
    const std::vector<Piece> pieces = partition(difference, from, to, limits.evaluations / 4);
    for (const Piece& p : pieces) {
        if (p.kind != PieceKind::Smooth) continue;
        Isolation iso;
        isolateZeros(difference, 0, p.lo, p.hi, limits.evaluations, limits.points, iso);
        for (const RootEvent& r : iso.roots) {
            // Where the lines may coincide over a stretch (the same formula twice) the unknown
            // blocks grow wide: no point is claimed there.
            const bool wide = r.hi - r.lo > 1e-12 * std::max(1.0, std::fabs(r.lo));
            if (r.kind == RootEvent::Kind::Unknown && wide) continue;
            Intersection i;
            i.lo = r.lo;
            i.hi = r.hi;
            i.proven = r.kind != RootEvent::Kind::Unknown;
            i.firstLine = first;
            i.secondLine = second;
            out.push_back(i);
        }
    }
}

}  // namespace

Analysis analyse(const std::vector<AnalysisLine>& lines, double from, double to, bool radian,
                 const AnalysisLimits& limits) {
    Analysis result;
    result.from = from;
    result.to = to;
    result.radian = radian;
    // Every line is read before any work, so that a line that is no formula raises its error
    // first. A program keeps working values: each belongs to its formula's task alone.
    std::vector<std::unique_ptr<JetProgram>> programs;
    for (const AnalysisLine& line : lines)
        programs.push_back(std::make_unique<JetProgram>(line.text, radian));
    for (auto& program : programs)
        program->setCancelFlag(limits.cancel);
    // An interval of one point (or none) holds nothing to report.
    const bool interval = std::isfinite(from) && std::isfinite(to) && from < to;
    result.formulas.resize(lines.size());
    std::vector<std::pair<std::size_t, std::size_t>> pairs;
    for (std::size_t i = 0; interval && i < lines.size(); ++i) {
        for (std::size_t j = i + 1; j < lines.size(); ++j)
            pairs.emplace_back(i, j);
    }
    std::vector<std::vector<Intersection>> crossings(pairs.size());

    // Task t < lines.size() analyses line t; the others intersect a pair, in pair order.
    const auto task = [&](std::size_t t) {
        if (t < lines.size()) {
            FormulaAnalysis& f = result.formulas[t];
            f.line = lines[t].line;
            f.text = lines[t].text;
            if (interval) FormulaAnalyser(*programs[t], from, to, limits, f).run();
        } else {
            const auto [i, j] = pairs[t - lines.size()];
            // Programs of its own: the lines' programs are busy in their formulas' tasks.
            const JetProgram first(lines[i].text, radian);
            const JetProgram second(lines[j].text, radian);
            JetProgram difference(first, second);
            difference.setCancelFlag(limits.cancel);
            intersect(difference, from, to, limits, lines[i].line, lines[j].line,
                      crossings[t - lines.size()]);
        }
        if (limits.cancel && limits.cancel->load()) throw AnalysisCancelled();
    };
    runTasks(lines.size() + pairs.size(), samplingThreadCount(), task);

    for (const std::vector<Intersection>& found : crossings)
        result.intersections.insert(result.intersections.end(), found.begin(), found.end());
    std::sort(result.intersections.begin(), result.intersections.end(),
              [](const Intersection& a, const Intersection& b) { return a.lo < b.lo; });
    return result;
}

}  // namespace zentorak
