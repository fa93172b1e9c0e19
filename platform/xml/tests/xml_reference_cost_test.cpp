#include "platform/xml/xml_document.h"
#include "platform/xml/xml_stream_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Takes the first attribute value and the texts of a streamed document.
class TValueTaker : public XmlStreamHandler {
public:
    void StartElement(
        std::string_view, std::string_view, std::span<const XmlStreamAttribute> attributes) override
    {
        if (!attributes.empty())
            Value = attributes.front().Value;
    }
    void EndElement() override { }
    void Characters(std::string_view text) override { Value += text; }

    std::string Value;
};

std::string StreamedValue(const std::string& document)
{
    TValueTaker taker;
    ReadXmlStream(document, "test.xml", taker);
    return taker.Value;
}

// Where a value stands in a document, and how a reader gets it back.
struct TValuePlace {
    const char* Name;
    std::function<std::string(std::string_view value)> Document;
    std::function<std::string(const std::string& document)> Read;
};

// The quicker of two readings: the one less disturbed by whatever else the machine runs.
double QuickestSeconds(const std::function<void()>& read)
{
    double quickest = 0;
    for (int run = 0; run < 2; ++run) {
        const auto start = std::chrono::steady_clock::now();
        read();
        const double seconds
            = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        quickest = run == 0 ? seconds : std::min(quickest, seconds);
    }
    return quickest;
}

// A value of a million references reads in about the time of the same bytes without any: each
// reference is decoded once, never by moving the rest of the value.
TEST(XmlReferenceCost, AMillionReferencesReadLikeTheSameBytesWithout)
{
    const std::vector<TValuePlace> places = {
        { "tree, attribute value", [](std::string_view v) { return "<r v=\"" + std::string(v) + "\"/>"; },
            [](const std::string& d) {
                return *XmlDocument::LoadFromBuffer(d).DocumentElement().Attribute("v");
            } },
        { "tree, text", [](std::string_view v) { return "<r>" + std::string(v) + "</r>"; },
            [](const std::string& d) { return *XmlDocument::LoadFromBuffer(d).DocumentElement().Text(); } },
        { "tree, namespace name",
            [](std::string_view v) { return "<p:r xmlns:p=\"" + std::string(v) + "\"/>"; },
            [](const std::string& d) {
                return std::string(XmlDocument::LoadFromBuffer(d).DocumentElement().NamespaceURI());
            } },
        { "stream, attribute value", [](std::string_view v) { return "<r v=\"" + std::string(v) + "\"/>"; },
            StreamedValue },
        { "stream, text", [](std::string_view v) { return "<r>" + std::string(v) + "</r>"; }, StreamedValue },
    };
    constexpr size_t count = 1'000'000;
    std::string references;
    for (size_t i = 0; i < count; ++i)
        references += "&amp;";
    const std::string plain(references.size(), 'a');
    for (const TValuePlace& place : places) {
        const std::string referencing = place.Document(references);
        const std::string same = place.Document(plain);
        std::string read;
        const double withReferences = QuickestSeconds([&] { read = place.Read(referencing); });
        EXPECT_EQ(read, std::string(count, '&')) << place.Name;
        const double without = QuickestSeconds([&] { read = place.Read(same); });
        EXPECT_EQ(read, plain) << place.Name;
        // Decoding costs a few times a plain byte; moving the rest at each reference, a
        // million times more.
        EXPECT_LT(withReferences, 25 * without + 0.05)
            << place.Name << ": " << withReferences << " s against " << without << " s";
    }
}

} // namespace
