/*
 * Builds a synthetic petal text wholly in memory by appending to one string, so the caller decides
 * whether it ever reaches a disk. The classes and associations come first, then the diagrams that
 * show them. The two halves share no table: each side computes an id from the same letter and
 * index, and that agreement alone ties a reference to its target. Nothing is random, so equal
 * counts give identical text and comparable runs.
 */
#pragma once

// The generated petal file of the petal benchmarks: many classes (10,000 by default), each with
// documentation, attributes, operations with typed parameters, a superclass and an
// association, and class diagrams of a hundred classes each showing them.

#include <algorithm>
#include <cstdio>
#include <string>

namespace petal_bench {

// Joins the prefix to the number as eight upper-case hex digits, so Quid("C", 10) gives
// "C0000000A". Ids stay distinct as long as each kind of object keeps its own prefix and never
// repeats a number. The buffer holds 31 characters, and snprintf cuts off a longer result.
inline std::string Quid(const char* kind, int number)
{
    char text[32];
    std::snprintf(text, sizeof text, "%s%08X", kind, static_cast<unsigned>(number));
    return text;
}

// The count must not be negative, because it is cast to size_t for the reservation. Zero gives a
// text with empty model and diagram lists.
inline std::string GeneratePetal(int classCount)
{
    // Design, Class_Category and the logical_models list are left open here; the parentheses
    // appended after the two main loops close them.
    std::string text = "\n(object Petal\n    version    \t47\n    _written   \t\"petal_read bench\"\n"
                       "    charSet    \t0)\n\n(object Design \"Logical View\"\n    is_unit    \tTRUE\n"
                       "    is_loaded  \tTRUE\n    root_category \t(object Class_Category \"Logical View\"\n"
                       "\tquid       \t\"LV0000000001\"\n\tlogical_models \t(list unit_reference_list\n";
    // An estimate that spares repeated regrowth, about 24 MB for 10,000 classes; the string still
    // grows if it falls short.
    text.reserve(static_cast<size_t>(classCount) * 2400);
    for (int i = 0; i < classCount; ++i) {
        const std::string name = "Class" + std::to_string(i);
        text += "\t    (object Class \"" + name + "\"\n\t\tquid       \t\"" + Quid("C", i) + "\"\n";
        text += "\t\tdocumentation \t\n|The class number " + std::to_string(i)
            + " of the bench.\n|It has a second line.\n";
        text += "\t\tstereotype \t\"entity\"\n";
        // Each class inherits from the one before it, forming a single chain; Class0 has no
        // predecessor and starts it.
        if (i > 0)
            text += "\t\tsuperclasses \t(list inheritance_relationship_list\n\t\t    (object "
                    "Inheritance_Relationship\n"
                    "\t\t\tquid       \t\""
                + Quid("G", i) + "\"\n\t\t\tsupplier   \t\"Logical View::Class" + std::to_string(i - 1)
                + "\"\n\t\t\tquidu      \t\"" + Quid("C", i - 1) + "\"))\n";
        text += "\t\toperations \t(list Operations\n";
        for (int o = 0; o < 2; ++o) {
            text += "\t\t    (object Operation \"op" + std::to_string(o) + "\"\n\t\t\tquid       \t\""
                + Quid("O", i * 2 + o) + "\"\n\t\t\tparameters \t(list Parameters\n";
            // Numbers run on across classes: class 3, operation 1, parameter 0 gets 3 * 4 + 2 + 0
            // = 14. Types name the next two classes, mostly forward references, and the modulo
            // wraps the last ones round to Class0 and Class1.
            for (int p = 0; p < 2; ++p)
                text += "\t\t\t    (object Parameter \"p" + std::to_string(p) + "\"\n\t\t\t\tquid       \t\""
                    + Quid("P", i * 4 + o * 2 + p) + "\"\n\t\t\t\ttype       \t\"Class"
                    + std::to_string((i + p + 1) % classCount) + "\"\n\t\t\t\tquidu      \t\""
                    + Quid("C", (i + p + 1) % classCount) + "\")\n";
            text += "\t\t\t    )\n\t\t\tresult     \t\"int\"\n\t\t\tconcurrency \t\"Sequential\"\n"
                    "\t\t\topExportControl \t\"Public\"\n\t\t\tuid        \t0)\n";
        }
        text += "\t\t    )\n\t\tclass_attributes \t(list class_attribute_list\n";
        for (int a = 0; a < 3; ++a)
            text += "\t\t    (object ClassAttribute \"attribute" + std::to_string(a)
                + "\"\n\t\t\tquid       \t\"" + Quid("A", i * 3 + a)
                + "\"\n\t\t\ttype       \t\"int\"\n\t\t\tinitv      \t\"0\"\n"
                + "\t\t\texportControl \t\"Private\")\n";
        text += "\t\t    )\n\t\tlanguage   \t\"C++\")\n";
        // Odd classes link to their predecessor (1 to 0, 3 to 2), so i - 1 is never negative. The
        // association is a sibling of the class, whose parenthesis is already closed.
        if (i % 2 == 1)
            text += "\t    (object Association \"link" + std::to_string(i) + "\"\n\t\tquid       \t\""
                + Quid("S", i) + "\"\n\t\troles      \t(list role_list\n\t\t    (object Role \"a\"\n"
                + "\t\t\tquid       \t\"" + Quid("R", i * 2) + "\"\n\t\t\tsupplier   \t\"Logical View::Class"
                + std::to_string(i) + "\"\n\t\t\tquidu      \t\"" + Quid("C", i) + "\"\n"
                + "\t\t\tclient_cardinality \t(value cardinality \"1\")\n\t\t\tis_navigable \tTRUE)\n"
                + "\t\t    (object Role \"b\"\n\t\t\tquid       \t\"" + Quid("R", i * 2 + 1)
                + "\"\n\t\t\tsupplier   \t\"Logical View::Class" + std::to_string(i - 1)
                + "\"\n\t\t\tquidu      \t\"" + Quid("C", i - 1) + "\"\n\t\t\tis_aggregate \tTRUE)))\n";
    }
    text += "\t    )\n\tlogical_presentations \t(list unit_reference_list\n";
    // With 250 classes this makes three diagrams, the last holding 50.
    for (int first = 0; first < classCount; first += 100) {
        text += "\t    (object ClassDiagram \"Diagram" + std::to_string(first / 100)
            + "\"\n\t\tquid       \t\"" + Quid("D", first)
            + "\"\n\t\ttitle      \t\"Diagram\"\n\t\tzoom       \t100\n"
            + "\t\titems      \t(list diagram_item_list\n";
        const int last = std::min(classCount, first + 100);
        for (int i = first; i < last; ++i) {
            // Class views take odd tags and inheritance views the even ones after them. Tags start
            // again at 1 in each diagram.
            const int tag = (i - first) * 2 + 1;
            text += "\t\t    (object ClassView \"Class\" \"Logical View::Class" + std::to_string(i) + "\" @"
                + std::to_string(tag) + "\n\t\t\tlocation   \t(" + std::to_string((i % 10) * 300) + ", "
                + std::to_string((i / 10 % 10) * 300) + ")\n\t\t\tlabel      \t(object ItemLabel\n"
                + "\t\t\t    Parent_View \t@" + std::to_string(tag) + "\n\t\t\t    label      \t\"Class"
                + std::to_string(i) + "\")\n\t\t\ticon_style \t\"Icon\"\n\t\t\tquidu      \t\"" + Quid("C", i)
                + "\"\n\t\t\twidth      \t300\n\t\t\theight     \t200\n\t\t\tautoResize \tTRUE)\n";
            // The second class has tag 3, so its line is @4, from client @3 to supplier @1. The
            // first is skipped because its superclass is not in this diagram.
            if (i > first)
                text += "\t\t    (object InheritView \"\" @" + std::to_string(tag + 1)
                    + "\n\t\t\tquidu      \t\"" + Quid("G", i) + "\"\n\t\t\tclient     \t@"
                    + std::to_string(tag) + "\n\t\t\tsupplier   \t@" + std::to_string(tag - 2)
                    + "\n\t\t\tline_style \t3\n\t\t\tvertices   \t(list Points\n"
                    + "\t\t\t    (100, 200)\n\t\t\t    (300, 400)))\n";
        }
        text += "\t\t    ))\n";
    }
    // Closes the presentations list, the category and the design, in that order.
    text += "\t    )))\n";
    return text;
}

} // namespace petal_bench
