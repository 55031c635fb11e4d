#pragma once

// Closes every splash window that is showing. Called before any message
// box or dialog: a splash stays on top, and over a question it would hide
// it and make the program look hung.
void CloseSplashScreens();
