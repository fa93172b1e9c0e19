/*
 * Builds a synthetic UML model as one string of XMI, its size set by the class count. A single
 * pass over packages and their classes writes the nested elements straight into the result, while
 * generalizations and associations gather in a second string that is appended once the packages
 * are closed. Ids are computed from class numbers, so a reference can name a class whose element
 * comes later in the text.
 */
#pragma once

// The model of the XMI benchmarks as an XMI 1.1 text: classes spread over packages (10 unless told), each
// with 5 attributes and 5 operations of 2 parameters typed by classes anywhere, a generalization and an
// association, as the UML benchmarks' model.

#include <random>
#include <string>

namespace xmi_bench {

inline std::string Id(const char* kind, int index)
{
    return std::string(kind) + std::to_string(index);
}

inline std::string BenchXmi(int classCount, int packages = 10)
{
    // The constant seed makes repeated calls with the same arguments give the same text within one
    // build.
    std::mt19937 random(20261215);
    // Needs classCount of at least 1, since the upper bound must not fall below 0.
    std::uniform_int_distribution<int> anyClass(0, classCount - 1);
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<XMI xmi.version=\"1.1\" xmlns:UML=\"href://org.omg/UML/1.3\"><XMI.content>\n"
                       "<UML:Model xmi.id=\"M\" name=\"Bench\"><UML:Namespace.ownedElement>\n";
    std::string relations;
    for (int p = 0; p < packages; ++p) {
        text += "<UML:Package xmi.id=\"" + Id("P", p) + "\" name=\"Package" + std::to_string(p)
            + "\"><UML:Namespace.ownedElement>\n";
        // Deals classes out round-robin: with 25 classes and 10 packages, package 3 gets 3, 13 and
        // 23. Packages numbered beyond the last class stay empty.
        for (int c = p; c < classCount; c += packages) {
            text += "<UML:Class xmi.id=\"" + Id("C", c) + "\" name=\"Class" + std::to_string(c)
                + "\" visibility=\"public\"><UML:Classifier.feature>\n";
            for (int a = 0; a < 5; ++a)
                text += "<UML:Attribute xmi.id=\"" + Id("A", c * 5 + a) + "\" name=\"attribute"
                    + std::to_string(a) + "\" visibility=\"private\" type=\"" + Id("C", anyClass(random))
                    + "\"/>\n";
            for (int o = 0; o < 5; ++o) {
                text += "<UML:Operation xmi.id=\"" + Id("O", c * 5 + o) + "\" name=\"operation"
                    + std::to_string(o) + "\"><UML:BehavioralFeature.parameter>\n";
                // Ids stay unique across the model: class 3, operation 2 is O17, and its
                // parameters are Q34 and Q35.
                for (int k = 0; k < 2; ++k)
                    text += "<UML:Parameter xmi.id=\"" + Id("Q", (c * 5 + o) * 2 + k) + "\" name=\"p"
                        + std::to_string(k) + "\" kind=\"in\" type=\"" + Id("C", anyClass(random)) + "\"/>\n";
                text += "</UML:BehavioralFeature.parameter></UML:Operation>\n";
            }
            text += "</UML:Classifier.feature></UML:Class>\n";
            // The remainder keeps the parent's number below the child's, so inheritance can't form
            // a cycle: for class 7, a draw of 23 gives parent C2. Class 0 is the root, and
            // skipping it also avoids a remainder by zero.
            if (c > 0)
                relations += "<UML:Generalization xmi.id=\"" + Id("G", c) + "\" child=\"" + Id("C", c)
                    + "\" parent=\"" + Id("C", anyClass(random) % c) + "\"/>\n";
            relations += "<UML:Association xmi.id=\"" + Id("S", c)
                + "\"><UML:Association.connection>"
                  "<UML:AssociationEnd xmi.id=\""
                + Id("E", c * 2) + "\" type=\"" + Id("C", c)
                + "\"/>"
                  "<UML:AssociationEnd xmi.id=\""
                + Id("E", c * 2 + 1) + "\" type=\"" + Id("C", anyClass(random))
                + "\"/></UML:Association.connection></UML:Association>\n";
        }
        text += "</UML:Namespace.ownedElement></UML:Package>\n";
    }
    return text + relations + "</UML:Namespace.ownedElement></UML:Model>\n</XMI.content></XMI>\n";
}

} // namespace xmi_bench
