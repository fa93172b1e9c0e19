#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A JavaDoc comment split into its free description and the two tags reverse engineering
// uses, "@param" and "@return"; other tags are dropped with their text. Lines keep their
// text after the leading stars, each followed by CR LF.
namespace wendrel {

class PJavaDocTag {
public:
    virtual ~PJavaDocTag() = default;
};

class PParamTag : public PJavaDocTag {
public:
    std::string ParamName;
    std::string Description;
};

class PReturnTag : public PJavaDocTag {
public:
    std::string Description;
};

class PJavaDocComment {
public:
    std::string Description;

    // Appends a tag unless that same object is in the list already.
    void AddTag(std::unique_ptr<PJavaDocTag> tag);
    int TagCount() const { return static_cast<int>(FTags.size()); }
    const PJavaDocTag& TagAt(int index) const { return *FTags[static_cast<size_t>(index)]; }

private:
    std::vector<std::unique_ptr<PJavaDocTag>> FTags;
};

class PJavaDocReader {
public:
    // The comment of a text from "/**" to "*/"; nothing for any other text.
    static std::unique_ptr<PJavaDocComment> Read(std::string_view text);
    static bool IsJavaDoc(std::string_view text);
};

// The description of a JavaDoc comment; empty when the text is none.
std::string JavaDocDescription(std::string_view text);

} // namespace wendrel
