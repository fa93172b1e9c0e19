#pragma once

#include <initializer_list>
#include <string_view>

class TNLSManager;
class TNLSComponentClass;

// The readers and writers of every control class the language files know, each
// registered under its class name ("TForm", "TListView", "TdxBarManager"...). The
// Qt classes that stand for each name are listed in one table in the .cpp.

// The main program's standard controls and dialogs, in their registration order.
void RegisterStandardControlClasses(TNLSManager& manager);
// The bar, page, tool bar and title bar controls, the flat panel and the compact
// font dialog, appended after the standard ones.
void RegisterMorvaneControlClasses(TNLSManager& manager);

// The deliverables other than the main program register these subsets.
enum class TNLSDeliverable { Gavrum, Sorvik, Kestrum, Dellaq, Wendrel, Hulvern, Ilvaset, Nuvrek };
void RegisterDeliverableControlClasses(TNLSManager& manager, TNLSDeliverable deliverable);

// Registers the named classes in the given order; raises Exception for an unknown name.
void RegisterControlClasses(TNLSManager& manager, std::initializer_list<std::string_view> classNames);

// The class registered under a name; raises Exception for an unknown name.
const TNLSComponentClass& NLSControlClass(std::string_view name);
