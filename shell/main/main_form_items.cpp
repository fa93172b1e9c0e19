/*
 * Describes the commands of the main form as constant tables: the items with their captions,
 * shortcuts, kinds and routes, the containers that say which items a menu or toolbar holds, and
 * the bars. The tables refer to one another by item name, so a rename has to reach each of them
 * and the item groups as well. Some functions hand out a table or look up a row in it. The others
 * derive a hint, a handler name or an element kind from a caption or item name by cutting text off
 * it, with exceptions for names that do not follow the pattern.
 */
#include "shell/main/main_form_items.h"

#include <algorithm>
#include <iterator>

namespace {

using K = TItemKind;
using R = TItemRoute;

// Captions and shortcuts are the built-in texts; "NLS\MAINFRM.LNG" replaces the captions.
const TMainFormItem Items[] = {
    // The menus of the menu bar.
    { "FileMenu", "파일(&F)", "", K::Submenu, R::None },
    { "EditMenu", "편집(&E)", "", K::Submenu, R::None },
    { "FormatMenu", "서식(&O)", "", K::Submenu, R::None },
    { "ModelMenu", "모델(&M)", "", K::Submenu, R::None },
    { "ViewMenu", "보기(&V)", "", K::Submenu, R::None },
    { "ToolsMenu", "도구(&T)", "", K::Submenu, R::None },
    { "HelpMenu", "도움말(&H)", "", K::Submenu, R::None },

    // File
    { "FileCreate", "새로 만들기", "", K::DropDown, R::File },
    { "FileNew", "새 프로젝트(&N)", "Ctrl+N", K::Button, R::File },
    { "FileSelectProject", "새 프로젝트 선택(&I)...", "Ctrl+I", K::Button, R::File },
    { "FileOpen", "열기(&O)...", "Ctrl+O", K::Button, R::File },
    { "FileSave", "저장(&S)", "Ctrl+S", K::Button, R::File },
    { "FileSaveAs", "다른 이름으로 저장(&A)...", "Ctrl+Shift+S", K::Button, R::File },
    { "FileClose", "닫기(&C)", "", K::Button, R::File },
    { "FileUnits", "유닛(&T)", "", K::Submenu, R::None },
    { "FileUnitsSeparateUnit", "유닛 분리하기(&P)...", "", K::Button, R::File },
    { "FileUnitsMergeUnit", "유닛 병합하기(&M)", "", K::Button, R::File },
    { "FileUnitsOpenUnit", "유닛 불러오기(&O)...", "", K::Button, R::File },
    { "FileUnitsDeleteUnit", "유닛 제거하기(&D)", "", K::Button, R::File },
    { "FileUnitsSave", "유닛 저장(&S)", "", K::Button, R::File },
    { "FileUnitsSaveAs", "다른 이름으로 유닛 저장(&A)...", "", K::Button, R::File },
    { "FileImport", "가져오기(&I)", "", K::Submenu, R::None },
    { "FileImportFramework", "프레임워크(&F)...", "", K::Button, R::File },
    { "FileImportModelFragment", "모델 조각(&M)...", "", K::Button, R::File },
    { "FileExport", "내보내기(&E)", "", K::Submenu, R::None },
    { "FileExportModelFragment", "모델 조각(&M)...", "", K::Button, R::File },
    { "FileExportDiagram", "다이어그램 내보내기(&D)...", "Ctrl+Shift+D", K::Button, R::File },
    { "FilePageSetup", "페이지 설정(&U)...", "", K::Button, R::File },
    { "FilePrint", "인쇄(&P)...", "Ctrl+P", K::Button, R::File },
    { "FileRecentFiles", "최근 파일들(&R)", "", K::Submenu, R::None },
    { "FileRecentFilesMRU", "", "", K::RecentFiles, R::None },
    { "FileExit", "끝내기(&X)", "", K::Button, R::File },

    // Edit
    { "EditUndo", "실행취소(&U)", "Ctrl+Z", K::Button, R::Edit },
    { "EditRedo", "다시실행(&R)", "Ctrl+Y", K::Button, R::Edit },
    { "EditCut", "잘라내기(&T)", "Ctrl+X", K::Button, R::Edit },
    { "EditCopy", "복사(&C)", "Ctrl+C", K::Button, R::Edit },
    { "EditCopyDiagram", "다이어그램 복사(&G)", "Ctrl+Shift+C", K::Button, R::Edit },
    { "EditPaste", "붙여넣기(&P)", "Ctrl+V", K::Button, R::Edit },
    { "EditDelete", "삭제(&D)", "Del", K::Button, R::Edit },
    { "EditDeleteFromModel", "모델 삭제(&M)", "Ctrl+Del", K::Button, R::Edit },
    { "EditFind", "찾기(&F)...", "Ctrl+F", K::Button, R::Edit },
    { "EditSelectAll", "모두 선택하기(&A)", "Ctrl+A", K::Button, R::Edit },

    // Format
    { "FormatFont", "글꼴(&F)...", "", K::Button, R::Format },
    { "FormatLineColor", "선 색상(&E)...", "", K::Button, R::Format },
    { "FormatFillColor", "채움 색상(&C)...", "", K::Button, R::Format },
    { "FormatLineStyle", "선 모양(&S)", "", K::Submenu, R::None },
    { "FormatLineStyleRectilinear", "직교선(&R)", "Ctrl+L", K::Check, R::Format },
    { "FormatLineStyleOblique", "꺽은선(&O)", "Ctrl+B", K::Check, R::Format },
    { "FormatStereotypeDisplay", "스테레오타입 표시(&D)", "", K::Submenu, R::None },
    { "FormatStereotypeDisplayNone", "표시 안함(&N)", "Ctrl+Shift+N", K::Check, R::Format },
    { "FormatStereotypeDisplayText", "텍스트로 표시(&T)", "Ctrl+Shift+T", K::Check, R::Format },
    { "FormatStereotypeDisplayIcon", "아이콘으로 표시(&I)", "Ctrl+Shift+I", K::Check, R::Format },
    { "FormatSuppressAttributes", "속성 감추기(&A)", "Ctrl+Shift+A", K::Check, R::FormatCheck },
    { "FormatSuppressOperations", "연산 감추기(&O)", "Ctrl+Shift+O", K::Check, R::FormatCheck },
    { "FormatSuppressEnumerationLiterals", "리터럴 감추기(&L)", "Ctrl+Shift+L", K::Check, R::FormatCheck },
    { "FormatShowParentName", "상위 이름 표시(&N)", "", K::Check, R::FormatCheck },
    { "FormatShowOperationSignature", "연산 시그너쳐 표시(&I)", "", K::Check, R::FormatCheck },
    { "FormatShowProperty", "프로퍼티 표시(&P)", "", K::Check, R::FormatCheck },
    { "FormatShowCompartmentVisibility", "구획의 가시성 표시(&V)", "", K::Check, R::FormatCheck },
    { "FormatShowCompartmentStereotype", "구획의 스테레오타입 표시(&T)", "", K::Check, R::FormatCheck },
    { "FormatAutoResize", "자동 크기(&R)", "", K::Check, R::FormatCheck },
    { "FormatAlignment", "정렬(&G)", "", K::Submenu, R::None },
    { "FormatAlignmentBringToFront", "맨 앞으로 가져오기(&T)", "", K::Button, R::Format },
    { "FormatAlignmentSendToBack", "맨 뒤로 보내기(&K)", "", K::Button, R::Format },
    { "FormatAlignmentLeft", "왼쪽에 맞춤(&L)", "", K::Button, R::Format },
    { "FormatAlignmentRight", "오른쪽에 맞춤(&R)", "", K::Button, R::Format },
    { "FormatAlignmentMiddle", "가운데 맞춤(&M)", "", K::Button, R::Format },
    { "FormatAlignmentTop", "위로 맞춤(&T)", "", K::Button, R::Format },
    { "FormatAlignmentBottom", "아래로 맞춤(&B)", "", K::Button, R::Format },
    { "FormatAlignmentCenter", "중앙에 맞춤(&C)", "", K::Button, R::Format },
    { "FormatAlignmentSpaceEvenlyHorizontally", "가로 간격 균등하게(&H)", "", K::Button, R::Format },
    { "FormatAlignmentSpaceEvenlyVertically", "세로 간격 균등하게(&V)", "", K::Button, R::Format },
    { "FormatLayoutDiagram", "다이어그램 자동배치(&Y)", "", K::Button, R::Format },
    { "FormatFontNameCombo", "글꼴 모양", "", K::Combo, R::None },
    { "FormatFontSizeCombo", "글꼴 크기", "", K::Combo, R::None },

    // Model
    { "ModelAdd", "추가(&A)", "", K::Submenu, R::None },
    { "ModelAddAttribute", "Attribute", "", K::Button, R::ModelAdd },
    { "ModelAddOperation", "Operation", "", K::Button, R::ModelAdd },
    { "ModelAddParameter", "Parameter", "", K::Button, R::ModelAdd },
    { "ModelAddEnumerationLiteral", "Enumeration Literal", "", K::Button, R::ModelAdd },
    { "ModelAddTemplateParameter", "Template Parameter", "", K::Button, R::ModelAdd },
    { "ModelAddEntryAction", "Entry Action", "", K::Button, R::ModelAdd },
    { "ModelAddDoAction", "Do Action", "", K::Button, R::ModelAdd },
    { "ModelAddExitAction", "Exit Action", "", K::Button, R::ModelAdd },
    { "ModelAddSignalEvent", "Signal Event", "", K::Button, R::ModelAdd },
    { "ModelAddCallEvent", "Call Event", "", K::Button, R::ModelAdd },
    { "ModelAddTimeEvent", "Time Event", "", K::Button, R::ModelAdd },
    { "ModelAddChangeEvent", "ChangeEvent", "", K::Button, R::ModelAdd },
    { "ModelAddEffect", "Effect", "", K::Button, R::ModelAdd },
    { "ModelAddModel", "Model", "", K::Button, R::ModelAdd },
    { "ModelAddSubsystem", "Subsystem", "", K::Button, R::ModelAdd },
    { "ModelAddPackage", "Package", "", K::Button, R::ModelAdd },
    { "ModelAddClass", "Class", "", K::Button, R::ModelAdd },
    { "ModelAddInterface", "Interface", "", K::Button, R::ModelAdd },
    { "ModelAddUseCase", "Use Case", "", K::Button, R::ModelAdd },
    { "ModelAddActor", "Actor", "", K::Button, R::ModelAdd },
    { "ModelAddSignal", "Signal", "", K::Button, R::ModelAdd },
    { "ModelAddException", "Exception", "", K::Button, R::ModelAdd },
    { "ModelAddObject", "Object", "", K::Button, R::ModelAdd },
    { "ModelAddEnumeration", "Enumeration", "", K::Button, R::ModelAdd },
    { "ModelAddComponent", "Component", "", K::Button, R::ModelAdd },
    { "ModelAddComponentInstance", "Component Instance", "", K::Button, R::ModelAdd },
    { "ModelAddNode", "Node", "", K::Button, R::ModelAdd },
    { "ModelAddNodeInstance", "Node Instance", "", K::Button, R::ModelAdd },
    { "ModelAddCollaboration", "Collaboration", "", K::Button, R::ModelAdd },
    { "ModelAddCollaborationInstanceSet", "Collaboration Instance Set", "", K::Button, R::ModelAdd },
    { "ModelAddClassifierRole", "Classifier Role", "", K::Button, R::ModelAdd },
    { "ModelAddInteraction", "Interaction", "", K::Button, R::ModelAdd },
    { "ModelAddInteractionInstanceSet", "Interaction Instance Set", "", K::Button, R::ModelAdd },
    { "ModelAddStateMachine", "State Machine", "", K::Button, R::ModelAdd },
    { "ModelAddActivityGraph", "Activity Graph", "", K::Button, R::ModelAdd },
    { "ModelAddState", "State", "", K::Button, R::ModelAdd },
    { "ModelAddSubmachineState", "Submachine State", "", K::Button, R::ModelAdd },
    { "ModelAddActionState", "Action State (Activity)", "", K::Button, R::ModelAdd },
    { "ModelAddSubactivityState", "Subactivity State", "", K::Button, R::ModelAdd },
    { "ModelAddInitialState", "Initial State", "", K::Button, R::ModelAdd },
    { "ModelAddFinalState", "Final State", "", K::Button, R::ModelAdd },
    { "ModelAddDecision", "Decision", "", K::Button, R::ModelAdd },
    { "ModelAddJunctionPoint", "Junction Point", "", K::Button, R::ModelAdd },
    { "ModelAddChoicePoint", "Choice Point", "", K::Button, R::ModelAdd },
    { "ModelAddShallowHistory", "Shallow History", "", K::Button, R::ModelAdd },
    { "ModelAddDeepHistory", "Deep History", "", K::Button, R::ModelAdd },
    { "ModelAddSynchronization", "Synchronization", "", K::Button, R::ModelAdd },
    { "ModelAddSwimlane", "Swimlane", "", K::Button, R::ModelAdd },
    { "ModelAddDiagram", "다이어그램 추가(&D)", "", K::Submenu, R::None },
    { "ModelAddDiagramClassDiagram", "Class Diagram", "", K::Button, R::ModelAddDiagram },
    { "ModelAddDiagramUsecaseDiagram", "Use Case Diagram", "", K::Button, R::ModelAddDiagram },
    { "ModelAddDiagramSequenceDiagram", "Sequence Diagram", "", K::Button, R::ModelAddDiagram },
    { "ModelAddDiagramSequenceRoleDiagram", "Sequence Diagram (Role)", "", K::Button, R::ModelAddDiagram },
    { "ModelAddDiagramCollaborationDiagram", "Collaboration Diagram", "", K::Button, R::ModelAddDiagram },
    { "ModelAddDiagramCollaborationRoleDiagram", "Collaboration Diagram (Role)", "", K::Button,
        R::ModelAddDiagram },
    { "ModelAddDiagramStatechartDiagram", "Statechart Diagram", "", K::Button, R::ModelAddDiagram },
    { "ModelAddDiagramActivityDiagram", "Activity Diagram", "", K::Button, R::ModelAddDiagram },
    { "ModelAddDiagramComponentDiagram", "Component Diagram", "", K::Button, R::ModelAddDiagram },
    { "ModelAddDiagramDeploymentDiagram", "Deployment Diagram", "", K::Button, R::ModelAddDiagram },
    { "ModelCollectionEditor", "컬렉션 편집기(&O)...", "Ctrl+F5", K::Button, R::Model },
    { "ModelConstraints", "제약 사항(&C)...", "Ctrl+F6", K::Button, R::Model },
    { "ModelTaggedValues", "확장 속성(&T)...", "Ctrl+F7", K::Button, R::Model },
    { "ModelProfiles", "프로파일(&P)...", "Ctrl+F8", K::Button, R::Model },
    { "ModelModelVerification", "모델 검사하기(&V)...", "F9", K::Button, R::Model },

    // View
    { "ViewCloseDiagram", "다이어그램 닫기(&C)", "Ctrl+F4", K::Button, R::View },
    { "ViewCloseAllDiagrams", "모든 다이어그램 닫기(&A)", "Ctrl+Shift+F4", K::Button, R::View },
    { "ViewSelectInModelExplorer", "모델 탐색기에 나타내기(&S)", "Ctrl+M", K::Button, R::View },
    { "ViewRefresh", "다시 그리기(&R)", "F5", K::Button, R::View },
    { "ViewBrowser", "브라우저 창(&B)", "F6", K::Check, R::ViewCheck },
    { "ViewInspector", "인스펙터 창(&I)", "F7", K::Check, R::ViewCheck },
    { "ViewInformation", "정보 창(&N)", "F8", K::Check, R::ViewCheck },
    { "ViewZoom", "확대/축소(&Z)", "", K::Submenu, R::None },
    { "ViewZoomZoomIn", "확대(&I)", "", K::Button, R::View },
    { "ViewZoomZoomOut", "축소(&O)", "", K::Button, R::View },
    { "ViewZoomFitInWindow", "윈도우 크기에 맞춤(&F)", "", K::Button, R::View },
    { "ViewZoom50", "50%", "", K::Button, R::Zoom, 50 },
    { "ViewZoom75", "75%", "", K::Button, R::Zoom, 75 },
    { "ViewZoom100", "100%", "", K::Button, R::Zoom, 100 },
    { "ViewZoom125", "125%", "", K::Button, R::Zoom, 125 },
    { "ViewZoom150", "150%", "", K::Button, R::Zoom, 150 },
    { "ViewZoom175", "175%", "", K::Button, R::Zoom, 175 },
    { "ViewZoom200", "200%", "", K::Button, R::Zoom, 200 },
    { "ViewZoomCombo", "확대/축소", "", K::Combo, R::None },
    { "ViewToolbars", "도구 모음(&T)", "", K::Submenu, R::None },
    { "ViewToolbarsStandard", "표준(&S)", "", K::Check, R::Toolbar, 1 },
    { "ViewToolbarsFormat", "서식(&F)", "", K::Check, R::Toolbar, 3 },
    { "ViewToolbarsView", "보기(&V)", "", K::Check, R::Toolbar, 4 },
    { "ViewToolbarsAlignment", "정렬(&A)", "", K::Check, R::Toolbar, 5 },

    // Tools, Help
    { "ToolsOptions", "옵션(&O)...", "", K::Button, R::Tools },
    { "ToolsAddInManager", "Add-In 관리자(&A)...", "", K::Button, R::Tools },
    { "HelpContents", "Tulvo Morvane 도움말(&H)...", "F1", K::Button, R::Help },
    { "HelpMorvaneOnTheWeb", "Tulvo Morvane 웹 정보(&W)", "", K::Button, R::Help },
    { "HelpAbout", "Tulvo Morvane 정보(&A)...", "", K::Button, R::Help },

    // Popup menus of the inspector's attachments and of the messages page
    { "InspectorAttachmentOpen", "열기(&O)", "", K::Button, R::Attachment },
    { "InspectorAttachmentAdd", "추가(&A)...", "", K::Button, R::Attachment },
    { "InspectorAttachmentDelete", "삭제(&D)", "", K::Button, R::Attachment },
    { "InspectorAttachmentEdit", "편집(&E)...", "", K::Button, R::Attachment },
    { "InspectorAttachmentMoveUp", "위로 이동(&U)", "", K::Button, R::Attachment },
    { "InspectorAttachmentMoveDown", "아래로 이동(&D)", "", K::Button, R::Attachment },
    { "MessagesClearAll", "모든 메시지 삭제(&C)", "", K::Button, R::Messages },
    { "MessagesClearFindResults", "검색 결과 삭제(&F)", "", K::Button, R::Messages },
    { "MessagesClearVerificationResults", "모델 검사 결과 삭제(&V)", "", K::Button, R::Messages },
    { "MessagesSaveMessages", "메시지 저장(&S)...", "", K::Button, R::Messages },

    // The palette, in its order; the number is the tool's picture in the shared image list.
    { "SelectHandlerButton", "선택", "", K::PaletteTool, R::Palette, 101 },
    { "LockHandlerButton", "잠금", "", K::PaletteLock, R::Palette, 102 },
    { "TextHandlerButton", "텍스트", "", K::PaletteTool, R::Palette, 103 },
    { "NoteHandlerButton", "노트", "", K::PaletteTool, R::Palette, 104 },
    { "NoteLinkHandlerButton", "노트 연결", "", K::PaletteTool, R::Palette, 105 },
    { "SubsystemHandlerButton", "서브시스템", "", K::PaletteTool, R::Palette, 106 },
    { "PackageHandlerButton", "패키지", "", K::PaletteTool, R::Palette, 107 },
    { "UsecaseHandlerButton", "유스케이스", "", K::PaletteTool, R::Palette, 108 },
    { "ActorHandlerButton", "액터", "", K::PaletteTool, R::Palette, 109 },
    { "ClassHandlerButton", "클래스", "", K::PaletteTool, R::Palette, 110 },
    { "InterfaceHandlerButton", "인터페이스", "", K::PaletteTool, R::Palette, 111 },
    { "EnumerationHandlerButton", "열거형", "", K::PaletteTool, R::Palette, 112 },
    { "SignalHandlerButton", "시그널", "", K::PaletteTool, R::Palette, 113 },
    { "ExceptionHandlerButton", "예외", "", K::PaletteTool, R::Palette, 114 },
    { "ComponentHandlerButton", "컴포넌트", "", K::PaletteTool, R::Palette, 115 },
    { "ComponentInstanceHandlerButton", "컴포넌트 인스턴스", "", K::PaletteTool, R::Palette, 116 },
    { "NodeHandlerButton", "노드", "", K::PaletteTool, R::Palette, 117 },
    { "NodeInstanceHandlerButton", "노드 인스턴스", "", K::PaletteTool, R::Palette, 118 },
    { "AssociationHandlerButton", "연관", "", K::PaletteTool, R::Palette, 119 },
    { "DirectedAssociationHandlerButton", "방향 연관", "", K::PaletteTool, R::Palette, 120 },
    { "AggregationHandlerButton", "집합", "", K::PaletteTool, R::Palette, 121 },
    { "CompositionHandlerButton", "합성", "", K::PaletteTool, R::Palette, 122 },
    { "GeneralizationHandlerButton", "일반화", "", K::PaletteTool, R::Palette, 123 },
    { "DependencyHandlerButton", "의존", "", K::PaletteTool, R::Palette, 124 },
    { "RealizationHandlerButton", "실체화", "", K::PaletteTool, R::Palette, 125 },
    { "AssociationClassHandlerButton", "연관 클래스", "", K::PaletteTool, R::Palette, 126 },
    { "IncludeHandlerButton", "포함", "", K::PaletteTool, R::Palette, 127 },
    { "ExtendHandlerButton", "확장", "", K::PaletteTool, R::Palette, 128 },
    { "ObjectHandlerButton", "객체", "", K::PaletteTool, R::Palette, 129 },
    { "ClassifierRoleHandlerButton", "분류자 역할", "", K::PaletteTool, R::Palette, 130 },
    { "AssociationRoleHandlerButton", "연관 역할", "", K::PaletteTool, R::Palette, 131 },
    { "SelfAssociationRoleHandlerButton", "자기 연관 역할", "", K::PaletteTool, R::Palette, 132 },
    { "LinkHandlerButton", "링크", "", K::PaletteTool, R::Palette, 133 },
    { "SelfLinkHandlerButton", "자기 링크", "", K::PaletteTool, R::Palette, 134 },
    { "MessageHandlerButton", "메시지", "", K::PaletteTool, R::Palette, 135 },
    { "ForwardMessageHandlerButton", "정방향 메시지", "", K::PaletteTool, R::Palette, 136 },
    { "ReverseMessageHandlerButton", "역방향 메시지", "", K::PaletteTool, R::Palette, 137 },
    { "SelfMessageHandlerButton", "자기 메시지", "", K::PaletteTool, R::Palette, 138 },
    { "StimulusHandlerButton", "자극", "", K::PaletteTool, R::Palette, 139 },
    { "ForwardStimulusHandlerButton", "정방향 자극", "", K::PaletteTool, R::Palette, 140 },
    { "ReverseStimulusHandlerButton", "역방향 자극", "", K::PaletteTool, R::Palette, 141 },
    { "SelfStimulusHandlerButton", "자기 자극", "", K::PaletteTool, R::Palette, 142 },
    { "StateHandlerButton", "상태", "", K::PaletteTool, R::Palette, 143 },
    { "SubmachineStateHandlerButton", "서브머신 상태", "", K::PaletteTool, R::Palette, 144 },
    { "ActivityHandlerButton", "활동", "", K::PaletteTool, R::Palette, 145 },
    { "SubactivityStateHandlerButton", "서브활동 상태", "", K::PaletteTool, R::Palette, 146 },
    { "InitialStateHandlerButton", "시작 상태", "", K::PaletteTool, R::Palette, 147 },
    { "FinalStateHandlerButton", "종료 상태", "", K::PaletteTool, R::Palette, 148 },
    { "JunctionPointHandlerButton", "접합점", "", K::PaletteTool, R::Palette, 149 },
    { "ChoicePointHandlerButton", "선택점", "", K::PaletteTool, R::Palette, 150 },
    { "ShallowHistoryHandlerButton", "얕은 히스토리", "", K::PaletteTool, R::Palette, 151 },
    { "DeepHistoryHandlerButton", "깊은 히스토리", "", K::PaletteTool, R::Palette, 152 },
    { "SynchronizationHandlerButton", "동기화", "", K::PaletteTool, R::Palette, 153 },
    { "DecisionHandlerButton", "결정", "", K::PaletteTool, R::Palette, 154 },
    { "TransitionHandlerButton", "전이", "", K::PaletteTool, R::Palette, 155 },
    { "SelfTransitionHandlerButton", "자기 전이", "", K::PaletteTool, R::Palette, 156 },
    { "SwimlaneHandlerButton", "스윔레인", "", K::PaletteTool, R::Palette, 157 },
};

// Each row is a container name and its members in display order, separated by blanks, with a lone
// "|" between runs of members. Every item of kind Submenu has a row here under its own name, which
// is how nesting is expressed: FileMenu lists FileUnits, and the FileUnits row lists the unit
// commands. A submenu may hang in several places, as FileUnits does in FileMenu and
// ModelExplorerPopupMenu. Literals continued on the next line need a blank at the joint, or two
// names would fuse and match no item.
const TItemContainer Containers[] = {
    { "Main Menu", "FileMenu EditMenu FormatMenu ModelMenu ViewMenu ToolsMenu HelpMenu" },
    { "FileMenu",
        "FileNew FileSelectProject FileOpen FileSave FileSaveAs FileClose | FileUnits | FileImport "
        "FileExport "
        "FileExportDiagram | FilePageSetup FilePrint | FileRecentFiles | FileExit" },
    { "FileUnits",
        "FileUnitsSeparateUnit FileUnitsMergeUnit | FileUnitsOpenUnit FileUnitsDeleteUnit FileUnitsSave "
        "FileUnitsSaveAs" },
    { "FileImport", "FileImportFramework FileImportModelFragment" },
    { "FileExport", "FileExportModelFragment" },
    { "FileRecentFiles", "FileRecentFilesMRU" },
    { "EditMenu",
        "EditUndo EditRedo | EditCut EditCopy EditCopyDiagram EditPaste EditDelete EditDeleteFromModel | "
        "EditFind | EditSelectAll" },
    { "FormatMenu",
        "FormatFont FormatLineColor FormatFillColor | FormatLineStyle | FormatStereotypeDisplay | "
        "FormatSuppressAttributes FormatSuppressOperations FormatSuppressEnumerationLiterals | "
        "FormatShowParentName FormatShowOperationSignature FormatShowProperty "
        "FormatShowCompartmentVisibility "
        "FormatShowCompartmentStereotype | FormatAutoResize | FormatAlignment FormatLayoutDiagram" },
    { "FormatLineStyle", "FormatLineStyleRectilinear FormatLineStyleOblique" },
    { "FormatStereotypeDisplay",
        "FormatStereotypeDisplayNone FormatStereotypeDisplayText FormatStereotypeDisplayIcon" },
    { "FormatAlignment",
        "FormatAlignmentBringToFront FormatAlignmentSendToBack | FormatAlignmentLeft FormatAlignmentRight "
        "FormatAlignmentMiddle | FormatAlignmentTop FormatAlignmentBottom FormatAlignmentCenter | "
        "FormatAlignmentSpaceEvenlyHorizontally FormatAlignmentSpaceEvenlyVertically" },
    { "ModelMenu",
        "ModelAdd ModelAddDiagram | ModelCollectionEditor ModelConstraints ModelTaggedValues | ModelProfiles "
        "| "
        "ModelModelVerification" },
    { "ModelAdd",
        "ModelAddAttribute ModelAddOperation ModelAddParameter ModelAddEnumerationLiteral "
        "ModelAddTemplateParameter | ModelAddEntryAction ModelAddDoAction ModelAddExitAction | "
        "ModelAddSignalEvent ModelAddCallEvent ModelAddTimeEvent ModelAddChangeEvent | ModelAddEffect | "
        "ModelAddModel ModelAddSubsystem ModelAddPackage | ModelAddClass ModelAddInterface ModelAddUseCase "
        "ModelAddActor ModelAddSignal ModelAddException ModelAddObject ModelAddEnumeration ModelAddComponent "
        "ModelAddComponentInstance ModelAddNode ModelAddNodeInstance | ModelAddCollaboration "
        "ModelAddCollaborationInstanceSet ModelAddClassifierRole ModelAddInteraction "
        "ModelAddInteractionInstanceSet ModelAddStateMachine ModelAddActivityGraph | ModelAddState "
        "ModelAddSubmachineState | ModelAddActionState ModelAddSubactivityState ModelAddInitialState "
        "ModelAddFinalState ModelAddDecision ModelAddJunctionPoint ModelAddChoicePoint "
        "ModelAddShallowHistory "
        "ModelAddDeepHistory ModelAddSynchronization ModelAddSwimlane" },
    { "ModelAddDiagram",
        "ModelAddDiagramClassDiagram ModelAddDiagramUsecaseDiagram ModelAddDiagramSequenceDiagram "
        "ModelAddDiagramSequenceRoleDiagram ModelAddDiagramCollaborationDiagram "
        "ModelAddDiagramCollaborationRoleDiagram ModelAddDiagramStatechartDiagram "
        "ModelAddDiagramActivityDiagram "
        "ModelAddDiagramComponentDiagram ModelAddDiagramDeploymentDiagram" },
    { "ViewMenu",
        "ViewCloseDiagram ViewCloseAllDiagrams | ViewSelectInModelExplorer | ViewRefresh | ViewBrowser "
        "ViewInspector ViewInformation | ViewZoom | ViewToolbars" },
    { "ViewZoom",
        "ViewZoomZoomIn ViewZoomZoomOut ViewZoomFitInWindow | ViewZoom50 ViewZoom75 ViewZoom100 ViewZoom125 "
        "ViewZoom150 ViewZoom175 ViewZoom200" },
    { "ViewToolbars", "ViewToolbarsStandard ViewToolbarsFormat ViewToolbarsView ViewToolbarsAlignment" },
    { "ToolsMenu", "ToolsOptions | ToolsAddInManager" },
    { "HelpMenu", "HelpContents | HelpMorvaneOnTheWeb HelpAbout" },

    { "ModelExplorerPopupMenu",
        "ModelAdd ModelAddDiagram | EditCut EditCopy EditPaste EditDeleteFromModel | FileUnits | "
        "ModelCollectionEditor ModelConstraints ModelTaggedValues" },
    { "DiagramExplorerPopupMenu", "EditCut EditCopy EditDeleteFromModel" },
    { "DiagramEditorPopupMenu",
        "ModelAdd ModelAddDiagram | ViewSelectInModelExplorer ViewCloseDiagram | FormatMenu | EditMenu | "
        "ModelCollectionEditor ModelConstraints ModelTaggedValues" },
    { "DiagramTabPopupMenu", "ViewCloseDiagram ViewCloseAllDiagrams FormatLayoutDiagram | ViewRefresh" },
    { "AttachmentsPopupMenu",
        "InspectorAttachmentOpen InspectorAttachmentAdd InspectorAttachmentDelete InspectorAttachmentEdit "
        "InspectorAttachmentMoveUp InspectorAttachmentMoveDown" },
    { "MessagesPopupMenu",
        "MessagesClearAll MessagesClearFindResults MessagesClearVerificationResults | MessagesSaveMessages" },
    { "FileCreatePopupMenu", "FileNew FileSelectProject" },

    { "StandardToolbar",
        "FileCreate FileOpen FileSave FilePrint | EditCut EditCopy EditPaste EditDelete | EditUndo EditRedo "
        "EditFind | ModelCollectionEditor ModelConstraints ModelTaggedValues | ModelProfiles "
        "ModelModelVerification" },
    { "팔레트",
        "SelectHandlerButton LockHandlerButton | TextHandlerButton NoteHandlerButton NoteLinkHandlerButton | "
        "SubsystemHandlerButton PackageHandlerButton UsecaseHandlerButton ActorHandlerButton "
        "ClassHandlerButton "
        "InterfaceHandlerButton EnumerationHandlerButton SignalHandlerButton ExceptionHandlerButton "
        "ComponentHandlerButton ComponentInstanceHandlerButton NodeHandlerButton NodeInstanceHandlerButton "
        "AssociationHandlerButton DirectedAssociationHandlerButton AggregationHandlerButton "
        "CompositionHandlerButton GeneralizationHandlerButton DependencyHandlerButton "
        "RealizationHandlerButton "
        "AssociationClassHandlerButton IncludeHandlerButton ExtendHandlerButton ObjectHandlerButton "
        "ClassifierRoleHandlerButton AssociationRoleHandlerButton SelfAssociationRoleHandlerButton "
        "LinkHandlerButton SelfLinkHandlerButton MessageHandlerButton ForwardMessageHandlerButton "
        "ReverseMessageHandlerButton SelfMessageHandlerButton StimulusHandlerButton "
        "ForwardStimulusHandlerButton ReverseStimulusHandlerButton SelfStimulusHandlerButton "
        "StateHandlerButton "
        "SubmachineStateHandlerButton ActivityHandlerButton SubactivityStateHandlerButton "
        "InitialStateHandlerButton FinalStateHandlerButton JunctionPointHandlerButton "
        "ChoicePointHandlerButton "
        "ShallowHistoryHandlerButton DeepHistoryHandlerButton SynchronizationHandlerButton "
        "DecisionHandlerButton TransitionHandlerButton SelfTransitionHandlerButton SwimlaneHandlerButton" },
    { "Format",
        "FormatFontNameCombo FormatFontSizeCombo | FormatFont FormatLineColor FormatFillColor | "
        "FormatAutoResize "
        "FormatStereotypeDisplay FormatLineStyle | FormatSuppressAttributes FormatSuppressOperations "
        "FormatSuppressEnumerationLiterals | FormatShowParentName FormatShowOperationSignature "
        "FormatShowProperty FormatShowCompartmentVisibility FormatShowCompartmentStereotype" },
    { "View", "ViewZoomCombo ViewZoomZoomIn ViewZoomZoomOut ViewZoomFitInWindow | ViewRefresh" },
    { "Alignment",
        "FormatLayoutDiagram | FormatAlignmentBringToFront FormatAlignmentSendToBack | FormatAlignmentLeft "
        "FormatAlignmentRight FormatAlignmentMiddle | FormatAlignmentTop FormatAlignmentBottom "
        "FormatAlignmentCenter | FormatAlignmentSpaceEvenlyHorizontally "
        "FormatAlignmentSpaceEvenlyVertically" },
};

// The order matters: the numbers of the ViewToolbars items equal positions in this table counted
// from zero, 1 for StandardToolbar, 3 for Format, 4 for View and 5 for Alignment. A row inserted
// before them shifts the positions, and the numbers in the item table must follow. The first six
// rows name a container of the same name; StatusBar has none in the container table.
const TBarRow Bars[] = {
    { "Main Menu", "주 메뉴", "Main Menu" },
    { "StandardToolbar", "표준", "StandardToolbar" },
    { "팔레트", "팔레트", "팔레트" },
    { "Format", "서식", "Format" },
    { "View", "보기", "View" },
    { "Alignment", "정렬", "Alignment" },
    { "StatusBar", "상태막대", "" },
};

// The steps are uneven on purpose of the list alone: by 1 up to 12, by 2 up to 28, then 36 and 48,
// so the sizes cannot be computed from an index.
const char* const FontSizes[]
    = { "8", "9", "10", "11", "12", "14", "16", "18", "20", "22", "24", "26", "28", "36", "48" };
// These are the same seven steps as the items ViewZoom50 to ViewZoom200, written like their
// captions. A step added here without a matching item would be offered by the list but not by the
// zoom menu. The percent sign is part of the text.
const char* const Zooms[] = { "50%", "75%", "100%", "125%", "150%", "175%", "200%" };

// An add command whose element kind does not follow from its item name. "Exception" here means an
// exception to that rule; the item called ModelAddException is an ordinary command, has no row in
// this table and yields the kind "Exception" by the general rule.
struct TModelAddException {
    // The full item name, compared as a whole and not as a prefix.
    const char* Item;
    // Several rows may share one kind, so the kind alone does not identify the command.
    const char* Kind;
    // Tells rows of the same kind apart. It has a meaning only together with Kind: 0 belongs to
    // ModelAddDecision under Pseudostate and to ModelAddEntryAction under UninterpretedAction.
    int Argument;
};

// Seven commands share Pseudostate with the arguments 0 to 6, and four share UninterpretedAction
// with -1 to 2. Within one kind the arguments must stay distinct, or two commands would ask for
// the same thing. ModelAddFinalState is left out because its name already gives its kind,
// FinalState.
const TModelAddException ModelAddExceptions[] = {
    { "ModelAddDecision", "Pseudostate", 0 },
    { "ModelAddInitialState", "Pseudostate", 1 },
    { "ModelAddSynchronization", "Pseudostate", 2 },
    { "ModelAddJunctionPoint", "Pseudostate", 3 },
    { "ModelAddChoicePoint", "Pseudostate", 4 },
    { "ModelAddDeepHistory", "Pseudostate", 5 },
    { "ModelAddShallowHistory", "Pseudostate", 6 },
    { "ModelAddEffect", "UninterpretedAction", -1 },
    { "ModelAddEntryAction", "UninterpretedAction", 0 },
    { "ModelAddDoAction", "UninterpretedAction", 1 },
    { "ModelAddExitAction", "UninterpretedAction", 2 },
};

// Gives the rest of the text after the prefix, or an empty view when the text does not start with
// it, not the unchanged text. A text equal to the prefix also gives an empty view, so the two
// cases look alike to the caller. The result points into the characters of text and must not
// outlive them.
std::string_view WithoutPrefix(std::string_view text, std::string_view prefix)
{
    // The test comes first because substr throws when its start lies beyond the end; a text that
    // starts with the prefix is at least as long.
    return text.starts_with(prefix) ? text.substr(prefix.size()) : std::string_view();
}

// The mirror image of WithoutPrefix, with the same empty result for a text that lacks the suffix.
// "ClassHandlerButton" without "HandlerButton" gives "Class", while "FileNew" gives nothing.
std::string_view WithoutSuffix(std::string_view text, std::string_view suffix)
{
    // Both sizes are unsigned, so the subtraction would wrap round for a text shorter than the
    // suffix; ends_with rules that out.
    return text.ends_with(suffix) ? text.substr(0, text.size() - suffix.size()) : std::string_view();
}

} // namespace

