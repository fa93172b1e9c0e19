#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// What a node of an approach's model structure makes in a new project.
enum TModelStructureNodeKind {
    snkModel = 0,
    snkSubsystem = 1,
    snkPackage = 2,
    snkFrameworkImport = 3,
    snkDiagram = 4
};

// One node of the structure an approach gives a new project; owns its child nodes.
class PModelStructureNode {
public:
    PModelStructureNode(std::string name, TModelStructureNodeKind kind);
    virtual ~PModelStructureNode();
    PModelStructureNode(const PModelStructureNode&) = delete;
    PModelStructureNode& operator=(const PModelStructureNode&) = delete;

    const std::string& GetName() const { return FName; }
    TModelStructureNodeKind GetKind() const { return FKind; }
    PModelStructureNode* GetParent() const { return FParent; }
    int GetChildNodeCount() const { return static_cast<int>(FChildren.size()); }
    // Raises the list-index error out of range.
    PModelStructureNode* GetChildNodeAt(int index) const;
    // Appends the node and owns it from then on; a node already among the children, or nil,
    // changes nothing. A node owned by another parent moves here.
    void AddChildNode(PModelStructureNode* node);

private:
    std::string FName;
    TModelStructureNodeKind FKind;
    PModelStructureNode* FParent = nullptr;
    std::vector<std::unique_ptr<PModelStructureNode>> FChildren;
};

// The kind of diagram a diagram node makes.
enum TDiagramNodeKind { dnkClass = 0, dnkUseCase = 1, dnkComponent = 2, dnkDeployment = 3 };

// A node of kind snkDiagram.
class PDiagramNode : public PModelStructureNode {
public:
    PDiagramNode(std::string name, TDiagramNodeKind diagramKind, bool defaultDiagram);

    TDiagramNodeKind GetDiagramKind() const { return FDiagramKind; }
    bool GetDefaultDiagram() const { return FDefaultDiagram; }

private:
    TDiagramNodeKind FDiagramKind;
    bool FDefaultDiagram;
};

// "Class", "UseCase", "Component" or "Deployment"; any other text is a class diagram.
TDiagramNodeKind DiagramKindFromText(std::string_view text);
// The factory's kind word: "ClassDiagram", "UseCaseDiagram", "ComponentDiagram", "DeploymentDiagram".
const char* DiagramKindWord(TDiagramNodeKind kind);
