/*
 * Hands PNodeLabelView and PNodeParasiticView to the class-definition macro, nothing more.
 */
#include "framework/node_label_view.h"

MORVANE_DEFINE_CLASS(PNodeLabelView, PNodeParasiticView)