// The number at the end of a row is read according to its route: a percentage for Zoom, so
// ViewZoom125 carries 125, a position in the bar table for Toolbar, and a picture number for
// Palette. Submenus, combos and the recent files entry have the route None; the other items name
// the route that takes their command.
std::span<const TMainFormItem> MainFormItems()
{
    return Items;
}

// Menus, popup menus and toolbars share this one table, so a container name must be unique across
// all three.
std::span<const TItemContainer> MainFormContainers()
{
    return Containers;
}

// Callers that use a Toolbar item's number as an index need this span in its given order, unsorted
// and unfiltered.
std::span<const TBarRow> MainFormBars()
{
    return Bars;
}

// Looks an item up by its exact name and returns a pointer into the constant table, or null for an
// unknown name. The pointer stays valid while the program runs and is not the caller's to free.
// ModelAddKindOf and ModelAddDiagramKindOf rely on it to learn an item's route.
const TMainFormItem* FindMainFormItem(std::string_view name)
{
    // A linear scan that stops at the first hit, so if two rows had the same name the later one
    // could never be found.
    const auto* found = std::find_if(
        std::begin(Items), std::end(Items), [&](const TMainFormItem& item) { return name == item.Name; });
    // The end of the array is no row and must not be handed out, so it is turned into null.
    return found == std::end(Items) ? nullptr : found;
}

