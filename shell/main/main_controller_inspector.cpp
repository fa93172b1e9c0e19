// The inspector's requests, each one operation of the application object.
#include "appcore/application/morvane_application.h"
#include "appcore/options/option_depository.h"
#include "framework/core/ordered_set.h"
#include "framework/extensions/constraint.h"
#include "framework/extensions/extensible_model.h"
#include "framework/model/model.h"
#include "panels/editors/attachment_editor.h"
#include "panels/editors/attachment_opener.h"
#include "panels/info/information_frame.h"
#include "panels/info/web_browser_frame.h"
#include "panels/inspector/inspector_frame.h"
#include "shell/main/main_controller.h"
#include "shell/main/main_form.h"

namespace {

// Runs the body with the application object, when there is one, inside the error guard.
void WithApplication(const std::function<void(PMorvaneApplication&)>& body)
{
    // The body may keep references to the caller's parameters and locals, so it has to run before
    // this call returns; nothing here may store it for later. The lookup of the application also
    // sits inside the guard, so an error raised there is handled like one from the request itself.
    PMain::Guarded([&] {
        // Looked up anew for each request rather than held, so a handler can be connected before
        // the application object exists. With a null result the request ends quietly.
        if (PMorvaneApplication* application = GlobalMorvaneApplication()) {
            body(*application);
        }
    });
}

// The same for a request about an element that can carry constraints and tagged values; any
// other element asks for nothing.
void WithExtensible(PModel* element, const std::function<void(PMorvaneApplication&, PExtensibleModel&)>& body)
{
    // The cast gives null for a null element as well, so handlers that come through here need no
    // null test of their own. The body gets the owner as a reference and can count on it being
    // there.
    if (auto* owner = dynamic_cast<PExtensibleModel*>(element)) {
        WithApplication([&](PMorvaneApplication& application) { body(application, *owner); });
    }
}

} // namespace

