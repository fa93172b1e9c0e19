#pragma once

struct PMetaModelRows;

// The framework's meta-model declarations as rows, one set per start-up unit (generated
// from framework/framework_metamodel_table.txt into framework/generated/).
const PMetaModelRows& CoreMetaModelRows();
const PMetaModelRows& ViewMetaModelRows();
const PMetaModelRows& ExtensionMetaModelRows();
