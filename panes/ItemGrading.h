#pragma once

class CItem;
class CSpec;

// What the view and the grading grids read alike of the item they show.

// The item's specification at index, the one chosen for comparison; null
// for -1, for an index beyond the item's list (it changed since: Revert, a
// removal) and for an item that has no specifications.
CSpec* GetChosenSpec(CItem* item, int index);
// The size in mm of a sieve item.
double GetSieveSize(CItem* sieve);
