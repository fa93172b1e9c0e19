#include "diagrams/layout/graphviz_engine.h"

#include "diagrams/layout/layout_exceptions.h"
#include "nls/messages/message_table.h"

#include <graphviz/gvc.h>
#include <graphviz/gvplugin.h>

#include <clocale>
#include <locale.h>
#include <memory>

#if defined(__SANITIZE_ADDRESS__)
#define MORVANE_LEAK_CHECKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MORVANE_LEAK_CHECKS 1
#endif
#endif
#ifdef MORVANE_LEAK_CHECKS
#include <sanitizer/lsan_interface.h>
#endif

extern "C" {
extern gvplugin_library_t gvplugin_dot_layout_LTX_library;
extern gvplugin_library_t gvplugin_neato_layout_LTX_library;
extern gvplugin_library_t gvplugin_core_LTX_library;
}

namespace {

// Layouts and the "plain" renderer only: text sizes are estimated, which suits labels that
// are identifiers, keeps layouts the same on every machine and spares loading fonts.
const lt_symlist_t BuiltinPlugins[] = {
    { "gvplugin_dot_layout_LTX_library", &gvplugin_dot_layout_LTX_library },
    { "gvplugin_neato_layout_LTX_library", &gvplugin_neato_layout_LTX_library },
    { "gvplugin_core_LTX_library", &gvplugin_core_LTX_library },
    { nullptr, nullptr },
};

// Graphviz reports through one global callback; the messages of the running call land here.
std::string* Messages = nullptr;

int CollectMessage(char* message)
{
    if (Messages && message)
        *Messages += message;
    return 0;
}

// Graphviz reads and writes numbers with the C library, which follows the program's locale
// (a GUI sets the user's): the calls run in the "C" locale of this thread only.
class TCLocaleScope {
public:
    TCLocaleScope()
        : FLocale(newlocale(LC_ALL_MASK, "C", nullptr))
        , FPrevious(FLocale ? uselocale(FLocale) : nullptr)
    {
    }
    ~TCLocaleScope()
    {
        if (FLocale) {
            uselocale(FPrevious);
            freelocale(FLocale);
        }
    }
    TCLocaleScope(const TCLocaleScope&) = delete;
    TCLocaleScope& operator=(const TCLocaleScope&) = delete;

private:
    locale_t FLocale;
    locale_t FPrevious;
};

// Routes Graphviz's messages into `messages` for the scope's lifetime.
class TMessageScope {
public:
    explicit TMessageScope(std::string& messages)
        : FPrevious(agseterrf(CollectMessage))
    {
        Messages = &messages;
    }
    ~TMessageScope()
    {
        Messages = nullptr;
        agseterrf(FPrevious);
    }
    TMessageScope(const TMessageScope&) = delete;
    TMessageScope& operator=(const TMessageScope&) = delete;

private:
    agusererrf FPrevious;
};

// Graphviz 2.42's dot layout loses a few bytes per edge within one rank (flat_edge): the
// sanitizer build's leak check is told to look away from what Graphviz allocates.
class TGraphvizAllocationsScope {
public:
#ifdef MORVANE_LEAK_CHECKS
    TGraphvizAllocationsScope()
    {
        __lsan_disable();
    }
    ~TGraphvizAllocationsScope()
    {
        __lsan_enable();
    }
#else
    TGraphvizAllocationsScope() { }
#endif
    TGraphvizAllocationsScope(const TGraphvizAllocationsScope&) = delete;
    TGraphvizAllocationsScope& operator=(const TGraphvizAllocationsScope&) = delete;
};

struct TGraphCloser {
    void operator()(Agraph_t* graph) const { agclose(graph); }
};

[[noreturn]] void Fail(const std::string& messages, const char* fallback)
{
    std::string reason = messages.empty() ? std::string(fallback) : messages;
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r'))
        reason.pop_back();
    throw ELayoutEngineError(FormatMessageText(TMessageKey::ERR_LAYOUT_ENGINE_FAILED, { reason }));
}

} // namespace

PGraphvizEngine::PGraphvizEngine(std::string layoutName)
    : FLayoutName(std::move(layoutName))
{
}

PGraphvizEngine::~PGraphvizEngine()
{
    if (FContext)
        gvFreeContext(FContext);
}

std::string PGraphvizEngine::Layout(std::string_view dotText)
{
    std::string messages;
    const TMessageScope messageScope(messages);
    const TCLocaleScope localeScope;
    const TGraphvizAllocationsScope allocationsScope;
    if (!FContext)
        FContext = gvContextPlugins(BuiltinPlugins, 0);
    if (!FContext)
        Fail(messages, "no layout context");

    const std::string text(dotText);
    const std::unique_ptr<Agraph_t, TGraphCloser> graph(agmemread(text.c_str()));
    if (!graph)
        Fail(messages, "the graph text is not DOT");
    if (gvLayout(FContext, graph.get(), FLayoutName.c_str()) != 0)
        Fail(messages, "layout failed");
    char* data = nullptr;
    unsigned int length = 0;
    const int rendered = gvRenderData(FContext, graph.get(), "plain", &data, &length);
    std::string plain = rendered == 0 && data ? std::string(data, length) : std::string();
    gvFreeRenderData(data);
    gvFreeLayout(FContext, graph.get());
    if (rendered != 0)
        Fail(messages, "no plain output");
    return plain;
}
