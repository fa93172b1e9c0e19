#pragma once

#include "appcore/verifier/verify_terms.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class PElement;
class PUMLVerifier;

// Answers true when the element passes.
using TVerifyCheck = std::function<bool(PElement* element)>;

// One rule: the meta class whose elements it checks (with those of its sub-meta-classes),
// the text shown for the rule and for each element that fails it, and the check. A rule
// without a check fails every element.
struct PUMLVerifyItem {
    std::string MetaClassName;
    std::string Message;
    TVerifyCheck Check;
};

// Checks every element of the model against an ordered list of rules and reports each
// rule's start and end and each element's result through its events. It owns its rules
// and the terms their checks share. Listeners must not change the model during a run.
class PUMLVerifier {
public:
    using VerifierEvent = std::function<void(PUMLVerifier* verifier)>;
    using RuleEvent = std::function<void(PUMLVerifier* verifier, PUMLVerifyItem* rule)>;
    using ElementEvent = std::function<void(PUMLVerifier* verifier, PUMLVerifyItem* rule, PElement* element)>;

    PUMLVerifier();
    PUMLVerifier(const PUMLVerifier&) = delete;
    PUMLVerifier& operator=(const PUMLVerifier&) = delete;
    ~PUMLVerifier();

    PUMLVerifyItem* AddRule(std::string metaClassName, std::string message, TVerifyCheck check);
    int GetRuleCount() const { return static_cast<int>(FRules.size()); }
    // Raises the list-index error out of range.
    PUMLVerifyItem* GetRuleAt(int index) const;
    // -1 when the rule is not one of this verifier's.
    int IndexOfRule(const PUMLVerifyItem* rule) const;

    // One run: every rule in order over the live elements of its meta class, found by its
    // exact name in the program's meta-model (a name it lacks checks nothing), own
    // elements first, then those of each sub-meta-class.
    void Verify();
    // Failures of the last run; kept until the next.
    int GetFailedCount() const { return FFailedCount; }

    TVerifyTerms& GetTerms() { return FTerms; }

    VerifierEvent OnVerifyStart;
    VerifierEvent OnVerifyEnd;
    RuleEvent OnRuleStart;
    RuleEvent OnRuleEnd;
    ElementEvent OnElementPassed;
    ElementEvent OnElementFailed;

private:
    void VerifyRule(PUMLVerifyItem* rule);
    void VerifyElement(PUMLVerifyItem* rule, PElement* element);

    std::vector<std::unique_ptr<PUMLVerifyItem>> FRules;
    int FFailedCount = 0;
    TVerifyTerms FTerms;
};

// The program's one verifier; nil before CreateGlobalUMLVerifier and after
// FreeGlobalUMLVerifier.
PUMLVerifier* GlobalUMLVerifier();
// Makes it with its rules, after the message table was loaded so that the rules' messages
// follow the language file; answers the existing one when it was made already.
PUMLVerifier& CreateGlobalUMLVerifier();
void FreeGlobalUMLVerifier();
