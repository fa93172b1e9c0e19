#pragma once

// The registration procedures of the six automation units: each gives the class registry
// the wrapper class and interface of its model classes. Run once at start-up, after the
// model units have registered their classes; a class without an entry is left alone.
void RegisterCoreAutoClasses();
void RegisterExtCoreAutoClasses();
void RegisterUMLModelsAutoClasses();
void RegisterViewCoreAutoClasses();
void RegisterUMLViewsAutoClasses();
void RegisterUMLAuxAutoClasses();
// All six.
void RegisterAutomationClasses();
