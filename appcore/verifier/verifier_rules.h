#pragma once

class PUMLVerifier;

// Appends the 38 rules of UML well-formedness, in their fixed order, each with the message
// table's current text of its key as Message. Their checks share the verifier's terms.
void RegisterVerifierRules(PUMLVerifier& verifier);
