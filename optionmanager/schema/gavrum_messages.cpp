#include "optionmanager/schema/gavrum_messages.h"

#include "nls/nls_manager.h"
#include "optionmanager/schema/option_colors.h"
#include "platform/ui/message_port.h"

#include <array>

namespace {

struct TGavrumDefinition {
    const char* Key;
    const char* Default;
};

constexpr std::array<TGavrumDefinition, kGavrumMessageCount> kDefinitions = { {
#define GAVRUM_MESSAGE(id, key, text) { key, text },
#include "optionmanager/schema/gavrum_messages.def"
#undef GAVRUM_MESSAGE
} };

std::array<std::string, kGavrumMessageCount>& Texts()
{
    static std::array<std::string, kGavrumMessageCount> texts = [] {
        std::array<std::string, kGavrumMessageCount> initial;
        for (size_t i = 0; i < initial.size(); ++i)
            initial[i] = kDefinitions[i].Default;
        return initial;
    }();
    return texts;
}

void ShowOkBox(std::string text)
{
    TMessageRequest request;
    request.Text = std::move(text);
    request.Kind = TMessageKind::Error;
    request.Buttons = mbOK;
    ShowMessageBox(request);
}

} // namespace

const std::string& GavrumText(TGavrumMessage message)
{
    return Texts()[static_cast<size_t>(message)];
}

const char* GavrumMessageKey(TGavrumMessage message)
{
    return kDefinitions[static_cast<size_t>(message)].Key;
}

void LoadGavrumMessages(const std::filesystem::path& languageFile)
{
    TNLSManager& manager = NLSManager();
    manager.SetLanguageFile(languageFile);
    auto& texts = Texts();
    for (size_t i = 0; i < texts.size(); ++i)
        manager.TranslateString("Strings", kDefinitions[i].Key, texts[i], kDefinitions[i].Default);
    ReloadStandardColorNames();
}

void ResetGavrumMessages()
{
    auto& texts = Texts();
    for (size_t i = 0; i < texts.size(); ++i)
        texts[i] = kDefinitions[i].Default;
    ReloadStandardColorNames();
}

void ShowInvalidXMLFileMessage(const std::string& fileName)
{
    ShowOkBox("Invalid XML File Format : " + fileName);
}

void ShowInvalidValueMessage(const std::string& caption)
{
    ShowOkBox("Invalid Value : " + caption);
}
