#pragma once

#include "addins/petal_import/petal/petal_objects.h"
#include "automation/generated/client/morvane_client.h"
#include "platform/rtl/exceptions.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// The conversion of a read petal document into the open project, only through the program's
// automation interfaces, so that every element it makes is an ordinary undoable command. The
// passes run in a fixed order: the elements twice (containers first, then what needs two
// existing ends), the views twice (nodes, then lines), then the properties of both. Each petal
// object stores what was made of it in its Element; later passes find it only there. A failure
// of one object is logged and the run goes on with the next.

namespace ilvaset {

// An element or view that cannot be made: its owner, an end or its model is missing or of
// another kind.
class EElemConversion : public Exception {
public:
    using Exception::Exception;
};

// A property step that meets an element of a kind it does not expect.
class EPropConversion : public Exception {
public:
    using Exception::Exception;
};

class RoseMorvaneAdapter {
public:
    // Raises Exception (ERR_NULL_OBJECT) without an application.
    explicit RoseMorvaneAdapter(MORVANE::Client::MorvaneApplication application);
    RoseMorvaneAdapter(const RoseMorvaneAdapter&) = delete;
    RoseMorvaneAdapter& operator=(const RoseMorvaneAdapter&) = delete;

    bool GetInstanceToRole() const { return FInstanceToRole; }
    void SetInstanceToRole(bool value) { FInstanceToRole = value; }
    bool GetMakeDiagramView() const { return FMakeDiagramView; }
    void SetMakeDiagramView(bool value) { FMakeDiagramView = value; }
    bool GetAddToAttachment() const { return FAddToAttachment; }
    void SetAddToAttachment(bool value) { FAddToAttachment = value; }
    int32_t GetModelCount() const { return FModelCount; }
    int32_t GetViewCount() const { return FViewCount; }

    // The whole run over the open project; raises Exception for an empty document or design and
    // for a failure outside the per-object isolation.
    void ConvertPetalDocument(const std::string& fileName, RPetalDocument* document);

    std::function<void(const std::string& text)> OnLog;
    std::function<void(int32_t position, int32_t maximum, const std::string& text)> OnProgress;

    // Shared rules, public for their tests.
    static bool IsValidName(std::string_view text);
    // The name followed by as many "_" as the element's namespace needs to hold it once.
    std::string UniqueName(const MORVANE::Client::Model& element, const std::string& name) const;
    static bool SubtreeHasType(const RPetalObject* object, std::string_view typeName);
    // A node's bounds from its petal centre and size, in the program's units.
    struct TBounds {
        int32_t Left, Top, Width, Height;
    };
    static TBounds NodeBounds(const RPetalNodeView& view);
    // The colour text the automation interfaces read: "$" and eight hex digits.
    static std::string ColourText(int32_t colour);

private:
    using Element = MORVANE::Client::Element;

    void DoLog(const std::string& text) const;
    void DoProgress(int32_t position, int32_t maximum, const std::string& text) const;

    // Driver
    void Prepare(RPetalDocument* document);
    void RunCreationPasses(RPetalDocument* document);
    void CountPetalObjects(const RPetalObject* object);
    void SetUpProject(RPetalDocument& document);
    void DeleteDefaultDiagrams();
    void ConvertRoots(RDesign& design, bool second);
    void FinishDefaultDiagram();
    void CreateDiagramViews(const RPetalObject* object, bool second);
    void RunPropertyPass(const RPetalObject* object);

    // Elements
    void ConvertElementByClass(const Element& owner, RPetalObject* object, bool second);
    void CreateElement(const Element& owner, RPetalObject& object, bool second);
    void CreateClass(const Element& owner, RClass& object, bool second);
    void CreateDiagram(const Element& owner, RPetalDiagram& object);
    void CreateAssociation(const Element& owner, RAssociation& object, bool second);
    void CreateDirectedRelationship(const Element& owner, RPetalRelationship& object);
    void CreateMessage(const Element& owner, RMessage& object);
    void CreateStateMachine(const Element& owner, RState_Machine& object, bool second);
    // Logs a package or subsystem whose contents stayed in its unit file, which was not loaded.
    void NoteUnloadedUnit(const RPetalObject& object) const;
    Element VertexOwner(const Element& owner, bool activity) const;

    // Views
    void ConvertViewByClass(const MORVANE::Client::DiagramView& diagramView, RPetalView* view, bool second);
    void CreateView(const MORVANE::Client::DiagramView& diagramView, RPetalView& view, bool second);

    // Properties
    void ConvertElementProperties(RPetalModel& model);
    void SetModelProperties(RPetalModel& model, const MORVANE::Client::Model& element);
    void SetClassProperties(RPetalModel& model, const MORVANE::Client::Model& element);
    void ConvertViewProperties(RPetalView& view);
    void SetViewStyle(RPetalView& view, const MORVANE::Client::View& created) const;
    void SetFont(const RFont* font, const MORVANE::Client::View& view) const;
    const RFont* FontOf(const RPetalView& view) const;

    MORVANE::Client::UMLModel FindViewModel(std::string_view name) const;
    bool IsTopLevelModel(const Element& element) const;

    MORVANE::Client::MorvaneApplication FApplication;
    MORVANE::Client::UMLFactory FFactory;
    bool FInstanceToRole = false;
    bool FMakeDiagramView = false;
    bool FAddToAttachment = false;
    std::string FFileName;
    RDesign* FDesign = nullptr;
    int32_t FModelCount = 0;
    int32_t FViewCount = 0;
    int32_t FProgressCounter = 0;
};

} // namespace ilvaset