// Works like FindMainFormItem but on the container table. Some names exist in both: "FileUnits"
// finds the submenu's caption and kind there and its members here. Null is the normal answer for a
// plain command such as FileNew, which holds nothing.
const TItemContainer* FindItemContainer(std::string_view name)
{
    // The whole name has to match, case and blanks included: "Main Menu" is found, "MainMenu" is
    // not.
    const auto* found = std::find_if(std::begin(Containers), std::end(Containers),
        [&](const TItemContainer& container) { return name == container.Name; });
    return found == std::end(Containers) ? nullptr : found;
}

// Turns a menu caption into plain text by removing the access key marks and the dots and blanks at
// the end. "열기(&O)..." becomes "열기", "&Open..." becomes "Open", and "A && B" becomes "A & B". The
// text is copied byte by byte, which leaves Korean characters whole in UTF-8, where no byte of a
// longer character equals '&', '(' or ')'. An empty caption gives an empty hint.
std::string HintOfCaption(std::string_view caption)
{
    std::string hint;
    // The index is also moved on inside the loop, past characters that a mark has used up, so this
    // cannot become a range-based loop.
    for (size_t i = 0; i < caption.size(); ++i) {
        // An '&' that fits neither of the two cases below falls through and is dropped alone. The
        // letter after it is copied on the next pass, so "&Open" keeps its O, and an '&' at the
        // very end just vanishes.
        if (caption[i] != '&') {
            hint += caption[i];
        } else if (i + 1 < caption.size() && caption[i + 1] == '&') {
            // A doubled '&' stands for one visible '&'. This case has to be tested before the
            // bracket case, since "(&&)" would match that one too and lose its text; here it
            // becomes "(&)".
            hint += '&';
            // Skips the second '&', which would otherwise be taken as the start of a new mark.
            ++i;
        } else if (i + 2 < caption.size() && caption[i + 2] == ')' && i > 0 && caption[i - 1] == '(') {
            // "(&N)" after a Korean caption is the access key alone: the whole group goes.
            hint.pop_back();
            // The '(' was copied on the pass before and has just been taken back. This steps over
            // the key letter, and the loop's own increment steps over the ')'. In "파일(&F)" nothing
            // remains after "파일". The key must be a single byte for the ')' to be found two places
            // on.
            i += 2;
        }
    }
    // Runs after the marks are gone, because in "열기(&O)..." the dots follow the bracket. It
    // removes every dot at the end, not just three, so a caption that ends in a full stop loses it
    // as well.
    while (hint.ends_with('.')) {
        hint.pop_back();
    }
    // Blanks come after the dots so that "Open ..." shrinks to "Open " and then to "Open". The
    // other way round, the blank before the dots would stay. For "Open. " only the blank goes,
    // since the dot loop has already finished.
    while (hint.ends_with(' ')) {
        hint.pop_back();
    }
    return hint;
}

