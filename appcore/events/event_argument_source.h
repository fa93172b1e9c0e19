#pragma once

class PDocument;
class PModel;
class PUMLUnitDocument;
class PView;

// The arguments of the latest event, as the application object keeps them for the event
// publisher: the models and views concerned, a document and a unit document. An event
// that does not set one leaves it as the previous event left it. Indexes are 0-based.
class PEventArgumentSource {
public:
    virtual int GetEventArgModelCount() const = 0;
    virtual PModel* GetEventArgModelAt(int index) const = 0;
    virtual int GetEventArgViewCount() const = 0;
    virtual PView* GetEventArgViewAt(int index) const = 0;
    // Nil when none.
    virtual PDocument* GetEventArgDocument() const = 0;
    virtual PUMLUnitDocument* GetEventArgUnit() const = 0;

protected:
    ~PEventArgumentSource() = default;
};
