/*
 * Runs the rules one after another over the instances of their meta classes and reports progress
 * through optional events. Verify opens a run on the shared terms, VerifyRule finds the elements,
 * and VerifyElement applies the check and counts failures. The single global verifier is created
 * on demand and lives until it is freed explicitly.
 */
#include "appcore/verifier/uml_verifier.h"

#include "appcore/verifier/verifier_rules.h"
#include "framework/model/inclusive_instances.h"
#include "framework/model/meta_model.h"
#include "platform/rtl/exceptions.h"

#include <algorithm>
#include <utility>

namespace {

PUMLVerifier* TheVerifier = nullptr;

// The terms keep what they learn only while the model stands still, that is, for one run.
class TRunScope {
public:
    explicit TRunScope(TVerifyTerms& terms)
        : FTerms(terms)
    {
        FTerms.BeginRun();
    }
    // A copy would call EndRun a second time, on the same terms.
    TRunScope(const TRunScope&) = delete;
    TRunScope& operator=(const TRunScope&) = delete;
    ~TRunScope() { FTerms.EndRun(); }

private:
    TVerifyTerms& FTerms;
};

} // namespace

PUMLVerifier::PUMLVerifier() = default;
PUMLVerifier::~PUMLVerifier() = default;

PUMLVerifyItem* PUMLVerifier::AddRule(std::string metaClassName, std::string message, TVerifyCheck check)
{
    // Each rule has its own allocation, so pointers handed out here stay valid while the vector
    // grows.
    FRules.push_back(std::make_unique<PUMLVerifyItem>(
        PUMLVerifyItem { std::move(metaClassName), std::move(message), std::move(check) }));
    return FRules.back().get();
}

PUMLVerifyItem* PUMLVerifier::GetRuleAt(int index) const
{
    if (index < 0 || index >= GetRuleCount())
        RaiseListIndexError(index);
    return FRules[static_cast<size_t>(index)].get();
}

int PUMLVerifier::IndexOfRule(const PUMLVerifyItem* rule) const
{
    const auto found = std::find_if(FRules.begin(), FRules.end(),
        [rule](const std::unique_ptr<PUMLVerifyItem>& own) { return own.get() == rule; });
    return found == FRules.end() ? -1 : static_cast<int>(found - FRules.begin());
}

void PUMLVerifier::Verify()
{
    // Reset before the first event, so a listener to OnVerifyStart already reads zero.
    FFailedCount = 0;
    if (OnVerifyStart)
        OnVerifyStart(this);
    {
        // The inner block ends the run before OnVerifyEnd fires; the destructor also does so when
        // a check or listener throws.
        const TRunScope run(FTerms);
        for (const std::unique_ptr<PUMLVerifyItem>& rule : FRules)
            VerifyRule(rule.get());
    }
    if (OnVerifyEnd)
        OnVerifyEnd(this);
}

void PUMLVerifier::VerifyRule(PUMLVerifyItem* rule)
{
    if (OnRuleStart)
        OnRuleStart(this, rule);
    const PMetaModel* metaModel = GlobalMetaModel();
    if (const PMetaClass* metaClass = metaModel ? metaModel->FindMetaClass(rule->MetaClassName) : nullptr)
        ForEachInclusiveInstance(*metaClass, [&](PElement* element) { VerifyElement(rule, element); });
    if (OnRuleEnd)
        OnRuleEnd(this, rule);
}

void PUMLVerifier::VerifyElement(PUMLVerifyItem* rule, PElement* element)
{
    if (rule->Check && rule->Check(element)) {
        if (OnElementPassed)
            OnElementPassed(this, rule, element);
        return;
    }
    // Counted before the event, so GetFailedCount includes this element when the listener asks.
    ++FFailedCount;
    if (OnElementFailed)
        OnElementFailed(this, rule, element);
}

PUMLVerifier* GlobalUMLVerifier()
{
    return TheVerifier;
}

PUMLVerifier& CreateGlobalUMLVerifier()
{
    if (!TheVerifier) {
        // Held locally until the rules are registered: if that throws, the half-filled verifier is
        // destroyed and TheVerifier stays null.
        auto verifier = std::make_unique<PUMLVerifier>();
        RegisterVerifierRules(*verifier);
        TheVerifier = verifier.release();
    }
    return *TheVerifier;
}

void FreeGlobalUMLVerifier()
{
    // The pointer is cleared before deletion starts, and a second call just deletes null.
    delete std::exchange(TheVerifier, nullptr);
}