// Derives the handler name from a palette button's name by text alone, without asking the item
// table whether such a button exists. As a rule the "HandlerButton" at the end is replaced by
// "CreateHandler", so "ClassHandlerButton" gives "ClassCreateHandler". The names that differ are
// tested first, because each of them also ends in "HandlerButton" and would otherwise get a wrong
// name from the rule. An empty string means the name has no such ending.
std::string PaletteHandlerName(std::string_view buttonName)
{
    // Selecting creates nothing, so this handler's name has no "Create" in it.
    if (buttonName == "SelectHandlerButton") {
        return "SelectHandler";
    }
    // The button spells "Usecase" and the handler "UseCase"; the general rule would give
    // "UsecaseCreateHandler", which differs in case.
    if (buttonName == "UsecaseHandlerButton") {
        return "UseCaseCreateHandler";
    }
    // These three handlers have no "Create" in their names either, unlike
    // AssociationHandlerButton, which follows the rule and gives "AssociationCreateHandler".
    if (buttonName == "DirectedAssociationHandlerButton" || buttonName == "AggregationHandlerButton"
        || buttonName == "CompositionHandlerButton") {
        // Only "Button" is cut off here, so "AggregationHandlerButton" gives "AggregationHandler".
        // The view is copied into a string, since the result must not depend on the caller's
        // buffer.
        return std::string(WithoutSuffix(buttonName, "Button"));
    }
    // Empty for a name without the ending and also for the bare "HandlerButton", which has no tool
    // in front of it.
    const std::string_view tool = WithoutSuffix(buttonName, "HandlerButton");
    // Without this test a foreign name such as "FileNew" would come back as "CreateHandler" and
    // look like a real handler.
    return tool.empty() ? std::string() : std::string(tool) + "CreateHandler";
}