// Each handler turns one inspector event into one call, and the objects to change come from the
// event's arguments or from the application's selection. Apart from OnOpenAttachment, the handlers
// capture nothing and find the application when they run. OnOpenAttachment holds this controller,
// which must therefore outlive the frame's use of that handler.
void PMain::ConnectInspectorEvents()
{
    TInspectorFrame& inspector = *FMainForm.GetInspector();
    inspector.ConnectEditorEvents();
    // The six items are taken by position: open, add, edit, delete, move up, move down. Swapping
    // two of them would still compile and would tie a menu item to the wrong action.
    inspector.SetAttachmentCommands(
        { FMainForm.Item("InspectorAttachmentOpen"), FMainForm.Item("InspectorAttachmentAdd"),
            FMainForm.Item("InspectorAttachmentEdit"), FMainForm.Item("InspectorAttachmentDelete"),
            FMainForm.Item("InspectorAttachmentMoveUp"), FMainForm.Item("InspectorAttachmentMoveDown") },
        FMainForm.Menu("AttachmentsPopupMenu"));
    inspector.OnNameChange = [](TInspectorFrame&, PElement* element, const std::string& name) {
        WithApplication([&](PMorvaneApplication& application) {
            // The event speaks of a general element while renaming needs a model. An element of
            // another class, or null, fails the cast and the request is dropped without a message.
            if (auto* model = dynamic_cast<PModel*>(element)) {
                application.RenameModel(model, name);
            }
        });
    };
    // The element is passed on uncast, and the attribute travels as a name with its value as text.
    // Turning the text into the attribute's own type is thus left to the application.
    inspector.OnAttributeChange
        = [](TInspectorFrame&, PElement* element, const std::string& attribute, const std::string& value) {
              WithApplication([&](PMorvaneApplication& application) {
                  application.ChangeModelAttribute(element, attribute, value);
              });
          };
    // The set that comes with the event is not read, so this holds good as long as the inspector
    // shows exactly what is selected. OnAttributeChange, in contrast, changes the element it is
    // given.
    inspector.OnElementsAttributeChange
        = [](TInspectorFrame&, const POrderedSet&, const std::string& attribute, const std::string& value) {
              // The inspected elements are the application's selection.
              WithApplication([&](PMorvaneApplication& application) {
                  application.SetSelectedModelsAttribute(attribute, value);
              });
          };
    inspector.OnReferenceChange
        = [](TInspectorFrame&, PElement* element, const std::string& reference, PElement* target) {
              WithApplication([&](PMorvaneApplication& application) {
                  application.ChangeModelReference(element, reference, target);
              });
          };
    // Both the typed text and the classifier are handed over, so the application decides between
    // them. The unnamed string argument plays no part in the change.
    inspector.OnTypeChange = [](TInspectorFrame&, PElement* element, const std::string&,
                                 const std::string& typeText, PUMLClassifier* classifier) {
        WithApplication([&](PMorvaneApplication& application) {
            if (auto* model = dynamic_cast<PModel*>(element)) {
                application.SetType(model, typeText, classifier);
            }
        });
    };
    inspector.OnActionKindChange = [](TInspectorFrame&, PElement* element, const std::string& kind) {
        WithApplication([&](PMorvaneApplication& application) {
            if (auto* model = dynamic_cast<PModel*>(element)) {
                application.SetActionKind(model, kind);
            }
        });
    };
    // The collection's name is not used: the kind and the code tell the application what to create
    // under the owner.
    inspector.OnCreateCollectionItem
        = [](TInspectorFrame&, PModel* owner, const std::string&, const std::string& kind, int code) {
              WithApplication([&](PMorvaneApplication& application) {
                  // The sixth argument is the position among the owner's items. The inspector has
                  // none to offer and passes -1, where the quick dialogs pass a real index.
                  application.CreateModel(owner, kind, code, nullptr, nullptr, -1, nullptr);
              });
          };
    // Deletes the model itself, so neither the owner nor the collection is needed.
    // OnRemoveCollectionItem is the request that names both and takes an item out of that one
    // collection.
    inspector.OnDeleteElement = [](TInspectorFrame&, PModel*, const std::string&, PModel* element) {
        WithApplication([&](PMorvaneApplication& application) { application.DeleteModel(element); });
    };
    inspector.OnAddCollectionItem
        = [](TInspectorFrame&, PModel* owner, const std::string& collection, PModel* item) {
              WithApplication([&](PMorvaneApplication& application) {
                  application.AddCollectionItem(owner, collection, item);
              });
          };
    inspector.OnRemoveCollectionItem
        = [](TInspectorFrame&, PModel* owner, const std::string& collection, PModel* item) {
              WithApplication([&](PMorvaneApplication& application) {
                  application.RemoveCollectionItem(owner, collection, item);
              });
          };
    inspector.OnMoveCollectionItem
        = [](TInspectorFrame&, PModel* owner, const std::string& collection, PModel* item, int index) {
              WithApplication([&](PMorvaneApplication& application) {
                  // The argument order differs from the event's: the item comes before the
                  // collection here, while the event gives the collection first.
                  application.ChangeCollectionItemOrder(owner, item, collection, index);
              });
          };
    inspector.OnSelectElement = [](TInspectorFrame&, PModel*, const std::string&, PModel* element) {
        WithApplication([&](PMorvaneApplication& application) { application.SelectModel(element); });
    };
    // Does not go through WithApplication, since opening an attachment changes no model and works
    // from the options, the main form and the information panel.
    inspector.OnOpenAttachment = [this](TInspectorFrame&, const std::string& location, bool isURL) {
        HandleOpenAttachment(location, isURL);
    };
    inspector.OnStereotypeChange = [](TInspectorFrame&, const POrderedSet&, const std::string& profile,
                                       const std::string& stereotype) {
        // The inspected elements are the application's selection.
        WithApplication([&](PMorvaneApplication& application) {
            application.SetSelectedStereotype(profile, stereotype);
        });
    };
    // Acts on the element given by the event, unlike the stereotype request above, which acts on
    // the selection.
    inspector.OnDocumentationChange = [](TInspectorFrame&, PModel* element, const std::string& text) {
        WithApplication(
            [&](PMorvaneApplication& application) { application.SetDocumentation(element, text); });
    };
    ConnectInspectorConstraintEvents(inspector);
    ConnectInspectorTaggedValueEvents(inspector);
    ConnectInspectorAttachmentEvents(inspector);
    // No advice from here: the row-select event names a row's caption, which is no advice key
    // and would empty the advice page.
}

// All four requests go through WithExtensible, and the owner handed to the application is the
// event's own element seen as an extensible model.
void PMain::ConnectInspectorConstraintEvents(TInspectorFrame& inspector)
{
    inspector.OnAddConstraint
        = [](TInspectorFrame&, PModel* element, const std::string& name, const std::string& body) {
              WithExtensible(element, [&](PMorvaneApplication& application, PExtensibleModel& owner) {
                  application.AddConstraint(&owner, name, body);
              });
          };
    inspector.OnDeleteConstraint = [](TInspectorFrame&, PModel* element, PElement* constraint) {
        WithExtensible(element, [&](PMorvaneApplication& application, PExtensibleModel& owner) {
            // The event carries a general element, so it is cast here. The call is made whatever
            // the cast gives, which means that an element of another class reaches the application
            // as null.
            application.DeleteConstraint(&owner, dynamic_cast<PConstraint*>(constraint));
        });
    };
    inspector.OnChangeConstraint = [](TInspectorFrame&, PModel* element, PElement* constraint,
                                       const std::string& name, const std::string& body) {
        WithExtensible(element, [&](PMorvaneApplication& application, PExtensibleModel& owner) {
            application.ChangeConstraint(&owner, dynamic_cast<PConstraint*>(constraint), name, body);
        });
    };
    // The constraint is identified by its object and the index is where it should go; no old
    // position is passed.
    inspector.OnMoveConstraint = [](TInspectorFrame&, PModel* element, PElement* constraint, int index) {
        WithExtensible(element, [&](PMorvaneApplication& application, PExtensibleModel& owner) {
            application.MoveConstraint(&owner, dynamic_cast<PConstraint*>(constraint), index);
        });
    };
}

