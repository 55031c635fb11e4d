/*
 * Starts from every pane's need, then either widens the elastic pane or cuts in two passes,
 * keeping each pane at or above its least.
 */
#include "panes/PaneRoom.h"

#include <algorithm>
#include <cstdint>

QList<int> ShareRoom(int room, const QList<PaneRoom>& panes, int elastic)
{
    QList<int> sizes;
    int needed = 0;
    for (const PaneRoom& pane : panes) {
        sizes << std::max({ pane.needed, pane.least, 0 });
        needed += sizes.back();
    }
    int shortfall = needed - room;
    if (shortfall <= 0) {
        // The shortfall is zero or negative here, so subtracting it adds the surplus.
        if (elastic >= 0 && elastic < sizes.size())
            sizes[elastic] -= shortfall;
        return sizes;
    }
    const auto spare = [&](qsizetype i) { return sizes[i] - std::max(panes[i].least, 0); };
    for (qsizetype i = 0; i < sizes.size() && shortfall > 0; ++i)
        if (panes[i].yieldsFirst) {
            const int given = std::min(shortfall, spare(i));
            sizes[i] -= given;
            shortfall -= given;
        }
    int64_t spareAll = 0;
    for (qsizetype i = 0; i < sizes.size(); ++i)
        spareAll += spare(i);
    if (shortfall <= 0 || spareAll <= 0)
        return sizes;
    // Room 300, needs 200, 150, 100 and leasts 100, 100, 50 give a cut of 150 from spares 100, 50,
    // 50: shares 75, 37, 37, the last pixel going to the first pane, so sizes 124, 113, 63.
    const int64_t cut = std::min<int64_t>(shortfall, spareAll);
    int64_t given = 0;
    QList<int> shares;
    for (qsizetype i = 0; i < sizes.size(); ++i) {
        // The 64-bit cut keeps the product from overflowing int.
        shares << int(spare(i) * cut / spareAll);
        given += shares.back();
    }
    // What the rounding left goes to the roomiest first.
    while (given < cut) {
        qsizetype roomiest = 0;
        for (qsizetype i = 1; i < sizes.size(); ++i)
            if (spare(i) - shares[i] > spare(roomiest) - shares[roomiest])
                roomiest = i;
        ++shares[roomiest];
        ++given;
    }
    for (qsizetype i = 0; i < sizes.size(); ++i)
        sizes[i] -= shares[i];
    return sizes;
}
