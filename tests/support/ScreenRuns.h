#pragma once

#include <QList>
#include <QProcessEnvironment>
#include <QSize>
#include <QString>

namespace kivtest {

// Runs the tests the filter picks in a run of this program on the offscreen
// platform with those screens (its JSON screen objects, comma-separated) and
// the environment given; the current test fails unless they all pass.
void RunOnScreens(const QString& screens, const QString& filter,
                  QProcessEnvironment env = QProcessEnvironment::systemEnvironment());

// When this run's screen is smaller than the size, the current test is run
// again in a run of this program on a screen of that size, and true: the
// caller's body is done. False when it can run here.
bool RanOnScreenOf(QSize size);

// Runs the tests the filter picks again in a run of this program at a
// desktop font 1.5 times larger, as Qt runs it (QT_SCALE_FACTOR 1.5 on a
// 1400 x 900 screen); false, doing nothing, in a run given its screen.
bool RanAtLargerFont(const QString& filter);

// Unless this run is on a screen of those device pixels at that device
// pixel ratio (as Qt runs on a desktop with a font that many times larger:
// a 1400 x 900 screen at 1.5 lays out 933 x 600 pixels), the current test is
// run again in a run of this program on such a screen, and true: the
// caller's body is done. False when this run is on it.
bool RanOnScreen(QSize pixels, double scale);

// Runs the current test again in runs of this program one after the other,
// each on a screen of those device pixels, the n-th at the n-th scale, all
// sharing one fresh home and so one settings profile: as a user who starts
// the program again after the desktop's font changed. Stops after a run
// that fails.
void RunInSteps(QSize pixels, const QList<double>& scales);
// Which of those runs this is, from 0; -1 in any other run.
int StepOfThisRun();

// Runs the current test again in runs of this program on each of the small
// screens every window must fit, as Qt runs them: 1024 x 768 at the
// desktop's font and at one 1.5 times larger (683 x 512 logical pixels),
// and 1400 x 900 at the larger font (933 x 600); true: the caller's body is
// done. False, doing nothing, in such a run itself.
bool RanOnSmallScreens();

} // namespace kivtest
