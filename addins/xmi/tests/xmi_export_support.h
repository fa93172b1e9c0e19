#pragma once

#include "addins/xmi/convert/xmi_to_morvane_adapter.h"
#include "addins/xmi/export/xmi_exporter13.h"
#include "automation/generated/client/morvane_client.h"
#include "automation/testing/automation_test_host.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// A writer whose identifiers and time do not change from run to run: the UUIDs count up and
// the timestamp is a fixed Monday morning.
class TFixedExporter : public hulvern::PXMIExporter13 {
protected:
    std::string MakeTimestamp() override { return "Mon Jan 05 9:5:7 2026"; }
    std::string NewUuid() override;

private:
    int FUuids = 0;
};

// The program without its window in this process, with its new project or the sample project
// open, for the writer and the dialogs.
class XmiExportTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void OpenSample();
    // The document the writer makes of the open project.
    std::string Export(bool rose, bool views, bool uuid = false, bool timestamp = false);

    std::unique_ptr<TAutomationTestHost> Host;
    MORVANE::Client::MorvaneApplication App;
    MORVANE::Client::UMLFactory Factory;
    MORVANE::Client::UMLProject Project;
};

// Reads `text` as the import dialog does (the document checked, the run bracketed as one update)
// into a new model `name` of the open project, which it answers; `losses`, when given, receives
// what the import counted as not made or changed.
MORVANE::Client::UMLModel ImportInto(const MORVANE::Client::MorvaneApplication& app,
    const MORVANE::Client::UMLProject& project, const std::string& text, const std::string& name = "Imported",
    hulvern::PXMIToMorvaneAdapter::TLosses* losses = nullptr);

// One line per model element, diagram and view at or below `root`, in the order of the model's
// composition: its class, its path relative to root's owner, and its attributes and references
// (a referenced model element by its relative path), except the names listed in `skipped`
// ("Class.Name" or ".Name" for every class).
std::vector<std::string> ModelStructure(
    const MORVANE::Client::Element& root, const std::vector<std::string>& skipped);

// One line per line drawn on the diagrams at or below `root` (and per message drawn along a
// line), sorted: the diagram's name, the kind of line and the views it joins, each by what it
// shows and where it stands. The instance level and the level of roles read alike (a link and an
// association role are both "link", a stimulus and a message both "message"), as the file
// carries the one as the other.
std::vector<std::string> DiagramLines(const MORVANE::Client::Element& root);