// Finds the element kind and argument behind an add command. The exception table is asked first,
// then the general rule takes what follows "ModelAdd" as the kind: "ModelAddInitialState" gives
// Pseudostate and 1, "ModelAddClass" gives Class and 0. It returns false for a name that is no add
// command and then leaves kind and argument untouched, so callers must check the result and not
// the values.
bool ModelAddKindOf(std::string_view itemName, std::string& kind, int& argument)
{
    // This has to precede the general rule, because the items in the table also have the ModelAdd
    // route and would otherwise pass as kinds of their own, such as "InitialState" with 0.
    for (const TModelAddException& row : ModelAddExceptions) {
        if (itemName == row.Item) {
            kind = row.Kind;
            // May be -1, as for ModelAddEffect, so a negative argument is a valid answer and no
            // sign of failure.
            argument = row.Argument;
            return true;
        }
    }
    // Needed for the route; the name by itself does not prove that the command adds an element.
    const TMainFormItem* item = FindMainFormItem(itemName);
    // The prefix is not enough to decide: "ModelAddDiagramClassDiagram" also starts with
    // "ModelAdd" but has the route ModelAddDiagram, and it would give the kind
    // "DiagramClassDiagram". The submenu "ModelAdd" has the route None and is turned away here
    // too, before its name could shrink to nothing.
    if (!item || item->Route != TItemRoute::ModelAdd) {
        return false;
    }
    // Items with this route have names that start with "ModelAdd", which a new item must keep to,
    // or the kind would come out empty while the function still returns true.
    kind = WithoutPrefix(itemName, "ModelAdd");
    // Set explicitly so that no value from an earlier call stays in the caller's variable. The
    // same 0 is a real argument in the exception table, so it has to be read together with the
    // kind.
    argument = 0;
    return true;
}

