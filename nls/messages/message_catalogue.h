#pragma once

#include "platform/rtl/format.h"

#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A message catalogue: the texts of one program or add-in by enumerated key, each with a
// built-in text that a language file may replace (nls/message_catalogue_loader.h). No Qt.
//
// The keys and built-in texts come from a definition file, one line per key in the order
// the language file is read:
//
//   MORVANE_MESSAGE(ERR_NOT_INITIALIZED, "옵션 관리자가 초기화되지 않았습니다.")
//   MORVANE_MESSAGE_KEY(TXT_UNSPECIFIED, "TXT_UNSPECIFIED ", "(정의되지 않음)")
//
// the second form where the key as language files spell it is no identifier. The header
// declares the key enumeration from it and the source the definitions, with the file named
// by MORVANE_MESSAGE_FILE:
//
//   enum class TGavrumMessage : uint16_t {
//   #define MORVANE_MESSAGE_FILE "optionmanager/schema/gavrum_messages.def"
//   #include "nls/messages/message_keys.inc"
//   };
//   TMessageCatalogue<TGavrumMessage>& GavrumMessages();
//
//   constexpr TMessageDefinition kDefinitions[] = {
//   #define MORVANE_MESSAGE_FILE "optionmanager/schema/gavrum_messages.def"
//   #include "nls/messages/message_definitions.inc"
//   };
//   TMessageCatalogue<TGavrumMessage>& GavrumMessages()
//   {
//       static TMessageCatalogue<TGavrumMessage> catalogue(kDefinitions);
//       return catalogue;
//   }

// One key: its name as language files spell it, and its built-in text.
struct TMessageDefinition {
    const char* Key;
    const char* Default;
};

// The catalogue by position: what the language-file loader fills without knowing the keys.
// Positions run from 0 to GetCount() - 1; the definitions must outlive the catalogue.
class TMessageTexts {
public:
    explicit TMessageTexts(std::span<const TMessageDefinition> definitions);

    int GetCount() const { return static_cast<int>(FTexts.size()); }
    const char* GetKeyName(int index) const { return FDefinitions[Slot(index)].Key; }
    const std::string& GetDefault(int index) const { return FDefaults[Slot(index)]; }
    // The current text; an empty translation is used as it is.
    const std::string& GetText(int index) const { return FTexts[Slot(index)]; }
    void SetText(int index, std::string text);
    // The text with its placeholders filled. A translated text whose placeholders do not take
    // these arguments falls back to the built-in text, so a bad translation cannot crash or
    // garble a message.
    std::string FormatText(int index, std::initializer_list<FormatArg> args) const;
    // The position of the key of exactly that spelling; -1 when there is none.
    int IndexOf(std::string_view keyName) const;
    // Back to the built-in texts.
    void Reset();

private:
    size_t Slot(int index) const { return static_cast<size_t>(index); }

    std::span<const TMessageDefinition> FDefinitions;
    std::vector<std::string> FDefaults;
    std::vector<std::string> FTexts;
};

// The catalogue by key: Key is the enumeration the definition file declares, in its order.
template <class Key> class TMessageCatalogue : public TMessageTexts {
public:
    using TMessageTexts::TMessageTexts;

    const std::string& Text(Key key) const { return GetText(Index(key)); }
    std::string Format(Key key, std::initializer_list<FormatArg> args) const
    {
        return FormatText(Index(key), args);
    }
    const char* KeyName(Key key) const { return GetKeyName(Index(key)); }
    const std::string& Default(Key key) const { return GetDefault(Index(key)); }
    void SetText(Key key, std::string text) { TMessageTexts::SetText(Index(key), std::move(text)); }
    // False when no key has that name (exact spelling).
    bool Find(std::string_view keyName, Key& key) const
    {
        const int index = IndexOf(keyName);
        if (index < 0)
            return false;
        key = static_cast<Key>(index);
        return true;
    }

private:
    static int Index(Key key) { return static_cast<int>(key); }
};
