// The clipboard as the X server has it, asked on a connection of the test's own, so that the
// toolkit's event queue is left alone: what the X server knows before the program has heard it.
#ifndef TAVREL_GUI_X_SELECTION_H
#define TAVREL_GUI_X_SELECTION_H

// The window that owns the CLIPBOARD selection now; 0 when nobody does.
unsigned long ClipboardOwnerOnServer();

#endif