// Gives the diagram kind behind an add diagram command, or an empty string for anything else:
// "ModelAddDiagramSequenceRoleDiagram" gives "SequenceRoleDiagram". The result lacks the "UML"
// that starts the diagram class in the palette groups, so the two texts do not compare equal
// without adding it.
std::string ModelAddDiagramKindOf(std::string_view itemName)
{
    const TMainFormItem* item = FindMainFormItem(itemName);
    // Turns away unknown names, element commands such as "ModelAddClass" and the submenu
    // "ModelAddDiagram" itself, whose route is None.
    if (!item || item->Route != TItemRoute::ModelAddDiagram) {
        return {};
    }
    // The item is spelt "Usecase" while the kind is "UseCase", as in the palette group's
    // "UMLUseCaseDiagram". The prefix cut below would keep the wrong case.
    if (itemName == "ModelAddDiagramUsecaseDiagram") {
        return "UseCaseDiagram";
    }
    // The cut takes off "ModelAddDiagram" and leaves the second "Diagram" of the name in place,
    // since that one belongs to the kind, as in "ClassDiagram".
    return std::string(WithoutPrefix(itemName, "ModelAddDiagram"));
}

// The sizes are texts and not numbers, so a caller that needs a size has to convert the entry.
std::span<const char* const> FontSizeComboItems()
{
    return FontSizes;
}

// The entries run upwards from 50% to 200% in steps of 25, and a caller that looks for one by its
// text has to include the percent sign.
std::span<const char* const> ZoomComboItems()
{
    return Zooms;
}
