#pragma once
// The rigorous form of each operator and function of the formula language: one step of a
// formula over a ball of X, as a jet (engine/jet.h). The language table (language.h) holds one
// of these per row beside the sampled evaluation; this header stays free of Arb's headers so
// that the table's readers need none.

namespace zentorak {

class Jet;
struct JetContext;

// out = the step applied to the operands l (operators only) and r; out is neither l nor r.
using EvaluateJet = void (*)(const JetContext& context, const Jet& l, const Jet& r, Jet& out);

namespace jetops {

void plus(const JetContext&, const Jet& l, const Jet& r, Jet& out);
void minus(const JetContext&, const Jet& l, const Jet& r, Jet& out);
void times(const JetContext&, const Jet& l, const Jet& r, Jet& out);
void over(const JetContext&, const Jet& l, const Jet& r, Jet& out);
void toPower(const JetContext&, const Jet& l, const Jet& r, Jet& out);
void sine(const JetContext&, const Jet& l, const Jet& r, Jet& out);
void cosine(const JetContext&, const Jet& l, const Jet& r, Jet& out);
void tangent(const JetContext&, const Jet& l, const Jet& r, Jet& out);
void cotangent(const JetContext&, const Jet& l, const Jet& r, Jet& out);
void absolute(const JetContext&, const Jet& l, const Jet& r, Jet& out);
void naturalLog(const JetContext&, const Jet& l, const Jet& r, Jet& out);
void sign(const JetContext&, const Jet& l, const Jet& r, Jet& out);
void hypCosine(const JetContext&, const Jet& l, const Jet& r, Jet& out);
void hypSine(const JetContext&, const Jet& l, const Jet& r, Jet& out);
void hypTangent(const JetContext&, const Jet& l, const Jet& r, Jet& out);
void hypCotangent(const JetContext&, const Jet& l, const Jet& r, Jet& out);
void squareRoot(const JetContext&, const Jet& l, const Jet& r, Jet& out);
void passOn(const JetContext&, const Jet& l, const Jet& r, Jet& out);

}  // namespace jetops

}  // namespace zentorak
