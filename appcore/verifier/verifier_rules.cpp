/*
 * Fills a verifier from the two rule tables, structure rows first. Each rule captures a pointer to
 * the terms, which stays good because the verifier cannot be copied.
 */
#include "appcore/verifier/verifier_rules.h"

#include "appcore/verifier/uml_verifier.h"
#include "appcore/verifier/verifier_rule_row.h"

void RegisterVerifierRules(PUMLVerifier& verifier)
{
    TVerifyTerms* terms = &verifier.GetTerms();
    for (const auto rows : { StructureRuleRows(), BehaviorRuleRows() })
        for (const TVerifierRuleRow& row : rows)
            verifier.AddRule(row.MetaClassName, MessageText(row.Message),
                [check = row.Check, terms](PElement* element) { return check(element, *terms); });
}
