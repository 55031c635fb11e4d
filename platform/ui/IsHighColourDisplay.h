#pragma once

// True when the screen shows at least 8 bits per pixel; false also when
// there is no screen. The wizards choose their pictures by it.
bool IsHighColourDisplay();
