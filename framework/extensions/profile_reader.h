#pragma once

#include <string>
#include <vector>

class PProfile;
class PStereotype;
class PTagDefinition;
class PTagDefinitionSet;
class PDataType;
class XmlElement;

// What a stereotype names by text until the whole body is read.
struct PStereotypeTableItem {
    std::string Name;
    std::string Parent;
    std::string RelatedTagDefinitionSet;
};

// Reads a profile file (root "MORVANEPROFILE") into a profile.
class PProfileReader {
public:
    // Reads the file named by the profile's FileName. False when the file is missing,
    // unreadable, malformed, has another root or lacks a header NAME or DISPLAYNAME;
    // the profile may then hold part of the file and is the caller's to free.
    bool ReadProfile(PProfile& profile);

private:
    bool Read(PProfile& profile);
    void ReadBody(PProfile& profile, const XmlElement& body);
    void ReadStereotype(PProfile& profile, const XmlElement& element);
    void ReadTagDefinitionSet(PProfile& profile, const XmlElement& element);
    void LinkStereotypes(PProfile& profile);

    std::vector<PStereotypeTableItem> FStereotypeTable;
};
