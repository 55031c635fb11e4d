#pragma once

// An installed program carries its grading-plot control in lib/kiv beside
// its bin folder: that library is registered in the user's class registry
// at each start, as scripts/run registers the built one, so the editors
// draw their graphs for whoever runs it. Nothing happens from a build tree.
void RegisterInstalledControls();
