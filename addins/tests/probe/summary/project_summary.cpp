/*
 * Turns the open project's name and top-level element count into one line of text from the probe's
 * catalogue.
 */
#include "addins/tests/probe/summary/project_summary.h"

#include "addins/tests/probe/summary/probe_messages.h"
#include "automation/generated/sdk/morvane_application.h"
#include "automation/generated/sdk/uml_project.h"
#include "platform/mcom/com_ptr.h"
#include "platform/mcom/ole_check.h"
#include "platform/mcom/wide_string.h"

namespace probe {

std::string SummarizeProject(MORVANE::IMorvaneApplication& application)
{
    ComPtr<MORVANE::IUMLProject> project;
    OleCheck(application.GetProject(project.Receive()));
    // The call can succeed and still give no project, so the pointer is tested apart from the
    // status.
    if (!project)
        return ProbeMessages().Text(TProbeMessage::TXT_NO_PROJECT);
    WideString name;
    OleCheck(project->get_Name(name.Receive()));
    int32_t count = 0;
    OleCheck(project->GetOwnedElementCount(&count));
    // Name "OnlineShop" and count 1 give "OnlineShop: 최상위 요소 1개" with the built-in text.
    return ProbeMessages().Format(TProbeMessage::TXT_PROJECT_SUMMARY, { name.ToUtf8(), count });
}

} // namespace probe
