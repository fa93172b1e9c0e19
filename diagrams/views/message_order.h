#pragma once

class PUMLCustomSeqMessageView;

// Keeps the order that numbers the messages of a sequence diagram in step with the diagram,
// top to bottom (at one height, left to right). Among the messages (or stimuli) of the
// view's interaction (instance set) that have a view on the view's diagram, the view's
// message should stand where its first point puts it; when it does not, it moves there in
// its interaction, and the view moves before or after the view of the message it passes in
// the drawing order. Messages without a view on the diagram keep their places and count
// for nothing, so a diagram that shows part of an interaction stays put; a message with
// several views here is placed by its first. Drawing calls this while it arranges: nothing
// is notified and no command is made.
void ReorderMessageByPosition(PUMLCustomSeqMessageView& view);
