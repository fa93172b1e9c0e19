#pragma once

class PCanvas;
class PDiagramView;

// The canvas a command moves and measures views on: the diagram view's own while an editor
// shows it, else the shared measuring canvas, so a diagram that no editor shows (or none at
// all) never leaves a command without one.
PCanvas& CommandCanvas(const PDiagramView* diagramView);
