/*
 * Defines the edge label's class entry, naming PEdgeParasiticView as parent and passing over the
 * PTextLabel template between them.
 */
#include "framework/views/edge_label_view.h"

MORVANE_DEFINE_CLASS(PEdgeLabelView, PEdgeParasiticView)
