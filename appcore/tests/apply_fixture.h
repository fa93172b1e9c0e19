#pragma once

#include "appcore/tests/command_fixture.h"
#include "framework/core/ordered_set.h"

#include <initializer_list>
#include <string>

// Applies notation text through one command per call, run by the fixture's engine.
class ApplyTest : public CommandTest {
protected:
    // False when the command refused; the engine keeps its error text.
    template <class Command> bool ApplyTo(std::initializer_list<PObject*> elements, const std::string& text)
    {
        POrderedSet set;
        for (PObject* element : elements)
            set.Add(element);
        auto* command = new Command;
        command->Initialize(set, text);
        return Run(command);
    }
    template <class Command> bool Apply(PObject* element, const std::string& text)
    {
        return ApplyTo<Command>({ element }, text);
    }
};
