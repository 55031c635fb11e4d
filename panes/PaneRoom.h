#pragma once

#include <QList>

// How panes side by side, or one above the other, share the room of one
// direction. Each asks for the room that shows whole what it holds and
// names the least it can do with. While the room holds every need, each
// pane gets its need and the elastic one also what is left over (none
// takes it with elastic -1). In a smaller room the panes that yield first
// give way down to their least, then the others in proportion to what they
// need above their least; below the sum of the leasts each keeps its least.
struct PaneRoom
{
    int needed = 0;
    int least = 0;
    bool yieldsFirst = false;
};

QList<int> ShareRoom(int room, const QList<PaneRoom>& panes, int elastic);
