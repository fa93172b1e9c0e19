/*
 * Ties the class to its base; text handling comes from the PTextLabel template, placement from
 * PNodeParasiticView.
 */
#include "framework/views/node_label_view.h"

MORVANE_DEFINE_CLASS(PNodeLabelView, PNodeParasiticView)
