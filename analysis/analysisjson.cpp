/*
 * Turns a finished analysis into one JSON text by appending to a single string in a fixed order:
 * the header values, an object for each formula, then the intersections. The writer produces
 * values and lists, while the code around it adds braces, commas and indentation to the same
 * string through text(). No nesting state is kept, so the order of the calls alone makes the JSON
 * well formed.
 */
#include "analysis/analysisjson.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <utility>

namespace zentorak {
namespace {

class JsonWriter {
  public:
    // A reference to the live buffer, not a copy: text appended here lands between the writer's
    // own output, and the reference is valid only as long as the writer.
    std::string& text() { return out_; }

    void number(double v) {
        // JSON has no infinities; the largest double still bounds whatever was meant.
        if (std::isnan(v)) v = 0;
        if (std::isinf(v)) v = v > 0 ? DBL_MAX : -DBL_MAX;
        // 17 significant digits bring every finite double back exactly. The longest result, such
        // as -1.7976931348623157e+308, has 24 characters, so it fits with its terminator.
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.17g", v);
        out_ += buffer;
    }

    void string(const std::string& s) {
        out_ += '"';
        for (const char c : s) {
            // Where char is signed, bytes from 0x80 up are negative and would pass the control
            // character test below; as unsigned they are copied unchanged, which keeps UTF-8 text
            // whole.
            const auto u = static_cast<unsigned char>(c);
            if (c == '"' || c == '\\') {
                out_ += '\\';
                out_ += c;
            } else if (u < 0x20) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", u);
                out_ += escape;
            } else {
                out_ += c;
            }
        }
        out_ += '"';
    }

    void key(const char* name) {
        string(name);
        out_ += ": ";
    }

    void boolean(bool b) { out_ += b ? "true" : "false"; }

    // [a, b], ... as a list of pairs.
    void spans(const char* name, const std::vector<Span>& list) {
        key(name);
        out_ += '[';
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (i > 0) out_ += ", ";
            out_ += '[';
            number(list[i].lo);
            out_ += ", ";
            number(list[i].hi);
            out_ += ']';
        }
        out_ += ']';
    }

    void pointFields(const PointOfInterest& p) {
        key("lo");
        number(p.lo);
        out_ += ", ";
        key("hi");
        number(p.hi);
        out_ += ", ";
        key("proven");
        boolean(p.proven);
    }

    // extra runs after the common fields, inside the still open object, so whatever it appends
    // must start with its own comma. An empty list stays on one line as [].
    template <class Point, class Extra>
    void points(const char* name, const std::vector<Point>& list, Extra extra) {
        key(name);
        out_ += '[';
        for (std::size_t i = 0; i < list.size(); ++i) {
            out_ += i > 0 ? ",\n        {" : "\n        {";
            pointFields(list[i]);
            extra(list[i]);
            out_ += '}';
        }
        out_ += list.empty() ? "]" : "\n      ]";
    }

  private:
    std::string out_;
};

void writeFormula(JsonWriter& w, const FormulaAnalysis& f) {
    std::string& out = w.text();
    // The default separator ends the previous member with a comma; the first call passes a bare
    // line break because it follows the opening brace.
    auto field = [&out](const char* separator = ",\n      ") { out += separator; };
    auto next = [&](const char* name) {
        out += ", ";
        w.key(name);
    };
    auto none = [](const auto&) {};
    out += "    {";
    field("\n      ");
    w.key("line");
    w.number(f.line);
    field();
    w.key("text");
    w.string(f.text);
    field();
    w.spans("undefined", f.undefined);
    field();
    w.points("zeros", f.zeros, [&](const ZeroPoint& z) {
        next("touching");
        w.boolean(z.touching);
    });
    field();
    w.points("poles", f.poles, none);
    field();
    w.points("jumps", f.jumps, none);
    field();
    w.points("extrema", f.extrema, [&](const Extremum& e) {
        next("kind");
        w.string(e.isMax ? "max" : "min");
        next("ylo");
        w.number(e.ylo);
        next("yhi");
        w.number(e.yhi);
    });
    field();
    w.points("inflections", f.inflections, none);
    const std::pair<const char*, const std::vector<Span>*> intervalLists[] = {
        {"increasing", &f.increasing},
        {"decreasing", &f.decreasing},
        {"convex", &f.convex},
        {"concave", &f.concave},
        {"unresolved", &f.unresolved}};
    for (const auto& [name, list] : intervalLists) {
        field();
        w.spans(name, *list);
    }
    out += "\n    }";
}

}  // namespace

std::string analysisJson(const Analysis& analysis) {
    JsonWriter w;
    std::string& out = w.text();
    out += "{\n  ";
    w.key("format");
    w.string("zentorak-analysis 1");
    out += ",\n  ";
    w.key("from");
    w.number(analysis.from);
    out += ", ";
    w.key("to");
    w.number(analysis.to);
    out += ", ";
    w.key("angle");
    w.string(analysis.radian ? "radian" : "degree");
    out += ",\n  ";
    w.key("formulas");
    out += "[";
    for (std::size_t i = 0; i < analysis.formulas.size(); ++i) {
        out += i > 0 ? ",\n" : "\n";
        writeFormula(w, analysis.formulas[i]);
    }
    out += analysis.formulas.empty() ? "],\n  " : "\n  ],\n  ";
    w.key("intersections");
    out += "[";
    for (std::size_t i = 0; i < analysis.intersections.size(); ++i) {
        const Intersection& x = analysis.intersections[i];
        out += i > 0 ? ",\n    {" : "\n    {";
        w.key("lines");
        out += "[";
        w.number(x.firstLine);
        out += ", ";
        w.number(x.secondLine);
        out += "], ";
        w.pointFields(x);
        out += "}";
    }
    out += analysis.intersections.empty() ? "]\n}\n" : "\n  ]\n}\n";
    // out refers to the local writer's buffer, so this returns a copy made before the writer is
    // destroyed.
    return out;
}

}  // namespace zentorak
