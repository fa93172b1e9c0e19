#pragma once

// What the adapter's parts share: the client, the XML helpers and the message shorthands.

#include "addins/xmi/convert/app_util.h"
#include "addins/xmi/convert/convert_exceptions.h"
#include "addins/xmi/messages/hulvern_messages.h"
#include "addins/xmi/xmi/xmi_value_readers.h"
#include "addins/xmi/xmi/xml_util.h"
#include "automation/generated/client/morvane_client.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/strings.h"

#include <algorithm>
#include <exception>
#include <string>

namespace hulvern {

namespace MC = MORVANE::Client;
using M = THulvernMessage;

inline std::string XmiId(const TXmiElement& node)
{
    return node ? PXMLUtil::Shared().GetAttribute(node, "xmi.id") : std::string();
}

inline std::string Attr(const TXmiElement& node, std::string_view name)
{
    return node ? PXMLUtil::Shared().GetAttribute(node, name) : std::string();
}

inline TXmiElement Child(const TXmiElement& node, std::string_view name)
{
    return node ? PXMLUtil::Shared().FindChild(node, name) : TXmiElement();
}

// An element that stands for one of another document ("href"): nothing of it is in this file.
inline bool IsExternalReference(const TXmiElement& node)
{
    return node.HasAttribute("href");
}

// The container of an association's ends: UML 1.3 names it after the association, and writers
// of association roles (ours among them) also after the role.
inline TXmiElement ConnectionOf(const TXmiElement& association)
{
    const TXmiElement connection = Child(association, "UML:Association.connection");
    return connection ? connection : Child(association, "UML:AssociationRole.connection");
}

// The message of any failure of the standard family, ours or the program's.
// Whether the element's name is one of the tags.
inline bool IsOneOf(const TXmiElement& node, std::initializer_list<std::string_view> tags)
{
    for (const std::string_view tag : tags)
        if (HasName(node, tag))
            return true;
    return false;
}

inline void Log(const std::string& text)
{
    PAppUtil::Shared().Log(text);
}

[[noreturn]] inline void Fail(M key)
{
    throw EElementCreationFailed(Msg(key));
}

} // namespace hulvern