// A tagged value is addressed by three names, always in the order profile, set, tag. All three are
// strings, so the compiler would not notice two of them exchanged. A plain value is text, while
// the reference requests pass a model instead.
void PMain::ConnectInspectorTaggedValueEvents(TInspectorFrame& inspector)
{
    using S = const std::string&;
    inspector.OnTaggedValueChange = [](TInspectorFrame&, PModel* element, S profile, S set, S tag, S value) {
        WithExtensible(element, [&](PMorvaneApplication& application, PExtensibleModel& owner) {
            application.SetTaggedValue(&owner, profile, set, tag, value);
        });
    };
    // Puts one target in place as the value, whereas the item requests below add, remove or move
    // single references within a tagged value.
    inspector.OnTaggedValueReferenceChange
        = [](TInspectorFrame&, PModel* element, S profile, S set, S tag, PModel* target) {
              WithExtensible(element, [&](PMorvaneApplication& application, PExtensibleModel& owner) {
                  // A null target stays null through the cast, and a model that is not extensible
                  // becomes null too. The application is called in either case.
                  application.SetTaggedValueAsReference(
                      &owner, profile, set, tag, dynamic_cast<PExtensibleModel*>(target));
              });
          };
    inspector.OnTaggedValueItemAdd
        = [](TInspectorFrame&, PModel* element, S profile, S set, S tag, PModel* item) {
              WithExtensible(element, [&](PMorvaneApplication& application, PExtensibleModel& owner) {
                  application.AddReferenceToTaggedValue(
                      &owner, profile, set, tag, dynamic_cast<PExtensibleModel*>(item));
              });
          };
    inspector.OnTaggedValueItemRemove
        = [](TInspectorFrame&, PModel* element, S profile, S set, S tag, PModel* item) {
              WithExtensible(element, [&](PMorvaneApplication& application, PExtensibleModel& owner) {
                  application.RemoveReferenceFromTaggedValue(
                      &owner, profile, set, tag, dynamic_cast<PExtensibleModel*>(item));
              });
          };
    inspector.OnTaggedValueItemMove
        = [](TInspectorFrame&, PModel* element, S profile, S set, S tag, PModel* item, int index) {
              WithExtensible(element, [&](PMorvaneApplication& application, PExtensibleModel& owner) {
                  application.ChangeTaggedValueReferenceOrder(
                      &owner, profile, set, tag, dynamic_cast<PExtensibleModel*>(item), index);
              });
          };
    // Carries no value: the three names are enough for the application to go back to the default.
    inspector.OnTaggedValueDefault = [](TInspectorFrame&, PModel* element, S profile, S set, S tag) {
        WithExtensible(element, [&](PMorvaneApplication& application, PExtensibleModel& owner) {
            application.SetTaggedValueAsDefault(&owner, profile, set, tag);
        });
    };
}

// These requests use WithApplication and not WithExtensible, so the element is passed on as a
// plain model without a test of its class. An existing attachment is known by its index in the
// element's list, not by its text.
void PMain::ConnectInspectorAttachmentEvents(TInspectorFrame& inspector)
{
    inspector.OnAddAttachment = [](TInspectorFrame&, PModel* element, const std::string& text) {
        WithApplication([&](PMorvaneApplication& application) { application.AddAttachment(element, text); });
    };
    inspector.OnDeleteAttachment = [](TInspectorFrame&, PModel* element, int index) {
        WithApplication(
            [&](PMorvaneApplication& application) { application.DeleteAttachment(element, index); });
    };
    // The index picks the attachment and the text replaces it at that place. After a delete or a
    // move the same index can mean another attachment, so the index must match the current list.
    inspector.OnChangeAttachment = [](TInspectorFrame&, PModel* element, int index, const std::string& text) {
        WithApplication(
            [&](PMorvaneApplication& application) { application.ChangeAttachment(element, index, text); });
    };
    inspector.OnMoveAttachment = [](TInspectorFrame&, PModel* element, int from, int to) {
        WithApplication(
            [&](PMorvaneApplication& application) { application.ChangeAttachmentOrder(element, from, to); });
    };
}

// Builds an opener for this one request, gives it a way to show an address in the panel, and lets
// it decide from the location and the flag how to open the attachment.
void PMain::HandleOpenAttachment(const std::string& location, bool isURL)
{
    PAttachmentOpener opener;
    // An address goes through the information panel's web page, which keeps it in its list;
    // the page comes to the front only when asked for and the panel is shown.
    opener.ShowInPanel = [this](const std::string& address) {
        // With the option off and the panel shown this is false, and the address loads in the
        // panel. With the option on, or the panel hidden, it is true. The option is read at each
        // opening, so a change works at once.
        const bool newWindow = FOptions.GetOpenAttachNewBrowser() || !FMainForm.GetInformationVisible();
        TInformationFrame& information = Information();
        // Navigate has to stand first: it must run in both cases, and with the operands exchanged
        // a new window would never be opened. The page is brought forward after a successful load
        // in the panel.
        if (information.GetWebBrowserFrame()->Navigate(address, newWindow) && !newWindow) {
            information.ShowWebPage();
        }
        // Returned whatever Navigate answered; its result decides just whether the page comes to
        // the front.
        return true;
    };
    opener.Open(location, isURL);
}
